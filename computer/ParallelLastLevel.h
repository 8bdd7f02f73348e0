#pragma once

#include "computer/ReactionReuse.h"
#include "computer/SearchBoard.h"
#include "computer/TaskPool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The least board, in squares, on which a search starts workers.
constexpr int PARALLEL_SMALLEST_BOARD = 225;

// The last searching level, the one whose replies are random moves, on
// several threads, for a search that keeps reaction results
// (ReactionReuse). Its trials that fill a square (the mover's squares one
// from full) are nearly all of its work, once the replies are cut short,
// and they do not depend on the generator: the workers play them out ahead,
// each on a board of its own, from the position the level starts on, while
// the level runs through its squares in order on the calling thread,
// making every draw and reply and comparison as on one thread and taking
// each trial's board from here when it gets to it. The workers live as long
// as the object, within one search.
class ParallelLastLevel {
public:
    // threads counts the calling thread; the workers' reactions go on
    // planes from rounds of more than planesFrom explosions, as the
    // search's; reuse is the search's.
    ParallelLastLevel(const SearchLayout& layout, int threads, unsigned planesFrom,
                      ReactionReuse& reuse);

    // Starts the workers on the trials of the level on `position` that fill
    // a square and that the memos do not give, if there are enough long
    // ones to share out; false, starting nothing, if not.
    template <bool Player1> bool start(const Square* position, const Totals& totals);

    // A trial played out by a worker: its board, totals, the squares its
    // reaction touched and the explosions it took.
    struct PlayedTrial {
        const Square* board;
        Totals totals;
        const std::uint64_t* touched;
        unsigned explosions;
    };
    // The next trial that fills a square, in the order of the squares, once
    // played: false for one that the memos give, which the level plays
    // itself.
    bool next(PlayedTrial& trial);
    // Ends the level's batch: finish after its last square, cancel when a
    // trial wins.
    void finish();
    void cancel();

private:
    template <bool Player1> static void playTrial(void* context, int task, int worker);

    Square* trialBoard(std::size_t index) { return trialBoardsStart + index * boardStride; }
    std::uint64_t* trialTouched(std::size_t index)
    {
        return trialTouchedStart + index * touchedStride;
    }

    const SearchLayout& layout;
    ReactionReuse& reuse;
    // The elements from one trial's board, and touched set, to the next's:
    // whole cache lines.
    const std::size_t boardStride;
    const std::size_t touchedStride;
    TaskPool pool;
    // Each worker's queue.
    std::vector<ReactionQueue> queues;

    // The level in hand: its position and totals; its trials that fill a
    // square (their squares, and each one's number among those the workers
    // play, -1 for one the memos give); and the boards, totals, touched sets
    // and explosions of those the workers play.
    std::vector<Square> levelPosition;
    Totals levelTotals{0, 0, 0};
    std::vector<int> trialSquares;
    std::vector<int> playedIndex;
    std::vector<int> playedTrials;
    std::vector<Square> trialBoards;
    std::vector<Totals> trialTotals;
    std::vector<std::uint64_t> trialTouchedSets;
    Square* trialBoardsStart = nullptr;
    std::uint64_t* trialTouchedStart = nullptr;
    std::vector<unsigned> trialExplosions;
    std::size_t nextTrial = 0;
};
