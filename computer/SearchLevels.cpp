#include "computer/SearchLevels.h"

#include "computer/DrawTables.h"
#include "computer/ParallelLastLevel.h"
#include "computer/Random.h"
#include "computer/ReactionReuse.h"
#include "computer/ReplyBound.h"
#include "computer/Search.h"

#include <cstring>

namespace {

// Keeping results pays on boards of at least this many squares. Every tenth
// position of smart games (every fifth below 11 by 11), one core, best of
// three, in all, without keeping and with it: 8 by 8 145 and 156 ms, 9 by 9
// 198 and 195 ms, 10 by 10 714 and 705 ms (seed 1); 11 by 11 715 and 656
// ms (seed 1), 668 and 606 ms (seed 2); 12 by 12 (seed 1) 1218 and 1013 ms.
constexpr int KEEPING_SMALLEST_BOARD = 121;
// Nor on boards of more squares than this, frame included: the sets of
// touched squares (a bit per square for each square) grow too large, 2 MB
// a memo at this size.
constexpr int KEEPING_MOST_SQUARES = MOST_SET_WORDS * 64;
// And it pays only where chain reactions are many: with squares one from
// full on one square in this many or more. The answer to a first move on
// 16 by 16, with none, takes 118 ms on one core without keeping and 135
// with it.
constexpr int KEEPING_ONE_FROM_FULL_SHARE = 16;

} // namespace

bool keepsReactions(const Board& board)
{
    const int width = board.getWidth();
    const int height = board.getHeight();
    if (width * height < KEEPING_SMALLEST_BOARD ||
        (width + 2) * (height + 2) > KEEPING_MOST_SQUARES)
        return false;
    int oneFromFull = 0;
    for (std::int16_t x = 0; x < width; ++x)
        for (std::int16_t y = 0; y < height; ++y)
            oneFromFull += (board.cellValue(x, y) & CELL_COUNT_MASK) + 1 == board.capacity(x, y);
    return oneFromFull * KEEPING_ONE_FROM_FULL_SHARE >= width * height;
}

template <bool Counting, bool Keeping>
Searcher<Counting, Keeping>::Searcher(const Board& source)
    : layout(source.getWidth(), source.getHeight()), columnStart(nullptr), row(nullptr),
      boards(static_cast<std::size_t>(BOARD_COUNT * layout.squares), SINK), queue(layout),
      rootTotals(copyIntoSearchBoard(source, layout, board(0))),
      boundsReplies(!Counting && layout.totalWeight <= BOUNDED_MOST_WEIGHT)
{
    const DrawTables& tables = drawTablesFor(layout.width, layout.height);
    columnStart = tables.columnStart.data();
    row = tables.row.data();
}

template <bool Counting, bool Keeping> Searcher<Counting, Keeping>::~Searcher() = default;

template <bool Counting, bool Keeping>
void Searcher<Counting, Keeping>::copyBoard(Square* target, const Square* source) const
{
    std::memcpy(target, source, static_cast<std::size_t>(layout.squares) * sizeof(Square));
}

template <bool Counting, bool Keeping>
Decision Searcher<Counting, Keeping>::decide(Owner mover, int depth)
{
    // Only searches that keep reaction results use workers: their levels
    // know how long the reactions run, and positions with few squares one
    // from full have too few reactions to share out. Nor do boards under
    // PARALLEL_SMALLEST_BOARD squares. The counting copy runs on one thread
    // (see Search.h).
    if constexpr (Keeping) {
        reuse.reset(new ReactionReuse(layout, queue, depth));
        const int threads = !Counting && layout.width * layout.height >= PARALLEL_SMALLEST_BOARD
                                ? searchThreads()
                                : 1;
        if (threads > 1)
            parallel.reset(new ParallelLastLevel(layout, threads, *reuse));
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
    // Every worker is joined here.
    parallel.reset();
    reuse.reset();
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
        if (ownedByOther<Player1>(totals) != 0) {
            return lookAheadOverRandomReplies<Player1, Top>(position, totals);
        }
    }
    if constexpr (Counting)
        ++lookAheadCalls;

    // (1) (4)
    BestSquare<Player1> best(totals.eval);
    Square* const reactionBoard = board(Depth + 1);
    if constexpr (Keeping && Depth == 1)
        reuse->startLevelOne();
    // The mover here replies at random at the last level: the bounds of its
    // replies there, for the positions that the trials made in place leave.
    ReplyBounds levelOneBounds{0, 0};
    if constexpr (Depth == 1) {
        if (boundsReplies)
            levelOneBounds = replyBoundsOf<mover>(position, layout);
    }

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
                if constexpr (Keeping && Depth < 2)
                    reuse->reactAboveLastLevel<Player1>(Depth, reactionBoard, square, trialTotals);
                else
                    playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout,
                                                         queue, chainReactionRounds);
                trial = reactionBoard;
            }

            // (5.3)
            if (ownedByOther<Player1>(trialTotals) == 0) {
                position[square] = before;
                return finishLevel<Player1, Top>({square, trialTotals.eval}, position, totals);
            }

            // (5.4) (5.5)
            std::uint32_t replyEval;
            if constexpr (Depth >= 2) {
                // (2) The next level is entered with the counter at 3.
                if constexpr (Counting)
                    ++lookAheadCalls;
                replyEval = placeRandomPiece<!Player1>(trial, trialTotals);
            } else {
                // What the next levels' boards may differ on from the root.
                if constexpr (Keeping)
                    reuse->noteTrial(Depth, square, trial != position);
                if constexpr (Depth == 1) {
                    replyBoundsKnown = boundsReplies && trial == position;
                    if (replyBoundsKnown)
                        replyBounds = withReplierSquare<mover>(levelOneBounds, position, square,
                                                               before, layout);
                }
                replyEval = lookAhead<Depth + 1, !Player1, false>(trial, trialTotals);
            }
            // (5.7)
            position[square] = before;

            // (5.6)
            best.consider(square, trialTotals.eval, replyEval);
        }

    // (7) (8)
    return finishLevel<Player1, Top>(best.choice(), position, totals);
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
    if constexpr (Keeping)
        reuse->startLastLevel();
    prepareReplyBounds<Player1>(position);
    // The trials that fill a square played out ahead by the workers, when
    // the search has them and they pay.
    bool ahead = false;
    if constexpr (Keeping && !Counting)
        ahead = parallel && parallel->start<Player1>(position, totals);

    // (1) (4)
    BestSquare<Player1> best(eval);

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

                // (5.4) (2) The other player's random reply.
                const int reply = drawRandomMove(state, columnStarts, rows, position, mover);
                const Square atReply = position[reply];

                // (5.5)
                bool mayImprove = true;
                if (!isOneFromFull(atReply)) {
                    replyEval = gained<!Player1>(trialEval, atReply & GAIN_MASK);
                } else {
                    Totals replyTotals = totals;
                    replyTotals.eval = trialEval;
                    if ((before & CELL_OWNER_MASK) == OWNER_NONE)
                        ++ownedByMover<Player1>(replyTotals);
                    mayImprove = evaluateFillingReply<Player1>(position, reply, replyTotals, square,
                                                               nullptr, best.score(), replyEval);
                }
                // (5.7)
                position[square] = before;
                if (!mayImprove)
                    continue;
            } else {
                // (5.1) to (5.5) on a board of its own.
                generator = state;
                Totals trialTotals = totals;
                TrialEnd trialEnd;
                if (ahead)
                    trialEnd = takePlayedTrial<Player1>(position, square, trialTotals, best.score(),
                                                        replyEval);
                else
                    trialEnd = tryChainReaction<Player1>(position, square, trialTotals,
                                                         best.score(), replyEval);
                state = generator;
                trialEval = trialTotals.eval;
                // (5.3)
                if (trialEnd == TrialEnd::WINS) {
                    if constexpr (Keeping && !Counting) {
                        if (ahead)
                            parallel->cancel();
                    }
                    return finishLevel<Player1, Top>({square, trialEval}, position, totals);
                }
                if (trialEnd == TrialEnd::CANNOT_IMPROVE)
                    continue;
            }
            if constexpr (Counting)
                ++lookAheadCalls;

            // (5.6)
            best.consider(square, trialEval, replyEval);
        }
    generator = state;
    if constexpr (Keeping && !Counting) {
        if (ahead)
            parallel->finish();
    }

    // (7) (8)
    return finishLevel<Player1, Top>(best.choice(), position, totals);
}

// The bounds of the last level's replies, which hold for every trial (see
// ReplyBound.h), unless the level above gave them.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::prepareReplyBounds(const Square* position)
{
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    if (boundsReplies && !replyBoundsKnown)
        replyBounds = replyBoundsOf<other>(position, layout);
    replyBoundsKnown = false;
}

// What a searching level gives back once its scan ends: the evaluation
// after its chosen square, or, when none improved, after a random move (the
// top level only notes which it is, to be played on the board).
template <bool Counting, bool Keeping>
template <bool Player1, bool Top>
std::uint32_t Searcher<Counting, Keeping>::finishLevel(const LevelChoice& choice,
                                                       const Square* position, const Totals& totals)
{
    if (choice.square >= 0) {
        if constexpr (Top)
            decision = {Decision::SQUARE, static_cast<std::int16_t>(layout.columnOf(choice.square)),
                        static_cast<std::int16_t>(layout.rowOf(choice.square))};
        return choice.eval;
    }
    if constexpr (Top) {
        decision = {Decision::RANDOM_MOVE, 0, 0};
        return 0;
    } else {
        return placeRandomPiece<Player1>(position, totals);
    }
}

// A trial placement by the mover that fills `square`, played out on a board
// of its own: it wins, leaving only the mover's pieces, or the other player
// makes a random reply, whose evaluation goes to replyEval unless it cannot
// improve on bestScore.
template <bool Counting, bool Keeping>
template <bool Player1>
typename Searcher<Counting, Keeping>::TrialEnd
Searcher<Counting, Keeping>::tryChainReaction(const Square* position, int square,
                                              Totals& trialTotals, std::int16_t bestScore,
                                              std::uint32_t& replyEval)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Square* const reactionBoard = board(3);
    copyBoard(reactionBoard, position);
    reactionBoard[square] = placedOn(position[square], mover);
    if constexpr (Keeping)
        reuse->reactAtLastLevel<Player1>(reactionBoard, square, trialTotals);
    else
        playChainReaction<Player1, Counting>(reactionBoard, square, trialTotals, layout, queue,
                                             chainReactionRounds);
    if (ownedByOther<Player1>(trialTotals) == 0)
        return TrialEnd::WINS;
    return replyToReaction<Player1>(reactionBoard, trialTotals, nullptr, bestScore, replyEval);
}

// The same for a trial that a worker has played out ahead, unless the memos
// give it.
template <bool Counting, bool Keeping>
template <bool Player1>
typename Searcher<Counting, Keeping>::TrialEnd
Searcher<Counting, Keeping>::takePlayedTrial(const Square* position, int square,
                                             Totals& trialTotals, std::int16_t bestScore,
                                             std::uint32_t& replyEval)
{
    if constexpr (Keeping && !Counting) {
        ParallelLastLevel::PlayedTrial played;
        if (parallel->next(played)) {
            reuse->keepPlayedTrial<Player1>(square, played.touched, played.explosions, played.board,
                                            trialTotals, played.totals);
            trialTotals = played.totals;
            if (ownedByOther<Player1>(trialTotals) == 0)
                return TrialEnd::WINS;
            return replyToReaction<Player1>(played.board, trialTotals, played.touched, bestScore,
                                            replyEval);
        }
    }
    return tryChainReaction<Player1>(position, square, trialTotals, bestScore, replyEval);
}

// (2) The other player's random reply after a trial's chain reaction that
// did not win, on the trial's board, as placeRandomPiece makes it: the
// squares the trial touched (`played`, or those of the reaction played
// last when null) hold the mover's.
template <bool Counting, bool Keeping>
template <bool Player1>
typename Searcher<Counting, Keeping>::TrialEnd
Searcher<Counting, Keeping>::replyToReaction(const Square* board, const Totals& trialTotals,
                                             const std::uint64_t* played, std::int16_t bestScore,
                                             std::uint32_t& replyEval)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    const int reply = drawRandomMove(generator, columnStart, row, board, mover);
    const Square atReply = board[reply];
    if (!isOneFromFull(atReply)) {
        replyEval = gained<!Player1>(trialTotals.eval, atReply & GAIN_MASK);
        return TrialEnd::REPLIED;
    }
    return evaluateFillingReply<Player1>(board, reply, trialTotals, -1, played, bestScore,
                                         replyEval)
               ? TrialEnd::REPLIED
               : TrialEnd::CANNOT_IMPROVE;
}

// The other player's random reply that fills `reply` on base, which holds a
// trial of the mover's: made in place on trialSquare, or else played out by
// a worker, touching `played`, or else the trial whose reaction was played
// last. Its evaluation goes to replyEval, and false when it cannot improve
// on bestScore, its chain reaction cut short or not played at all (see
// ReplyBound.h). The counting copy plays every reply out.
template <bool Counting, bool Keeping>
template <bool Player1>
bool Searcher<Counting, Keeping>::evaluateFillingReply(const Square* base, int reply,
                                                       const Totals& totals, int trialSquare,
                                                       const std::uint64_t* played,
                                                       std::int16_t bestScore,
                                                       std::uint32_t& replyEval)
{
    const int most =
        boundsReplies ? mostTaken<Player1>(bestScore, totals.eval, replyBounds) : UNBOUNDED;
    if (most <= 0)
        return false;
    std::optional<std::uint32_t> eval;
    if constexpr (Keeping)
        eval = trialSquare >= 0 ? reuse->evaluateReplyToPlacement<!Player1>(base, reply, totals,
                                                                            trialSquare, most)
               : played
                   ? reuse->evaluateReplyToPlayedTrial<!Player1>(base, reply, totals, played, most)
                   : reuse->evaluateReplyToReaction<!Player1>(base, reply, totals, most);
    else
        eval = evaluateChainReaction<!Player1>(base, reply, totals, most);
    if (!eval)
        return false;
    replyEval = *eval;
    return true;
}

// A random move by the player on a position that it does not change:
// returns the evaluation after it.
template <bool Counting, bool Keeping>
template <bool Player1>
std::uint32_t Searcher<Counting, Keeping>::placeRandomPiece(const Square* position, Totals totals)
{
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    std::uint32_t state = generator;
    const int square = drawRandomMove(state, columnStart, row, position, other);
    generator = state;

    const Square before = position[square];
    if (!isOneFromFull(before))
        return gained<Player1>(totals.eval, before & GAIN_MASK);
    return *evaluateChainReaction<Player1>(position, square, totals, UNBOUNDED);
}

// The evaluation after a placement by the player that fills `square` (one
// of the player's own), on a position that it does not change; none when
// the reaction is cut short at mostTaken (see ReplyBound.h).
template <bool Counting, bool Keeping>
template <bool Player1>
std::optional<std::uint32_t>
Searcher<Counting, Keeping>::evaluateChainReaction(const Square* position, int square,
                                                   Totals totals, int mostTaken)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Square* const reactionBoard = board(RANDOM_MOVE_BOARD);
    copyBoard(reactionBoard, position);
    reactionBoard[square] = placedOn(position[square], mover);
    if constexpr (!Counting) {
        if (mostTaken != UNBOUNDED) {
            if (playChainReaction<Player1, false, false, true>(reactionBoard, square, totals,
                                                               layout, queue, chainReactionRounds,
                                                               nullptr, mostTaken) == REACTION_CUT)
                return std::nullopt;
            return totals.eval;
        }
    }
    playChainReaction<Player1, Counting>(reactionBoard, square, totals, layout, queue,
                                         chainReactionRounds);
    return totals.eval;
}

template class Searcher<false, false>;
template class Searcher<false, true>;
template class Searcher<true, false>;
