#include "computer/ChainReaction.h"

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
        const int weight = (square >> WEIGHT_SHIFT) & 0x7;
        int evalChange = 0;
        std::uint64_t counts = 0;
        if (owner == OWNER_NONE) {
            evalChange = sign * weight;
            counts = 1ull << 40;
        } else if (owner == other) {
            evalChange = 2 * sign * weight;
            counts = (1ull << 40) | (1ull << 44);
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

ReactionQueue::ReactionQueue(int squares)
    : squaresWaiting(queueSizeFor(squares)),
      indexMask(static_cast<unsigned>(queueSizeFor(squares) - 1))
{
}
