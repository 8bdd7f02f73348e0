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

} // namespace

template <bool Counting>
Searcher<Counting>::Searcher(const Board& source)
    : layout(source.getWidth(), source.getHeight()), columnStart(nullptr), row(nullptr),
      boards(static_cast<std::size_t>(BOARD_COUNT * layout.squares), SINK), queue(layout.squares),
      rootTotals(copyIntoSearchBoard(source, layout, board(0)))
{
    const DrawTables& tables = drawTablesFor(layout.width, layout.height);
    columnStart = tables.columnStart.data();
    row = tables.row.data();
}

template <bool Counting>
void Searcher<Counting>::copyBoard(Square* target, const Square* source) const
{
    std::memcpy(target, source, static_cast<std::size_t>(layout.squares) * sizeof(Square));
}

template <bool Counting>
Decision Searcher<Counting>::decisionAt(Decision::Kind kind, int square) const
{
    return {kind, static_cast<std::int16_t>(layout.columnOf(square)),
            static_cast<std::int16_t>(layout.rowOf(square))};
}

template <bool Counting> Decision Searcher<Counting>::decide(Owner mover, int depth)
{
    // Boards this small never have enough chain reactions in one level to
    // share out.
    const int threads =
        layout.width * layout.height >= PARALLEL_SMALLEST_BOARD ? searchThreads() : 1;
    TaskPool taskPool(threads);
    if (threads > 1) {
        pool = &taskPool;
        for (int worker = 0; worker < threads; ++worker)
            workerSpaces.emplace_back(layout.squares);
    }
    generator = randomState();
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
template <bool Counting>
template <int Depth, bool Player1, bool Top>
std::uint32_t Searcher<Counting>::lookAhead(Square* position, const Totals& totals)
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
                playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout,
                                                     queue, chainReactionRounds);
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
template <bool Counting>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting>::lookAheadOverRandomReplies(Square* position, const Totals& totals)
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
                    replyEval = evaluateChainReaction<!Player1>(position, reply, replyTotals);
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
template <bool Counting>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting>::lookAheadOverRandomRepliesInParallel(Square* position,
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
    // (a)
    // Tasks of several reactions each: one reaction is too little work to
    // hand to another thread.
    taskSize = chunkFor(reactionCount);
    pool->start(&Searcher::playReactionTrial<Player1>, this,
                static_cast<int>((reactionCount + taskSize - 1) / taskSize));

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
                    trial.replyReaction = static_cast<int>(replyReactions.size());
                    replyReactions.push_back({position, square, placed, reply, replyTotals, 0});
                }
            } else {
                // (5.1) on the board a worker played it out on.
                const int index = nextReactionTrial++;
                pool->waitFor(index / static_cast<int>(taskSize));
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
                } else {
                    trial.replyReaction = static_cast<int>(replyReactions.size());
                    replyReactions.push_back(
                        {trialBoard, square, trialBoard[square], reply, trialTotals, 0});
                }
            }
            if constexpr (Counting)
                ++lookAheadCalls;
            trials.push_back(trial);
        }
    pool->finish();
    generator = state;

    // (c)
    const int replyCount = static_cast<int>(replyReactions.size());
    taskSize = chunkFor(static_cast<std::size_t>(replyCount));
    const int replyTasks =
        static_cast<int>((static_cast<std::size_t>(replyCount) + taskSize - 1) / taskSize);
    if (replyTasks > 1) {
        pool->start(&Searcher::playReplyReaction<!Player1>, this, replyTasks);
        pool->finish();
    } else if (replyTasks == 1) {
        playReplyReaction<!Player1>(this, 0, 0);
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
template <bool Counting>
template <bool Player1>
void Searcher<Counting>::playReactionTrial(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Searcher& searcher = *static_cast<Searcher*>(context);
    WorkerSpace& space = searcher.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * searcher.taskSize;
    const std::size_t end =
        std::min(first + searcher.taskSize, searcher.reactionTrialSquares.size());
    for (std::size_t index = first; index < end; ++index) {
        const int square = searcher.reactionTrialSquares[index];
        Square* const board = searcher.reactionTrialBoard(static_cast<int>(index));
        searcher.copyBoard(board, searcher.levelPosition);
        board[square] = placedOn(searcher.levelPosition[square], mover);
        Totals totals = searcher.levelTotals;
        playChainReaction<Player1, Counting>(board, square, totals, searcher.layout, space.queue,
                                             space.rounds);
        searcher.reactionTrialTotals[index] = totals;
    }
}

// Task (c): a reply that fills a square, played out for its evaluation.
template <bool Counting>
template <bool Player1>
void Searcher<Counting>::playReplyReaction(void* context, int task, int worker)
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
        playChainReaction<Player1, Counting>(board, reaction.reply, totals, searcher.layout,
                                             space.queue, space.rounds);
        reaction.eval = totals.eval;
    }
}

// What a searching level gives back once every square is tried: the
// evaluation after its best square, or, when none improved, after a random
// move (the top level only notes which it is, to be played on the board).
template <bool Counting>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting>::finishLevel(int bestSquare, std::uint32_t bestEval,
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
template <bool Counting>
template <bool Player1>
bool Searcher<Counting>::tryChainReaction(const Square* position, int square, Totals& trialTotals,
                                          std::uint32_t& replyEval)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Square* const reactionBoard = board(3);
    copyBoard(reactionBoard, position);
    reactionBoard[square] = placedOn(position[square], mover);
    playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout, queue,
                                         chainReactionRounds);
    if (ownedByOther<Player1>(trialTotals) == 0)
        return true;
    replyEval = placeRandomPiece<!Player1>(reactionBoard, trialTotals);
    return false;
}

// A random move by the player on a position that it does not change:
// returns the evaluation after it.
template <bool Counting>
template <bool Player1>
std::uint32_t Searcher<Counting>::placeRandomPiece(const Square* position, Totals totals)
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
template <bool Counting>
template <bool Player1>
std::uint32_t Searcher<Counting>::evaluateChainReaction(const Square* position, int square,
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

template class Searcher<false>;
template class Searcher<true>;
