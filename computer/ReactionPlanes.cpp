#include "computer/ReactionPlanes.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ZARNITH_PLANES_SSE2 1
#else
#define ZARNITH_PLANES_SSE2 0
#endif

namespace {

// A column's 16 bits within its word.
constexpr int laneShift(int column)
{
    return (column & 3) * 16;
}

int bitCount(std::uint64_t bits)
{
    // Portable: without a target option for it, compilers call a library
    // routine for their own.
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// One plane of 256 bits, and the operations a round makes on it.
#if ZARNITH_PLANES_SSE2
struct Plane {
    __m128i low, high; // columns 0 to 7, 8 to 15
};

inline Plane load(const std::uint64_t* words)
{
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(words)),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + 2))};
}

inline void store(std::uint64_t* words, Plane plane)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words), plane.low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + 2), plane.high);
}

inline Plane operator&(Plane a, Plane b)
{
    return {_mm_and_si128(a.low, b.low), _mm_and_si128(a.high, b.high)};
}
inline Plane operator|(Plane a, Plane b)
{
    return {_mm_or_si128(a.low, b.low), _mm_or_si128(a.high, b.high)};
}
inline Plane operator^(Plane a, Plane b)
{
    return {_mm_xor_si128(a.low, b.low), _mm_xor_si128(a.high, b.high)};
}
// a without b.
inline Plane without(Plane a, Plane b)
{
    return {_mm_andnot_si128(b.low, a.low), _mm_andnot_si128(b.high, a.high)};
}
inline bool isEmpty(Plane plane)
{
    const __m128i both = _mm_or_si128(plane.low, plane.high);
    return _mm_movemask_epi8(_mm_cmpeq_epi8(both, _mm_setzero_si128())) == 0xFFFF;
}
// Each square's piece from its neighbour one row up (y - 1), one row down,
// one column left (x - 1) and one column right; what leaves a lane or the
// 256 bits is lost.
inline Plane fromRowAbove(Plane p)
{
    return {_mm_slli_epi16(p.low, 1), _mm_slli_epi16(p.high, 1)};
}
inline Plane fromRowBelow(Plane p)
{
    return {_mm_srli_epi16(p.low, 1), _mm_srli_epi16(p.high, 1)};
}
inline Plane fromColumnLeft(Plane p)
{
    return {_mm_slli_si128(p.low, 2),
            _mm_or_si128(_mm_slli_si128(p.high, 2), _mm_srli_si128(p.low, 14))};
}
inline Plane fromColumnRight(Plane p)
{
    return {_mm_or_si128(_mm_srli_si128(p.low, 2), _mm_slli_si128(p.high, 14)),
            _mm_srli_si128(p.high, 2)};
}

// Counts set bits into an accumulator of two 64-bit sums.
struct BitCounter {
    __m128i sums = _mm_setzero_si128();
    void add(Plane plane)
    {
        const __m128i pairs = _mm_set1_epi8(0x55), quads = _mm_set1_epi8(0x33),
                      nibbles = _mm_set1_epi8(0x0F);
        const auto bytes = [&](__m128i v) {
            v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), pairs));
            v = _mm_add_epi8(_mm_and_si128(v, quads), _mm_and_si128(_mm_srli_epi64(v, 2), quads));
            return _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), nibbles);
        };
        const __m128i both = _mm_add_epi8(bytes(plane.low), bytes(plane.high));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(both, _mm_setzero_si128()));
    }
    unsigned total() const
    {
        return static_cast<unsigned>(_mm_cvtsi128_si32(sums) +
                                     _mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
    }
};
#else
struct Plane {
    std::uint64_t word[PLANE_WORDS];
};

inline Plane load(const std::uint64_t* words)
{
    return {{words[0], words[1], words[2], words[3]}};
}

inline void store(std::uint64_t* words, Plane plane)
{
    for (int index = 0; index < PLANE_WORDS; ++index)
        words[index] = plane.word[index];
}

template <typename Operation> inline Plane combine(Plane a, Plane b, Operation operation)
{
    Plane result;
    for (int index = 0; index < PLANE_WORDS; ++index)
        result.word[index] = operation(a.word[index], b.word[index]);
    return result;
}
inline Plane operator&(Plane a, Plane b)
{
    return combine(a, b, [](std::uint64_t x, std::uint64_t y) { return x & y; });
}
inline Plane operator|(Plane a, Plane b)
{
    return combine(a, b, [](std::uint64_t x, std::uint64_t y) { return x | y; });
}
inline Plane operator^(Plane a, Plane b)
{
    return combine(a, b, [](std::uint64_t x, std::uint64_t y) { return x ^ y; });
}
inline Plane without(Plane a, Plane b)
{
    return combine(a, b, [](std::uint64_t x, std::uint64_t y) { return x & ~y; });
}
inline bool isEmpty(Plane plane)
{
    return !(plane.word[0] | plane.word[1] | plane.word[2] | plane.word[3]);
}
constexpr std::uint64_t LANE_BOTTOM = 0x0001000100010001ull;
inline Plane fromRowAbove(Plane p)
{
    Plane result;
    for (int index = 0; index < PLANE_WORDS; ++index)
        result.word[index] = (p.word[index] << 1) & ~LANE_BOTTOM;
    return result;
}
inline Plane fromRowBelow(Plane p)
{
    Plane result;
    for (int index = 0; index < PLANE_WORDS; ++index)
        result.word[index] = (p.word[index] >> 1) & ~(LANE_BOTTOM << 15);
    return result;
}
inline Plane fromColumnLeft(Plane p)
{
    Plane result;
    for (int index = 0; index < PLANE_WORDS; ++index)
        result.word[index] = (p.word[index] << 16) | (index > 0 ? p.word[index - 1] >> 48 : 0);
    return result;
}
inline Plane fromColumnRight(Plane p)
{
    Plane result;
    for (int index = 0; index < PLANE_WORDS; ++index)
        result.word[index] =
            (p.word[index] >> 16) | (index + 1 < PLANE_WORDS ? p.word[index + 1] << 48 : 0);
    return result;
}

struct BitCounter {
    unsigned sum = 0;
    void add(Plane plane)
    {
        for (const std::uint64_t word : plane.word)
            sum += static_cast<unsigned>(bitCount(word));
    }
    unsigned total() const { return sum; }
};
#endif

// What the planes take from the 16 squares of a column, a bit for each:
// which are Player 1's, which Player 2's, the low and high bit of the room
// field less 5 (modulo 4), which is the room less one, and which are not
// full.
struct ColumnBits {
    unsigned player1, player2, low, high, notFull;
};

#if ZARNITH_PLANES_SSE2
// Bit `Bit` of each 16-bit lane of a and b moved into its sign, the lanes
// packed into bytes (keeping the sign) and the signs gathered.
template <int Bit> unsigned bitsAt(__m128i a, __m128i b)
{
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_slli_epi16(a, 15 - Bit), _mm_slli_epi16(b, 15 - Bit))));
}
#endif

// Adding 3 to the room field gives its value less 5 (modulo 4) in its two
// low bits, and sets its bit 3 exactly when the square is not full.
constexpr Square ROOM_LESS_FIVE = 3 << ROOM_SHIFT;

ColumnBits columnBits(const Square* from)
{
    static_assert(OWNER_PLAYER1 == 1 << 6 && OWNER_PLAYER2 == 1 << 5, "owner bits");
#if ZARNITH_PLANES_SSE2
    const __m128i bias = _mm_set1_epi16(static_cast<short>(ROOM_LESS_FIVE));
    const __m128i a = _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), bias);
    const __m128i b =
        _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8)), bias);
    return {bitsAt<6>(a, b), bitsAt<5>(a, b), bitsAt<ROOM_SHIFT>(a, b),
            bitsAt<ROOM_SHIFT + 1>(a, b), bitsAt<ROOM_SHIFT + 3>(a, b)};
#else
    ColumnBits bits{0, 0, 0, 0, 0};
    for (unsigned row = 0; row < 16; ++row) {
        const unsigned square = static_cast<unsigned>(from[row] + ROOM_LESS_FIVE);
        bits.player1 |= ((square >> 6) & 1u) << row;
        bits.player2 |= ((square >> 5) & 1u) << row;
        bits.low |= ((square >> ROOM_SHIFT) & 1u) << row;
        bits.high |= ((square >> (ROOM_SHIFT + 1)) & 1u) << row;
        bits.notFull |= ((square >> (ROOM_SHIFT + 3)) & 1u) << row;
    }
    return bits;
#endif
}

unsigned laneOf(const std::uint64_t* words, int column)
{
    return static_cast<unsigned>(words[column >> 2] >> laneShift(column)) & 0xFFFFu;
}

// The column's 16 squares from `from` become, where `changed` has a bit:
// empty (their empty form) where `mine` has none, else the mover's with
// the room the bits give, 4 less where `full` has a bit.
void writeColumn(Square* to, const Square* empty, Owner mover, unsigned changed, unsigned mine,
                 unsigned low, unsigned high, unsigned full)
{
#if ZARNITH_PLANES_SSE2
    const __m128i rowsLow = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i rowsHigh =
        _mm_setr_epi16(256, 512, 1024, 2048, 4096, 8192, 16384, static_cast<short>(0x8000));
    const auto lanes = [](unsigned bits, __m128i rows) {
        return _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(static_cast<short>(bits)), rows), rows);
    };
    const __m128i weightBits = _mm_set1_epi16(static_cast<short>(WEIGHT_MASK));
    const __m128i ownedBase = _mm_set1_epi16(static_cast<short>(ONE_FROM_FULL | mover));
    const __m128i lowRoom = _mm_set1_epi16(1 << ROOM_SHIFT);
    const __m128i highRoom = _mm_set1_epi16(2 << ROOM_SHIFT);
    const __m128i fullRoom = _mm_set1_epi16(4 << ROOM_SHIFT);
    for (int half = 0; half < 2; ++half) {
        const __m128i rows = half ? rowsHigh : rowsLow;
        __m128i* const target = reinterpret_cast<__m128i*>(to + 8 * half);
        const __m128i emptyForm =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(empty + 8 * half));
        __m128i owned = _mm_or_si128(_mm_and_si128(emptyForm, weightBits), ownedBase);
        owned = _mm_add_epi16(owned, _mm_and_si128(lanes(low, rows), lowRoom));
        owned = _mm_add_epi16(owned, _mm_and_si128(lanes(high, rows), highRoom));
        owned = _mm_sub_epi16(owned, _mm_and_si128(lanes(full, rows), fullRoom));
        const __m128i isMine = lanes(mine, rows);
        const __m128i value =
            _mm_or_si128(_mm_and_si128(isMine, owned), _mm_andnot_si128(isMine, emptyForm));
        const __m128i isChanged = lanes(changed, rows);
        const __m128i before = _mm_loadu_si128(target);
        _mm_storeu_si128(target, _mm_or_si128(_mm_and_si128(isChanged, value),
                                              _mm_andnot_si128(isChanged, before)));
    }
#else
    for (unsigned row = 0; row < 16; ++row) {
        if (!((changed >> row) & 1u))
            continue;
        if (!((mine >> row) & 1u)) {
            to[row] = empty[row];
            continue;
        }
        const unsigned room = ROOM_BIAS + 1 + ((low >> row) & 1u) + 2 * ((high >> row) & 1u) -
                              4 * ((full >> row) & 1u);
        to[row] = static_cast<Square>((room << ROOM_SHIFT) | (empty[row] & WEIGHT_MASK) | mover);
    }
#endif
}

// The evaluation weight of a set of squares (1 + 2 on a border, + 2 more
// in a corner) and their number.
struct Weighed {
    int weight, count;
};

Weighed weigh(const BoardPlanes& planes, const std::uint64_t* set)
{
    Weighed result{0, 0};
    for (int word = 0; word < PLANE_WORDS; ++word) {
        const int count = bitCount(set[word]);
        result.count += count;
        result.weight += count + 2 * bitCount(set[word] & planes.border[word]) +
                         2 * bitCount(set[word] & planes.corner[word]);
    }
    return result;
}

} // namespace

BoardPlanes::BoardPlanes(const SearchLayout& layout)
{
    if (layout.width > PLANE_MOST_COLUMNS || layout.height > PLANE_MOST_ROWS ||
        layout.height < PLANE_LEAST_ROWS)
        return;
    takes = true;
    for (int x = 0; x < layout.width; ++x)
        for (int y = 0; y < layout.height; ++y) {
            const Square empty =
                layout.emptySquare[static_cast<std::size_t>(layout.squareOf(x, y))];
            const int capacityLessOne = ((empty & ROOM_MASK) >> ROOM_SHIFT) - ROOM_BIAS - 1;
            const int weight = weightOf(empty);
            const std::uint64_t bit = 1ull << (laneShift(x) + y);
            board[x >> 2] |= bit;
            capacityLow[x >> 2] |= (capacityLessOne & 1) ? bit : 0;
            capacityHigh[x >> 2] |= (capacityLessOne & 2) ? bit : 0;
            border[x >> 2] |= weight >= 3 ? bit : 0;
            corner[x >> 2] |= weight == 5 ? bit : 0;
        }
}

unsigned playRoundsOnPlanes(Square* position, const SearchLayout& layout, const BoardPlanes& planes,
                            Owner mover, Totals& totals, std::uint64_t& rounds,
                            std::uint64_t* touched, int mostTaken)
{
    // The board into planes, a column at a time; what is read past the
    // column (frame and next column) is masked off.
    std::uint64_t mineWords[PLANE_WORDS] = {};
    std::uint64_t theirsWords[PLANE_WORDS] = {};
    std::uint64_t lowWords[PLANE_WORDS] = {};
    std::uint64_t highWords[PLANE_WORDS] = {};
    std::uint64_t fullWords[PLANE_WORDS] = {};
    for (int x = 0; x < layout.width; ++x) {
        const ColumnBits bits = columnBits(position + layout.squareOf(x, 0));
        const int word = x >> 2, shift = laneShift(x);
        mineWords[word] |=
            static_cast<std::uint64_t>(mover == OWNER_PLAYER1 ? bits.player1 : bits.player2)
            << shift;
        theirsWords[word] |=
            static_cast<std::uint64_t>(mover == OWNER_PLAYER1 ? bits.player2 : bits.player1)
            << shift;
        lowWords[word] |= static_cast<std::uint64_t>(bits.low) << shift;
        highWords[word] |= static_cast<std::uint64_t>(bits.high) << shift;
        fullWords[word] |= static_cast<std::uint64_t>(~bits.notFull & 0xFFFFu) << shift;
    }
    const Plane board = load(planes.board);
    const Plane capacityLow = load(planes.capacityLow);
    const Plane capacityHigh = load(planes.capacityHigh);
    unsigned takenWeight = 0;
    const Plane mineBefore = load(mineWords) & board;
    const Plane theirsBefore = load(theirsWords) & board;
    Plane mine = mineBefore;
    Plane theirs = theirsBefore;
    Plane low = load(lowWords);
    Plane high = load(highWords);
    Plane exploding = load(fullWords) & board;
    const std::uint64_t none[PLANE_WORDS] = {};
    Plane changed = load(none);
    Plane exploded = changed;
    BitCounter filled;
    std::uint64_t roundsPlayed = 0;

    do {
        ++roundsPlayed;
        const Plane a = fromRowAbove(exploding), b = fromRowBelow(exploding),
                    c = fromColumnLeft(exploding), d = fromColumnRight(exploding);
        // The pieces each square receives, bit-sliced, off the frame.
        const Plane pair = a ^ b;
        const Plane three = pair ^ c;
        const Plane carry = (a & b) | (pair & c);
        const Plane lowCarry = three & d;
        const Plane sum0 = (three ^ d) & board;
        const Plane sum1 = (carry ^ lowCarry) & board;
        const Plane sum2 = carry & lowCarry & board;
        const Plane received = sum0 | sum1 | sum2;
        // Full once the pieces received pass the room less one.
        const Plane more = sum2 | without(sum1, high) | without(without(sum0, low), sum1 ^ high);
        const Plane nowFull = received & more;
        filled.add(nowFull);
        // The room less what was received, modulo 4; an exploded square is
        // empty, its room its capacity.
        const Plane newLow = low ^ sum0;
        const Plane newHigh = high ^ sum1 ^ without(sum0, low);
        low = (capacityLow & exploding) | without(newLow, exploding);
        high = (capacityHigh & exploding) | without(newHigh, exploding);
        mine = without(mine, exploding) | received;
        if (mostTaken > 0) {
            // The squares taken this round, each of a weight of 1 or more.
            const Plane newlyTaken = theirs & received;
            BitCounter weight;
            weight.add(newlyTaken);
            takenWeight += weight.total();
            if (takenWeight >= static_cast<unsigned>(mostTaken))
                return PLANES_CUT;
        }
        theirs = without(theirs, received);
        changed = changed | received | exploding;
        exploded = exploded | exploding;
        exploding = nowFull;
        // The reaction ends with the round that takes the other player's
        // last square, or when nothing is left to explode.
    } while (!isEmpty(theirs) && !isEmpty(exploding));
    rounds += roundsPlayed;

    // The changed squares back into position, a column at a time.
    std::uint64_t changedWords[PLANE_WORDS];
    std::uint64_t explodedWords[PLANE_WORDS];
    store(changedWords, changed);
    store(explodedWords, exploded);
    store(mineWords, mine);
    store(lowWords, low);
    store(highWords, high);
    store(fullWords, exploding);
    const Square* const emptySquare = layout.emptySquare.data();
    for (int x = 0; x < layout.width; ++x) {
        const unsigned changedLane = laneOf(changedWords, x);
        if (!changedLane)
            continue;
        const int first = layout.squareOf(x, 0);
        writeColumn(position + first, emptySquare + first, mover, changedLane, laneOf(mineWords, x),
                    laneOf(lowWords, x), laneOf(highWords, x), laneOf(fullWords, x));
        if (touched) {
            // The column's exploded squares at their bits of the compact
            // board.
            const std::uint64_t lane = laneOf(explodedWords, x);
            const int bit = first & 63;
            touched[first >> 6] |= lane << bit;
            if (bit > 48)
                touched[(first >> 6) + 1] |= lane >> (64 - bit);
        }
    }

    // The totals from the squares gained and lost.
    std::uint64_t gainedWords[PLANE_WORDS];
    std::uint64_t lostWords[PLANE_WORDS];
    std::uint64_t takenWords[PLANE_WORDS];
    store(gainedWords, without(mine, mineBefore));
    store(lostWords, without(mineBefore, mine));
    store(takenWords, without(theirsBefore, theirs));
    const Weighed gained = weigh(planes, gainedWords);
    const Weighed lost = weigh(planes, lostWords);
    const Weighed taken = weigh(planes, takenWords);
    const auto change = static_cast<std::uint32_t>(gained.weight - lost.weight + taken.weight);
    if (mover == OWNER_PLAYER1) {
        totals.eval += change;
        totals.ownedByPlayer1 += gained.count - lost.count;
        totals.ownedByPlayer2 -= taken.count;
    } else {
        totals.eval -= change;
        totals.ownedByPlayer2 += gained.count - lost.count;
        totals.ownedByPlayer1 -= taken.count;
    }
    return filled.total();
}
