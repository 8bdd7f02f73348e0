#include "computer/ParallelLastLevel.h"

#include "computer/ChainReaction.h"

#include <algorithm>
#include <cstdint>

namespace {

// The least number of trials with a chain reaction, not given by the memos,
// for which the level shares them out.
constexpr std::size_t PARALLEL_LEAST_REACTIONS = 8;
// The least number of explosions, by the search's reactions so far, that
// those should take for the level to share them out.
constexpr std::uint64_t PARALLEL_LEAST_EXPLOSIONS = 2000;
// The bytes of a cache line. Each worker's trial board and touched set start
// on a line of their own: where two workers' trials shared a line, each
// write to it went from one core to the other, and the workers' reactions
// took half as long again as on one thread.
constexpr std::size_t CACHE_LINE = 64;

// The elements of whole cache lines that hold at least `count` of them.
template <typename Element> std::size_t wholeLines(std::size_t count)
{
    constexpr std::size_t perLine = CACHE_LINE / sizeof(Element);
    return (count + perLine - 1) / perLine * perLine;
}

// The first element of `elements` that starts a cache line (it has one more
// line than it needs).
template <typename Element> Element* fromLineStart(std::vector<Element>& elements)
{
    const auto offset = reinterpret_cast<std::uintptr_t>(elements.data()) % CACHE_LINE;
    return elements.data() + (offset ? (CACHE_LINE - offset) / sizeof(Element) : 0);
}

} // namespace

ParallelLastLevel::ParallelLastLevel(const SearchLayout& searchLayout, int threads,
                                     unsigned planesFrom, ReactionReuse& searchReuse)
    : layout(searchLayout), reuse(searchReuse),
      boardStride(wholeLines<Square>(static_cast<std::size_t>(searchLayout.squares))),
      touchedStride(wholeLines<std::uint64_t>(static_cast<std::size_t>(searchReuse.words()))),
      pool(threads)
{
    for (int worker = 0; worker < pool.threads(); ++worker)
        queues.emplace_back(layout, planesFrom);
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
        trialBoards.resize(count * boardStride + wholeLines<Square>(1));
        trialTouchedSets.resize(count * touchedStride + wholeLines<std::uint64_t>(1));
        trialBoardsStart = fromLineStart(trialBoards);
        trialTouchedStart = fromLineStart(trialTouchedSets);
    }
    // A copy for the workers: the level makes its trials in place.
    levelPosition.assign(position, position + layout.squares);
    levelTotals = totals;
    nextTrial = 0;
    pool.start(&ParallelLastLevel::playTrial<Player1>, this, static_cast<int>(count));
    return true;
}

bool ParallelLastLevel::next(PlayedTrial& trial)
{
    const int played = playedIndex[nextTrial++];
    if (played < 0)
        return false;
    const auto index = static_cast<std::size_t>(played);
    pool.waitFor(played);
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

// A task: one trial that fills a square, played out on a board of its own.
// A task of several trials made the level wait for all of them to get the
// first, and play more of them ahead for nothing when a trial won.
template <bool Player1> void ParallelLastLevel::playTrial(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    ParallelLastLevel& level = *static_cast<ParallelLastLevel*>(context);
    ReactionQueue& queue = level.queues[static_cast<std::size_t>(worker)];
    const auto index = static_cast<std::size_t>(task);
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

template bool ParallelLastLevel::start<true>(const Square*, const Totals&);
template bool ParallelLastLevel::start<false>(const Square*, const Totals&);
