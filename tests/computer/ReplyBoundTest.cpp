/*
 * Plays random games and checks the reply bounds and the bounded chain reaction on positions taken
 * from them. Each position is a Board, which plays by the rules, and is copied into a Compact,
 * which holds the squares and totals the search code works on. The first test holds the bound
 * against real placements, the second holds bounds updated for one square against bounds computed
 * afresh, and the third holds cut reactions against whole ones. Each test counts its cases and
 * requires a minimum, so it can't pass by finding nothing to check.
 */
#include "computer/ReplyBound.h"
#include "computer/ChainReaction.h"
#include "computer/SearchBoard.h"
#include "computer/SquareWeight.h"
#include "rules/Board.h"
#include "tests/computer/FillingPlacements.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The bound that lets the last searching level cut its random replies
// short: what a reply's chain reaction can give back to the replier's
// opponent, against the rules' own placements; the bounds kept up to date
// square by square; and the reactions cut short, against those played out.

namespace {

// A position in the search's form. The layout must stay declared before the squares: members are
// initialised in that order, and the layout gives the size of the array that the constructor then
// fills.
struct Compact {
    SearchLayout layout;
    std::vector<Square> squares;
    Totals totals;
    explicit Compact(const Board& board)
        : layout(board.getWidth(), board.getHeight()),
          squares(static_cast<std::size_t>(layout.squares))
    {
        totals = copyIntoSearchBoard(board, layout, squares.data());
    }
};

// Turns an owner known only at run time into the template argument that replyBoundsOf needs.
ReplyBounds boundsFor(Owner replier, const Square* squares, const SearchLayout& layout)
{
    return replier == OWNER_PLAYER1 ? replyBoundsOf<OWNER_PLAYER1>(squares, layout)
                                    : replyBoundsOf<OWNER_PLAYER2>(squares, layout);
}

// Every size from small to beyond the planes, late positions mostly.
const std::pair<std::int16_t, std::int16_t> SIZES[] = {{2, 2},  {3, 5},   {6, 5},  {8, 8},
                                                       {13, 7}, {16, 16}, {17, 9}, {20, 20}};

// Every position of the games on small boards, every `every`-th on large
// ones.
template <typename Visit> void forLatePositions(int every, Visit visit)
{
    // The seed depends on the size alone, so each run sees the same games. Only boards of more
    // than 100 squares are thinned: 13 by 7 has 91 and keeps every position, 17 by 9 has 153 and
    // is visited at the given stride.
    for (const auto& size : SIZES)
        forPositionsOfRandomGame(size, static_cast<std::uint32_t>(size.first * 977 + size.second),
                                 size.first * size.second > 100 ? every : 1, visit);
}

// The weight of the squares of `owner` in before that are no longer its in
// after.
int weightTaken(const Board& before, const Board& after, Owner owner)
{
    int taken = 0;
    for (std::int16_t cx = 0; cx < before.getWidth(); ++cx)
        for (std::int16_t cy = 0; cy < before.getHeight(); ++cy)
            if ((before.cellValue(cx, cy) & CELL_OWNER_MASK) == owner &&
                (after.cellValue(cx, cy) & CELL_OWNER_MASK) != owner)
                taken += squareWeight(cx, cy, before.getWidth(), before.getHeight());
    return taken;
}

TEST(ReplyBound, NoReplyGivesBackMoreThanItsBoundLessTheWeightItTakes)
{
    int replies = 0;
    int takingAny = 0;
    forLatePositions(6, [&](const Board& position) {
        const Compact before(position);
        forEachFillingPlacement(position, [&](Owner replier, std::int16_t x, std::int16_t y) {
            const Owner opponent = opponentOf(replier);
            Board after(position);
            after.placePiece(replier, x, y);
            // The evaluation rises in Player 1's favour, so the sign turns the change into the
            // opponent's gain. With Player 2 as opponent, a fall from 5 to 2 is a gain of 3.
            const int sign = opponent == OWNER_PLAYER1 ? 1 : -1;
            const int gain = sign * (after.evaluate() - position.evaluate());
            const int taken = weightTaken(position, after, opponent);
            const ReplyBounds bounds = boundsFor(replier, before.squares.data(), before.layout);
            // The same as gain <= emptied - taken: with a bound of 10, a reply that takes squares
            // weighing 4 may give back at most 6.
            EXPECT_LE(gain + taken, bounds.emptied) << "placing at " << x << "," << y << " on\n"
                                                    << pictureOf(position);
            ++replies;
            takingAny += taken > 0;
        });
    });
    EXPECT_GT(replies, 5000);
    EXPECT_GT(takingAny, 1000);
}

TEST(ReplyBound, FollowsEachSquareThatTheReplierTakes)
{
    int updates = 0;
    forLatePositions(6, [&](const Board& position) {
        Compact board(position);
        const SearchLayout& layout = board.layout;
        for (const Owner replier : {OWNER_PLAYER1, OWNER_PLAYER2}) {
            // Computed once for each replier, on the untouched position; every square below is
            // updated from these same bounds.
            const ReplyBounds bounds = boundsFor(replier, board.squares.data(), layout);
            for (int x = 0; x < layout.width; ++x)
                for (int y = 0; y < layout.height; ++y) {
                    const int square = layout.squareOf(x, y);
                    Square& at = board.squares[static_cast<std::size_t>(square)];
                    const Square before = at;
                    // Leaves out squares the replier may not play on and those where its piece
                    // would set off an explosion, as the update covers a change to a single
                    // square.
                    if ((before & CELL_OWNER_MASK) == opponentOf(replier) || isOneFromFull(before))
                        continue;
                    // The array takes the new value before either computation, so the update is
                    // handed the old value separately.
                    at = placedOn(before, replier);
                    const ReplyBounds afresh = boundsFor(replier, board.squares.data(), layout);
                    const ReplyBounds updated =
                        replier == OWNER_PLAYER1
                            ? withReplierSquare<OWNER_PLAYER1>(bounds, board.squares.data(), square,
                                                               before, layout)
                            : withReplierSquare<OWNER_PLAYER2>(bounds, board.squares.data(), square,
                                                               before, layout);
                    EXPECT_EQ(updated.emptied, afresh.emptied) << x << "," << y;
                    EXPECT_EQ(updated.replierWeight, afresh.replierWeight) << x << "," << y;
                    // Put back so that the next square again differs from the starting bounds by
                    // one placement only.
                    at = before;
                    ++updates;
                }
        }
    });
    EXPECT_GT(updates, 1000);
}

// The reaction of a placement that fills (x, y), played out or cut short at
// mostTaken, with planes from planesFrom explosions.
struct Played {
    std::vector<Square> squares;
    Totals totals;
    // REACTION_CUT if the reaction was cut short. Squares and totals are then left partway, and
    // the test below compares them only for reactions that ran to their end.
    unsigned result;
};

template <bool Player1>
Played react(const Board& position, std::int16_t x, std::int16_t y, unsigned planesFrom,
             int mostTaken)
{
    // A fresh copy for each run, since the reaction changes squares and totals in place.
    Compact board(position);
    const int start = board.layout.squareOf(x, y);
    Square& at = board.squares[static_cast<std::size_t>(start)];
    // The filling piece has to be on the board before the reaction starts from its square.
    at = placedOn(at, Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2);
    ReactionQueue queue(board.layout, planesFrom);
    std::uint64_t rounds = 0;
    // UNBOUNDED picks the instantiation without a limit, so the reference run doesn't go through
    // the cutting code at all.
    const unsigned result =
        mostTaken == UNBOUNDED
            ? playChainReaction<Player1, false>(board.squares.data(), start, board.totals,
                                                board.layout, queue, rounds)
            : playChainReaction<Player1, false, false, true>(board.squares.data(), start,
                                                             board.totals, board.layout, queue,
                                                             rounds, nullptr, mostTaken);
    return {board.squares, board.totals, result};
}

TEST(BoundedChainReaction, IsCutShortOnlyOnceItHasTakenTheWeightGivenAndElsePlaysOut)
{
    int cut = 0;
    int whole = 0;
    // Each placement costs twelve reactions, one whole and three bounded for each of the three
    // plane settings.
    forLatePositions(24, [&](const Board& position) {
        forEachFillingPlacement(position, [&](Owner mover, std::int16_t x, std::int16_t y) {
            const Owner other = opponentOf(mover);
            const auto play = [&](unsigned planesFrom, int mostTaken) {
                return mover == OWNER_PLAYER1 ? react<true>(position, x, y, planesFrom, mostTaken)
                                              : react<false>(position, x, y, planesFrom, mostTaken);
            };
            Board after(position);
            after.placePiece(mover, x, y);
            // Taken from the rules' own placement, so the limit is judged independently of the
            // reaction code under test.
            const int taken = weightTaken(position, after, other);
            for (const unsigned planesFrom :
                 {PLANES_NEVER, PLANES_FROM_EXPLOSIONS, PLANES_FROM_EXPLOSIONS_SPARSE}) {
                const Played out = play(planesFrom, UNBOUNDED);
                for (const int mostTaken : {2, 12, 40}) {
                    const Played bounded = play(planesFrom, mostTaken);
                    const std::string where =
                        "placing at " + std::to_string(x) + "," + std::to_string(y) + ", cut at " +
                        std::to_string(mostTaken) + ", on\n" + pictureOf(position);
                    if (bounded.result == REACTION_CUT) {
                        // A cut claims that the whole reaction takes at least the limit. If it
                        // takes 12, cuts at 2 and 12 are right and a cut at 40 fails. A reaction
                        // that reaches its limit uncut is accepted here, but must then match the
                        // whole one.
                        EXPECT_GE(taken, mostTaken) << where;
                        ++cut;
                    } else {
                        EXPECT_EQ(bounded.squares, out.squares) << where;
                        EXPECT_EQ(bounded.totals.eval, out.totals.eval) << where;
                        EXPECT_EQ(bounded.totals.ownedByPlayer1, out.totals.ownedByPlayer1)
                            << where;
                        EXPECT_EQ(bounded.totals.ownedByPlayer2, out.totals.ownedByPlayer2)
                            << where;
                        ++whole;
                    }
                }
            }
        });
    });
    // Both outcomes must be common, or one of the two branches above would go nearly untested.
    EXPECT_GT(cut, 1000);
    EXPECT_GT(whole, 1000);
}

} // namespace
