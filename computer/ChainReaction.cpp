#include "computer/ChainReaction.h"

#include <algorithm>
#include <vector>

namespace {

constexpr PieceEffects pieceEffectsFor(Owner mover)
{
    PieceEffects table{};
    const Owner other = mover == OWNER_PLAYER1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    const int sign = mover == OWNER_PLAYER1 ? 1 : -1;
    for (int kind = 0; kind < PIECE_KINDS; ++kind) {
        const auto square = static_cast<Square>(kind << 4);
        if (square & SINK) {
            table.effect[kind] = static_cast<std::uint64_t>(square) |
                                 (static_cast<std::uint64_t>(EFFECT_EVAL_BIAS) << 32);
            continue;
        }
        const Owner owner = square & CELL_OWNER_MASK;
        const int weight = weightOf(square);
        int evalChange = 0;
        std::uint64_t counts = 0;
        if (owner == OWNER_NONE) {
            evalChange = sign * weight;
            counts = 1ull << 40;
        } else if (owner == other) {
            evalChange = 2 * sign * weight;
            counts = (1ull << 40) | (1ull << 44) | (static_cast<std::uint64_t>(weight) << 48);
        }
        table.effect[kind] = static_cast<std::uint64_t>(placedOn(square, mover)) |
                             (static_cast<std::uint64_t>(isOneFromFull(square)) << 16) |
                             (static_cast<std::uint64_t>(evalChange + EFFECT_EVAL_BIAS) << 32) |
                             counts;
    }
    return table;
}

std::size_t queueSizeFor(int squares)
{
    std::size_t size = 1;
    while (size <= static_cast<std::size_t>(squares))
        size *= 2;
    return size;
}

} // namespace

const PieceEffects PIECE_EFFECTS_OF_PLAYER1 = pieceEffectsFor(OWNER_PLAYER1);
const PieceEffects PIECE_EFFECTS_OF_PLAYER2 = pieceEffectsFor(OWNER_PLAYER2);

ReactionQueue::ReactionQueue(const SearchLayout& layout)
    : ReactionQueue(layout, layout.width * layout.height >= PLANES_SMALLEST_BOARD
                                ? PLANES_FROM_EXPLOSIONS
                                : PLANES_NEVER)
{
}

ReactionQueue::ReactionQueue(const SearchLayout& layout, unsigned planesFrom)
    : squaresWaiting(queueSizeFor(layout.squares)),
      indexMask(static_cast<unsigned>(queueSizeFor(layout.squares) - 1)),
      planesFromExplosions(planesFrom), boardPlanes(new BoardPlanes(layout))
{
    if (!boardPlanes->takes)
        planesFromExplosions = PLANES_NEVER;
}

namespace {

// into |= from moved up by `shift` bits (down when negative).
void orShifted(std::uint64_t* into, const std::uint64_t* from, int words, int shift)
{
    const int distance = shift < 0 ? -shift : shift;
    const int wordShift = distance >> 6;
    const int bitShift = distance & 63;
    if (shift > 0) {
        for (int word = words - 1; word >= wordShift; --word) {
            std::uint64_t moved = from[word - wordShift] << bitShift;
            if (bitShift && word - wordShift >= 1)
                moved |= from[word - wordShift - 1] >> (64 - bitShift);
            into[word] |= moved;
        }
    } else {
        for (int word = 0; word + wordShift < words; ++word) {
            std::uint64_t moved = from[word + wordShift] >> bitShift;
            if (bitShift && word + wordShift + 1 < words)
                moved |= from[word + wordShift + 1] << (64 - bitShift);
            into[word] |= moved;
        }
    }
}

} // namespace

void addNeighbours(std::uint64_t* set, int words, int stride)
{
    // From a copy of the exploded squares, as the set grows: on the stack
    // for the sets of every board that keeps reaction results, on the heap
    // beyond.
    const auto addFrom = [&](const std::uint64_t* exploded) {
        for (const int shift : {1, -1, stride, -stride})
            orShifted(set, exploded, words, shift);
    };
    if (words > MOST_SET_WORDS) {
        addFrom(std::vector<std::uint64_t>(set, set + words).data());
        return;
    }
    std::uint64_t exploded[MOST_SET_WORDS];
    std::copy(set, set + words, exploded);
    addFrom(exploded);
}
