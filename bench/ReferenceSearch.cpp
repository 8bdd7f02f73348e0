// The search as it stood before its speed-ups, frozen here so that the
// benchmark can time both in one run. Nothing else uses it; it must not
// change.

#include "bench/ReferenceSearch.h"

#include "computer/Random.h"

#include <cstring>
#include <vector>

// The search tries every square three plies deep, so it runs its levels on
// a compact copy of the position: a trial placement is made in place and
// taken back, the evaluation and the number of squares each player owns
// are kept as running totals, and a board is copied only where a chain
// reaction has to be played out. The levels below the top return just the
// evaluation of the board they would have returned; the top level returns
// the square it chose, which is then played on the real board. The squares
// tried, their order and the random draws are those of the plain search by
// copies (lookAheadByCopies below), which remains for positions that no
// game reaches.

namespace {

// A square of the compact copy, in 16 bits:
//   bits 0-2    what a placement on it adds to the placing player's score:
//               its weight while it is empty, 0 once it is owned
//   bit 4       SINK: a square of the frame around the board, which stands
//               for the missing neighbours of border squares
//   bits 5-6    the owner bits of a Cell, in place
//   bits 7-9    its weight
//   bits 10-13  the pieces it can still take before it is full, plus
//               ROOM_BIAS, which keeps the field above 0 while a chain
//               reaction runs
using Square = std::uint16_t;

constexpr Square GAIN_MASK = 0x0007;
constexpr Square SINK = 0x0010;
constexpr int WEIGHT_SHIFT = 7;
constexpr int ROOM_SHIFT = 10;
constexpr Square ROOM_MASK = 0x3C00;
constexpr Square ROOM_ONE = 1 << ROOM_SHIFT;
constexpr int ROOM_BIAS = 4;
constexpr Square ONE_FROM_FULL = (ROOM_BIAS + 1) << ROOM_SHIFT;
// What a placement keeps of a square besides the new owner.
constexpr Square KEPT_BY_PLACEMENT = ROOM_MASK | (0x7 << WEIGHT_SHIFT) | SINK;

constexpr std::uint32_t RANDOM_MULTIPLIER = 214013u;
constexpr std::uint32_t RANDOM_INCREMENT = 2531011u;
// A draw is bits 16 to 30 of the state; the tables of draws are read with
// bits 16 to 31, which saves the mask, so they hold every draw twice.
constexpr int DRAW_VALUES = 32768;

// The largest board the compact search takes, with its frame: its square
// numbers fit the 16-bit tables of draws.
constexpr int MOST_SQUARES = 65536;

// Signed 16-bit view of a wrapping evaluation sum.
std::int16_t scoreOf(std::uint32_t sum)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
}

// The square's content after a placement by owner on it.
constexpr Square placedOn(Square square, Owner owner)
{
    return static_cast<Square>(((square - ROOM_ONE) & KEPT_BY_PLACEMENT) | owner);
}

constexpr bool isOneFromFull(Square square)
{
    return (square & (ROOM_MASK | SINK)) == ONE_FROM_FULL;
}

// A piece that an explosion of the mover's gives to a square, by the
// square's bits 4 to 13 (square >> 4): in bits 0-15 the square afterwards,
// 1 in bit 16 if the piece fills it, and in bits 32-47 what it does to the
// totals: the change of the evaluation plus EFFECT_EVAL_BIAS in bits 32-39,
// 1 in bit 40 if the mover gains the square, 1 in bit 44 if the other
// player loses it. The four pieces of an explosion add up without carries
// between the fields. On the frame a piece changes nothing.
constexpr int EFFECT_EVAL_BIAS = 16;
constexpr int PIECE_KINDS = 1 << 10;

struct PieceEffects {
    std::uint64_t effect[PIECE_KINDS];
};

constexpr PieceEffects pieceEffectsFor(Owner mover)
{
    PieceEffects table{};
    const Owner other = mover == OWNER_PLAYER1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    const int sign = mover == OWNER_PLAYER1 ? 1 : -1;
    for (int kind = 0; kind < PIECE_KINDS; ++kind) {
        const auto square = static_cast<Square>(kind << 4);
        if (square & SINK) {
            table.effect[kind] = static_cast<std::uint64_t>(square) |
                                 (static_cast<std::uint64_t>(EFFECT_EVAL_BIAS) << 32);
            continue;
        }
        const Owner owner = square & CELL_OWNER_MASK;
        const int weight = (square >> WEIGHT_SHIFT) & 0x7;
        int evalChange = 0;
        std::uint64_t counts = 0;
        if (owner == OWNER_NONE) {
            evalChange = sign * weight;
            counts = 1ull << 40;
        } else if (owner == other) {
            evalChange = 2 * sign * weight;
            counts = (1ull << 40) | (1ull << 44);
        }
        table.effect[kind] = static_cast<std::uint64_t>(placedOn(square, mover)) |
                             (static_cast<std::uint64_t>(isOneFromFull(square)) << 16) |
                             (static_cast<std::uint64_t>(evalChange + EFFECT_EVAL_BIAS) << 32) |
                             counts;
    }
    return table;
}

const PieceEffects PIECE_EFFECTS_OF_PLAYER1 = pieceEffectsFor(OWNER_PLAYER1);
const PieceEffects PIECE_EFFECTS_OF_PLAYER2 = pieceEffectsFor(OWNER_PLAYER2);

// What a draw means on a board of the given size: the start of the column
// it picks, as the first draw of an attempt, and the row, as the second,
// by the state's bits 16 to 31. Kept from one search to the next while the
// size stays the same (the search runs on one thread only).
struct DrawTables {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> columnStart;
    std::vector<std::uint16_t> row;
};

const DrawTables& drawTablesFor(int width, int height)
{
    static DrawTables tables;
    if (tables.width != width || tables.height != height) {
        tables.columnStart.resize(2 * DRAW_VALUES);
        tables.row.resize(2 * DRAW_VALUES);
        int x = 0;
        int y = 0;
        for (std::size_t value = 0; value < DRAW_VALUES; ++value) {
            tables.columnStart[value] = tables.columnStart[value + DRAW_VALUES] =
                static_cast<std::uint16_t>((x + 1) * (height + 2) + 1);
            tables.row[value] = tables.row[value + DRAW_VALUES] = static_cast<std::uint16_t>(y);
            if (++x == width)
                x = 0;
            if (++y == height)
                y = 0;
        }
        tables.width = width;
        tables.height = height;
    }
    return tables;
}

// Running totals of a position: its evaluation (a sum wrapping like the
// 16-bit score) and the squares each player owns.
struct Totals {
    std::uint32_t eval;
    int ownedByPlayer1;
    int ownedByPlayer2;
};

template <bool Player1> int& ownedByMover(Totals& totals)
{
    return Player1 ? totals.ownedByPlayer1 : totals.ownedByPlayer2;
}

template <bool Player1> int& ownedByOther(Totals& totals)
{
    return Player1 ? totals.ownedByPlayer2 : totals.ownedByPlayer1;
}

template <bool Player1> int ownedByOther(const Totals& totals)
{
    return Player1 ? totals.ownedByPlayer2 : totals.ownedByPlayer1;
}

// The evaluation after the mover gains (or the other player loses) a
// square of this weight.
template <bool Player1> std::uint32_t gained(std::uint32_t eval, std::uint32_t weight)
{
    return Player1 ? eval + weight : eval - weight;
}

// The position meets what every position of a game meets between moves, on
// which the compact search relies: at least 2 by 2 (so a square's capacity
// is its number of neighbours), owner bits that are an owner, a count of 0
// exactly on unowned squares, no square full and no chain-reaction mark.
// Then every placement of the search starts on a board with no full square,
// its chain reaction explodes all the squares it marks in a round (they are
// never neighbours), and no square takes more pieces than it has room for
// plus three before it explodes.
bool isPositionOfPlay(const Board& board)
{
    const std::int16_t width = board.getWidth();
    const std::int16_t height = board.getHeight();
    if (board.isEmpty() || width < 2 || height < 2 || (width + 2) * (height + 2) > MOST_SQUARES)
        return false;
    for (std::int16_t x = 0; x < width; ++x) {
        for (std::int16_t y = 0; y < height; ++y) {
            const Cell cell = board.cellValue(x, y);
            const Owner owner = cell & CELL_OWNER_MASK;
            const int count = cell & CELL_COUNT_MASK;
            if ((cell & CELL_CRITICAL) || owner == CELL_OWNER_MASK ||
                (count == 0) != (owner == OWNER_NONE) || count >= board.capacity(x, y))
                return false;
        }
    }
    return true;
}

bool arePlayers(Owner mover, Owner other)
{
    return (mover == OWNER_PLAYER1 && other == OWNER_PLAYER2) ||
           (mover == OWNER_PLAYER2 && other == OWNER_PLAYER1);
}

std::size_t queueSizeFor(int squares)
{
    std::size_t size = 1;
    while (size <= static_cast<std::size_t>(squares))
        size *= 2;
    return size;
}

// What the top level of a search chose.
struct Decision {
    enum Kind { IMMEDIATE_WIN, BEST_SQUARE, RANDOM_MOVE } kind;
    std::int16_t x;
    std::int16_t y;
};

// One search on a compact column-major copy of a position in a frame of
// sink squares: square (x, y) is element (x + 1) * (height + 2) + y + 1, so
// the scan order of the search is memory order and the neighbours of a
// square are one element and one column away. Counting adds a tally of
// lookAhead calls and chain-reaction rounds, for benchmarks and tests.
template <bool Counting> class Searcher {
public:
    explicit Searcher(const Board& board);

    // The choice of lookAhead(mover, other, depth) for a depth of 0 to 2,
    // drawing from the process's generator as that search would.
    Decision decide(Owner mover, int depth);

    std::uint64_t lookAheadCalls = 0;
    std::uint64_t chainReactionRounds = 0;

private:
    // Boards in `boards`: the position, one for a trial with a chain
    // reaction at each searching level, one for a random move's reaction.
    static constexpr int BOARD_COUNT = 5;
    static constexpr int RANDOM_MOVE_BOARD = 4;

    Square* board(int index) { return &boards[static_cast<std::size_t>(index * squares)]; }
    void copyBoard(Square* target, const Square* source) const
    {
        std::memcpy(target, source, static_cast<std::size_t>(squares) * sizeof(Square));
    }
    Decision decisionAt(Decision::Kind kind, int square) const
    {
        return {kind, static_cast<std::int16_t>(square / stride - 1),
                static_cast<std::int16_t>(square % stride - 1)};
    }
    int firstColumn() const { return stride + 1; }
    int endOfColumns() const { return stride * (width + 1); }
    int drawSquare(std::uint32_t& state) const
    {
        state = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
        const int column = columnStart[state >> 16];
        state = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
        return column + row[state >> 16];
    }

    template <int Depth, bool Player1, bool Top>
    std::uint32_t lookAhead(Square* position, const Totals& totals);
    template <bool Player1, bool Top>
    std::uint32_t lookAheadOverRandomReplies(Square* position, const Totals& totals);
    template <bool Player1>
    bool tryChainReaction(const Square* position, int square, Totals& trialTotals,
                          std::uint32_t& replyEval);
    template <bool Player1> std::uint32_t placeRandomPiece(const Square* position, Totals totals);
    template <bool Player1, bool Top>
    std::uint32_t finishLevel(int bestSquare, std::uint32_t bestEval, const Square* position,
                              const Totals& totals);
    template <bool Player1>
    std::uint32_t evaluateChainReaction(const Square* position, int square, Totals totals);
    template <bool Player1> void playChainReaction(Square* position, int start, Totals& totals);

    int width;
    int height;
    // A column with its two frame squares.
    int stride;
    // The squares of a board, its frame included.
    int squares;
    const std::uint16_t* columnStart;
    const std::uint16_t* row;
    std::vector<Square> emptySquare;
    std::vector<Square> boards;
    // The queue of a chain reaction: a power of two above the number of
    // squares, as no more squares than that wait at once.
    std::vector<int> wave;
    unsigned queueMask;
    Totals rootTotals;
    std::uint32_t generator = 0;
    Decision decision{Decision::RANDOM_MOVE, 0, 0};
};

template <bool Counting>
Searcher<Counting>::Searcher(const Board& source)
    : width(source.getWidth()), height(source.getHeight()), stride(height + 2),
      squares((width + 2) * stride), columnStart(nullptr), row(nullptr),
      emptySquare(static_cast<std::size_t>(squares), SINK),
      boards(static_cast<std::size_t>(BOARD_COUNT * squares), SINK), wave(queueSizeFor(squares)),
      queueMask(static_cast<unsigned>(queueSizeFor(squares) - 1)), rootTotals{0, 0, 0}
{
    const DrawTables& tables = drawTablesFor(width, height);
    columnStart = tables.columnStart.data();
    row = tables.row.data();

    Square* position = board(0);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const auto square = static_cast<std::size_t>((x + 1) * stride + y + 1);
            const auto sx = static_cast<std::int16_t>(x);
            const auto sy = static_cast<std::int16_t>(y);
            const unsigned capacity = source.capacity(sx, sy);
            const unsigned weight =
                (x == 0 || x == width - 1 ? 3u : 1u) + (y == 0 || y == height - 1 ? 2u : 0u);
            emptySquare[square] = static_cast<Square>(((capacity + ROOM_BIAS) << ROOM_SHIFT) |
                                                      (weight << WEIGHT_SHIFT) | weight);
            const Cell cell = source.cellValue(sx, sy);
            const Owner owner = cell & CELL_OWNER_MASK;
            const unsigned room = capacity - (cell & CELL_COUNT_MASK) + ROOM_BIAS;
            position[square] = static_cast<Square>((room << ROOM_SHIFT) | (weight << WEIGHT_SHIFT) |
                                                   owner | (owner == OWNER_NONE ? weight : 0u));
            if (owner == OWNER_PLAYER1) {
                rootTotals.eval += weight;
                ++rootTotals.ownedByPlayer1;
            } else if (owner == OWNER_PLAYER2) {
                rootTotals.eval -= weight;
                ++rootTotals.ownedByPlayer2;
            }
        }
    }
}

template <bool Counting> Decision Searcher<Counting>::decide(Owner mover, int depth)
{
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
    return decision;
}

// A searching level, entered with the depth counter at Depth. Returns the
// evaluation of the board that the level would return; the top level also
// records its choice, and leaves a random move to be played on the real
// board. The position is left as it was found.
template <bool Counting>
template <int Depth, bool Player1, bool Top>
std::uint32_t Searcher<Counting>::lookAhead(Square* position, const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    if constexpr (Depth == 2) {
        if (ownedByOther<Player1>(totals) != 0)
            return lookAheadOverRandomReplies<Player1, Top>(position, totals);
    }
    if constexpr (Counting)
        ++lookAheadCalls;

    // The threshold is the evaluation of the position before the move.
    std::int16_t bestScore = scoreOf(totals.eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;
    Square* const reactionBoard = board(Depth + 1);

    for (int column = firstColumn(); column < endOfColumns(); column += stride)
        for (int square = column; square < column + height; ++square) {
            const Square before = position[square];
            if ((before & CELL_OWNER_MASK) == other)
                continue;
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
                playChainReaction<Player1>(reactionBoard, square, trialTotals);
                trial = reactionBoard;
            }

            if (ownedByOther<Player1>(trialTotals) == 0) {
                // Only the mover's pieces are left: taken at once.
                position[square] = before;
                if constexpr (Top)
                    decision = decisionAt(Decision::IMMEDIATE_WIN, square);
                return trialTotals.eval;
            }

            std::uint32_t replyEval;
            if constexpr (Depth >= 2) {
                // The next level is entered with the counter at 3: a random reply.
                if constexpr (Counting)
                    ++lookAheadCalls;
                replyEval = placeRandomPiece<!Player1>(trial, trialTotals);
            } else {
                replyEval = lookAhead<Depth + 1, !Player1, false>(trial, trialTotals);
            }
            position[square] = before;

            const std::int16_t score = scoreOf(replyEval);
            if (Player1 ? score > bestScore : score < bestScore) {
                bestScore = score;
                bestEval = trialTotals.eval;
                bestSquare = square;
            }
        }

    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
}

// The level entered with the counter at 2, whose replies are random moves:
// the same steps with the reply inlined, as nearly all of the search's
// time goes here. Needs pieces of the other player on the position, so
// that a placement that fills no square cannot win.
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
    const int columnHeight = height;
    const int columnStride = stride;
    const int end = endOfColumns();
    const std::uint32_t eval = totals.eval;
    std::uint32_t state = generator;

    std::int16_t bestScore = scoreOf(eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;

    for (int column = firstColumn(); column < end; column += columnStride)
        for (int square = column; square < column + columnHeight; ++square) {
            const Square before = position[square];
            if ((before & CELL_OWNER_MASK) == other)
                continue;
            std::uint32_t trialEval;
            std::uint32_t replyEval;
            if (!isOneFromFull(before)) {
                trialEval = gained<Player1>(eval, before & GAIN_MASK);
                position[square] = placedOn(before, mover);

                // The other player's random reply: two draws an attempt, the
                // column first, until the square is not the mover's.
                int reply;
                Square atReply;
                do {
                    state = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
                    const int replyColumn = columnStarts[state >> 16];
                    state = state * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
                    reply = replyColumn + rows[state >> 16];
                    atReply = position[reply];
                } while ((atReply & CELL_OWNER_MASK) == mover);

                if (!isOneFromFull(atReply)) {
                    replyEval = gained<!Player1>(trialEval, atReply & GAIN_MASK);
                } else {
                    Totals replyTotals = totals;
                    replyTotals.eval = trialEval;
                    if ((before & CELL_OWNER_MASK) == OWNER_NONE)
                        ++ownedByMover<Player1>(replyTotals);
                    replyEval = evaluateChainReaction<!Player1>(position, reply, replyTotals);
                }
                position[square] = before;
            } else {
                generator = state;
                Totals trialTotals = totals;
                const bool wins =
                    tryChainReaction<Player1>(position, square, trialTotals, replyEval);
                state = generator;
                trialEval = trialTotals.eval;
                if (wins) {
                    if constexpr (Top)
                        decision = decisionAt(Decision::IMMEDIATE_WIN, square);
                    return trialEval;
                }
            }
            if constexpr (Counting)
                ++lookAheadCalls;

            const std::int16_t score = scoreOf(replyEval);
            if (Player1 ? score > bestScore : score < bestScore) {
                bestScore = score;
                bestEval = trialEval;
                bestSquare = square;
            }
        }
    generator = state;

    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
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
    playChainReaction<Player1>(reactionBoard, square, trialTotals);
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
        square = drawSquare(state);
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
    playChainReaction<Player1>(reactionBoard, square, totals);
    return totals.eval;
}

// The chain reaction of a placement that has just filled `start`, explosion
// by explosion in the order of its rounds: each round explodes the squares
// that the previous one filled (the others are never full, so this is the
// round-by-round marking of the rules), and as no two squares of a round
// are neighbours their order within it does not matter. The squares to
// explode wait in one queue, so a round's end is a position in it; the
// reaction stops at the end of the round that takes the other player's
// last square, or when the queue runs dry. Every square gives a piece to
// four neighbours, the missing ones being squares of the frame, which a
// piece does not change; what each piece does to its square and to the
// totals is read from a table, since owners and counts here follow no
// pattern that a branch could predict.
template <bool Counting>
template <bool Player1>
void Searcher<Counting>::playChainReaction(Square* position, int start, Totals& totals)
{
    const std::uint64_t* const pieceEffect =
        Player1 ? PIECE_EFFECTS_OF_PLAYER1.effect : PIECE_EFFECTS_OF_PLAYER2.effect;
    int* const queue = wave.data();
    const unsigned mask = queueMask;
    std::uint32_t eval = totals.eval;
    int mine = ownedByMover<Player1>(totals);
    int theirs = ownedByOther<Player1>(totals);

    const auto explode = [&](int square, unsigned& queued) {
        const auto index = static_cast<std::size_t>(square);
        const Square empty = emptySquare[index];
        position[square] = empty;
        std::uint64_t effects = 0;
        for (const int neighbour : {square - stride, square + stride, square - 1, square + 1}) {
            const std::uint64_t effect =
                pieceEffect[static_cast<unsigned>(position[neighbour]) >> 4];
            position[neighbour] = static_cast<Square>(effect);
            queue[queued & mask] = neighbour;
            queued += static_cast<unsigned>(effect >> 16) & 1u;
            effects += effect;
        }
        const auto totalsEffect = static_cast<std::uint32_t>(effects >> 32);
        // The exploded square, now empty, loses the weight that an empty
        // square offers.
        eval = gained<!Player1>(eval + (totalsEffect & 0xFF) - 4 * EFFECT_EVAL_BIAS,
                                empty & GAIN_MASK);
        mine += static_cast<int>((totalsEffect >> 8) & 0xF) - 1;
        theirs -= static_cast<int>((totalsEffect >> 12) & 0xF);
    };

    queue[0] = start;
    unsigned queued = 1;
    unsigned roundEnd = 1;
    if constexpr (Counting)
        ++chainReactionRounds;
    for (unsigned next = 0; next < queued; ++next) {
        if constexpr (Counting)
            chainReactionRounds += next == roundEnd;
        // A round ends where the queue stood when it began.
        roundEnd = next == roundEnd ? queued : roundEnd;
        explode(queue[next & mask], queued);
        if (theirs == 0) {
            // Only the mover's pieces are left: the round is played out.
            while (++next < roundEnd)
                explode(queue[next & mask], queued);
            break;
        }
    }
    totals.eval = eval;
    ownedByMover<Player1>(totals) = mine;
    ownedByOther<Player1>(totals) = theirs;
}

// The search as the rules describe it, on deep copies of the board; used
// for positions outside play, where the compact search's assumptions fail.
Board lookAheadByCopies(const Board& position, Owner mover, Owner other, int& depth,
                        std::uint64_t* lookAheadCalls)
{
    if (lookAheadCalls)
        ++*lookAheadCalls;
    Board best(position);
    if (depth >= 3) {
        best.placeRandomPiece(mover);
        return best;
    }
    ++depth;
    std::int16_t bestScore = position.evaluate();
    bool improved = false;
    for (std::int16_t x = 0; x < position.getWidth(); ++x) {
        for (std::int16_t y = 0; y < position.getHeight(); ++y) {
            Board trial(position);
            if (!trial.placePiece(mover, x, y))
                continue;
            if (trial.soleOwner() == mover) {
                --depth;
                return trial;
            }
            const Board reply = lookAheadByCopies(trial, other, mover, depth, lookAheadCalls);
            const std::int16_t score = reply.evaluate();
            if ((mover == OWNER_PLAYER1 && score > bestScore) ||
                (mover == OWNER_PLAYER2 && score < bestScore)) {
                bestScore = score;
                best = trial;
                improved = true;
            }
        }
    }
    --depth;
    if (!improved)
        best.placeRandomPiece(mover);
    return best;
}

void play(Board& board, Owner mover, const Decision& decision)
{
    if (decision.kind == Decision::RANDOM_MOVE)
        board.placeRandomPiece(mover);
    else
        board.placePiece(mover, decision.x, decision.y);
}

} // namespace

namespace reference {

void placeBestPiece(Board& board, Owner owner)
{
    const Owner opponent = opponentOf(owner);
    if (!arePlayers(owner, opponent) || !isPositionOfPlay(board)) {
        int depth = 0;
        board = lookAheadByCopies(board, owner, opponent, depth, nullptr);
        return;
    }
    play(board, owner, Searcher<false>(board).decide(owner, 0));
}

} // namespace reference
