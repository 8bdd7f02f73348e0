#include "rules/Board.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct PlacementCase {
    const char* name;
    const char* before;
    Owner owner;
    std::int16_t x, y;
    bool legal;
    const char* after; // the same as before when the placement is illegal
};

const PlacementCase placementCases[] = {
    {"off the left edge", "R1* . . / . . B1", OWNER_PLAYER1, -1, 0, false, nullptr},
    {"off the right edge", "R1* . . / . . B1", OWNER_PLAYER1, 3, 0, false, nullptr},
    {"off the bottom edge", "R1* . . / . . B1", OWNER_PLAYER2, 0, 2, false, nullptr},
    {"on the other player's square", "R1* . . / . . B1", OWNER_PLAYER1, 2, 1, false, nullptr},
    {"on an empty square, moving the last-move mark", "R1* . . / . . B1", OWNER_PLAYER2, 1, 0, true,
     "R1 B1* . / . . B1"},
    {"on an own square below capacity", "R1 . . / . R1* B1 / . . .", OWNER_PLAYER1, 1, 1, true,
     "R1 . . / . R2* B1 / . . ."},
    {"corner explosion keeps the mark on the emptied square",
     "R1* . . . . . / . . . . . . / . . . . . . / . . . . . . / . . . . . B1", OWNER_PLAYER1, 0, 0,
     true, ".* R1 . . . . / R1 . . . . . / . . . . . . / . . . . . . / . . . . . B1"},
    {"chain reaction over two rounds", "R1 R2 . / . . . / . . B1", OWNER_PLAYER1, 0, 0, true,
     "R1* . R1 / R1 R1 . / . . B1"},
    {"surplus piece is lost", "R1 R2 . / R2 R3 . / . . B1", OWNER_PLAYER1, 0, 0, true,
     ".* R2 R1 / R2 . R1 / R1 R1 B1"},
    {"reaction stops on a sole owner, leaving a full square", "R1 B1 / . .", OWNER_PLAYER1, 0, 0,
     true, ".* R2 / R1 ."},
    {"reaction starts on equality only", "R2 . . / . . . / . . B1", OWNER_PLAYER1, 0, 0, true,
     "R3* . . / . . . / . . B1"},
    {"the other player's pieces are captured", "B1 B2 . / R2 . . / . . .", OWNER_PLAYER1, 0, 1,
     true, ". R3 . / R1* R1 . / R1 . ."},
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, GivesTheWorkedResult)
{
    const PlacementCase& c = GetParam();
    Board board = boardFromPicture(c.before);
    EXPECT_EQ(board.placePiece(c.owner, c.x, c.y), c.legal);
    const Board expected = boardFromPicture(c.after ? c.after : c.before);
    EXPECT_TRUE(sameBoard(board, expected)) << "got:\n"
                                            << pictureOf(board) << "expected:\n"
                                            << pictureOf(expected);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, Placement, ::testing::ValuesIn(placementCases),
                         [](const ::testing::TestParamInfo<PlacementCase>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ChainReaction, MarkedSquareHitEarlierInThePassWaitsForTheNextRound)
{
    // Two adjacent full squares cannot arise in play. Both are marked; the
    // left one explodes first, takes Player 2's last square and hits the
    // right one, which loses its mark. The reaction ends on a sole owner
    // after this round, so the right one never explodes: had it kept its
    // mark, it would have given its pieces away in the same pass.
    Board board = boardFromPicture(". B1 . . / . R4 R3 . / . . . . / . . . .");
    ASSERT_TRUE(board.placePiece(OWNER_PLAYER1, 2, 1));
    const Board expected = boardFromPicture(". R2 . . / R1 . R5* . / . R1 . . / . . . .");
    EXPECT_TRUE(sameBoard(board, expected)) << pictureOf(board);
}

TEST(ChainReaction, HitSquareExplodesOneRoundLaterWithItsSurplus)
{
    // The same hit on a board where the reaction goes on: the square that
    // lost its mark explodes in the next round with 5 and loses one piece.
    Board board = boardFromPicture(". . . . / . R4 R4 . / . . . . / . . . B1");
    board.resolveChainReaction();
    const Board expected = boardFromPicture(". R1 R1 . / R1 R1 . R1 / . R1 R1 . / . . . B1");
    EXPECT_TRUE(sameBoard(board, expected)) << pictureOf(board);
}

TEST(ChainReaction, EndsAtOnceOnAnEmptyBoard)
{
    Board board(6, 5);
    board.resolveChainReaction();
    EXPECT_TRUE(sameBoard(board, Board(6, 5)));
}

TEST(ChainReaction, NarrowBoardsAlwaysReturn)
{
    // Boards under 2 by 2 are never played, but placing on them must not hang.
    for (const char* picture : {".", ". . . .", ". / . / .", "B1 . R1"}) {
        Board board = boardFromPicture(picture);
        for (int move = 0; move < 40; ++move) {
            const auto x = static_cast<std::int16_t>(move % board.getWidth());
            const auto y = static_cast<std::int16_t>(move % board.getHeight());
            board.placePiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1, x, y);
        }
        Board single(1, 1);
        single.resolveChainReaction(); // its one square has capacity 0
        for (int i = 0; i < board.getWidth() * board.getHeight(); ++i)
            EXPECT_EQ(board.cellData()[i] & CELL_CRITICAL, 0) << picture;
    }
}

} // namespace
