// The soak's own checks: a rules difference that only one player's moves
// show must stop the driver, whichever player it is.
#include "tests/soak/GameDriver.h"

#include "tests/computer/oracle/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t STEPS = 4000;
constexpr SmartPolicy SMALL_BOARDS_SEARCH = {20, 0, 0};

// The literal rules with a fault in one player's moves only: a piece of
// that player that fills a corner sends one piece out instead of two, to
// its neighbour in the same row, and the chain reaction goes on from there.
LiteralPlacement cornerGivesOnePiece(Owner faultyPlayer)
{
    return [faultyPlayer](oracle::OracleBoard& board, Owner mover, std::int32_t x,
                          std::int32_t y) {
        const std::int32_t width = board.width();
        const std::int32_t height = board.height();
        const bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
        const std::size_t square = static_cast<std::size_t>(y * width + x);
        const oracle::Byte cell = corner ? board.cells()[square] : 0;
        if (mover != faultyPlayer || !corner || (cell & oracle::OWNER_MASK) != mover ||
            (cell & oracle::COUNT_MASK) != 1)
            return board.placePiece(mover, x, y);
        std::vector<oracle::Byte> cells(board.cells(), board.cells() + width * height);
        for (oracle::Byte& each : cells)
            each = static_cast<oracle::Byte>(each & ~oracle::LAST_MOVE);
        cells[square] = oracle::LAST_MOVE;
        oracle::Byte& neighbour = cells[static_cast<std::size_t>(y * width + (x == 0 ? 1 : x - 1))];
        const int count = std::min((neighbour & oracle::COUNT_MASK) + 1, int{oracle::COUNT_MASK});
        neighbour = static_cast<oracle::Byte>((neighbour & oracle::LAST_MOVE) | mover | count);
        oracle::OracleBoard faulty(board.width(), board.height(), cells.data());
        faulty.resolveChainReaction();
        board = faulty;
        return true;
    };
}

struct PlantedFault {
    const char* name;
    Owner faultyPlayer; // OWNER_NONE: the true literal rules
};

void PrintTo(const PlantedFault& planted, std::ostream* out)
{
    *out << planted.name;
}

class SoakChecks : public testing::TestWithParam<PlantedFault> {};

TEST_P(SoakChecks, ReportAFaultInEitherPlayersMovesAndOnlyThen)
{
    const PlantedFault planted = GetParam();
    std::mt19937 random(20020614);
    GameDriver driver(
        [&random](std::uint32_t bound) {
            return bound < 2 ? 0u : static_cast<std::uint32_t>(random() % bound);
        },
        20020614, SMALL_BOARDS_SEARCH,
        planted.faultyPlayer == OWNER_NONE ? LiteralPlacement{}
                                           : cornerGivesOnePiece(planted.faultyPlayer));
    while (!driver.failed() && driver.counts().steps < STEPS)
        driver.step();

    if (planted.faultyPlayer == OWNER_NONE) {
        EXPECT_FALSE(driver.failed()) << driver.failure();
        EXPECT_GT(driver.counts().searches, 0u);
    } else {
        ASSERT_TRUE(driver.failed()) << "no check saw the fault in " << STEPS << " steps";
        EXPECT_NE(driver.failure().find("by the literal rules"), std::string::npos)
            << driver.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(Plants, SoakChecks,
                         testing::Values(PlantedFault{"none", OWNER_NONE},
                                         PlantedFault{"player1", OWNER_PLAYER1},
                                         PlantedFault{"player2", OWNER_PLAYER2}),
                         [](const testing::TestParamInfo<PlantedFault>& planted) {
                             return std::string(planted.param.name);
                         });

} // namespace
