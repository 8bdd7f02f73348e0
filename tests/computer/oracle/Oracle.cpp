#include "tests/computer/oracle/Oracle.h"

#include <cstring>

namespace oracle {

int Generator::next()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

OracleBoard::OracleBoard(std::int16_t width, std::int16_t height, const Byte* cells)
    : w(width), h(height), data(new Byte[static_cast<std::size_t>(width * height)])
{
    std::memcpy(data.get(), cells, static_cast<std::size_t>(w * h));
}

OracleBoard::OracleBoard(const OracleBoard& source)
    : w(source.w), h(source.h), data(new Byte[static_cast<std::size_t>(source.w * source.h)])
{
    std::memcpy(data.get(), source.data.get(), static_cast<std::size_t>(w * h));
}

OracleBoard& OracleBoard::operator=(const OracleBoard& source)
{
    if (this != &source) {
        data.reset(new Byte[static_cast<std::size_t>(source.w * source.h)]);
        w = source.w;
        h = source.h;
        std::memcpy(data.get(), source.data.get(), static_cast<std::size_t>(w * h));
    }
    return *this;
}

int OracleBoard::capacity(int x, int y) const
{
    int result = 4;
    if (x == 0)
        --result;
    if (y == 0)
        --result;
    if (x == w - 1)
        --result;
    if (y == h - 1)
        --result;
    return result;
}

Byte OracleBoard::soleOwner() const
{
    Byte candidate = NOBODY;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const Byte owner = get(x, y) & OWNER_MASK;
            if (owner == NOBODY)
                continue;
            if (candidate == NOBODY)
                candidate = owner;
            else if (owner != candidate)
                return NOBODY;
        }
    }
    return candidate;
}

bool OracleBoard::placePiece(Byte owner, int x, int y)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    const Byte current = get(x, y) & OWNER_MASK;
    if (current != NOBODY && current != owner)
        return false;
    for (int i = 0; i < w * h; ++i)
        data[static_cast<std::size_t>(i)] &= static_cast<Byte>(~LAST_MOVE);
    int n = (get(x, y) & COUNT_MASK) + 1;
    if (n > COUNT_MASK)
        n = COUNT_MASK;
    *at(x, y) = static_cast<Byte>(n | owner | LAST_MOVE);
    if (n == capacity(x, y))
        resolveChainReaction();
    return true;
}

void OracleBoard::addToNeighbour(int x, int y, Byte owner)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    int n = (get(x, y) & COUNT_MASK) + 1;
    if (n > COUNT_MASK)
        n = COUNT_MASK;
    *at(x, y) = static_cast<Byte>((get(x, y) & LAST_MOVE) | owner | n);
}

void OracleBoard::resolveChainReaction()
{
    for (;;) {
        bool marked = false;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if ((get(x, y) & COUNT_MASK) >= capacity(x, y)) {
                    *at(x, y) |= CRITICAL;
                    marked = true;
                }
            }
        }
        if (!marked)
            return;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                if (!(get(x, y) & CRITICAL))
                    continue;
                const Byte owner = get(x, y) & OWNER_MASK;
                *at(x, y) &= LAST_MOVE;
                addToNeighbour(x - 1, y, owner);
                addToNeighbour(x + 1, y, owner);
                addToNeighbour(x, y - 1, owner);
                addToNeighbour(x, y + 1, owner);
            }
        }
        if (soleOwner() != NOBODY)
            return;
    }
}

std::int16_t OracleBoard::evaluate() const
{
    std::int16_t score = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            int weight = 1;
            if (x == 0 || x == w - 1)
                weight = 3;
            if (y == 0 || y == h - 1)
                weight += 2;
            const Byte owner = get(x, y) & OWNER_MASK;
            if (owner == PLAYER1)
                score = static_cast<std::int16_t>(static_cast<std::uint16_t>(score + weight));
            else if (owner == PLAYER2)
                score = static_cast<std::int16_t>(static_cast<std::uint16_t>(score - weight));
        }
    }
    return score;
}

void OracleBoard::placeRandomPiece(Byte owner, Generator& random)
{
    for (;;) {
        const int x = random.next() % w;
        const int y = random.next() % h;
        if (placePiece(owner, x, y))
            return;
    }
}

OracleBoard OracleBoard::lookAhead(Byte mover, Byte other, int& depth, Generator& random,
                                   std::uint64_t& lookAheadCalls) const
{
    ++lookAheadCalls;
    // 1
    OracleBoard best(*this);
    bool improved = false;
    // 2
    if (depth >= 3) {
        best.placeRandomPiece(mover, random);
        return best;
    }
    // 3, 4
    ++depth;
    std::int16_t bestScore = evaluate();
    // 5
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            OracleBoard trial(*this);
            if (!trial.placePiece(mover, x, y))
                continue;
            if (trial.soleOwner() == mover) {
                --depth;
                return trial;
            }
            const OracleBoard reply = trial.lookAhead(other, mover, depth, random, lookAheadCalls);
            const std::int16_t score = reply.evaluate();
            if ((mover == PLAYER1 && score > bestScore) ||
                (mover == PLAYER2 && score < bestScore)) {
                bestScore = score;
                best = trial;
                improved = true;
            }
        }
    }
    // 6, 7, 8
    --depth;
    if (!improved)
        best.placeRandomPiece(mover, random);
    return best;
}

void OracleBoard::placeBestPiece(Byte owner, Generator& random, std::uint64_t& lookAheadCalls)
{
    const Byte opponent = owner == PLAYER2 ? PLAYER1 : PLAYER2;
    int depth = 0;
    const OracleBoard result = lookAhead(owner, opponent, depth, random, lookAheadCalls);
    *this = result;
}

} // namespace oracle
