#include "bench/SavedPositions.h"

#include "computer/Random.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A file of this test's own in the test's temporary folder, removed at the end.
class SavedPositionsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = ::testing::TempDir() + "zarnith-saved-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        std::remove(path.c_str());
    }
    void TearDown() override { std::remove(path.c_str()); }

    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    std::string path;
};

// A position from play: several pieces to a square, squares of both
// players, the last-move marker on the square that exploded and a
// generator state with bit 31 set.
SavedPosition positionFromPlay()
{
    SavedPosition position;
    position.name = "5x4-seed7-move6";
    position.moves = 5;
    position.state = 0xDEADBEEF;
    position.board = Board(5, 4);
    position.board.placePiece(OWNER_PLAYER1, 0, 0);
    position.board.placePiece(OWNER_PLAYER2, 2, 1);
    position.board.placePiece(OWNER_PLAYER1, 0, 0);
    position.board.placePiece(OWNER_PLAYER2, 2, 1);
    position.board.placePiece(OWNER_PLAYER1, 4, 3);
    return position;
}

TEST_F(SavedPositionsFile, PositionsReadBackAsSavedAfterTheFilesComment)
{
    const SavedPosition saved = positionFromPlay();
    SavedPosition opening;
    opening.name = "8x8-seed1-move1";
    opening.state = 1;
    opening.board = Board(8, 8);
    std::string error;
    ASSERT_TRUE(appendSavedPosition(path, saved, error)) << error;
    ASSERT_TRUE(appendSavedPosition(path, opening, error)) << error;

    std::vector<SavedPosition> positions;
    ASSERT_TRUE(readSavedPositions(path, positions, error)) << error;
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].name, saved.name);
    EXPECT_EQ(positions[0].moves, 5);
    EXPECT_EQ(positions[0].state, 0xDEADBEEFu);
    EXPECT_TRUE(sameBoard(positions[0].board, saved.board)) << pictureOf(positions[0].board);
    EXPECT_EQ(positions[0].mover(), OWNER_PLAYER2);
    EXPECT_EQ(positions[1].mover(), OWNER_PLAYER1);
    EXPECT_TRUE(sameBoard(positions[1].board, opening.board));

    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first[0], '#');
}

TEST_F(SavedPositionsFile, CommentsBlankLinesAndWindowsLineEndsAreSkipped)
{
    write("# late positions\r\n\r\n   \n"
          "two 2 4294967295 R1 . / . B1*\r\n"
          "# the end\n");
    std::vector<SavedPosition> positions;
    std::string error;
    ASSERT_TRUE(readSavedPositions(path, positions, error)) << error;
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].state, 4294967295u);
    EXPECT_TRUE(sameBoard(positions[0].board, boardFromPicture("R1 . / . B1*")));
}

TEST_F(SavedPositionsFile, ALineThatNoSearchCanStartFromIsRefusedByLine)
{
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"name 2 1", "not NAME MOVES STATE BOARD"},
        {"name 2 1   ", "not NAME MOVES STATE BOARD"},
        {"name -1 1 R1 . / . B1", "not NAME MOVES STATE BOARD"},
        {"name two 1 R1 . / . B1", "not NAME MOVES STATE BOARD"},
        {"name 2 4294967296 R1 . / . B1", "not NAME MOVES STATE BOARD"},
        {"name 2 1 R1 . / B1", "rows of a board picture differ"},
        {"name 2 1 R1 Q1 / . B1", "bad square"},
        {"name 3 1 R1 . / . R2", "the game is over"},
        {"name 1 1 R1 R1 / R1 R1", "the player to move has no square"},
    };
    for (const auto& test : cases) {
        write(std::string("# one good line first\ngood 2 1 R1 . / . B1\n") + test.line + "\n");
        std::vector<SavedPosition> positions;
        std::string error;
        EXPECT_FALSE(readSavedPositions(path, positions, error)) << test.line;
        EXPECT_NE(error.find(":3: "), std::string::npos) << test.line << ": " << error;
        EXPECT_NE(error.find(test.says), std::string::npos) << test.line << ": " << error;
    }
}

TEST_F(SavedPositionsFile, AFileThatCannotBeReadOrWrittenIsAnError)
{
    std::vector<SavedPosition> positions;
    std::string error;
    EXPECT_FALSE(readSavedPositions(path, positions, error));
    EXPECT_NE(error.find(path), std::string::npos);
    error.clear();
    EXPECT_FALSE(
        appendSavedPosition(path + "-no-such-folder/positions.txt", positionFromPlay(), error));
    EXPECT_FALSE(error.empty());
}

} // namespace
