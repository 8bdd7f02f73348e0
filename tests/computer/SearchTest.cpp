#include "computer/Random.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One searching level whose replies are random moves, worked through with
// the board's own placements, random moves and evaluation: the score of
// every square the level tries, in order, and the board the level must
// return. The generator must stand where the search will start.
struct WorkedLevel {
    std::vector<std::int16_t> scores;
    std::int16_t threshold = 0;
    Board expected{1, 1};
};

WorkedLevel workThrough(const Board& position, Owner mover)
{
    WorkedLevel level;
    level.threshold = position.evaluate();
    std::int16_t best = level.threshold;
    bool improved = false;
    for (std::int16_t x = 0; x < position.getWidth(); ++x) {
        for (std::int16_t y = 0; y < position.getHeight(); ++y) {
            Board trial(position);
            if (!trial.placePiece(mover, x, y))
                continue;
            EXPECT_NE(trial.soleOwner(), mover) << "a worked level has no immediate win";
            Board reply(trial);
            reply.placeRandomPiece(opponentOf(mover));
            const std::int16_t score = reply.evaluate();
            level.scores.push_back(score);
            if (mover == OWNER_PLAYER1 ? score > best : score < best) {
                best = score;
                level.expected = trial;
                improved = true;
            }
        }
    }
    if (!improved) {
        level.expected = position;
        level.expected.placeRandomPiece(mover);
    }
    return level;
}

// The searching level entered with the counter at 2 (one ply and random
// replies), from the generator state.
Board searchOneLevel(const Board& position, Owner mover, std::uint32_t state)
{
    seedRandom(state);
    int depth = 2;
    return position.lookAhead(mover, opponentOf(mover), depth);
}

TEST(Search, PlayerOneOnAnEmptyBoardTakesTheFirstSquareWithoutDrawing)
{
    for (const auto& size : {std::pair<int, int>{2, 2}, {6, 5}, {9, 4}}) {
        Board board(static_cast<std::int16_t>(size.first), static_cast<std::int16_t>(size.second));
        Board expected(board);
        expected.placePiece(OWNER_PLAYER1, 0, 0);
        seedRandom(12345);
        board.placeBestPiece(OWNER_PLAYER1);
        EXPECT_TRUE(sameBoard(board, expected)) << pictureOf(board);
        EXPECT_EQ(randomState(), 12345u);
    }
}

TEST(Search, TakesTheFirstImmediateWinWithoutTryingLaterSquares)
{
    // (0, 0) takes Player 2's only square, and so would (1, 1), with a
    // better score; (0, 0) comes first and nothing else is searched.
    struct {
        const char* before;
        Owner owner;
        const char* after;
    } const cases[] = {
        {"R1 B1 . / . R3 . / . . .", OWNER_PLAYER1, ".* R2 . / R1 R3 . / . . ."},
        {"B1 R1 . / . B3 . / . . .", OWNER_PLAYER2, ".* B2 . / B1 B3 . / . . ."},
    };
    for (const auto& c : cases) {
        Board board = boardFromPicture(c.before);
        seedRandom(99);
        board.placeBestPiece(c.owner);
        EXPECT_TRUE(sameBoard(board, boardFromPicture(c.after))) << pictureOf(board);
        EXPECT_EQ(randomState(), 99u);
    }
}

TEST(Search, SearchesTheSquaresBeforeTheFirstWinAndThenTakesIt)
{
    // (1, 2) explodes onto Player 2's only square; the five squares before
    // it are searched, with their draws.
    const Board before = boardFromPicture("R1 . . / . . . / . R2 B1");
    const oracle::SearchOutcome outcome = oracle::productionBestMove(before, OWNER_PLAYER1, 2024);
    EXPECT_TRUE(sameBoard(outcome.board, boardFromPicture("R1 . . / . R1 . / R1 .* R2")))
        << pictureOf(outcome.board);
    EXPECT_NE(outcome.state, 2024u);
    EXPECT_TRUE(oracle::sameOutcome(outcome, oracle::oracleBestMove(before, OWNER_PLAYER1, 2024)));
}

TEST(Search, OfTiedSquaresPlaysTheFirstInColumnMajorOrder)
{
    // From this state the replies leave two squares on the best score.
    const Board position = boardFromPicture(". . . / R1 B1* . / . . .");
    const std::uint32_t state = 91;
    seedRandom(state);
    const WorkedLevel level = workThrough(position, OWNER_PLAYER1);
    const std::int16_t best = *std::max_element(level.scores.begin(), level.scores.end());
    ASSERT_GT(best, level.threshold);
    ASSERT_GE(std::count(level.scores.begin(), level.scores.end(), best), 2);

    const Board result = searchOneLevel(position, OWNER_PLAYER1, state);
    EXPECT_TRUE(sameBoard(result, level.expected)) << "got:\n"
                                                   << pictureOf(result) << "expected:\n"
                                                   << pictureOf(level.expected);
}

TEST(Search, AScoreEqualToThePositionIsNoImprovementAndARandomMoveIsPlayed)
{
    // Player 1 owns everything but the centre. On an edge square nothing
    // changes hands and Player 2 can only reply on the centre: the score
    // stays that of the position. A corner explodes and loses its weight.
    const Board position = boardFromPicture("R1 R1 R1 / R1 B1* R1 / R1 R1 R1");
    for (const std::uint32_t state : {1u, 5u, 77u}) {
        seedRandom(state);
        const WorkedLevel level = workThrough(position, OWNER_PLAYER1);
        ASSERT_EQ(*std::max_element(level.scores.begin(), level.scores.end()), level.threshold);
        const std::uint32_t stateAfter = randomState();

        const Board result = searchOneLevel(position, OWNER_PLAYER1, state);
        EXPECT_TRUE(sameBoard(result, level.expected)) << "got:\n"
                                                       << pictureOf(result) << "expected:\n"
                                                       << pictureOf(level.expected);
        EXPECT_EQ(randomState(), stateAfter);
    }
}

TEST(Search, LeavesTheBoardOnePlacementOnWithTheLastMoveMarkOnIt)
{
    for (const oracle::SuitePosition& position : oracle::checkSuite()) {
        const oracle::SearchOutcome first =
            oracle::productionBestMove(position.board, position.mover, position.state);
        const oracle::SearchOutcome again =
            oracle::productionBestMove(position.board, position.mover, position.state);
        EXPECT_TRUE(oracle::sameOutcome(first, again)) << "the same position and state, "
                                                          "another move: "
                                                       << position.name;
        std::int32_t markX = -1, markY = -1;
        ASSERT_TRUE(first.board.findLastMove(markX, markY)) << position.name;
        Board placed(position.board);
        ASSERT_TRUE(placed.placePiece(position.mover, static_cast<std::int16_t>(markX),
                                      static_cast<std::int16_t>(markY)))
            << position.name;
        EXPECT_TRUE(sameBoard(placed, first.board)) << position.name << "\n"
                                                    << pictureOf(first.board);
    }
}

TEST(Search, LeavesTheDepthCounterAsItFoundIt)
{
    const Board position = boardFromPicture("R1 . . . / . B2 . . / . . R2 . / . . . B1");
    for (const int start : {0, 1, 2, 3, 5}) {
        seedRandom(8);
        int depth = start;
        const Board result = position.lookAhead(OWNER_PLAYER1, OWNER_PLAYER2, depth);
        EXPECT_EQ(depth, start);

        oracle::Generator random(8);
        std::uint64_t calls = 0;
        int oracleDepth = start;
        const oracle::OracleBoard expected = oracle::toOracle(position).lookAhead(
            oracle::PLAYER1, oracle::PLAYER2, oracleDepth, random, calls);
        EXPECT_TRUE(sameBoard(result, oracle::fromOracle(expected))) << "from depth " << start;
        EXPECT_EQ(randomState(), random.current()) << "from depth " << start;
    }
}

TEST(Search, ComparesScoresAsSixteenBitValues)
{
    // Two rows of 5500 squares, Player 2's but for a few empty ones and
    // one of Player 1's, weigh 33008 in all; the position scores just
    // below -32768, which wraps to 32765. Player 1's gains then wrap to
    // scores near -32768: no square improves and a random move is played,
    // where a comparison of plain sums would take the first empty square.
    const std::int16_t width = 5500;
    Board position(width, 2);
    for (std::int16_t x = 0; x < width; ++x)
        for (std::int16_t y = 0; y < 2; ++y)
            *position.cellAt(x, y) = OWNER_PLAYER2 | 1;
    for (std::int16_t x = 100; x < 177; ++x)
        *position.cellAt(x, 0) = 0;
    *position.cellAt(3000, 1) = OWNER_PLAYER1 | 1;
    ASSERT_EQ(position.evaluate(), 32765);

    for (const std::uint32_t state : {3u, 4u}) {
        const Board result = searchOneLevel(position, OWNER_PLAYER1, state);
        oracle::Generator random(state);
        std::uint64_t calls = 0;
        int depth = 2;
        const oracle::OracleBoard expected = oracle::toOracle(position).lookAhead(
            oracle::PLAYER1, oracle::PLAYER2, depth, random, calls);
        EXPECT_TRUE(sameBoard(result, oracle::fromOracle(expected)));
        EXPECT_EQ(randomState(), random.current());
    }
}

} // namespace
