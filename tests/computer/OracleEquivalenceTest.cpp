#include "computer/Random.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// The production search against the literal one, move by move through
// whole games on many board sizes: the same board, byte for byte, the same
// generator state afterwards and the same number of lookAhead calls.

namespace {

struct GameSet {
    const char* name;
    std::vector<std::pair<std::int16_t, std::int16_t>> sizes;
    int gamesPerSize;
    // Whether the games are played with the search (else both players move
    // at random, which reaches late positions of large boards quickly).
    bool searching;
    // Positions whose search would cost the literal one more than about
    // this many square visits are left out.
    std::uint64_t mostWork;
    // At least this many comparisons, so that the set cannot shrink to
    // nothing unnoticed.
    int fewestComparisons;
};

// Under Wine the programs run one after the other, so there each set plays
// a third of the games; natively ctest runs the sets side by side.
#ifdef _WIN32
constexpr int GAME_SHARE = 3;
#else
constexpr int GAME_SHARE = 1;
#endif

void PrintTo(const GameSet& set, std::ostream* out)
{
    *out << set.name;
}

const GameSet gameSets[] = {
    {"tiny boards", {{2, 2}, {2, 3}, {3, 2}, {3, 3}, {2, 5}, {4, 2}}, 60, true, 1u << 21, 2000},
    {"small boards", {{4, 4}, {5, 3}, {3, 6}, {4, 5}, {5, 5}}, 4, true, 1u << 21, 500},
    {"oblong boards", {{2, 9}, {9, 2}, {7, 3}, {3, 8}, {10, 2}}, 3, true, 1u << 21, 300},
    {"default board", {{6, 5}, {5, 6}}, 1, true, 1u << 21, 100},
    {"larger boards", {{7, 6}, {4, 10}, {12, 3}}, 2, false, 1u << 19, 60},
    {"8x8 and 9x7", {{8, 8}, {9, 7}}, 4, false, 1u << 21, 60},
    {"12x12 and 12x9", {{12, 12}, {12, 9}}, 6, false, 1u << 23, 12},
};

class SearchAgainstLiteral : public ::testing::TestWithParam<GameSet> {};

std::uint32_t seedFor(std::int16_t width, std::int16_t height, int game)
{
    return static_cast<std::uint32_t>(width * 7919 + height * 104729 + game * 1299709);
}

// At least the square visits of a literal search: the squares legal at its
// three levels, times the squares scanned for each.
std::uint64_t leastLiteralWork(const Board& board, Owner mover)
{
    std::uint64_t mine = 0, theirs = 0;
    for (std::int16_t x = 0; x < board.getWidth(); ++x) {
        for (std::int16_t y = 0; y < board.getHeight(); ++y) {
            const Owner owner = board.cellValue(x, y) & CELL_OWNER_MASK;
            mine += owner != (mover == OWNER_PLAYER1 ? OWNER_PLAYER2 : OWNER_PLAYER1);
            theirs += owner != mover;
        }
    }
    return mine * theirs * mine * static_cast<std::uint64_t>(board.getWidth() * board.getHeight());
}

TEST_P(SearchAgainstLiteral, GivesTheSameMoveAndDrawsThroughWholeGames)
{
    const GameSet& set = GetParam();
    int comparisons = 0;
    for (const auto& size : set.sizes) {
        const int games = (set.gamesPerSize + GAME_SHARE - 1) / GAME_SHARE;
        for (int game = 0; game < games; ++game) {
            // Among searching games, one in three is against a computer that
            // moves at random, and some take a random move now and then.
            const bool randomSecondPlayer = game % 3 == 2;
            const bool occasionalRandomMoves = game % 4 == 1;
            Board board(size.first, size.second);
            seedRandom(seedFor(size.first, size.second, game));
            for (int move = 0;; ++move) {
                const Owner mover = move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1;
                const std::uint32_t state = randomState();
                if (leastLiteralWork(board, mover) <= set.mostWork) {
                    // The game's own state and two others.
                    for (const std::uint32_t other :
                         {state, state ^ 0x5DEECE66u, state * 69069u + 1u}) {
                        const oracle::SearchOutcome mine =
                            oracle::productionBestMove(board, mover, other);
                        // A literal call scans the board a few times, and so
                        // does every round of a chain reaction.
                        const std::uint64_t work =
                            (mine.lookAheadCalls + mine.chainReactionRounds) *
                            static_cast<std::uint64_t>(size.first * size.second);
                        if (work > set.mostWork)
                            continue;
                        const oracle::SearchOutcome literal =
                            oracle::oracleBestMove(board, mover, other);
                        ASSERT_TRUE(oracle::sameOutcome(mine, literal))
                            << size.first << "x" << size.second << " game " << game << " move "
                            << move << " state " << other << "\n"
                            << pictureOf(board) << "production:\n"
                            << pictureOf(mine.board) << "state " << mine.state << ", "
                            << mine.lookAheadCalls << " calls\nliteral:\n"
                            << pictureOf(literal.board) << "state " << literal.state << ", "
                            << literal.lookAheadCalls << " calls";
                        ++comparisons;
                    }
                    seedRandom(state);
                }
                const bool atRandom = !set.searching ||
                                      (randomSecondPlayer && mover == OWNER_PLAYER2) ||
                                      (occasionalRandomMoves && move % 7 == 3);
                if (atRandom)
                    board.placeRandomPiece(mover);
                else
                    board.placeBestPiece(mover);
                if (move >= 1 && board.soleOwner() != OWNER_NONE)
                    break;
                ASSERT_LT(move, 20000) << "the game does not end";
            }
        }
    }
    EXPECT_GE(comparisons, set.fewestComparisons / GAME_SHARE);
}

INSTANTIATE_TEST_SUITE_P(GameSets, SearchAgainstLiteral, ::testing::ValuesIn(gameSets));

// Positions that no game reaches: the search takes them as the rules say,
// like the literal one, through its searching levels as well.
TEST(SearchAgainstLiteral, AgreesOnPositionsOutsidePlay)
{
    struct Case {
        const char* picture;
        Owner mover;
    } const cases[] = {
        {"R2 . . / . B1 . / . . .", OWNER_PLAYER1},    // a full corner
        {"R1 . B1 / . B4 . / . . .", OWNER_PLAYER2},   // a full inner square
        {"R1* . . / . B1* . / . . R1", OWNER_PLAYER2}, // two last-move marks
        {"R1! . . / . B1 . / . . .", OWNER_PLAYER1},   // a chain-reaction mark
        {"R1 . . / . . . / . . .", OWNER_PLAYER2},     // one player only
        {"R1 R1 / R1 R1", OWNER_PLAYER1},              // the mover alone
    };
    for (const Case& c : cases) {
        const Board position = boardFromPicture(c.picture);
        for (const std::uint32_t state : {1u, 4242u}) {
            EXPECT_TRUE(oracle::sameOutcome(oracle::productionBestMove(position, c.mover, state),
                                            oracle::oracleBestMove(position, c.mover, state)))
                << c.picture << " from state " << state;
        }
    }

    // Owner bits with both players' codes: a third owner to the rules.
    Board strange = boardFromPicture("R1 . . / . B1 . / . . .");
    *strange.cellAt(2, 2) = CELL_OWNER_MASK | 1;
    EXPECT_TRUE(oracle::sameOutcome(oracle::productionBestMove(strange, OWNER_PLAYER1, 3),
                                    oracle::oracleBestMove(strange, OWNER_PLAYER1, 3)));
}

// The benchmark's self-check signature, pinned: any change to a move or to
// the draws of the search on the check suite shows here at once. It is the
// literal search's signature too, on every thread count.
constexpr std::uint64_t CHECK_SUITE_CALLS = 55502;
constexpr std::uint64_t CHECK_SUITE_CHECKSUM = 0x05c6f460476cd4c2ull;

TEST(SearchAgainstLiteral, AgreesOnThePinnedSignatureOfTheCheckSuiteOnEveryThreadCount)
{
    const std::vector<oracle::SuitePosition> suite = oracle::checkSuite();
    const oracle::Signature literal = oracle::oracleSignature(suite);
    EXPECT_EQ(literal.lookAheadCalls, CHECK_SUITE_CALLS);
    EXPECT_EQ(literal.checksum, CHECK_SUITE_CHECKSUM);
    const int threadsBefore = searchThreads();
    for (const int threads : {1, 2, 4}) {
        setSearchThreads(threads);
        const oracle::Signature production = oracle::productionSignature(suite);
        EXPECT_EQ(production.lookAheadCalls, CHECK_SUITE_CALLS) << threads << " threads";
        EXPECT_EQ(production.checksum, CHECK_SUITE_CHECKSUM) << threads << " threads";
    }
    setSearchThreads(threadsBefore);
}

// Paths of the search that whole games seldom or never take, each against
// the literal lookAhead entered at the same depth.
TEST(SearchAgainstLiteral, AgreesOnRarePathsEnteredAtEveryDepth)
{
    // Player 2's two squares on the first row of a board too large for the
    // compact search (it falls back on the search by copies); Player 1's
    // corner takes them at once.
    Board tooLarge(16400, 2);
    *tooLarge.cellAt(0, 0) = OWNER_PLAYER1 | 1;
    *tooLarge.cellAt(1, 0) = OWNER_PLAYER2 | 1;

    struct Case {
        const char* what;
        Board position;
        Owner mover;
        int depth;
    } const cases[] = {
        {"Player 1 wins at once one level down", boardFromPicture("R1 B1 . / . . . / . . ."),
         OWNER_PLAYER2, 0},
        {"Player 2 wins at once one level down", boardFromPicture("B1 R1 . / . . . / . . ."),
         OWNER_PLAYER1, 0},
        {"Player 1 wins at once over random replies", boardFromPicture("R1 B1 . / . . . / . . ."),
         OWNER_PLAYER2, 1},
        {"Player 2 wins at once over random replies", boardFromPicture("B1 R1 . / . . . / . . ."),
         OWNER_PLAYER1, 1},
        {"Player 2 searching from depth 1", boardFromPicture("R1 . . / . B1 . / . B2 R1"),
         OWNER_PLAYER2, 1},
        {"Player 2 searching from depth 2", boardFromPicture("R1 . . / . B1 . / . B2 R1"),
         OWNER_PLAYER2, 2},
        {"Player 1 alone at depth 2", boardFromPicture("R1 . . / . R1 . / . . ."), OWNER_PLAYER1,
         2},
        {"Player 2 alone at depth 2", boardFromPicture("B1 . . / . . . / . . B2"), OWNER_PLAYER2,
         2},
        {"Player 2 alone, Player 1 to move at depth 1", boardFromPicture("B1 . . / . . . / . . B2"),
         OWNER_PLAYER1, 1},
        {"a board beyond the compact search", tooLarge, OWNER_PLAYER1, 0},
    };
    for (const Case& c : cases) {
        for (const std::uint32_t state : {1u, 4242u, 0x9E3779B9u}) {
            seedRandom(state);
            int depth = c.depth;
            const Owner other = c.mover == OWNER_PLAYER1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
            const Board result = c.position.lookAhead(c.mover, other, depth);
            EXPECT_EQ(depth, c.depth) << c.what;

            oracle::Generator random(state);
            std::uint64_t calls = 0;
            int oracleDepth = c.depth;
            const oracle::OracleBoard expected =
                oracle::toOracle(c.position)
                    .lookAhead(c.mover == OWNER_PLAYER1 ? oracle::PLAYER1 : oracle::PLAYER2,
                               other == OWNER_PLAYER1 ? oracle::PLAYER1 : oracle::PLAYER2,
                               oracleDepth, random, calls);
            EXPECT_TRUE(sameBoard(result, oracle::fromOracle(expected)))
                << c.what << " from state " << state;
            EXPECT_EQ(randomState(), random.current()) << c.what << " from state " << state;
        }
    }
}

// On large boards the search shares the chain reactions of its last level
// with worker threads. Late positions of random games, full of squares one
// from full, must give the same board, generator state and calls on every
// thread count.
TEST(SearchOnSeveralThreads, AgreesWithOneThreadOnLatePositionsOfLargeBoards)
{
    const int threadsBefore = searchThreads();
    struct Late {
        std::int16_t side;
        int moves;
        std::uint32_t seed;
    } const positions[] = {{15, 250, 7}, {16, 500, 3}};
    for (const Late& late : positions) {
        Board board(late.side, late.side);
        seedRandom(late.seed);
        for (int move = 0; move < late.moves; ++move)
            board.placeRandomPiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1);
        ASSERT_EQ(board.soleOwner(), OWNER_NONE) << "the game ended before move " << late.moves;
        const Owner mover = late.moves % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1;
        setSearchThreads(1);
        const oracle::SearchOutcome alone = oracle::productionBestMove(board, mover, late.seed);
        for (const int threads : {2, 4}) {
            setSearchThreads(threads);
            const oracle::SearchOutcome shared =
                oracle::productionBestMove(board, mover, late.seed);
            EXPECT_TRUE(oracle::sameOutcome(alone, shared))
                << late.side << "x" << late.side << " after " << late.moves << " moves, " << threads
                << " threads";
        }
    }
    setSearchThreads(threadsBefore);
}

} // namespace
