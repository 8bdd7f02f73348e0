#pragma once

#include "computer/ReactionPlanes.h"
#include "computer/SearchBoard.h"

#include <cstdint>
#include <memory>
#include <vector>

// The chain reaction of the compact search. A placement has just filled
// `start` (which the caller has already set to placedOn(..., mover)); the
// reaction runs explosion by explosion in the order of its rounds: each
// round explodes the squares that the previous one filled. On a board that
// had no full square before the placement the others are never full, so
// this is the round-by-round marking of the rules, and as no two squares of
// a round are neighbours their order within it does not matter. The
// reaction stops at the end of the round that takes the other player's
// last square, or when no square is left to explode, as the rules' does.
//
// Every exploding square gives a piece to four neighbours, the missing ones
// being frame squares, which a piece does not change. What each piece does
// to its square and to the totals is read from a table, since owners and
// counts here follow no pattern that a branch could predict.
//
// A long reaction is finished on bit planes (ReactionPlanes.h), which play
// a whole round in a few dozen operations: from the first round of more
// than the queue's planesFrom() explosions on, on the boards the planes
// take. The board, the totals, the rounds, the explosions counted and the
// touched squares come out the same either way.

// A piece that an explosion of the mover's gives to a square, by the
// square's bits 4 to 13 (square >> 4): in bits 0-15 the square afterwards,
// 1 in bit 16 if the piece fills it, and in bits 32-47 what it does to the
// totals: the change of the evaluation plus EFFECT_EVAL_BIAS in bits 32-39,
// 1 in bit 40 if the mover gains the square, 1 in bit 44 if the other
// player loses it, and in bits 48-55 the weight of the square if the other
// player loses it. The four pieces of an explosion add up without carries
// between the fields. On the frame a piece changes nothing.
constexpr int EFFECT_EVAL_BIAS = 16;
constexpr int PIECE_KINDS = 1 << 10;

struct PieceEffects {
    std::uint64_t effect[PIECE_KINDS];
};

extern const PieceEffects PIECE_EFFECTS_OF_PLAYER1;
extern const PieceEffects PIECE_EFFECTS_OF_PLAYER2;

// A round of more explosions than this is played on planes, with the rest
// of the reaction: below it, converting the board costs more than the
// rounds save. Four late 16 by 16 positions of smart games (seeds 1 and 2),
// one core, best of three, in all: 1573 ms with planes from rounds of 2
// explosions, 1578 from 3 (this), 1614 from 4 and 1659 from 6.
constexpr unsigned PLANES_FROM_EXPLOSIONS = 2;
// On boards smaller than this, in squares, the reactions are too short for
// the planes to pay at all. Every tenth position of smart games, one core,
// best of three, in all, without planes and with them: 12 by 12 998 and
// 1038 ms (seed 1), 971 and 991 ms (seed 2); 13 by 13 3610 and 3024 ms,
// 3548 and 3039 ms; 14 by 14 (seed 1) 4164 and 4089 ms.
constexpr int PLANES_SMALLEST_BOARD = 169;
constexpr unsigned PLANES_NEVER = ~0u;

// The squares waiting to explode: a power of two above the number of
// squares, as no more squares than that wait at once; and the board's shape
// as planes, for long reactions, with the round size from which they take
// over: PLANES_NEVER for none, 0 for the whole reaction, by default as
// above.
class ReactionQueue {
public:
    explicit ReactionQueue(const SearchLayout& layout);
    ReactionQueue(const SearchLayout& layout, unsigned planesFrom);
    int* data() { return squaresWaiting.data(); }
    unsigned mask() const { return indexMask; }
    const BoardPlanes& planes() const { return *boardPlanes; }
    // PLANES_NEVER also where the planes do not take the board.
    unsigned planesFrom() const { return planesFromExplosions; }

private:
    std::vector<int> squaresWaiting;
    unsigned indexMask;
    unsigned planesFromExplosions;
    // Held apart, so that the queue stays small among the search's members.
    std::unique_ptr<const BoardPlanes> boardPlanes;
};

// Adds to a set of squares their neighbours on the compact board: one
// element and one column away. Sets of up to MOST_SET_WORDS words, those of
// every board that keeps reaction results, need no allocation.
constexpr int MOST_SET_WORDS = 64;
void addNeighbours(std::uint64_t* set, int words, int stride);

// What playChainReaction gives for a reaction that it cut short.
constexpr unsigned REACTION_CUT = ~0u;

// The rest of a reaction on planes (see playChainReaction), from the round
// whose squares are the full ones; gives the squares it filled.
template <bool Player1, bool Counting, bool Recording>
unsigned finishOnPlanes(Square* position, Totals& totals, const SearchLayout& layout,
                        const ReactionQueue& queue, std::uint64_t& rounds, std::uint64_t* touched,
                        int mostTaken = 0)
{
    // The rounds through a local: a `rounds` whose address is never taken
    // leaves the compiler freer around the calls of playChainReaction.
    std::uint64_t planeRounds = 0;
    const unsigned filled = playRoundsOnPlanes(
        position, layout, queue.planes(), Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2, totals,
        planeRounds, Recording ? touched : nullptr, mostTaken);
    if (filled == PLANES_CUT)
        return REACTION_CUT;
    if constexpr (Counting)
        rounds += planeRounds;
    if constexpr (Recording)
        addNeighbours(touched, (layout.squares + 63) / 64, layout.stride);
    return filled;
}

// Plays out the reaction on position and brings totals up to date; gives
// the number of explosions (about: the squares queued to explode). Bounded
// cuts the reaction short, giving REACTION_CUT and leaving position and
// totals half done, as soon as the other player's squares it has taken
// weigh mostTaken or more (the last searching level's replies, see
// ReplyBound.h). Counting
// adds the rounds played to `rounds`. Recording sets, in `touched` (a bit
// for each square of the board, frame included, cleared by the caller),
// the bit of every square the reaction reads: the squares that explode
// (the start among them) and their neighbours, that is every square that
// receives a piece. It marks each exploding square as it goes and adds the
// neighbours at the end, a few shifts of the whole set, which costs less
// than marking four neighbours an explosion. Nothing else is read, and what
// the reaction does depends only on those squares and on whether the other player owns a
// square elsewhere, so a reaction that did not take the other player's last
// square gives the same result on any board that differs only outside them.
template <bool Player1, bool Counting, bool Recording = false, bool Bounded = false>
unsigned playChainReaction(Square* position, int start, Totals& totals, const SearchLayout& layout,
                           ReactionQueue& queue, std::uint64_t& rounds,
                           std::uint64_t* touched = nullptr, int mostTaken = 0)
{
    const std::uint64_t* const pieceEffect =
        Player1 ? PIECE_EFFECTS_OF_PLAYER1.effect : PIECE_EFFECTS_OF_PLAYER2.effect;
    // Locals, not members: the compiler may then keep them in registers
    // across the stores into position.
    const Square* const emptySquare = layout.emptySquare.data();
    const int stride = layout.stride;
    int* const waiting = queue.data();
    const unsigned mask = queue.mask();
    std::uint32_t eval = totals.eval;
    int mine = ownedByMover<Player1>(totals);
    int theirs = ownedByOther<Player1>(totals);
    int taken = 0;

    const auto explode = [&](int square, unsigned& queued) {
        const Square empty = emptySquare[square];
        position[square] = empty;
        if constexpr (Recording)
            touched[square >> 6] |= 1ull << (square & 63);
        std::uint64_t effects = 0;
        for (const int neighbour : {square - stride, square + stride, square - 1, square + 1}) {
            const std::uint64_t effect =
                pieceEffect[static_cast<unsigned>(position[neighbour]) >> 4];
            position[neighbour] = static_cast<Square>(effect);
            waiting[queued & mask] = neighbour;
            queued += static_cast<unsigned>(effect >> 16) & 1u;
            effects += effect;
        }
        const auto totalsEffect = static_cast<std::uint32_t>(effects >> 32);
        // The exploded square, now empty, loses the weight that an empty
        // square offers.
        eval = gained<!Player1>(eval + (totalsEffect & 0xFF) - 4 * EFFECT_EVAL_BIAS,
                                empty & GAIN_MASK);
        mine += static_cast<int>((totalsEffect >> 8) & 0xF) - 1;
        theirs -= static_cast<int>((totalsEffect >> 12) & 0xF);
        if constexpr (Bounded)
            taken += static_cast<int>((totalsEffect >> 16) & 0xFF);
    };

    waiting[0] = start;
    const unsigned planesFrom = queue.planesFrom();
    unsigned queued = 1;
    unsigned next = 0;
    if (planesFrom == PLANES_NEVER) {
        // Without planes the rounds need no loop of their own, which costs
        // the many short reactions of small boards a little: a round ends
        // where the queue stood when it began.
        unsigned roundEnd = 1;
        if constexpr (Counting)
            ++rounds;
        for (; next < queued; ++next) {
            if constexpr (Counting)
                rounds += next == roundEnd;
            roundEnd = next == roundEnd ? queued : roundEnd;
            explode(waiting[next & mask], queued);
            if constexpr (Bounded) {
                if (taken >= mostTaken)
                    return REACTION_CUT;
            }
            if (theirs == 0) {
                // Only the mover's pieces are left: the round is played out.
                while (++next < roundEnd)
                    explode(waiting[next & mask], queued);
                break;
            }
        }
    } else {
        // Round by round: a round explodes the squares queued when it began.
        while (next < queued) {
            const unsigned roundEnd = queued;
            if (roundEnd - next > planesFrom) {
                totals.eval = eval;
                ownedByMover<Player1>(totals) = mine;
                ownedByOther<Player1>(totals) = theirs;
                const unsigned filled = finishOnPlanes<Player1, Counting, Recording>(
                    position, totals, layout, queue, rounds, touched,
                    Bounded ? mostTaken - taken : 0);
                if (Bounded && filled == REACTION_CUT)
                    return REACTION_CUT;
                return queued + filled;
            }
            if constexpr (Counting)
                ++rounds;
            do {
                explode(waiting[next & mask], queued);
                if constexpr (Bounded) {
                    if (taken >= mostTaken)
                        return REACTION_CUT;
                }
            } while (++next < roundEnd && theirs != 0);
            if (theirs == 0) {
                // Only the mover's pieces are left: the round is played out.
                for (; next < roundEnd; ++next)
                    explode(waiting[next & mask], queued);
                break;
            }
        }
    }
    totals.eval = eval;
    ownedByMover<Player1>(totals) = mine;
    ownedByOther<Player1>(totals) = theirs;
    if constexpr (Recording)
        addNeighbours(touched, (layout.squares + 63) / 64, stride);
    return queued;
}
