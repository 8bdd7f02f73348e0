#include "computer/ChainReaction.h"
#include "computer/SearchBoard.h"
#include "rules/Board.h"
#include "tests/computer/FillingPlacements.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The chain reaction on planes against the one played explosion by
// explosion: the compact board afterwards (every square, frame included),
// the totals, the rounds, the explosions counted and the touched squares
// must be the same whether the planes play the whole reaction, take over
// once a round is long, or never play.

namespace {

struct Outcome {
    std::vector<Square> squares;
    Totals totals;
    std::uint64_t rounds = 0;
    unsigned explosions = 0;
    std::vector<std::uint64_t> touched;
};

template <bool Player1>
Outcome react(const Board& position, int square, const SearchLayout& layout, unsigned planesFrom)
{
    Outcome outcome;
    outcome.squares.assign(static_cast<std::size_t>(layout.squares), 0);
    outcome.touched.assign(static_cast<std::size_t>((layout.squares + 63) / 64), 0);
    outcome.totals = copyIntoSearchBoard(position, layout, outcome.squares.data());
    Square& start = outcome.squares[static_cast<std::size_t>(square)];
    start = placedOn(start, Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2);
    ReactionQueue queue(layout, planesFrom);
    outcome.explosions = playChainReaction<Player1, true, true>(
        outcome.squares.data(), square, outcome.totals, layout, queue, outcome.rounds,
        outcome.touched.data());
    return outcome;
}

// Every placement on position that fills a square, by either player, by
// each engine; gives how many of them left the other player nothing.
int compareEngines(const Board& position)
{
    const SearchLayout layout(position.getWidth(), position.getHeight());
    int wins = 0;
    forEachFillingPlacement(position, [&](Owner mover, std::int16_t x, std::int16_t y) {
        const int square = layout.squareOf(x, y);
        const auto play = [&](unsigned planesFrom) {
            return mover == OWNER_PLAYER1 ? react<true>(position, square, layout, planesFrom)
                                          : react<false>(position, square, layout, planesFrom);
        };
        const Outcome queued = play(PLANES_NEVER);
        for (const unsigned planesFrom :
             {0u, PLANES_FROM_EXPLOSIONS, PLANES_FROM_EXPLOSIONS_SPARSE}) {
            const Outcome planes = play(planesFrom);
            const std::string where = "placing at " + std::to_string(x) + "," + std::to_string(y) +
                                      ", planes from " + std::to_string(planesFrom) +
                                      " explosions, on\n" + pictureOf(position);
            EXPECT_EQ(planes.squares, queued.squares) << where;
            EXPECT_EQ(planes.totals.eval, queued.totals.eval) << where;
            EXPECT_EQ(planes.totals.ownedByPlayer1, queued.totals.ownedByPlayer1) << where;
            EXPECT_EQ(planes.totals.ownedByPlayer2, queued.totals.ownedByPlayer2) << where;
            EXPECT_EQ(planes.rounds, queued.rounds) << where;
            EXPECT_EQ(planes.explosions, queued.explosions) << where;
            EXPECT_EQ(planes.touched, queued.touched) << where;
        }
        wins += (mover == OWNER_PLAYER1 ? queued.totals.ownedByPlayer2
                                        : queued.totals.ownedByPlayer1) == 0;
    });
    return wins;
}

TEST(ReactionPlanes, PlayLikeTheQueueThroughRandomGames)
{
    // Boards the planes take, from 7 to 16 rows and up to 16 columns, and
    // some just past them, where the queue plays alone.
    const std::pair<std::int16_t, std::int16_t> sizes[] = {{2, 2},   {5, 4},   {8, 6},  {8, 7},
                                                           {16, 7},  {13, 11}, {8, 8},  {16, 16},
                                                           {17, 16}, {16, 17}, {20, 20}};
    int wins = 0;
    for (const auto& size : sizes)
        // Late positions, where reactions are long, matter most.
        forPositionsOfRandomGame(size, static_cast<std::uint32_t>(size.first * 131 + size.second),
                                 size.first * size.second > 100 ? 8 : 1,
                                 [&](const Board& board) { wins += compareEngines(board); });
    // Reactions that end the game stop at the end of their round, which
    // the planes must find too.
    EXPECT_GT(wins, 10);
}

// A board whose every square is one from full, the mover's, but for one of
// the other player's: the reaction sweeps the whole board in long rounds
// and ends in the round that takes that square, leaving full squares.
Board oneFromFullBut(std::int16_t width, std::int16_t height, std::int16_t otherX,
                     std::int16_t otherY)
{
    Board board(width, height);
    for (std::int16_t x = 0; x < width; ++x)
        for (std::int16_t y = 0; y < height; ++y)
            *board.cellAt(x, y) = static_cast<Cell>(OWNER_PLAYER1 | (board.capacity(x, y) - 1));
    *board.cellAt(otherX, otherY) = static_cast<Cell>(OWNER_PLAYER2 | 1);
    return board;
}

TEST(ReactionPlanes, StopInTheRoundThatTakesTheLastSquare)
{
    struct Case {
        std::int16_t width, height, otherX, otherY;
    };
    const Case cases[] = {
        {7, 7, 6, 6}, {16, 16, 9, 7}, {16, 16, 15, 0}, {11, 14, 0, 13}, {16, 8, 15, 7}};
    for (const Case& c : cases) {
        const Board position = oneFromFullBut(c.width, c.height, c.otherX, c.otherY);
        EXPECT_GT(compareEngines(position), 0) << pictureOf(position);
    }
}

} // namespace
