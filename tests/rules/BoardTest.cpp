#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

namespace {

struct SizeCase {
    std::int16_t width, height, expectedWidth, expectedHeight;
};

TEST(Board, ConstructionRaisesSizesBelowOneAndClearsEverySquare)
{
    for (const SizeCase c : {SizeCase{0, 0, 1, 1}, SizeCase{-3, 5, 1, 5}, SizeCase{6, -1, 6, 1},
                             SizeCase{6, 5, 6, 5}}) {
        const Board board(c.width, c.height);
        EXPECT_EQ(board.getWidth(), c.expectedWidth);
        EXPECT_EQ(board.getHeight(), c.expectedHeight);
        for (int i = 0; i < c.expectedWidth * c.expectedHeight; ++i)
            EXPECT_EQ(board.cellData()[i], 0);
    }
}

struct CapacityCase {
    std::int16_t width, height, x, y;
    int expected;
};

TEST(Board, CapacityIsTheNumberOfNeighboursOnTheBoard)
{
    const CapacityCase cases[] = {
        {6, 5, 0, 0, 2}, {6, 5, 5, 0, 2}, {6, 5, 0, 4, 2}, {6, 5, 5, 4, 2},  {6, 5, 3, 0, 3},
        {6, 5, 0, 2, 3}, {6, 5, 5, 2, 3}, {6, 5, 2, 4, 3}, {6, 5, 1, 1, 4},  {6, 5, 4, 3, 4},
        {2, 2, 0, 0, 2}, {2, 2, 1, 0, 2}, {2, 2, 0, 1, 2}, {2, 2, 1, 1, 2},  {1, 4, 0, 0, 1},
        {1, 4, 0, 1, 2}, {1, 4, 0, 3, 1}, {1, 1, 0, 0, 0}, {6, 5, -1, 0, 0}, {6, 5, 6, 0, 0},
    };
    for (const CapacityCase& c : cases)
        EXPECT_EQ(Board(c.width, c.height).capacity(c.x, c.y), c.expected)
            << c.width << "x" << c.height << " at (" << c.x << ", " << c.y << ")";
}

TEST(Board, CellAtGivesNoCellOffTheBoardAndRowMajorBytesOnIt)
{
    Board board(6, 5);
    EXPECT_EQ(board.cellAt(-1, 0), nullptr);
    EXPECT_EQ(board.cellAt(0, -1), nullptr);
    EXPECT_EQ(board.cellAt(6, 0), nullptr);
    EXPECT_EQ(board.cellAt(0, 5), nullptr);
    EXPECT_EQ(board.cellAt(5, 4), board.cellData() + 29);
    EXPECT_EQ(board.cellAt(2, 3), board.cellData() + 3 * 6 + 2);
    *board.cellAt(2, 3) = 0x41;
    EXPECT_EQ(board.cellValue(2, 3), 0x41);
    EXPECT_EQ(board.cellValue(-1, 3), 0);

    board.release();
    EXPECT_EQ(board.cellAt(0, 0), nullptr);
}

TEST(Board, SoleOwnerNamesTheOnlyPlayerWithPieces)
{
    EXPECT_EQ(Board(6, 5).soleOwner(), OWNER_NONE);
    EXPECT_EQ(boardFromPicture("R1 . . / . R3 . / . . R1").soleOwner(), OWNER_PLAYER1);
    EXPECT_EQ(boardFromPicture(". . . / . . . / . . B2").soleOwner(), OWNER_PLAYER2);
    EXPECT_EQ(boardFromPicture("R1 R1 R1 / R1 R1 R1 / R1 R1 B1").soleOwner(), OWNER_NONE);
    EXPECT_EQ(boardFromPicture("B1 R1 R1 / R1 R1 R1 / R1 R1 R1").soleOwner(), OWNER_NONE);
}

TEST(Board, FindLastMoveReportsTheMarkedSquareEvenAfterItExploded)
{
    Board board(6, 5);
    std::int32_t x = -7, y = -9;
    EXPECT_FALSE(board.findLastMove(x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -9);

    ASSERT_TRUE(board.placePiece(OWNER_PLAYER1, 3, 2));
    EXPECT_TRUE(board.findLastMove(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 2);

    ASSERT_TRUE(board.placePiece(OWNER_PLAYER1, 0, 0));
    ASSERT_TRUE(board.placePiece(OWNER_PLAYER1, 0, 0)); // explodes
    EXPECT_EQ(board.cellValue(0, 0) & CELL_COUNT_MASK, 0);
    EXPECT_TRUE(board.findLastMove(x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Board, CopiesAreDeepAndEmptySourcesGiveEmptyBoards)
{
    Board source = boardFromPicture("R1 . B2 / . . .");
    Board copy(source);
    ASSERT_TRUE(sameBoard(copy, source));
    EXPECT_NE(copy.cellData(), source.cellData());
    ASSERT_TRUE(copy.placePiece(OWNER_PLAYER1, 1, 1));
    EXPECT_EQ(pictureOf(source), "R1 . B2\n. . .\n");

    Board empty(3, 3);
    empty.release();
    const Board copyOfEmpty(empty);
    EXPECT_TRUE(copyOfEmpty.isEmpty());
    EXPECT_EQ(copyOfEmpty.getWidth(), 0);
    EXPECT_EQ(copyOfEmpty.getHeight(), 0);

    Board target(6, 5);
    target = empty;
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(target.getWidth(), 0);

    target = source; // from empty back to sized, with the source's size
    EXPECT_TRUE(sameBoard(target, source));
}

TEST(Board, SelfAssignmentAndRepeatedReleaseAreHarmless)
{
    Board board = boardFromPicture("R1* . B2! / . . .");
    const Board before(board);
    Board& alias = board;
    board = alias;
    EXPECT_TRUE(sameBoard(board, before));

    board.release();
    board.release();
    EXPECT_TRUE(board.isEmpty());
    EXPECT_EQ(board.getWidth(), 0);
    EXPECT_EQ(board.getHeight(), 0);
}

} // namespace
