#include "computer/SearchLevels.h"

#include "computer/DrawTables.h"
#include "computer/Random.h"
#include "computer/Search.h"

#include <algorithm>
#include <cstring>

namespace {

// The least board, in squares, on which a search starts workers, and the
// least number of trials with a chain reaction for which the level over
// random replies shares out its reactions.
constexpr int PARALLEL_SMALLEST_BOARD = 225;
constexpr std::size_t PARALLEL_LEAST_REACTIONS = 8;

Totals withChange(const Totals& totals, const Totals& change)
{
    return {totals.eval + change.eval, totals.ownedByPlayer1 + change.ownedByPlayer1,
            totals.ownedByPlayer2 + change.ownedByPlayer2};
}

} // namespace

bool keepsReactions(int width, int height)
{
    // On smaller boards keeping costs more than it saves; on larger ones
    // the sets of touched squares (a bit per square for each square) grow
    // too large.
    return width * height >= 144 && (width + 2) * (height + 2) <= 64 * 64;
}

template <bool Counting, bool Keeping>
Searcher<Counting, Keeping>::Searcher(const Board& source)
    : layout(source.getWidth(), source.getHeight()), columnStart(nullptr), row(nullptr),
      boards(static_cast<std::size_t>(BOARD_COUNT * layout.squares), SINK), queue(layout.squares),
      rootTotals(copyIntoSearchBoard(source, layout, board(0))),
      memo(Keeping ? new ReactionMemo(layout) : nullptr),
      levelOneMemo(Keeping ? new ReactionMemo(layout) : nullptr),
      levelTwoMemo(Keeping ? new ReactionMemo(layout) : nullptr)
{
    if constexpr (Keeping) {
        const auto words = static_cast<std::size_t>(memo->words());
        for (std::vector<std::uint64_t>* set :
             {&changedToLevelOne, &changedToLevelTwo, &changedAtLevelOne, &touchedByLevelOneTrial,
              &touchedByTrial, &touchedScratch})
            set->assign(words, 0);
    }
    const DrawTables& tables = drawTablesFor(layout.width, layout.height);
    columnStart = tables.columnStart.data();
    row = tables.row.data();
}

template <bool Counting, bool Keeping>
void Searcher<Counting, Keeping>::copyBoard(Square* target, const Square* source) const
{
    std::memcpy(target, source, static_cast<std::size_t>(layout.squares) * sizeof(Square));
}

template <bool Counting, bool Keeping>
Decision Searcher<Counting, Keeping>::decisionAt(Decision::Kind kind, int square) const
{
    return {kind, static_cast<std::int16_t>(layout.columnOf(square)),
            static_cast<std::int16_t>(layout.rowOf(square))};
}

template <bool Counting, bool Keeping>
Decision Searcher<Counting, Keeping>::decide(Owner mover, int depth)
{
    // Boards this small never have enough chain reactions in one level to
    // share out. The counting copy runs on one thread (see Search.h).
    const int threads =
        !Counting && layout.width * layout.height >= PARALLEL_SMALLEST_BOARD ? searchThreads() : 1;
    TaskPool taskPool(threads);
    if (threads > 1) {
        pool = &taskPool;
        for (int worker = 0; worker < threads; ++worker)
            workerSpaces.emplace_back(layout.squares);
    }
    generator = randomState();
    entryDepth = depth;
    Square* position = board(0);
    const bool player1 = mover == OWNER_PLAYER1;
    if (depth == 0)
        player1 ? lookAhead<0, true, true>(position, rootTotals)
                : lookAhead<0, false, true>(position, rootTotals);
    else if (depth == 1)
        player1 ? lookAhead<1, true, true>(position, rootTotals)
                : lookAhead<1, false, true>(position, rootTotals);
    else
        player1 ? lookAhead<2, true, true>(position, rootTotals)
                : lookAhead<2, false, true>(position, rootTotals);
    seedRandom(generator);
    for (const WorkerSpace& space : workerSpaces)
        chainReactionRounds += space.rounds;
    workerSpaces.clear();
    pool = nullptr;
    return decision;
}

// A searching level, entered with the depth counter at Depth, on the
// position P. Returns the evaluation of the board that the level would
// return; the top level also records its choice, and leaves a random move
// to be played on the real board. The position is left as it was found.
// The steps of the rules' lookAhead, marked (n) below and in the level
// over random replies:
//   (1) the best board is P, nothing improved yet;
//   (2) at depth 3 a random move (here: placeRandomPiece, called by the
//       level above instead of a level of its own);
//   (3) the counter goes up (here: Depth + 1 for the next level);
//   (4) the threshold is the evaluation of P;
//   (5) every square in column-major order:
//       (5.1) a trial copy of P, (5.2) the placement, skipped if illegal,
//       (5.3) an immediate win is returned at once,
//       (5.4) the next level's answer, (5.5) its evaluation,
//       (5.6) a strict improvement for the mover becomes the best,
//       (5.7) the trial is taken back;
//   (6) the counter goes down (implicit);
//   (7) with no improvement a random move on P;
//   (8) the best board is returned.
template <bool Counting, bool Keeping>
template <int Depth, bool Player1, bool Top>
std::uint32_t Searcher<Counting, Keeping>::lookAhead(Square* position, const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    if constexpr (Depth == 2) {
        if (ownedByOther<Player1>(totals) != 0)
            return pool ? lookAheadOverRandomRepliesInParallel<Player1, Top>(position, totals)
                        : lookAheadOverRandomReplies<Player1, Top>(position, totals);
    }
    if constexpr (Counting)
        ++lookAheadCalls;

    // (1) (4)
    std::int16_t bestScore = scoreOf(totals.eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;
    Square* const reactionBoard = board(Depth + 1);
    if constexpr (Keeping && Depth == 1)
        levelOneMemo->renew();

    // (5)
    for (int column = layout.firstColumn(); column < layout.endOfColumns(); column += layout.stride)
        for (int square = column; square < column + layout.height; ++square) {
            const Square before = position[square];
            // (5.2)
            if ((before & CELL_OWNER_MASK) == other)
                continue;
            // (5.1) in place, or on a board of its own for a chain reaction.
            Totals trialTotals = totals;
            Square* trial = position;
            if (!isOneFromFull(before)) {
                if ((before & CELL_OWNER_MASK) == OWNER_NONE) {
                    trialTotals.eval = gained<Player1>(trialTotals.eval, before & GAIN_MASK);
                    ++ownedByMover<Player1>(trialTotals);
                }
                position[square] = placedOn(before, mover);
            } else {
                // A square one from full is never empty: it is the mover's.
                copyBoard(reactionBoard, position);
                reactionBoard[square] = placedOn(before, mover);
                if (Keeping && Depth < 2) {
                    // One level down, a result kept is used where the top
                    // level's trial changed none of its squares.
                    const bool belowTop = Depth == 1 && entryDepth == 0;
                    const Site root{memo.get(), belowTop ? changedToLevelOne.data() : nullptr,
                                    belowTop};
                    react<Player1>(reactionBoard, square, trialTotals, &root, 1, nullptr, -1,
                                   touchedByLevelOneTrial.data());
                } else {
                    playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout,
                                                         queue, chainReactionRounds);
                }
                trial = reactionBoard;
            }

            // (5.3)
            if (ownedByOther<Player1>(trialTotals) == 0) {
                position[square] = before;
                if constexpr (Top)
                    decision = decisionAt(Decision::IMMEDIATE_WIN, square);
                return trialTotals.eval;
            }

            // (5.4) (5.5)
            std::uint32_t replyEval;
            if constexpr (Depth >= 2) {
                // (2) The next level is entered with the counter at 3.
                if constexpr (Counting)
                    ++lookAheadCalls;
                replyEval = placeRandomPiece<!Player1>(trial, trialTotals);
            } else {
                if constexpr (Keeping) {
                    // What the next levels' boards may differ on from the root.
                    const std::uint64_t* const touched =
                        trial == position ? nullptr : touchedByLevelOneTrial.data();
                    if constexpr (Depth == 0) {
                        setChanged(changedToLevelOne, nullptr, square, touched);
                    } else {
                        setChanged(changedAtLevelOne, nullptr, square, touched);
                        setChanged(changedToLevelTwo,
                                   entryDepth == 0 ? changedToLevelOne.data() : nullptr, square,
                                   touched);
                    }
                }
                replyEval = lookAhead<Depth + 1, !Player1, false>(trial, trialTotals);
            }
            // (5.7)
            position[square] = before;

            // (5.6)
            const std::int16_t score = scoreOf(replyEval);
            if (Player1 ? score > bestScore : score < bestScore) {
                bestScore = score;
                bestEval = trialTotals.eval;
                bestSquare = square;
            }
        }

    // (7) (8)
    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
}

// The level entered with the counter at 2, whose replies are random moves:
// the same steps with the reply inlined, as nearly all of the search's
// time goes here. Needs pieces of the other player on the position, so
// that a placement that fills no square cannot win. The generator's state
// and the tables are copied into locals for the loop, and the state is
// handed back to the member around the calls that draw themselves.
template <bool Counting, bool Keeping>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting, Keeping>::lookAheadOverRandomReplies(Square* position,
                                                                      const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    if constexpr (Counting)
        ++lookAheadCalls;

    const std::uint16_t* const columnStarts = columnStart;
    const std::uint16_t* const rows = row;
    const int columnHeight = layout.height;
    const int columnStride = layout.stride;
    const int end = layout.endOfColumns();
    const std::uint32_t eval = totals.eval;
    std::uint32_t state = generator;
    // Where the memos' results for the replies may come from.
    Site sites[3];
    int siteCount = 0;
    if constexpr (Keeping) {
        levelTwoMemo->renew();
        siteCount = replySites(sites);
    }

    // (1) (4)
    std::int16_t bestScore = scoreOf(eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;

    // (5)
    for (int column = layout.firstColumn(); column < end; column += columnStride)
        for (int square = column; square < column + columnHeight; ++square) {
            const Square before = position[square];
            // (5.2)
            if ((before & CELL_OWNER_MASK) == other)
                continue;
            std::uint32_t trialEval;
            std::uint32_t replyEval;
            if (!isOneFromFull(before)) {
                // (5.1) in place; (5.3) cannot happen without an explosion.
                trialEval = gained<Player1>(eval, before & GAIN_MASK);
                position[square] = placedOn(before, mover);

                // (5.4) (2) The other player's random reply: two draws an
                // attempt, the column first, until the square is not the
                // mover's.
                int reply;
                Square atReply;
                do {
                    reply = drawSquare(state, columnStarts, rows);
                    atReply = position[reply];
                } while ((atReply & CELL_OWNER_MASK) == mover);

                // (5.5)
                if (!isOneFromFull(atReply)) {
                    replyEval = gained<!Player1>(trialEval, atReply & GAIN_MASK);
                } else {
                    Totals replyTotals = totals;
                    replyTotals.eval = trialEval;
                    if ((before & CELL_OWNER_MASK) == OWNER_NONE)
                        ++ownedByMover<Player1>(replyTotals);
                    replyEval = Keeping
                                    ? evaluateReply<!Player1>(position, reply, replyTotals, sites,
                                                              siteCount, nullptr, square)
                                    : evaluateChainReaction<!Player1>(position, reply, replyTotals);
                }
                // (5.7)
                position[square] = before;
            } else {
                // (5.1) to (5.5) on a board of its own.
                generator = state;
                Totals trialTotals = totals;
                const bool wins =
                    tryChainReaction<Player1>(position, square, trialTotals, replyEval);
                state = generator;
                trialEval = trialTotals.eval;
                // (5.3)
                if (wins) {
                    if constexpr (Top)
                        decision = decisionAt(Decision::IMMEDIATE_WIN, square);
                    return trialEval;
                }
            }
            if constexpr (Counting)
                ++lookAheadCalls;

            // (5.6)
            const std::int16_t score = scoreOf(replyEval);
            if (Player1 ? score > bestScore : score < bestScore) {
                bestScore = score;
                bestEval = trialEval;
                bestSquare = square;
            }
        }
    generator = state;

    // (7) (8)
    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
}

// The level over random replies on several threads. Its chain reactions
// are the work; everything else is a few operations a square. So:
//   (a) the trials that fill a square (the mover's squares one from full)
//       are played out by the workers, each on a board of its own: they do
//       not depend on the generator;
//   (b) meanwhile this thread runs through the squares in order, making
//       the draws of every reply exactly as the level on one thread does
//       (they depend only on which squares the mover owns after the
//       trial), waiting for a trial's board when it gets to it, and noting
//       each reply that fills a square instead of playing it out; a trial
//       that wins ends the level as (5.3) says, once the workers are done;
//   (c) the workers play out the noted replies;
//   (d) the scores are compared in the order of the squares, (5.6).
// This thread changes no square of the position meanwhile: the workers
// read it.
template <bool Counting, bool Keeping>
template <bool Player1, bool Top>
std::uint32_t
Searcher<Counting, Keeping>::lookAheadOverRandomRepliesInParallel(Square* position,
                                                                  const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    const int end = layout.endOfColumns();

    // Too few of the mover's squares to fill enough of them: not worth a
    // scan.
    if (static_cast<std::size_t>(ownedByMover<Player1>(totals)) < PARALLEL_LEAST_REACTIONS)
        return lookAheadOverRandomReplies<Player1, Top>(position, totals);
    reactionTrialSquares.clear();
    for (int column = layout.firstColumn(); column < end; column += layout.stride)
        for (int square = column; square < column + layout.height; ++square)
            if ((position[square] & CELL_OWNER_MASK) == mover && isOneFromFull(position[square]))
                reactionTrialSquares.push_back(square);
    if (reactionTrialSquares.size() < PARALLEL_LEAST_REACTIONS)
        return lookAheadOverRandomReplies<Player1, Top>(position, totals);

    if constexpr (Counting)
        ++lookAheadCalls;
    const std::size_t reactionCount = reactionTrialSquares.size();
    if (reactionTrialTotals.size() < reactionCount) {
        reactionTrialTotals.resize(reactionCount);
        reactionTrialBoards.resize(reactionCount * static_cast<std::size_t>(layout.squares));
    }
    levelPosition = position;
    levelTotals = totals;
    // (a) Only the trials that the memo does not give, with levels above.
    std::size_t taskCount = reactionCount;
    if constexpr (Keeping) {
        levelChanged = entryDepth < 2 ? changedToLevelTwo.data() : nullptr;
        reactionTrialTouched.resize(reactionCount * static_cast<std::size_t>(memo->words()));
        missingTrials.clear();
        taskOfTrial.resize(reactionCount);
        for (std::size_t index = 0; index < reactionCount; ++index) {
            const int square = reactionTrialSquares[index];
            if (levelChanged && memo->has(square) &&
                !memo->meet(memo->touchedBy(square), levelChanged)) {
                taskOfTrial[index] = -1;
            } else {
                taskOfTrial[index] = static_cast<int>(missingTrials.size());
                missingTrials.push_back(static_cast<int>(index));
            }
        }
        taskCount = missingTrials.size();
    }
    // Tasks of several reactions each: one reaction is too little work to
    // hand to another thread.
    taskSize = chunkFor(taskCount);
    pool->start(&Searcher::playReactionTrial<Player1>, this,
                static_cast<int>((taskCount + taskSize - 1) / taskSize));

    // (b), with (1) (4) (5)
    const std::uint16_t* const columnStarts = columnStart;
    const std::uint16_t* const rows = row;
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
                int reply;
                do
                    reply = drawSquare(state, columnStarts, rows);
                while (reply == square || (position[reply] & CELL_OWNER_MASK) == mover);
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
                const std::uint64_t* touched = nullptr;
                if constexpr (Keeping) {
                    touched = trialTouched(index);
                    if (taskOfTrial[static_cast<std::size_t>(index)] < 0)
                        fillTrialFromMemo<Player1>(index);
                    else
                        pool->waitFor(taskOfTrial[static_cast<std::size_t>(index)] /
                                      static_cast<int>(taskSize));
                } else {
                    pool->waitFor(index / static_cast<int>(taskSize));
                }
                const Square* const trialBoard = reactionTrialBoard(index);
                const Totals& trialTotals = reactionTrialTotals[static_cast<std::size_t>(index)];
                trial.trialEval = trialTotals.eval;
                // (5.3)
                if (ownedByOther<Player1>(trialTotals) == 0) {
                    pool->cancel();
                    generator = state;
                    if constexpr (Top)
                        decision = decisionAt(Decision::IMMEDIATE_WIN, square);
                    return trial.trialEval;
                }
                // (5.4) (2)
                int reply;
                do
                    reply = drawSquare(state, columnStarts, rows);
                while ((trialBoard[reply] & CELL_OWNER_MASK) == mover);
                // (5.5)
                if (!isOneFromFull(trialBoard[reply])) {
                    trial.replyEval =
                        gained<!Player1>(trial.trialEval, trialBoard[reply] & GAIN_MASK);
                } else if (!keptReply(reply, trialTotals, touched, -1, trial.replyEval)) {
                    trial.replyReaction = static_cast<int>(replyReactions.size());
                    replyReactions.push_back({trialBoard, square, trialBoard[square], reply,
                                              trialTotals, 0, touched, -1});
                }
            }
            if constexpr (Counting)
                ++lookAheadCalls;
            trials.push_back(trial);
        }
    pool->finish();
    generator = state;
    if constexpr (Keeping) {
        for (const int index : missingTrials) {
            const Totals& trialTotals = reactionTrialTotals[static_cast<std::size_t>(index)];
            const std::uint64_t* const touched = trialTouched(index);
            if (ownedByOther<Player1>(trialTotals) != 0 &&
                !(levelChanged && memo->meet(touched, levelChanged)))
                memo->keep(reactionTrialSquares[static_cast<std::size_t>(index)], touched,
                           reactionTrialBoard(index), totals, trialTotals);
        }
    }

    // (c)
    const int replyCount = static_cast<int>(replyReactions.size());
    if constexpr (Keeping) {
        if (stagedReplies.size() < replyReactions.size())
            stagedReplies.resize(replyReactions.size());
    }
    taskSize = chunkFor(static_cast<std::size_t>(replyCount));
    const int replyTasks =
        static_cast<int>((static_cast<std::size_t>(replyCount) + taskSize - 1) / taskSize);
    if (replyTasks > 1) {
        pool->start(&Searcher::playReplyReaction<!Player1>, this, replyTasks);
        pool->finish();
    } else if (replyTasks == 1) {
        playReplyReaction<!Player1>(this, 0, 0);
    }
    if constexpr (Keeping) {
        for (std::size_t index = 0; index < replyReactions.size(); ++index)
            if (stagedReplies[index].keep)
                memo->adopt(replyReactions[index].reply, stagedReplies[index].touched.data(),
                            stagedReplies[index].result, stagedReplies[index].change);
    }

    // (d) (5.6)
    std::int16_t bestScore = scoreOf(eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;
    for (const Trial& trial : trials) {
        const std::uint32_t replyEval =
            trial.replyReaction < 0
                ? trial.replyEval
                : replyReactions[static_cast<std::size_t>(trial.replyReaction)].eval;
        const std::int16_t score = scoreOf(replyEval);
        if (Player1 ? score > bestScore : score < bestScore) {
            bestScore = score;
            bestEval = trial.trialEval;
            bestSquare = trial.square;
        }
    }

    // (7) (8)
    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
}

// Task (a): the trial placement on a square one from full, played out.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::playReactionTrial(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Searcher& searcher = *static_cast<Searcher*>(context);
    WorkerSpace& space = searcher.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * searcher.taskSize;
    const std::size_t end =
        std::min(first + searcher.taskSize,
                 Keeping ? searcher.missingTrials.size() : searcher.reactionTrialSquares.size());
    for (std::size_t taskIndex = first; taskIndex < end; ++taskIndex) {
        std::size_t index = taskIndex;
        if constexpr (Keeping)
            index = static_cast<std::size_t>(searcher.missingTrials[taskIndex]);
        const int square = searcher.reactionTrialSquares[index];
        Square* const board = searcher.reactionTrialBoard(static_cast<int>(index));
        searcher.copyBoard(board, searcher.levelPosition);
        board[square] = placedOn(searcher.levelPosition[square], mover);
        Totals totals = searcher.levelTotals;
        if constexpr (Keeping) {
            std::uint64_t* const touched = searcher.trialTouched(static_cast<int>(index));
            std::fill(touched, touched + searcher.memo->words(), 0);
            playChainReaction<Player1, Counting, true>(board, square, totals, searcher.layout,
                                                       space.queue, space.rounds, touched);
        } else {
            playChainReaction<Player1, Counting>(board, square, totals, searcher.layout,
                                                 space.queue, space.rounds);
        }
        searcher.reactionTrialTotals[index] = totals;
    }
}

// Task (c): a reply that fills a square, played out for its evaluation.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::playReplyReaction(void* context, int task, int worker)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Searcher& searcher = *static_cast<Searcher*>(context);
    WorkerSpace& space = searcher.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * searcher.taskSize;
    const std::size_t end = std::min(first + searcher.taskSize, searcher.replyReactions.size());
    Square* const board = space.board.data();
    for (std::size_t index = first; index < end; ++index) {
        ReplyReaction& reaction = searcher.replyReactions[index];
        searcher.copyBoard(board, reaction.base);
        board[reaction.placed] = reaction.placedValue;
        board[reaction.reply] = placedOn(board[reaction.reply], replier);
        Totals totals = reaction.totals;
        if constexpr (Keeping) {
            // Staged for the memo if it may be kept (see react).
            StagedResult& staged = searcher.stagedReplies[index];
            const ReactionMemo& memo = *searcher.memo;
            staged.touched.assign(static_cast<std::size_t>(memo.words()), 0);
            playChainReaction<Player1, Counting, true>(board, reaction.reply, totals,
                                                       searcher.layout, space.queue, space.rounds,
                                                       staged.touched.data());
            const std::uint64_t* const touched = staged.touched.data();
            staged.keep =
                ownedByOther<Player1>(totals) != 0 &&
                !(searcher.levelChanged && memo.meet(touched, searcher.levelChanged)) &&
                !(reaction.changedToo && memo.meet(touched, reaction.changedToo)) &&
                !(reaction.changedSquare >= 0 && contains(touched, reaction.changedSquare));
            if (staged.keep) {
                memo.resultOn(touched, board, staged.result);
                staged.change = {totals.eval - reaction.totals.eval,
                                 totals.ownedByPlayer1 - reaction.totals.ownedByPlayer1,
                                 totals.ownedByPlayer2 - reaction.totals.ownedByPlayer2};
            }
        } else {
            playChainReaction<Player1, Counting>(board, reaction.reply, totals, searcher.layout,
                                                 space.queue, space.rounds);
        }
        reaction.eval = totals.eval;
    }
}

// With results kept: a trial with a chain reaction that the memo gives,
// onto its board, its totals and its touched set.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::fillTrialFromMemo(int index)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    const int square = reactionTrialSquares[static_cast<std::size_t>(index)];
    const ReactionMemo::Entry& entry = memo->entry(square);
    Square* const board = reactionTrialBoard(index);
    copyBoard(board, levelPosition);
    board[square] = placedOn(levelPosition[square], mover);
    for (const auto& kept : entry.result)
        board[kept.first] = kept.second;
    reactionTrialTotals[static_cast<std::size_t>(index)] = withChange(levelTotals, entry.change);
    const std::uint64_t* const kept = memo->touchedBy(square);
    std::copy(kept, kept + memo->words(), trialTouched(index));
}

// With results kept: whether the memo gives the reply that fills `reply`
// after a trial, which changed `changedToo` or `changedSquare` below the
// squares changed above the level; then its evaluation from these totals.
template <bool Counting, bool Keeping>
bool Searcher<Counting, Keeping>::keptReply(int reply, const Totals& totals,
                                            const std::uint64_t* changedToo, int changedSquare,
                                            std::uint32_t& eval) const
{
    if constexpr (Keeping) {
        if (!memo->has(reply))
            return false;
        const ReactionMemo::Entry& entry = memo->entry(reply);
        const std::uint64_t* const touched = memo->touchedBy(reply);
        if ((levelChanged && memo->meet(touched, levelChanged)) ||
            (changedToo && memo->meet(touched, changedToo)) ||
            (changedSquare >= 0 && contains(touched, changedSquare)))
            return false;
        eval = totals.eval + entry.change.eval;
        return true;
    } else {
        (void)reply, (void)totals, (void)changedToo, (void)changedSquare, (void)eval;
        return false;
    }
}

// What a searching level gives back once every square is tried: the
// evaluation after its best square, or, when none improved, after a random
// move (the top level only notes which it is, to be played on the board).
template <bool Counting, bool Keeping>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting, Keeping>::finishLevel(int bestSquare, std::uint32_t bestEval,
                                                       const Square* position, const Totals& totals)
{
    if (bestSquare >= 0) {
        if constexpr (Top)
            decision = decisionAt(Decision::BEST_SQUARE, bestSquare);
        return bestEval;
    }
    if constexpr (Top) {
        decision = {Decision::RANDOM_MOVE, 0, 0};
        return 0;
    } else {
        return placeRandomPiece<Player1>(position, totals);
    }
}

// A trial placement by the mover that fills `square`, played out on a board
// of its own. True when it leaves only the mover's pieces; otherwise makes
// the other player's random reply and gives the evaluation after it.
template <bool Counting, bool Keeping>
template <bool Player1>
bool Searcher<Counting, Keeping>::tryChainReaction(const Square* position, int square,
                                                   Totals& trialTotals, std::uint32_t& replyEval)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Square* const reactionBoard = board(3);
    copyBoard(reactionBoard, position);
    reactionBoard[square] = placedOn(position[square], mover);
    if constexpr (!Keeping) {
        playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout, queue,
                                             chainReactionRounds);
        if (ownedByOther<Player1>(trialTotals) == 0)
            return true;
        replyEval = placeRandomPiece<!Player1>(reactionBoard, trialTotals);
        return false;
    }
    // With levels above, the board differs from the root only on the
    // squares their trials touched, which hold the other player's; from the
    // level below the top's board, only on those of that level's trial.
    Site sites[2] = {{memo.get(), nullptr, false}, {levelOneMemo.get(), nullptr, false}};
    int siteCount = 1;
    if (entryDepth < 2) {
        sites[0] = {memo.get(), changedToLevelTwo.data(), true};
        if (entryDepth == 0) {
            sites[1] = {levelOneMemo.get(), changedAtLevelOne.data(), true};
            siteCount = 2;
        }
    }
    react<Player1>(reactionBoard, square, trialTotals, sites, siteCount, nullptr, -1,
                   touchedByTrial.data());
    if (ownedByOther<Player1>(trialTotals) == 0)
        return true;
    // (2) The other player's random reply, as placeRandomPiece makes it;
    // the squares this trial touched hold the mover's.
    int reply;
    do
        reply = drawSquare(generator, columnStart, row);
    while ((reactionBoard[reply] & CELL_OWNER_MASK) == mover);
    if (!isOneFromFull(reactionBoard[reply])) {
        replyEval = gained<!Player1>(trialTotals.eval, reactionBoard[reply] & GAIN_MASK);
    } else {
        Site forReply[3];
        const int count = replySites(forReply);
        replyEval = evaluateReply<!Player1>(reactionBoard, reply, trialTotals, forReply, count,
                                            touchedByTrial.data(), -1);
    }
    return false;
}

// Where the results for a reply of the last level may come from: the root
// memo, the level below the top's and the last level's, each with what the
// board may differ on from its base besides the trial's squares (which
// hold the opponent's of the replier).
template <bool Counting, bool Keeping> int Searcher<Counting, Keeping>::replySites(Site* sites)
{
    if (entryDepth == 2) {
        sites[0] = {memo.get(), nullptr, true};
        return 1;
    }
    sites[0] = {memo.get(), changedToLevelTwo.data(), true};
    if (entryDepth == 1) {
        sites[1] = {levelTwoMemo.get(), nullptr, true};
        return 2;
    }
    sites[1] = {levelOneMemo.get(), changedAtLevelOne.data(), true};
    sites[2] = {levelTwoMemo.get(), nullptr, true};
    return 3;
}

// The chain reaction of a placement by the player that has just filled
// `start` on board, taken from the first memo of `sites` that gives it, or
// played out and kept in the first that may keep it. Besides each site's
// squares, the board differs from the bases on changedToo and
// changedSquare (each left out when null or -1). The squares the reaction
// touched go to touchedOut when given.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::react(Square* reactionBoard, int start, Totals& totals,
                                        const Site* sites, int siteCount,
                                        const std::uint64_t* changedToo, int changedSquare,
                                        std::uint64_t* touchedOut)
{
    const auto untouchedBy = [&](const Site& site, const std::uint64_t* touched) {
        return !(site.changed && site.memo->meet(touched, site.changed)) &&
               !(changedToo && site.memo->meet(touched, changedToo)) &&
               !(changedSquare >= 0 && contains(touched, changedSquare));
    };
    for (int index = 0; index < siteCount; ++index) {
        const Site& site = sites[index];
        if (!site.mayReuse || !site.memo->has(start))
            continue;
        const std::uint64_t* const keptTouched = site.memo->touchedBy(start);
        if (!untouchedBy(site, keptTouched))
            continue;
        const ReactionMemo::Entry& entry = site.memo->entry(start);
        for (const auto& square : entry.result)
            reactionBoard[square.first] = square.second;
        totals = withChange(totals, entry.change);
        if (touchedOut)
            std::copy(keptTouched, keptTouched + memo->words(), touchedOut);
        return;
    }
    std::uint64_t* const touched = touchedOut ? touchedOut : touchedScratch.data();
    std::fill(touched, touched + memo->words(), 0);
    const Totals before = totals;
    playChainReaction<Player1, Counting, true>(reactionBoard, start, totals, layout, queue,
                                               chainReactionRounds, touched);
    // Kept only if it left the opponent a square.
    if (ownedByOther<Player1>(totals) == 0)
        return;
    for (int index = 0; index < siteCount; ++index)
        if (untouchedBy(sites[index], touched)) {
            sites[index].memo->keep(start, touched, reactionBoard, before, totals);
            return;
        }
}

// The evaluation after the player's random reply that fills `reply` (one
// of the player's own) on base, which it does not change (see react for
// the rest).
template <bool Counting, bool Keeping>
template <bool Player1>
std::uint32_t
Searcher<Counting, Keeping>::evaluateReply(const Square* base, int reply, Totals totals,
                                           const Site* sites, int siteCount,
                                           const std::uint64_t* changedToo, int changedSquare)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Site keepOnly[3];
    for (int index = 0; index < siteCount; ++index) {
        const Site& site = sites[index];
        keepOnly[index] = {site.memo, site.changed, false};
        if (!site.mayReuse || !site.memo->has(reply))
            continue;
        const std::uint64_t* const keptTouched = site.memo->touchedBy(reply);
        if (!(site.changed && site.memo->meet(keptTouched, site.changed)) &&
            !(changedToo && site.memo->meet(keptTouched, changedToo)) &&
            !(changedSquare >= 0 && contains(keptTouched, changedSquare)))
            return totals.eval + site.memo->entry(reply).change.eval;
    }
    Square* const reactionBoard = board(RANDOM_MOVE_BOARD);
    copyBoard(reactionBoard, base);
    reactionBoard[reply] = placedOn(base[reply], replier);
    react<Player1>(reactionBoard, reply, totals, keepOnly, siteCount, changedToo, changedSquare,
                   nullptr);
    return totals.eval;
}

// set becomes above (when given) with the squares touched by a trial: the
// set `touched` for one with a chain reaction, else its square alone.
template <bool Counting, bool Keeping>
void Searcher<Counting, Keeping>::setChanged(std::vector<std::uint64_t>& set,
                                             const std::uint64_t* above, int square,
                                             const std::uint64_t* touched)
{
    const int words = memo->words();
    for (int word = 0; word < words; ++word)
        set[static_cast<std::size_t>(word)] =
            (above ? above[word] : 0) | (touched ? touched[word] : 0);
    if (!touched)
        addSquare(set.data(), square);
}

// A random move by the player on a position that it does not change:
// returns the evaluation after it.
template <bool Counting, bool Keeping>
template <bool Player1>
std::uint32_t Searcher<Counting, Keeping>::placeRandomPiece(const Square* position, Totals totals)
{
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    std::uint32_t state = generator;
    int square;
    do
        square = drawSquare(state, columnStart, row);
    while ((position[square] & CELL_OWNER_MASK) == other);
    generator = state;

    const Square before = position[square];
    if (!isOneFromFull(before))
        return gained<Player1>(totals.eval, before & GAIN_MASK);
    return evaluateChainReaction<Player1>(position, square, totals);
}

// The evaluation after a placement by the player that fills `square` (one
// of the player's own), on a position that it does not change.
template <bool Counting, bool Keeping>
template <bool Player1>
std::uint32_t Searcher<Counting, Keeping>::evaluateChainReaction(const Square* position, int square,
                                                                 Totals totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Square* const reactionBoard = board(RANDOM_MOVE_BOARD);
    copyBoard(reactionBoard, position);
    reactionBoard[square] = placedOn(position[square], mover);
    playChainReaction<Player1, Counting>(reactionBoard, square, totals, layout, queue,
                                         chainReactionRounds);
    return totals.eval;
}

template class Searcher<false, false>;
template class Searcher<false, true>;
template class Searcher<true, false>;
