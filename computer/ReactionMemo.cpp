#include "computer/ReactionMemo.h"

#include <algorithm>

namespace {

// The number of the lowest set bit of a word that is not 0, by a de Bruijn
// sequence.
int lowestBit(std::uint64_t word)
{
    static const int bitOf[64] = {0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,
                                  62, 55, 59, 36, 53, 51, 43, 22, 45, 39, 33, 30, 24, 18, 12, 5,
                                  63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21, 44, 32, 23, 11,
                                  46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    return bitOf[((word & (~word + 1)) * 0x03F79D71B4CB0A89ull) >> 58];
}

} // namespace

ReactionMemo::ReactionMemo(const SearchLayout& layout)
    : wordCount((layout.squares + 63) / 64), onBoard(static_cast<std::size_t>(wordCount), 0),
      entries(static_cast<std::size_t>(layout.squares)),
      touched(static_cast<std::size_t>(layout.squares) * static_cast<std::size_t>(wordCount), 0)
{
    for (int x = 0; x < layout.width; ++x)
        for (int y = 0; y < layout.height; ++y)
            addSquare(onBoard.data(), layout.squareOf(x, y));
}

void ReactionMemo::keep(int start, const std::uint64_t* set, const Square* board,
                        const Totals& before, const Totals& after)
{
    Entry& kept = entryToKeep(start);
    resultOn(set, board, kept.result);
    adopt(start, set, kept.result, after - before);
}

void ReactionMemo::resultOn(const std::uint64_t* set, const Square* board,
                            std::vector<std::pair<int, Square>>& result) const
{
    result.clear();
    for (int word = 0; word < wordCount; ++word) {
        const std::uint64_t bits = set[word] & onBoard[static_cast<std::size_t>(word)];
        for (std::uint64_t left = bits; left; left &= left - 1) {
            const int square = word * 64 + lowestBit(left);
            result.emplace_back(square, board[square]);
        }
    }
}

void ReactionMemo::adopt(int start, const std::uint64_t* set,
                         const std::vector<std::pair<int, Square>>& result, const Totals& change)
{
    Entry& kept = entryToKeep(start);
    kept.call = current;
    kept.change = change;
    if (&kept.result != &result)
        kept.result = result;
    std::uint64_t* const mine = touchedToKeep(start);
    for (int word = 0; word < wordCount; ++word)
        mine[word] = set[word] & onBoard[static_cast<std::size_t>(word)];
}
