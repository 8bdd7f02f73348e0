#include "computer/ParallelLastLevel.h"

#include "computer/ChainReaction.h"

#include <algorithm>

namespace {

// The least number of trials with a chain reaction, not given by the memos,
// for which the level shares them out.
constexpr std::size_t PARALLEL_LEAST_REACTIONS = 8;
// The least number of explosions, by the search's reactions so far, that
// those should take for the level to share them out.
constexpr std::uint64_t PARALLEL_LEAST_EXPLOSIONS = 2000;
// How the trials of a level are cut into tasks (see chunkFor).
constexpr std::size_t TASKS_PER_THREAD = 2;
constexpr std::size_t TASK_LEAST_REACTIONS = 4;

} // namespace

ParallelLastLevel::ParallelLastLevel(const SearchLayout& searchLayout, int threads,
                                     ReactionReuse& searchReuse)
    : layout(searchLayout), reuse(searchReuse), pool(threads)
{
    for (int worker = 0; worker < pool.threads(); ++worker)
        queues.emplace_back(layout);
}

// The trials a task of the pool plays out, for `count` in all: a share of
// TASKS_PER_THREAD tasks a thread, so that a thread that finishes early
// takes another's, but at least TASK_LEAST_REACTIONS, as one reaction is
// too little work to hand to another thread.
std::size_t ParallelLastLevel::chunkFor(std::size_t count) const
{
    const std::size_t share = count / (static_cast<std::size_t>(pool.threads()) * TASKS_PER_THREAD);
    return share < TASK_LEAST_REACTIONS ? TASK_LEAST_REACTIONS : share;
}

template <bool Player1> bool ParallelLastLevel::start(const Square* position, const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    // Too few of the mover's squares to fill enough of them: not worth a
    // scan.
    if (static_cast<std::size_t>(ownedByMover<Player1>(totals)) < PARALLEL_LEAST_REACTIONS)
        return false;
    trialSquares.clear();
    playedIndex.clear();
    playedTrials.clear();
    const ReactionReuse::Sites& sites = reuse.lastLevelTrialSites();
    for (int column = layout.firstColumn(); column < layout.endOfColumns(); column += layout.stride)
        for (int square = column; square < column + layout.height; ++square) {
            if ((position[square] & CELL_OWNER_MASK) != mover || !isOneFromFull(position[square]))
                continue;
            bool known = false;
            for (int index = 0; index < sites.count && !known; ++index)
                known = sites.site[index].usableResult(square) != nullptr;
            playedIndex.push_back(known ? -1 : static_cast<int>(playedTrials.size()));
            if (!known)
                playedTrials.push_back(static_cast<int>(trialSquares.size()));
            trialSquares.push_back(square);
        }
    // Where the memos give most of the trials' reactions, too few are left
    // to hand out; and reactions as short as this search's have been so far
    // are not worth handing out either.
    const std::size_t count = playedTrials.size();
    if (count < PARALLEL_LEAST_REACTIONS || (reuse.reactionsPlayed() >= PARALLEL_LEAST_REACTIONS &&
                                             reuse.explosionsOf(count) < PARALLEL_LEAST_EXPLOSIONS))
        return false;

    if (trialTotals.size() < count) {
        trialTotals.resize(count);
        trialExplosions.resize(count);
        trialBoards.resize(count * static_cast<std::size_t>(layout.squares));
        trialTouchedSets.resize(count * static_cast<std::size_t>(reuse.words()));
    }
    // A copy for the workers: the level makes its trials in place.
    levelPosition.assign(position, position + layout.squares);
    levelTotals = totals;
    nextTrial = 0;
    taskSize = chunkFor(count);
    pool.start(&ParallelLastLevel::playTrials<Player1>, this,
               static_cast<int>((count + taskSize - 1) / taskSize));
    return true;
}

bool ParallelLastLevel::next(PlayedTrial& trial)
{
    const int played = playedIndex[nextTrial++];
    if (played < 0)
        return false;
    const auto index = static_cast<std::size_t>(played);
    pool.waitFor(played / static_cast<int>(taskSize));
    trial = {trialBoard(index), trialTotals[index], trialTouched(index), trialExplosions[index]};
    return true;
}

void ParallelLastLevel::finish()
{
    pool.finish();
}

void ParallelLastLevel::cancel()
{
    pool.cancel();
}

// A task: trials that fill a square, each played out on a board of its own.
template <bool Player1> void ParallelLastLevel::playTrials(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    ParallelLastLevel& level = *static_cast<ParallelLastLevel*>(context);
    ReactionQueue& queue = level.queues[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * level.taskSize;
    const std::size_t end = std::min(first + level.taskSize, level.playedTrials.size());
    for (std::size_t index = first; index < end; ++index) {
        const int square = level.trialSquares[static_cast<std::size_t>(level.playedTrials[index])];
        Square* const board = level.trialBoard(index);
        const Square* const position = level.levelPosition.data();
        std::copy(position, position + level.layout.squares, board);
        board[square] = placedOn(position[square], mover);
        Totals totals = level.levelTotals;
        std::uint64_t* const touched = level.trialTouched(index);
        std::fill(touched, touched + level.reuse.words(), 0);
        std::uint64_t rounds = 0;
        level.trialExplosions[index] = playChainReaction<Player1, false, true>(
            board, square, totals, level.layout, queue, rounds, touched);
        level.trialTotals[index] = totals;
    }
}

template bool ParallelLastLevel::start<true>(const Square*, const Totals&);
template bool ParallelLastLevel::start<false>(const Square*, const Totals&);
