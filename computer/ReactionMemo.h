#pragma once

#include "computer/SearchBoard.h"

#include <cstdint>
#include <utility>
#include <vector>

// Chain-reaction results kept for one search, for reuse.
//
// A reaction reads only the squares it touches (its start and every square
// that receives a piece), and what it does depends only on them and on
// whether the reactor's opponent owns a square elsewhere. So a reaction
// played on a board that agrees with the search's root position on every
// square it touched, and that did not take the opponent's last square,
// gives the same result on every board that agrees with the root position
// on those squares and on which the opponent owns a square outside them.
// The search knows, at each level, a set of squares outside which its board
// agrees with the root position (the squares its trials above touched),
// and that set always holds a square of the reactor's opponent (the trial
// just above was the opponent's). A result is kept by its start square
// (whose owner in the root position is the reactor) and serves wherever it
// touched none of the squares changed above it. The search also keeps
// memos whose base is the board of a level below the root, for the results
// that touch squares changed above that level; such a memo is renewed when
// its level moves on to another board.
//
// Square sets are bit sets over the squares of the compact board, frame
// included; frame squares never change, so tests leave them out.

inline bool contains(const std::uint64_t* set, int square)
{
    return (set[square >> 6] >> (square & 63)) & 1u;
}

inline void addSquare(std::uint64_t* set, int square)
{
    set[square >> 6] |= 1ull << (square & 63);
}

// The squares on which a board may differ from a memo's base: up to two
// sets and one square, each left out when null or -1.
struct Differences {
    const std::uint64_t* set = nullptr;
    const std::uint64_t* moreSet = nullptr;
    int square = -1;
};

class ReactionMemo {
public:
    explicit ReactionMemo(const SearchLayout& layout);

    int words() const { return wordCount; }

    struct Entry {
        // The memo's `current` when kept.
        unsigned call = 0;
        // What the reaction changes in the totals.
        Totals change{0, 0, 0};
        // The touched squares and what the reaction leaves on them.
        std::vector<std::pair<int, Square>> result;
    };

    const Entry& entry(int start) const { return entries[static_cast<std::size_t>(start)]; }
    bool has(int start) const { return entries[static_cast<std::size_t>(start)].call == current; }
    // Forgets every entry: the memo's base has changed.
    void renew() { ++current; }
    const std::uint64_t* touchedBy(int start) const
    {
        return &touched[static_cast<std::size_t>(start) * static_cast<std::size_t>(wordCount)];
    }

    // The rule of reuse: whether a reaction that touched `set` gives
    // the same result on a board that differs from the base on
    // `differences`, which it must not meet (and the caller sees to it that
    // they hold a square of the reactor's opponent).
    bool touchesNone(const std::uint64_t* set, const Differences& differences) const
    {
        return !(differences.set && meet(set, differences.set)) &&
               !(differences.moreSet && meet(set, differences.moreSet)) &&
               !(differences.square >= 0 && contains(set, differences.square));
    }
    // The result kept from `start` that serves a board differing from the
    // base on `differences`, or null.
    const Entry* usableResult(int start, const Differences& differences) const
    {
        return has(start) && touchesNone(touchedBy(start), differences) ? &entry(start) : nullptr;
    }

    // Keeps the reaction from `start` that left `board` with these totals
    // from `before`, having touched `set`.
    void keep(int start, const std::uint64_t* set, const Square* board, const Totals& before,
              const Totals& after);
    // What a reaction that touched `set` left on board, for an entry.
    void resultOn(const std::uint64_t* set, const Square* board,
                  std::vector<std::pair<int, Square>>& result) const;
    // Keeps an entry made by resultOn.
    void adopt(int start, const std::uint64_t* set,
               const std::vector<std::pair<int, Square>>& result, const Totals& change);

private:
    Entry& entryToKeep(int start) { return entries[static_cast<std::size_t>(start)]; }
    std::uint64_t* touchedToKeep(int start)
    {
        return &touched[static_cast<std::size_t>(start) * static_cast<std::size_t>(wordCount)];
    }
    // Whether the two sets share a square of the board.
    bool meet(const std::uint64_t* a, const std::uint64_t* b) const
    {
        for (int word = 0; word < wordCount; ++word)
            if (a[word] & b[word] & onBoard[static_cast<std::size_t>(word)])
                return true;
        return false;
    }

    unsigned current = 1;
    int wordCount;
    std::vector<std::uint64_t> onBoard;
    std::vector<Entry> entries;
    std::vector<std::uint64_t> touched;
};
