#pragma once

#include "computer/ChainReaction.h"
#include "computer/ReactionMemo.h"
#include "computer/SearchBoard.h"
#include "computer/TaskPool.h"
#include "rules/Board.h"

#include <cstdint>
#include <memory>
#include <vector>

// Whether a search of this position keeps reaction results: it pays from
// 12 by 12 on, on positions with many squares one from full.
bool keepsReactions(const Board& board);

// What the top level of a search chose: a square (its best, or one that
// wins at once), or a random move.
struct Decision {
    enum Kind { SQUARE, RANDOM_MOVE } kind;
    std::int16_t x;
    std::int16_t y;
};

// The searching levels of lookAhead on the compact copy of a position of
// play. A trial placement is made in place and taken back; the evaluation
// and the squares each player owns are kept as running totals; a board is
// copied only where a chain reaction has to be played out. The levels below
// the top return just the evaluation of the board they would have returned;
// the top level returns the square it chose, which is then played on the
// real board. The squares tried, their order and the random draws are
// those of the search by copies. Counting adds a tally of lookAhead calls
// and chain-reaction rounds, for benchmarks and tests; Keeping keeps
// reaction results for reuse (see ReactionMemo and SearchLevelsReusing.h).
// With several search threads, the last level hands its chain reactions to
// workers on large boards (SearchLevelsInParallel.h).
template <bool Counting, bool Keeping> class Searcher {
public:
    // board must be a searchable position (isSearchablePosition).
    explicit Searcher(const Board& board);

    // The choice of lookAhead(mover, other, depth) for a depth of 0 to 2,
    // drawing from the process's generator as that search would.
    Decision decide(Owner mover, int depth);

    std::uint64_t lookAheadCalls = 0;
    std::uint64_t chainReactionRounds = 0;

private:
    // Boards: the position, one for a trial with a chain reaction at each
    // searching level, one for a random move's reaction.
    static constexpr int BOARD_COUNT = 5;
    static constexpr int RANDOM_MOVE_BOARD = 4;

    Square* board(int index) { return &boards[static_cast<std::size_t>(index * layout.squares)]; }
    void copyBoard(Square* target, const Square* source) const;
    Decision decisionAt(int square) const;

    template <int Depth, bool Player1, bool Top>
    std::uint32_t lookAhead(Square* position, const Totals& totals);
    template <bool Player1, bool Top>
    std::uint32_t lookAheadOverRandomReplies(Square* position, const Totals& totals);
    template <bool Player1>
    bool tryChainReaction(const Square* position, int square, Totals& trialTotals,
                          std::uint32_t& replyEval);
    template <bool Player1> std::uint32_t placeRandomPiece(const Square* position, Totals totals);
    template <bool Player1, bool Top>
    std::uint32_t lookAheadOverRandomRepliesInParallel(Square* position, const Totals& totals);
    template <bool Player1> static void playReactionTrial(void* context, int task, int worker);
    template <bool Player1> static void playReplyReaction(void* context, int task, int worker);
    template <bool Player1> void fillTrialFromMemo(int index);
    bool keptReply(int reply, const Totals& totals, const std::uint64_t* changedToo,
                   int changedSquare, std::uint32_t& eval) const;
    template <bool Player1, bool Top>
    std::uint32_t finishLevel(int bestSquare, std::uint32_t bestEval, const Square* position,
                              const Totals& totals);
    template <bool Player1>
    std::uint32_t evaluateChainReaction(const Square* position, int square, Totals totals);
    // A memo to look in, with the squares on which the board may differ from
    // its base (null for none) besides those of the trial in hand, and
    // whether these hold a square of the reactor's opponent (see
    // ReactionMemo): only then may its results be used.
    struct Site {
        ReactionMemo* memo;
        const std::uint64_t* changed;
        bool mayReuse;
    };
    template <bool Player1>
    void react(Square* board, int start, Totals& totals, const Site* sites, int siteCount,
               const std::uint64_t* changedToo, int changedSquare, std::uint64_t* touchedOut);
    template <bool Player1>
    std::uint32_t evaluateReply(const Square* base, int reply, Totals totals, const Site* sites,
                                int siteCount, const std::uint64_t* changedToo, int changedSquare);
    int replySites(Site* sites);
    void setChanged(std::vector<std::uint64_t>& set, const std::uint64_t* above, int square,
                    const std::uint64_t* touched);

    SearchLayout layout;
    const std::uint16_t* columnStart;
    const std::uint16_t* row;
    std::vector<Square> boards;
    ReactionQueue queue;
    Totals rootTotals;
    // The generator's state while the search runs; the process's generator
    // takes it back at the end.
    std::uint32_t generator = 0;
    Decision decision{Decision::RANDOM_MOVE, 0, 0};

    // Reaction results kept for reuse on boards of up to REUSE_MOST_SQUARES
    // with the frame, and at each level the squares on which its board may
    // differ from the root position (see ReactionMemo).
    std::unique_ptr<ReactionMemo> memo;
    // Based on the board of the level below the top, and on that of the
    // last level.
    std::unique_ptr<ReactionMemo> levelOneMemo;
    std::unique_ptr<ReactionMemo> levelTwoMemo;
    // Touched by the trial of the level below the top.
    std::vector<std::uint64_t> changedAtLevelOne;
    int entryDepth = 0;
    // Touched by the top level's trial.
    std::vector<std::uint64_t> changedToLevelOne;
    // Touched by the trials of the two levels above the last one.
    std::vector<std::uint64_t> changedToLevelTwo;
    std::vector<std::uint64_t> touchedByLevelOneTrial;
    std::vector<std::uint64_t> touchedByTrial;
    std::vector<std::uint64_t> touchedScratch;
    // The reactions this thread has played out with results kept, and
    // their explosions: how long a reaction runs in this search.
    std::uint64_t reactionsPlayed = 0;
    std::uint64_t explosionsPlayed = 0;

    // What the level over random replies shares with the workers while it
    // runs on several threads (see lookAheadOverRandomRepliesInParallel).
    struct WorkerSpace {
        explicit WorkerSpace(const SearchLayout& layout)
            : board(static_cast<std::size_t>(layout.squares), SINK), queue(layout)
        {
        }
        std::vector<Square> board;
        ReactionQueue queue;
        std::uint64_t rounds = 0;
    };
    // The other player's random reply that fills a square: on `base`, with
    // `placed` set to `placedValue`, from `reply`, with the totals before
    // it; `eval` is the evaluation after it.
    struct ReplyReaction {
        const Square* base;
        int placed;
        Square placedValue;
        int reply;
        Totals totals;
        std::uint32_t eval;
        // Where base differs from the root besides the squares changed above
        // the level (see react), when results are kept.
        const std::uint64_t* changedToo;
        int changedSquare;
    };
    // A reply's result for the memo, made by the worker that played it.
    struct StagedResult {
        bool keep = false;
        Totals change{0, 0, 0};
        std::vector<std::pair<int, Square>> result;
        std::vector<std::uint64_t> touched;
    };
    // A square that the level tried: its evaluation, and that after the
    // reply, or the number of the reply's reaction that gives it.
    struct Trial {
        int square;
        std::uint32_t trialEval;
        std::uint32_t replyEval;
        int replyReaction;
    };
    Square* reactionTrialBoard(int index)
    {
        return &reactionTrialBoards[static_cast<std::size_t>(index) *
                                    static_cast<std::size_t>(layout.squares)];
    }

    // The reactions a task of the pool plays out, for `count` in all.
    std::size_t chunkFor(std::size_t count) const
    {
        const std::size_t share = count / (static_cast<std::size_t>(pool->threads()) * 2);
        return share < 4 ? 4 : share;
    }

    TaskPool* pool = nullptr;
    std::size_t taskSize = 1;
    std::vector<WorkerSpace> workerSpaces;
    const Square* levelPosition = nullptr;
    Totals levelTotals{0, 0, 0};
    std::vector<int> reactionTrialSquares;
    std::vector<Square> reactionTrialBoards;
    std::vector<Totals> reactionTrialTotals;
    std::vector<ReplyReaction> replyReactions;
    // With results kept: the trials with a chain reaction that the memo
    // does not give (by their number among them), each trial's task (-1
    // when the memo gives it), and the squares each trial's reaction
    // touched; and the replies' results for the memo.
    std::vector<int> missingTrials;
    std::vector<int> taskOfTrial;
    std::vector<std::uint64_t> reactionTrialTouched;
    std::vector<StagedResult> stagedReplies;
    const std::uint64_t* levelChanged = nullptr;
    std::uint64_t* trialTouched(int index)
    {
        return &reactionTrialTouched[static_cast<std::size_t>(index) *
                                     static_cast<std::size_t>(memo->words())];
    }
    std::vector<Trial> trials;
};
