#include "computer/ChainReaction.h"
#include "computer/SearchBoard.h"
#include "rules/Board.h"
#include "tests/computer/FillingPlacements.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

// The search's chain reaction on its compact board against the board's own
// placePiece: every placement that fills a square, in positions of random
// games on many sizes, must leave the same owners and counts, and totals
// that match the board's evaluation and its squares per player.

namespace {

struct Played {
    Board board;
    Totals totals;
};

template <bool Player1> Played playCompact(const Board& position, std::int16_t x, std::int16_t y)
{
    const SearchLayout layout(position.getWidth(), position.getHeight());
    std::vector<Square> squares(static_cast<std::size_t>(layout.squares));
    Totals totals = copyIntoSearchBoard(position, layout, squares.data());
    const int start = layout.squareOf(x, y);
    squares[static_cast<std::size_t>(start)] =
        placedOn(squares[static_cast<std::size_t>(start)], Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2);
    ReactionQueue queue(layout);
    std::uint64_t rounds = 0;
    playChainReaction<Player1, true>(squares.data(), start, totals, layout, queue, rounds);
    EXPECT_GE(rounds, 1u);

    Board result(position.getWidth(), position.getHeight());
    for (std::int16_t cx = 0; cx < position.getWidth(); ++cx)
        for (std::int16_t cy = 0; cy < position.getHeight(); ++cy) {
            const auto square = static_cast<std::size_t>(layout.squareOf(cx, cy));
            const Square compact = squares[square];
            const int pieces = piecesOn(compact, layout.emptySquare[square]);
            EXPECT_EQ(compact & SINK, 0);
            EXPECT_EQ(pieces == 0, (compact & CELL_OWNER_MASK) == OWNER_NONE);
            *result.cellAt(cx, cy) = static_cast<Cell>((compact & CELL_OWNER_MASK) | pieces);
        }
    return {result, totals};
}

// The board without its last-move marker: the compact board keeps none.
Board withoutMarker(const Board& board)
{
    Board result(board);
    for (std::int16_t x = 0; x < board.getWidth(); ++x)
        for (std::int16_t y = 0; y < board.getHeight(); ++y)
            *result.cellAt(x, y) &= static_cast<Cell>(~CELL_LAST_MOVE);
    return result;
}

int ownedBy(const Board& board, Owner owner)
{
    int owned = 0;
    for (std::int16_t x = 0; x < board.getWidth(); ++x)
        for (std::int16_t y = 0; y < board.getHeight(); ++y)
            owned += (board.cellValue(x, y) & CELL_OWNER_MASK) == owner;
    return owned;
}

// Every placement on position that fills a square, by either player.
int compareFillingPlacements(const Board& position)
{
    int compared = 0;
    forEachFillingPlacement(position, [&](Owner mover, std::int16_t x, std::int16_t y) {
        Board expected(position);
        expected.placePiece(mover, x, y);
        const Played played = mover == OWNER_PLAYER1 ? playCompact<true>(position, x, y)
                                                     : playCompact<false>(position, x, y);
        EXPECT_TRUE(sameBoard(played.board, withoutMarker(expected)))
            << "placing at " << x << "," << y << " on\n"
            << pictureOf(position) << "compact:\n"
            << pictureOf(played.board) << "board:\n"
            << pictureOf(expected);
        EXPECT_EQ(scoreOf(played.totals.eval), expected.evaluate());
        EXPECT_EQ(played.totals.ownedByPlayer1, ownedBy(expected, OWNER_PLAYER1));
        EXPECT_EQ(played.totals.ownedByPlayer2, ownedBy(expected, OWNER_PLAYER2));
        ++compared;
    });
    return compared;
}

TEST(SearchChainReaction, LeavesWhatThePlacementOfTheRulesLeavesThroughRandomGames)
{
    const std::pair<std::int16_t, std::int16_t> sizes[] = {{2, 2},   {2, 3},   {3, 3},  {4, 2},
                                                           {5, 5},   {6, 5},   {8, 8},  {13, 7},
                                                           {16, 16}, {20, 20}, {24, 17}};
    int compared = 0;
    for (const auto& size : sizes)
        for (std::uint32_t game = 0; game < 2; ++game)
            // On large boards every fourth position is enough.
            forPositionsOfRandomGame(
                size, game * 7919u + static_cast<std::uint32_t>(size.first * 31 + size.second),
                size.first * size.second > 100 ? 4 : 1,
                [&](const Board& board) { compared += compareFillingPlacements(board); });
    // Random games fill squares all the time; far fewer would mean the
    // placements above were not reached.
    EXPECT_GT(compared, 10000);
}

TEST(SearchChainReaction, StopsAtTheEndOfTheRoundThatTakesTheLastSquare)
{
    // Player 1's corner explodes onto both of Player 2's squares in the
    // first round and fills one of them, which would explode in the next
    // round; that round is not played.
    const Board position = boardFromPicture("R1 B2 . . / B1 . . . / . . . .");
    const Played played = playCompact<true>(position, 0, 0);
    Board expected(position);
    expected.placePiece(OWNER_PLAYER1, 0, 0);
    EXPECT_TRUE(sameBoard(played.board, withoutMarker(expected))) << pictureOf(played.board);
    EXPECT_EQ(played.totals.ownedByPlayer2, 0);
    EXPECT_TRUE(sameBoard(played.board, boardFromPicture(". R3 . . / R2 . . . / . . . .")))
        << pictureOf(played.board);
}

// The squares a recorded reaction touched, as board coordinates less
// (dx, dy).
std::set<std::pair<int, int>> touchedSquares(const Board& position, std::int16_t x, std::int16_t y,
                                             int dx, int dy)
{
    const SearchLayout layout(position.getWidth(), position.getHeight());
    std::vector<Square> squares(static_cast<std::size_t>(layout.squares));
    Totals totals = copyIntoSearchBoard(position, layout, squares.data());
    const int start = layout.squareOf(x, y);
    squares[static_cast<std::size_t>(start)] =
        placedOn(squares[static_cast<std::size_t>(start)], OWNER_PLAYER1);
    ReactionQueue queue(layout);
    std::uint64_t rounds = 0;
    std::vector<std::uint64_t> touched(static_cast<std::size_t>((layout.squares + 63) / 64), 0);
    playChainReaction<true, false, true>(squares.data(), start, totals, layout, queue, rounds,
                                         touched.data());
    std::set<std::pair<int, int>> result;
    for (int square = 0; square < layout.squares; ++square)
        if ((touched[static_cast<std::size_t>(square >> 6)] >> (square & 63)) & 1u)
            result.emplace(layout.columnOf(square) - dx, layout.rowOf(square) - dy);
    return result;
}

TEST(SearchChainReaction, RecordsTheSameSquaresOnBoardsOfEverySize)
{
    // A block of Player 1's squares one from full, with Player 2's only
    // square in a far corner: Player 1's placement in the block floods it,
    // the same way on a small board and on one whose square sets are too
    // large for the memos.
    const auto withBlock = [](std::int16_t side, int corner) {
        Board board(side, side);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                *board.cellAt(static_cast<std::int16_t>(corner + x),
                              static_cast<std::int16_t>(corner + y)) = OWNER_PLAYER1 | 3;
        *board.cellAt(0, 0) = OWNER_PLAYER2 | 1;
        return board;
    };
    const std::set<std::pair<int, int>> small = touchedSquares(withBlock(12, 4), 6, 6, 4, 4);
    const std::set<std::pair<int, int>> large = touchedSquares(withBlock(70, 40), 42, 42, 40, 40);
    EXPECT_TRUE(small.count({0, 0}) && small.count({2, 2}) && small.count({-1, 2}))
        << "the block and a neighbour of it";
    EXPECT_EQ(small, large);
}

TEST(SearchChainReaction, AddsTheNeighboursOfEverySquareOfASet)
{
    // Sets of a few words and of more than the memos hold, with columns
    // shorter than a word, of a word and longer: each square's neighbours
    // one element and one column away, those past either end left out.
    struct Case {
        int words, stride;
    };
    std::uint64_t pattern = 0x9E3779B97F4A7C15ull;
    for (const Case shape : {Case{1, 4}, Case{2, 7}, Case{6, 19}, Case{8, 22}, Case{3, 63},
                             Case{3, 64}, Case{4, 65}, Case{70, 42}, Case{70, 130}}) {
        std::vector<std::uint64_t> set(static_cast<std::size_t>(shape.words));
        const auto next = [&pattern] {
            pattern ^= pattern << 13;
            pattern ^= pattern >> 7;
            pattern ^= pattern << 17;
            return pattern;
        };
        // About one square in eight, so that neighbours are not all set.
        for (std::uint64_t& word : set)
            word = next() & next() & next();
        const int bits = 64 * shape.words;
        std::vector<std::uint64_t> expected(set);
        for (int square = 0; square < bits; ++square) {
            if (!((set[static_cast<std::size_t>(square >> 6)] >> (square & 63)) & 1u))
                continue;
            for (const int neighbour :
                 {square - 1, square + 1, square - shape.stride, square + shape.stride})
                if (neighbour >= 0 && neighbour < bits)
                    expected[static_cast<std::size_t>(neighbour >> 6)] |= 1ull << (neighbour & 63);
        }
        addNeighbours(set.data(), shape.words, shape.stride);
        EXPECT_EQ(set, expected) << shape.words << " words, columns of " << shape.stride;
    }
}

} // namespace
