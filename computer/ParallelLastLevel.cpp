#include "computer/ParallelLastLevel.h"

#include "computer/ChainReaction.h"
#include "computer/DrawTables.h"

#include <algorithm>

namespace {

// The least number of trials with a chain reaction for which the level
// shares out its reactions.
constexpr std::size_t PARALLEL_LEAST_REACTIONS = 8;
// The least number of explosions, by the search's reactions so far, that a
// level's reactions not in the memos should take for the level to share
// them out.
constexpr std::uint64_t PARALLEL_LEAST_EXPLOSIONS = 2000;
// How the reactions of a level are cut into tasks (see chunkFor).
constexpr std::size_t TASKS_PER_THREAD = 2;
constexpr std::size_t TASK_LEAST_REACTIONS = 4;

} // namespace

ParallelLastLevel::ParallelLastLevel(const SearchLayout& searchLayout, int threads,
                                     ReactionReuse& searchReuse)
    : layout(searchLayout), reuse(searchReuse), columnStart(nullptr), row(nullptr), pool(threads)
{
    for (int worker = 0; worker < pool.threads(); ++worker)
        workerSpaces.emplace_back(layout);
    const DrawTables& tables = drawTablesFor(layout.width, layout.height);
    columnStart = tables.columnStart.data();
    row = tables.row.data();
}

// The reactions a task of the pool plays out, for `count` in all: a share
// of TASKS_PER_THREAD tasks a thread, so that a thread that finishes early
// takes another's, but at least TASK_LEAST_REACTIONS, as one reaction is
// too little work to hand to another thread.
std::size_t ParallelLastLevel::chunkFor(std::size_t count) const
{
    const std::size_t share = count / (static_cast<std::size_t>(pool.threads()) * TASKS_PER_THREAD);
    return share < TASK_LEAST_REACTIONS ? TASK_LEAST_REACTIONS : share;
}

template <bool Player1>
bool ParallelLastLevel::worthSharing(const Square* position, const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    // Too few of the mover's squares to fill enough of them: not worth a
    // scan.
    if (static_cast<std::size_t>(ownedByMover<Player1>(totals)) < PARALLEL_LEAST_REACTIONS)
        return false;
    trialSquares.clear();
    for (int column = layout.firstColumn(); column < layout.endOfColumns(); column += layout.stride)
        for (int square = column; square < column + layout.height; ++square)
            if ((position[square] & CELL_OWNER_MASK) == mover && isOneFromFull(position[square]))
                trialSquares.push_back(square);
    if (trialSquares.size() < PARALLEL_LEAST_REACTIONS)
        return false;

    // Where the memos give most of the trials' reactions, too few are left
    // to hand out: the level on one thread uses them all.
    const ReactionReuse::Sites& sites = reuse.lastLevelTrialSites();
    std::size_t unknown = 0;
    for (const int square : trialSquares) {
        bool known = false;
        for (int index = 0; index < sites.count && !known; ++index)
            known = sites.site[index].usableResult(square) != nullptr;
        unknown += !known;
    }
    // And reactions as short as this search's have been so far are not
    // worth handing out either.
    return unknown >= PARALLEL_LEAST_REACTIONS &&
           (reuse.reactionsPlayed() < PARALLEL_LEAST_REACTIONS ||
            reuse.explosionsOf(unknown) >= PARALLEL_LEAST_EXPLOSIONS);
}

template <bool Player1>
LevelChoice ParallelLastLevel::play(const Square* position, const Totals& totals,
                                    std::uint32_t& generator)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    const std::size_t reactionCount = trialSquares.size();
    if (trialTotals.size() < reactionCount) {
        trialTotals.resize(reactionCount);
        trialBoards.resize(reactionCount * static_cast<std::size_t>(layout.squares));
    }
    levelPosition = position;
    levelTotals = totals;
    trialSite = reuse.lastLevelTrialSites().site[0];
    replySite = reuse.lastLevelReplySites().site[0];

    // (a) Only the trials that the memo does not give.
    trialTouchedSets.resize(reactionCount * static_cast<std::size_t>(reuse.words()));
    missingTrials.clear();
    taskOfTrial.resize(reactionCount);
    for (std::size_t index = 0; index < reactionCount; ++index) {
        if (trialSite.usableResult(trialSquares[index])) {
            taskOfTrial[index] = -1;
        } else {
            taskOfTrial[index] = static_cast<int>(missingTrials.size());
            missingTrials.push_back(static_cast<int>(index));
        }
    }
    const std::size_t taskCount = missingTrials.size();
    taskSize = chunkFor(taskCount);
    pool.start(&ParallelLastLevel::playTrialReactions<Player1>, this,
               static_cast<int>((taskCount + taskSize - 1) / taskSize));

    // (b), with (1) (4) (5)
    const int end = layout.endOfColumns();
    const std::uint32_t eval = totals.eval;
    std::uint32_t state = generator;
    int nextReactionTrial = 0;
    trials.clear();
    replyReactions.clear();
    for (int column = layout.firstColumn(); column < end; column += layout.stride)
        for (int square = column; square < column + layout.height; ++square) {
            const Square before = position[square];
            // (5.2)
            if ((before & CELL_OWNER_MASK) == other)
                continue;
            Trial trial{square, 0, 0, -1};
            if (!isOneFromFull(before)) {
                // (5.1) The trial is the position with `placed` on the
                // square, which is then the mover's: a reply never lands on
                // it.
                const Square placed = placedOn(before, mover);
                trial.trialEval = gained<Player1>(eval, before & GAIN_MASK);
                // (5.4) (2)
                const int reply = drawRandomMove(state, columnStart, row, position, mover, square);
                // (5.5)
                if (!isOneFromFull(position[reply])) {
                    trial.replyEval =
                        gained<!Player1>(trial.trialEval, position[reply] & GAIN_MASK);
                } else {
                    Totals replyTotals = totals;
                    replyTotals.eval = trial.trialEval;
                    if ((before & CELL_OWNER_MASK) == OWNER_NONE)
                        ++ownedByMover<Player1>(replyTotals);
                    if (!keptReply(reply, replyTotals, nullptr, square, trial.replyEval)) {
                        trial.replyReaction = static_cast<int>(replyReactions.size());
                        replyReactions.push_back(
                            {position, square, placed, reply, replyTotals, 0, nullptr, square});
                    }
                }
            } else {
                // (5.1) on the board a worker played it out on.
                const int index = nextReactionTrial++;
                const std::uint64_t* const touched = trialTouched(index);
                if (taskOfTrial[static_cast<std::size_t>(index)] < 0)
                    fillTrialFromMemo<Player1>(index);
                else
                    pool.waitFor(taskOfTrial[static_cast<std::size_t>(index)] /
                                 static_cast<int>(taskSize));
                const Square* const board = trialBoard(index);
                const Totals& boardTotals = trialTotals[static_cast<std::size_t>(index)];
                trial.trialEval = boardTotals.eval;
                // (5.3)
                if (ownedByOther<Player1>(boardTotals) == 0) {
                    pool.cancel();
                    generator = state;
                    return {square, trial.trialEval};
                }
                // (5.4) (2)
                const int reply = drawRandomMove(state, columnStart, row, board, mover);
                // (5.5)
                if (!isOneFromFull(board[reply])) {
                    trial.replyEval = gained<!Player1>(trial.trialEval, board[reply] & GAIN_MASK);
                } else if (!keptReply(reply, boardTotals, touched, -1, trial.replyEval)) {
                    trial.replyReaction = static_cast<int>(replyReactions.size());
                    replyReactions.push_back(
                        {board, square, board[square], reply, boardTotals, 0, touched, -1});
                }
            }
            trials.push_back(trial);
        }
    pool.finish();
    generator = state;
    for (const int index : missingTrials) {
        const Totals& boardTotals = trialTotals[static_cast<std::size_t>(index)];
        const std::uint64_t* const touched = trialTouched(index);
        if (ownedByOther<Player1>(boardTotals) != 0 && trialSite.mayKeep(touched))
            trialSite.memo->keep(trialSquares[static_cast<std::size_t>(index)], touched,
                                 trialBoard(index), totals, boardTotals);
    }

    // (c)
    const int replyCount = static_cast<int>(replyReactions.size());
    if (stagedReplies.size() < replyReactions.size())
        stagedReplies.resize(replyReactions.size());
    taskSize = chunkFor(static_cast<std::size_t>(replyCount));
    const int replyTasks =
        static_cast<int>((static_cast<std::size_t>(replyCount) + taskSize - 1) / taskSize);
    if (replyTasks > 1) {
        pool.start(&ParallelLastLevel::playReplyReactions<!Player1>, this, replyTasks);
        pool.finish();
    } else if (replyTasks == 1) {
        playReplyReactions<!Player1>(this, 0, 0);
    }
    for (std::size_t index = 0; index < replyReactions.size(); ++index)
        if (stagedReplies[index].keep)
            replySite.memo->adopt(replyReactions[index].reply, stagedReplies[index].touched.data(),
                                  stagedReplies[index].result, stagedReplies[index].change);

    // (d) (5.6)
    BestSquare<Player1> best(eval);
    for (const Trial& trial : trials)
        best.consider(trial.square, trial.trialEval,
                      trial.replyReaction < 0
                          ? trial.replyEval
                          : replyReactions[static_cast<std::size_t>(trial.replyReaction)].eval);
    return best.choice();
}

// Task (a): the trial placement on a square one from full, played out.
template <bool Player1>
void ParallelLastLevel::playTrialReactions(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    ParallelLastLevel& level = *static_cast<ParallelLastLevel*>(context);
    WorkerSpace& space = level.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * level.taskSize;
    const std::size_t end = std::min(first + level.taskSize, level.missingTrials.size());
    for (std::size_t taskIndex = first; taskIndex < end; ++taskIndex) {
        const int index = level.missingTrials[taskIndex];
        const int square = level.trialSquares[static_cast<std::size_t>(index)];
        Square* const board = level.trialBoard(index);
        std::copy(level.levelPosition, level.levelPosition + level.layout.squares, board);
        board[square] = placedOn(level.levelPosition[square], mover);
        Totals totals = level.levelTotals;
        std::uint64_t* const touched = level.trialTouched(index);
        std::fill(touched, touched + level.reuse.words(), 0);
        std::uint64_t rounds = 0;
        playChainReaction<Player1, false, true>(board, square, totals, level.layout, space.queue,
                                                rounds, touched);
        level.trialTotals[static_cast<std::size_t>(index)] = totals;
    }
}

// Task (c): a reply that fills a square, played out for its evaluation and
// staged for the memo if it may be kept there.
template <bool Player1>
void ParallelLastLevel::playReplyReactions(void* context, int task, int worker)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    ParallelLastLevel& level = *static_cast<ParallelLastLevel*>(context);
    WorkerSpace& space = level.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * level.taskSize;
    const std::size_t end = std::min(first + level.taskSize, level.replyReactions.size());
    Square* const board = space.board.data();
    for (std::size_t index = first; index < end; ++index) {
        ReplyReaction& reaction = level.replyReactions[index];
        std::copy(reaction.base, reaction.base + level.layout.squares, board);
        board[reaction.placed] = reaction.placedValue;
        board[reaction.reply] = placedOn(board[reaction.reply], replier);
        Totals totals = reaction.totals;
        StagedResult& staged = level.stagedReplies[index];
        staged.touched.assign(static_cast<std::size_t>(level.reuse.words()), 0);
        std::uint64_t rounds = 0;
        playChainReaction<Player1, false, true>(board, reaction.reply, totals, level.layout,
                                                space.queue, rounds, staged.touched.data());
        const std::uint64_t* const touched = staged.touched.data();
        staged.keep = ownedByOther<Player1>(totals) != 0 &&
                      level.replySite.mayKeep(touched, reaction.changedToo, reaction.changedSquare);
        if (staged.keep) {
            level.replySite.memo->resultOn(touched, board, staged.result);
            staged.change = totals - reaction.totals;
        }
        reaction.eval = totals.eval;
    }
}

// A trial with a chain reaction that the memo gives, onto its board, its
// totals and its touched set.
template <bool Player1> void ParallelLastLevel::fillTrialFromMemo(int index)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    const int square = trialSquares[static_cast<std::size_t>(index)];
    const ReactionMemo& memo = *trialSite.memo;
    const ReactionMemo::Entry& entry = memo.entry(square);
    Square* const board = trialBoard(index);
    std::copy(levelPosition, levelPosition + layout.squares, board);
    board[square] = placedOn(levelPosition[square], mover);
    for (const auto& kept : entry.result)
        board[kept.first] = kept.second;
    trialTotals[static_cast<std::size_t>(index)] = levelTotals + entry.change;
    const std::uint64_t* const kept = memo.touchedBy(square);
    std::copy(kept, kept + memo.words(), trialTouched(index));
}

// Whether the memo gives the reply that fills `reply` after a trial, which
// changed changedToo or changedSquare; then its evaluation from these
// totals.
bool ParallelLastLevel::keptReply(int reply, const Totals& totals, const std::uint64_t* changedToo,
                                  int changedSquare, std::uint32_t& eval) const
{
    const ReactionMemo::Entry* const entry =
        replySite.usableResult(reply, changedToo, changedSquare);
    if (!entry)
        return false;
    eval = totals.eval + entry->change.eval;
    return true;
}

template bool ParallelLastLevel::worthSharing<true>(const Square*, const Totals&);
template bool ParallelLastLevel::worthSharing<false>(const Square*, const Totals&);
template LevelChoice ParallelLastLevel::play<true>(const Square*, const Totals&, std::uint32_t&);
template LevelChoice ParallelLastLevel::play<false>(const Square*, const Totals&, std::uint32_t&);
