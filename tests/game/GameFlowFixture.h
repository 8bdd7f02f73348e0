#pragma once

#include "computer/Random.h"
#include "game/GameState.h"
#include "tests/game/RecordingFrontEnd.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Every test starts at the state of a fresh start-up, with a seeded
// generator and an empty record of front-end calls.
class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        gameState = GameState();
        gameSettings = GameSettings();
        resetFrontEnd();
        seedRandom(12345);
    }

    // A new game of the given size and players, with the record cleared.
    static void newGame(int width, int height, int playerOneIsComputer, int playerTwoIsComputer,
                        bool smart = false)
    {
        gameSettings.boardWidth = width;
        gameSettings.boardHeight = height;
        gameSettings.playerOneIsComputer = playerOneIsComputer;
        gameSettings.playerTwoIsComputer = playerTwoIsComputer;
        gameSettings.smartComputer = smart;
        startNewGame();
        takeFrontEndCalls();
    }

    // Plays the squares in turn as if both players were human, then leaves
    // the player kinds as they were.
    static void clickAsHumans(const std::vector<std::pair<int, int>>& squares)
    {
        const int one = gameSettings.playerOneIsComputer;
        const int two = gameSettings.playerTwoIsComputer;
        gameSettings.playerOneIsComputer = 0;
        gameSettings.playerTwoIsComputer = 0;
        for (const auto& square : squares) {
            const int before = gameState.moveCount;
            ASSERT_TRUE(deliverClick(square.first, square.second));
            ASSERT_EQ(gameState.moveCount, before + 1)
                << "(" << square.first << ", " << square.second << ") refused\n"
                << pictureOf(*gameState.currentBoard);
        }
        gameSettings.playerOneIsComputer = one;
        gameSettings.playerTwoIsComputer = two;
        takeFrontEndCalls();
    }

    // Makes that many placements the way play makes them: a tick when the
    // computer is to move, otherwise a click on a legal square.
    static void playOn(int placements)
    {
        for (int i = 0; i < placements; ++i) {
            const int before = gameState.moveCount;
            if (isComputer(playerToMove())) {
                ASSERT_TRUE(deliverTick());
            } else {
                const int width = gameState.currentBoard->getWidth();
                const int area = width * gameState.currentBoard->getHeight();
                for (int k = 0; k < area && gameState.moveCount == before; ++k) {
                    const int square = (before * 7 + k) % area;
                    deliverClick(square % width, square / width);
                }
            }
            ASSERT_EQ(gameState.moveCount, before + 1) << board();
        }
        takeFrontEndCalls();
    }

    static std::string board() { return pictureOf(*gameState.currentBoard); }
};

using Calls = std::vector<std::string>;

// Whether the current board is the last snapshot after one placement by the
// player who made the last counted placement, on the square that carries
// the last-move marker: the marker names the square that was played.
inline ::testing::AssertionResult lastPlacementIsMarked()
{
    if (gameState.history.empty())
        return ::testing::AssertionFailure() << "no placement counted";
    std::int32_t x = -1;
    std::int32_t y = -1;
    if (!gameState.currentBoard->findLastMove(x, y))
        return ::testing::AssertionFailure() << "no last-move marker";
    Board replayed = gameState.history.back();
    const Owner mover = opponentOf(playerToMove());
    if (!replayed.placePiece(mover, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) ||
        !sameBoard(replayed, *gameState.currentBoard))
        return ::testing::AssertionFailure()
               << "the marked square (" << x << ", " << y << ") does not give the board\n"
               << pictureOf(*gameState.currentBoard) << "from the last snapshot\n"
               << pictureOf(gameState.history.back());
    return ::testing::AssertionSuccess();
}

// How many squares carry any of the given bits.
inline int squaresWith(const Board& board, Cell bits)
{
    int count = 0;
    for (int i = 0; i < board.getWidth() * board.getHeight(); ++i)
        if (board.cellData()[i] & bits)
            ++count;
    return count;
}

inline bool sameHistory(const std::vector<Board>& a, const std::vector<Board>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameBoard(a[i], b[i]))
            return false;
    return true;
}
