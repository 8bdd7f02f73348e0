/*
 * Checks a board against the rules that hold between moves and names the first one broken. One
 * scan does the work, column by column, and gives up at the first fault. The callers differ in
 * whether they want the words or a yes or no, and in whether a finished game's full squares pass.
 * The words are string literals, so nobody frees them.
 */
#include "rules/PositionOfPlay.h"

namespace {

const char* faultOf(const Board& board, bool fullSquaresAllowed)
{
    if (board.isEmpty())
        return "the board has no cells";
    const std::int16_t width = board.getWidth();
    const std::int16_t height = board.getHeight();
    if (width < 2 || height < 2)
        return "the board is narrower or shorter than 2 squares";
    // Full squares can only be left by the move that ends the game.
    const bool full = fullSquaresAllowed && board.soleOwner() != OWNER_NONE;
    int lastMoveMarks = 0;
    for (std::int16_t x = 0; x < width; ++x) {
        for (std::int16_t y = 0; y < height; ++y) {
            const Cell cell = board.cellValue(x, y);
            const int count = cell & CELL_COUNT_MASK;
            const Owner owner = cell & CELL_OWNER_MASK;
            const int capacity = board.capacity(x, y);
            if (owner == CELL_OWNER_MASK)
                return "a square's owner bits name both players";
            if ((count == 0) != (owner == OWNER_NONE))
                return "a square is empty but owned, or holds pieces of nobody";
            if (cell & CELL_CRITICAL)
                return "a chain-reaction mark is left between moves";
            // placePiece starts a reaction only when the new count equals the capacity, so a piece
            // added to a corner already at 2 would make 3 and explode nothing.
            if (!full && count >= capacity)
                return "a square is full while the game goes on";
            // Reached with a full square only when one player owns everything. A corner holding 1
            // that gets a piece from both neighbours ends at 3, the most allowed.
            if (count > 2 * capacity - 1)
                return "a square holds more than 2 x capacity - 1 pieces";
            if (cell & CELL_LAST_MOVE)
                ++lastMoveMarks;
        }
    }
    // Marks are counted over the whole board, so this fault shows only when no square has another.
    return lastMoveMarks <= 1 ? nullptr : "more than one square carries the last-move mark";
}

} // namespace

const char* positionOfPlayFault(const Board& board)
{
    return faultOf(board, true);
}

bool isPositionOfPlay(const Board& board)
{
    return faultOf(board, true) == nullptr;
}

bool isPositionToPlayOn(const Board& board)
{
    return faultOf(board, false) == nullptr;
}
