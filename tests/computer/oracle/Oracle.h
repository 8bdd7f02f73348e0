#pragma once

#include <cstdint>
#include <memory>

// A literal transcription of the rules and of the computer player, kept
// apart from the production code so that the two can be compared: its own
// board type, placement, chain reaction, generator, random moves, search and
// evaluation. Every copy here is a fresh allocation and every scan a full
// scan, exactly where the rules text copies and scans; nothing is shared
// with rules/ or computer/. Used by the tests and by the benchmark.
namespace oracle {

using Byte = std::uint8_t;

constexpr Byte COUNT_MASK = 0x0F;
constexpr Byte CRITICAL = 0x10;
constexpr Byte OWNER_MASK = 0x60;
constexpr Byte LAST_MOVE = 0x80;
constexpr Byte NOBODY = 0x00;
constexpr Byte PLAYER1 = 0x40;
constexpr Byte PLAYER2 = 0x20;

// The process-wide generator of the game, as an object of its own.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : state(seed) {}
    int next();
    std::uint32_t current() const { return state; }

private:
    std::uint32_t state;
};

class OracleBoard {
public:
    // Cells row after row, square (x, y) at y * width + x.
    OracleBoard(std::int16_t width, std::int16_t height, const Byte* cells);
    OracleBoard(const OracleBoard& source);
    OracleBoard& operator=(const OracleBoard& source);
    OracleBoard(OracleBoard&&) noexcept = default;
    OracleBoard& operator=(OracleBoard&&) noexcept = default;
    ~OracleBoard() = default;

    std::int16_t width() const { return w; }
    std::int16_t height() const { return h; }
    const Byte* cells() const { return data.get(); }

    int capacity(int x, int y) const;
    Byte soleOwner() const;
    bool placePiece(Byte owner, int x, int y);
    void addToNeighbour(int x, int y, Byte owner);
    void resolveChainReaction();
    std::int16_t evaluate() const;

    void placeRandomPiece(Byte owner, Generator& random);
    // lookAheadCalls counts every call of lookAhead, the top one included.
    OracleBoard lookAhead(Byte mover, Byte other, int& depth, Generator& random,
                          std::uint64_t& lookAheadCalls) const;
    void placeBestPiece(Byte owner, Generator& random, std::uint64_t& lookAheadCalls);

private:
    Byte* at(int x, int y) { return &data[static_cast<std::size_t>(y * w + x)]; }
    Byte get(int x, int y) const { return data[static_cast<std::size_t>(y * w + x)]; }

    std::int16_t w;
    std::int16_t h;
    std::unique_ptr<Byte[]> data;
};

} // namespace oracle
