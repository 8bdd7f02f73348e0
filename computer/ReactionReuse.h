#pragma once

#include "computer/ChainReaction.h"
#include "computer/ReactionMemo.h"
#include "computer/SearchBoard.h"

#include <cstdint>
#include <optional>
#include <vector>

// The chain reactions of one search that keeps reaction results: where
// each reaction's result may come from and where it is kept, by the rule of
// ReactionMemo. Three memos: one based on the root position, one on the
// board of the level below the top, one on the board of the last level;
// the last two start afresh with each board of their level. At each level
// the search knows the squares on which its board may differ from each
// base, the squares that the trials above it touched: it notes each trial
// of the levels above the last here.
class ReactionReuse {
public:
    // A memo to look in, with the squares on which the board in hand may
    // differ from its base besides those of the trial in hand, and whether
    // its results may be used there: only where those squares hold one of
    // the reactor's opponent's (see ReactionMemo), and not on the base
    // itself, which tries each square once. A result may be kept in it
    // either way.
    struct Site {
        ReactionMemo* memo = nullptr;
        const std::uint64_t* changed = nullptr;
        bool mayReuse = false;

        // The result kept from `start` that serves the board in hand, which
        // also differs from the base on changedToo and changedSquare (left
        // out when null or -1); null for none.
        const ReactionMemo::Entry* usableResult(int start,
                                                const std::uint64_t* changedToo = nullptr,
                                                int changedSquare = -1) const
        {
            return mayReuse ? memo->usableResult(start, {changed, changedToo, changedSquare})
                            : nullptr;
        }
        // Whether a reaction that touched `touched` may be kept here.
        bool mayKeep(const std::uint64_t* touched, const std::uint64_t* changedToo = nullptr,
                     int changedSquare = -1) const
        {
            return memo->touchesNone(touched, {changed, changedToo, changedSquare});
        }
    };
    // The sites of a reaction, in the order in which they are tried.
    struct Sites {
        Site site[3];
        int count = 0;
    };

    // For a search entered with the depth counter at entryDepth (0 to 2),
    // which plays its reactions with `queue`.
    ReactionReuse(const SearchLayout& layout, ReactionQueue& queue, int entryDepth);

    int words() const { return memo.words(); }

    // A board of the level below the top, or of the last level, is about to
    // be searched.
    void startLevelOne() { levelOneMemo.renew(); }
    void startLastLevel() { levelTwoMemo.renew(); }
    // The trial of a level above the last (depth 0 or 1) on `square`, with
    // the chain reaction that reactAboveLastLevel played last, if it
    // reacted, is about to be searched below.
    void noteTrial(int depth, int square, bool reacted);

    // The chain reaction of a placement by the player that has just filled
    // `start` on board, taken from a memo or played out and kept, for a
    // trial of a level above the last (depth 0 or 1), or of the last level.
    template <bool Player1>
    void reactAboveLastLevel(int depth, Square* board, int start, Totals& totals);
    template <bool Player1> void reactAtLastLevel(Square* board, int start, Totals& totals);
    // The evaluation after the player's random reply that fills `reply` (one
    // of the player's own) on base, which it does not change, at the last
    // level: after a trial made in place on trialSquare, or after the trial
    // whose reaction reactAtLastLevel played last. None when a reaction not
    // in the memos is cut short once the squares it has taken weigh
    // mostTaken (see ReplyBound.h); UNBOUNDED plays every reaction out.
    template <bool Player1>
    std::optional<std::uint32_t> evaluateReplyToPlacement(const Square* base, int reply,
                                                          Totals totals, int trialSquare,
                                                          int mostTaken);
    template <bool Player1>
    std::optional<std::uint32_t> evaluateReplyToReaction(const Square* base, int reply,
                                                         Totals totals, int mostTaken);
    // The same after a trial of the last level that another thread played
    // out, touching `touched`.
    template <bool Player1>
    std::optional<std::uint32_t>
    evaluateReplyToPlayedTrial(const Square* base, int reply, Totals totals,
                               const std::uint64_t* touched, int mostTaken);
    // Such a trial's reaction from `start`, which touched `touched`, took
    // `exploded` explosions and left board with these totals from `before`,
    // kept for reuse where the memos may keep it.
    template <bool Player1>
    void keepPlayedTrial(int start, const std::uint64_t* touched, unsigned exploded,
                         const Square* board, const Totals& before, const Totals& after);

    // The sites of the last level's trials and replies. The replies' boards
    // also differ from the bases on what the trial changed.
    const Sites& lastLevelTrialSites() const { return trialSites; }
    const Sites& lastLevelReplySites() const { return replySites; }

    // How long reactions run in this search: the explosions that `count`
    // reactions take, by the reactions played so far (0 before any), and
    // how many were played.
    std::uint64_t explosionsOf(std::size_t count) const;
    std::uint64_t reactionsPlayed() const { return reactions; }

private:
    void keep(int start, const Sites& sites, const std::uint64_t* touched,
              const std::uint64_t* changedToo, int changedSquare, const Square* board,
              const Totals& before, const Totals& after);
    template <bool Player1, bool Bounded>
    bool react(Square* board, int start, Totals& totals, const Sites& sites,
               const std::uint64_t* changedToo, int changedSquare, std::uint64_t* touchedOut,
               int mostTaken);
    template <bool Player1>
    std::optional<std::uint32_t> evaluateReply(const Square* base, int reply, Totals totals,
                                               const std::uint64_t* changedToo, int changedSquare,
                                               int mostTaken);
    void setChanged(std::vector<std::uint64_t>& set, const std::uint64_t* above, int square,
                    bool reacted);

    const SearchLayout& layout;
    ReactionQueue& queue;
    const int entryDepth;
    std::vector<Square> replyBoard;
    ReactionMemo memo;
    ReactionMemo levelOneMemo;
    ReactionMemo levelTwoMemo;
    // What the top level's trial touched; what the trial of the level below
    // the top touched, and with the top level's trial.
    std::vector<std::uint64_t> changedToLevelOne;
    std::vector<std::uint64_t> changedAtLevelOne;
    std::vector<std::uint64_t> changedToLevelTwo;
    // The squares touched by the last reaction of a trial above the last
    // level, by that of the last level's, and by others.
    std::vector<std::uint64_t> touchedAbove;
    std::vector<std::uint64_t> touchedAtLastLevel;
    std::vector<std::uint64_t> touchedScratch;
    // The sites of each kind of reaction, which stay the same through the
    // search: of the trials at the top and one level down, of the last
    // level's trials and replies, and the latter's for keeping only.
    Sites aboveSites[2];
    Sites trialSites;
    Sites replySites;
    Sites replyKeepingSites;
    // The reactions played out here, and their explosions.
    std::uint64_t reactions = 0;
    std::uint64_t explosions = 0;
};
