#pragma once

#include "computer/BestSquare.h"
#include "computer/ReactionMemo.h"
#include "computer/ReactionReuse.h"
#include "computer/SearchBoard.h"
#include "computer/TaskPool.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The least board, in squares, on which a search starts workers.
constexpr int PARALLEL_SMALLEST_BOARD = 225;

// The last searching level, the one whose replies are random moves, on
// several threads, for a search that keeps reaction results (ReactionReuse).
// Its chain reactions are the work; everything else is a few operations a
// square. So:
//   (a) the trials that fill a square (the mover's squares one from full)
//       are played out by the workers, each on a board of its own: they do
//       not depend on the generator;
//   (b) meanwhile the calling thread runs through the squares in order,
//       making the draws of every reply exactly as the level on one thread
//       does (they depend only on which squares the mover owns after the
//       trial), waiting for a trial's board when it gets to it, and noting
//       each reply that fills a square instead of playing it out; a trial
//       that wins ends the level, once the workers are done;
//   (c) the workers play out the noted replies;
//   (d) the scores are compared in the order of the squares.
// The workers' results are looked up in and kept in the root memo only.
// The workers live as long as the object, within one search.
class ParallelLastLevel {
public:
    // threads counts the calling thread; reuse is the search's.
    ParallelLastLevel(const SearchLayout& layout, int threads, ReactionReuse& reuse);

    // Whether the level on `position` has enough long chain reactions to
    // share out. If so, play is to be called next, on the same position.
    template <bool Player1> bool worthSharing(const Square* position, const Totals& totals);
    // Steps (1) to (5) of the level on `position`, which it does not change,
    // drawing from `generator` as the level on one thread does.
    template <bool Player1>
    LevelChoice play(const Square* position, const Totals& totals, std::uint32_t& generator);

private:
    // A worker's queue and board.
    struct WorkerSpace {
        explicit WorkerSpace(const SearchLayout& layout)
            : board(static_cast<std::size_t>(layout.squares), SINK), queue(layout)
        {
        }
        std::vector<Square> board;
        ReactionQueue queue;
    };
    // The other player's random reply that fills a square: on `base`, with
    // `placed` set to `placedValue`, from `reply`, with the totals before
    // it; `eval` is the evaluation after it. The board also differs from
    // the memo's base on changedToo and changedSquare (see ReactionReuse).
    struct ReplyReaction {
        const Square* base;
        int placed;
        Square placedValue;
        int reply;
        Totals totals;
        std::uint32_t eval;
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

    template <bool Player1> static void playTrialReactions(void* context, int task, int worker);
    template <bool Player1> static void playReplyReactions(void* context, int task, int worker);
    template <bool Player1> void fillTrialFromMemo(int index);
    bool keptReply(int reply, const Totals& totals, const std::uint64_t* changedToo,
                   int changedSquare, std::uint32_t& eval) const;
    std::size_t chunkFor(std::size_t count) const;

    Square* trialBoard(int index)
    {
        return &trialBoards[static_cast<std::size_t>(index) *
                            static_cast<std::size_t>(layout.squares)];
    }
    std::uint64_t* trialTouched(int index)
    {
        return &trialTouchedSets[static_cast<std::size_t>(index) *
                                 static_cast<std::size_t>(reuse.words())];
    }

    const SearchLayout& layout;
    ReactionReuse& reuse;
    const std::uint16_t* columnStart;
    const std::uint16_t* row;
    TaskPool pool;
    std::vector<WorkerSpace> workerSpaces;
    // The reactions a task of the batch in hand plays out.
    std::size_t taskSize = 1;

    // The level in hand, and the memo's site for its trials and replies.
    const Square* levelPosition = nullptr;
    Totals levelTotals{0, 0, 0};
    ReactionReuse::Site trialSite;
    ReactionReuse::Site replySite;
    // The trials with a chain reaction: their squares, boards, totals and
    // touched sets; those that the memo does not give (by their number among
    // them), and each one's task (-1 when the memo gives it).
    std::vector<int> trialSquares;
    std::vector<Square> trialBoards;
    std::vector<Totals> trialTotals;
    std::vector<std::uint64_t> trialTouchedSets;
    std::vector<int> missingTrials;
    std::vector<int> taskOfTrial;
    // The replies that fill a square, and their results for the memo.
    std::vector<ReplyReaction> replyReactions;
    std::vector<StagedResult> stagedReplies;
    std::vector<Trial> trials;
};
