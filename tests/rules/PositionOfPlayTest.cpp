/*
 * Tells boards that play can leave behind from those it cannot, and among the former the ones
 * still in play from finished games. Each picture is parsed into a Board and put to three queries,
 * so the yes-or-no answer and the fault text must agree.
 */
#include "rules/PositionOfPlay.h"
#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

namespace {

TEST(PositionOfPlay, TellsPositionsOfPlayFromBoardsNoGameLeaves)
{
    struct Case {
        const char* what;
        const char* picture;
        bool ofPlay;
        bool toPlayOn;
    };
    // A corner is full at 2. R2 facing B1 is refused because the reaction would have gone on, yet
    // R2 passes once one player owns every piece, since the reaction stops there.
    const Case cases[] = {
        {"a fresh board", ". . / . .", true, true},
        {"a game going on", "R1* . B1 / B2 R3 . / . . .", true, true},
        {"a finished game with full squares left", ". R2 / R1* . / . R1", true, false},
        {"a finished game with 3 in a corner, 5 on an edge", "R3 R5* . / R1 . . / . . R1", true,
         false},
        {"a full square while both players have pieces", "R2 . / . B1*", false, false},
        {"4 in a corner after the game's end", "R4* . / . .", false, false},
        {"an owned square without pieces", "R0 . / . B1*", false, false},
        {"a chain-reaction mark", "R1! . / . B1*", false, false},
        {"two last-move marks", "R1* . / . B1*", false, false},
        {"a board 1 square wide", ". / R1* / B1", false, false},
    };
    for (const Case& c : cases) {
        const Board board = boardFromPicture(c.picture);
        EXPECT_EQ(isPositionOfPlay(board), c.ofPlay) << c.what;
        EXPECT_EQ(positionOfPlayFault(board) == nullptr, c.ofPlay) << c.what;
        EXPECT_EQ(isPositionToPlayOn(board), c.toPlayOn) << c.what;
    }

    // The mask sets the bits of both players on an empty square, with a valid count of 1.
    Board bothOwners = boardFromPicture("R1 . / . B1*");
    *bothOwners.cellAt(1, 0) = 1 | CELL_OWNER_MASK;
    EXPECT_FALSE(isPositionOfPlay(bothOwners)) << "owner bits naming both players";
    Board empty(2, 2);
    empty.release();
    EXPECT_FALSE(isPositionOfPlay(empty)) << "a released board";
}

TEST(Players, OpponentOfEachPlayerIsTheOther)
{
    EXPECT_EQ(opponentOf(OWNER_PLAYER1), OWNER_PLAYER2);
    EXPECT_EQ(opponentOf(OWNER_PLAYER2), OWNER_PLAYER1);
}

} // namespace
