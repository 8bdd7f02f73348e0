/*
 * Checks the generator's exact sequence and how a random placement spends it, since a search
 * result can be reproduced only if both stay fixed. The generator is one state shared by the whole
 * program, so the tests that draw seed it first and then compare randomState() with the same
 * number of steps worked out here. Placement tests check the board and the state together: a right
 * square reached with a wrong number of draws still fails.
 */
#include "computer/Random.h"
#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

namespace {

// Taken while the program starts, before any test has drawn or seeded.
const std::uint32_t stateAtStartUp = randomState();

// One step of the generator, written out here to follow its sequence.
std::uint32_t stepped(std::uint32_t state)
{
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. From 1 the next state is
    // 2745024, and 2745024 >> 16 gives 41, the first draw expected below.
    return state * 214013u + 2531011u;
}

TEST(Generator, HoldsOneBeforeItIsSeeded)
{
    // Compares the copy saved at start-up, because another test may already have seeded the
    // generator by now.
    EXPECT_EQ(stateAtStartUp, 1u);
}

TEST(Generator, GivesTheKnownFirstDrawsFromOne)
{
    seedRandom(1);
    for (const int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(nextRandom(), expected);
}

TEST(Generator, DrawsBits16To30OfTheStateAfterOneStep)
{
    // Seeds whose next state overflows 32 bits, sets bit 31 or is all ones
    // below bit 16.
    for (const std::uint32_t seed : {0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 123456789u}) {
        seedRandom(seed);
        EXPECT_EQ(randomState(), seed) << "seeding draws nothing";
        const int value = nextRandom();
        EXPECT_EQ(randomState(), stepped(seed));
        EXPECT_EQ(value, static_cast<int>((stepped(seed) >> 16) & 0x7FFF)) << "seed " << seed;
    }
}

TEST(RandomMove, TakesTheColumnFromTheFirstDrawAndTheRowFromTheSecond)
{
    Board board(6, 5);
    seedRandom(1);
    board.placeRandomPiece(OWNER_PLAYER2);
    // 41 % 6 = 5 and 18467 % 5 = 2.
    EXPECT_TRUE(sameBoard(board, boardFromPicture(". . . . . . / . . . . . . / . . . . . B1* / "
                                                  ". . . . . . / . . . . . .")))
        << pictureOf(board);
    EXPECT_EQ(randomState(), stepped(stepped(1)));
}

TEST(RandomMove, SpendsTwoDrawsOnASquareOfTheOtherPlayer)
{
    Board board = boardFromPicture(". . . . . . / . . . . . . / . . . . . B1* / "
                                   ". . . . . . / . . . . . .");
    seedRandom(1);
    board.placeRandomPiece(OWNER_PLAYER1);
    // (5, 2) is Player 2's; the next pair gives 6334 % 6 = 4 and 26500 % 5 = 0.
    EXPECT_TRUE(sameBoard(board, boardFromPicture(". . . . R1* . / . . . . . . / . . . . . B1 / "
                                                  ". . . . . . / . . . . . .")))
        << pictureOf(board);
    // Four steps: the refused pair is spent as well as the accepted one.
    EXPECT_EQ(randomState(), stepped(stepped(stepped(stepped(1)))));
}

TEST(RandomMove, DrawsUntilBothRemaindersHitTheOnlyLegalSquare)
{
    const Board before = boardFromPicture("B1 B1 B1 / B1 B1 . / B1 B1 B1");
    for (const std::uint32_t seed : {1u, 7u, 2024u}) {
        Board board(before);
        seedRandom(seed);
        board.placeRandomPiece(OWNER_PLAYER1);
        EXPECT_EQ(board.cellValue(2, 1), OWNER_PLAYER1 | 1 | CELL_LAST_MOVE);

        std::uint32_t state = seed;
        int column, row;
        // Both draws are made before the square is judged, so a wrong column still costs the draw
        // for its row.
        do {
            state = stepped(state);
            column = static_cast<int>((state >> 16) & 0x7FFF) % 3;
            state = stepped(state);
            row = static_cast<int>((state >> 16) & 0x7FFF) % 3;
        } while (column != 2 || row != 1);
        EXPECT_EQ(randomState(), state) << "seed " << seed;
    }
}

} // namespace
