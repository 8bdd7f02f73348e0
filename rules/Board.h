#pragma once

#include <cstdint>

// One square of the board in one byte: piece count, chain-reaction mark,
// owner and last-move marker.
using Cell = std::uint8_t;

// Owner codes are the owner bits of a Cell in place (never shifted down).
using Owner = std::uint8_t;

constexpr Cell CELL_COUNT_MASK = 0x0F;
constexpr Cell CELL_CRITICAL = 0x10;
constexpr Cell CELL_OWNER_MASK = 0x60;
constexpr Cell CELL_LAST_MOVE = 0x80;

constexpr Owner OWNER_NONE = 0x00;
constexpr Owner OWNER_PLAYER1 = 0x40;
constexpr Owner OWNER_PLAYER2 = 0x20;

// The other player: Player 1 for Player 2, Player 2 for Player 1 (and for
// anything that is not a player, so the result is always a player).
constexpr Owner opponentOf(Owner player)
{
    return player == OWNER_PLAYER2 ? OWNER_PLAYER1 : OWNER_PLAYER2;
}

// The position of a game: width x height squares, one Cell each, stored row
// after row in one contiguous block that the board owns alone. Copies are
// deep. A board is either sized (at least 1 by 1) or empty (0 by 0, no
// cells), which only release, destruction or copying an empty board gives.
class Board {
public:
    // Dimensions below 1 become 1; every square starts at 0.
    Board(std::int16_t width, std::int16_t height);
    Board(const Board& source);
    Board(Board&& source) noexcept;
    Board& operator=(const Board& source);
    Board& operator=(Board&& source) noexcept;
    ~Board();

    // Frees the cells and leaves the board empty; harmless when repeated.
    void release();

    std::int16_t getWidth() const { return width; }
    std::int16_t getHeight() const { return height; }
    bool isEmpty() const { return cells == nullptr; }
    // The whole cell block, row after row (null for an empty board).
    const Cell* cellData() const { return cells; }

    // Writable access to a square, or null when (x, y) is off the board.
    Cell* cellAt(std::int16_t x, std::int16_t y);
    const Cell* cellAt(std::int16_t x, std::int16_t y) const;
    // The square's byte; 0 for a square off the board.
    Cell cellValue(std::int16_t x, std::int16_t y) const;
    // Number of orthogonal neighbours on the board; 0 off the board.
    std::uint8_t capacity(std::int16_t x, std::int16_t y) const;
    // The one owner present, or OWNER_NONE when nobody or both own squares.
    Owner soleOwner() const;
    // The square carrying CELL_LAST_MOVE (first in column-major order);
    // false, with x and y untouched, when there is none.
    bool findLastMove(std::int32_t& x, std::int32_t& y) const;

    // One move: places a piece for owner on an empty square or one of its
    // own and resolves the chain reaction. False, board unchanged, when the
    // square is off the board or belongs to the other player.
    bool placePiece(Owner owner, std::int16_t x, std::int16_t y);
    // One piece from an explosion; nothing happens off the board.
    void addToNeighbour(std::int16_t x, std::int16_t y, Owner owner);
    // Explodes full squares round by round until none is left or only one
    // player's pieces remain.
    void resolveChainReaction();

    // Computer moves (computer/).
    void placeRandomPiece(Owner owner);
    void placeBestPiece(Owner owner);
    Board lookAhead(Owner mover, Owner other, int& depth) const;
    std::int16_t evaluate() const;

private:
    bool contains(std::int16_t x, std::int16_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height;
    }
    int indexOf(std::int16_t x, std::int16_t y) const { return y * width + x; }
    void copyFrom(const Board& source);

    std::int16_t width;
    std::int16_t height;
    Cell* cells;
};
