#include "computer/Random.h"
#include "computer/Search.h"
#include "rules/Board.h"
#include "tests/computer/LatePositions.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// The search on several threads against one, entered at every searching
// level on saved late positions of large boards, where the last level's
// chain reactions go to workers and its scores meet ties: the same board
// and generator state on every thread count.

namespace {

struct Outcome {
    Board board;
    std::uint32_t state;
};

Outcome searchFrom(const LatePosition& position, int threads)
{
    setSearchThreads(threads);
    seedRandom(position.state);
    int depth = position.depth;
    Board result = position.board.lookAhead(position.mover, opponentOf(position.mover), depth);
    return {result, randomState()};
}

TEST(SearchOnSeveralThreads, AgreesWithOneThreadAtEveryLevelOnSavedLatePositions)
{
    const int threadsBefore = searchThreads();
    setSearchThreads(2);
    if (searchThreads() < 2)
        GTEST_SKIP() << "a build without threads";
    const std::vector<LatePosition> positions = latePositions();
    for (const int depth : {0, 1, 2})
        EXPECT_TRUE(std::any_of(positions.begin(), positions.end(),
                                [depth](const LatePosition& p) { return p.depth == depth; }))
            << "no position searched from depth " << depth;
    for (const LatePosition& position : positions) {
        const Outcome alone = searchFrom(position, 1);
        for (const int threads : {2, 4}) {
            const Outcome shared = searchFrom(position, threads);
            EXPECT_TRUE(sameBoard(shared.board, alone.board) && shared.state == alone.state)
                << position.name << " from depth " << position.depth << " on " << threads
                << " threads\none thread:\n"
                << pictureOf(alone.board) << "state " << alone.state << "\n"
                << threads << " threads:\n"
                << pictureOf(shared.board) << "state " << shared.state;
        }
    }
    setSearchThreads(threadsBefore);
}

} // namespace
