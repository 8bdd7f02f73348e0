#include "tests/computer/oracle/SearchComparison.h"

#include "computer/Random.h"
#include "computer/Search.h"

#include <cstring>
#include <stdexcept>

namespace oracle {

OracleBoard toOracle(const Board& board)
{
    return OracleBoard(board.getWidth(), board.getHeight(), board.cellData());
}

Board fromOracle(const OracleBoard& board)
{
    Board result(board.width(), board.height());
    for (std::int16_t y = 0; y < board.height(); ++y)
        for (std::int16_t x = 0; x < board.width(); ++x)
            *result.cellAt(x, y) = board.cells()[y * board.width() + x];
    return result;
}

SearchOutcome productionBestMove(const Board& position, Owner mover, std::uint32_t state)
{
    Board board(position);
    seedRandom(state);
    board.placeBestPiece(mover);
    SearchOutcome outcome{board, randomState(), 0, 0};

    // The copy of the search that counts must play the same move.
    Board counted(position);
    seedRandom(state);
    const SearchCounts counts = placeBestPieceCounted(counted, mover);
    outcome.lookAheadCalls = counts.lookAheadCalls;
    outcome.chainReactionRounds = counts.chainReactionRounds;
    if (randomState() != outcome.state ||
        std::memcmp(counted.cellData(), board.cellData(),
                    static_cast<std::size_t>(board.getWidth() * board.getHeight())) != 0)
        outcome.lookAheadCalls = COUNTED_SEARCH_DIFFERS;
    seedRandom(outcome.state);
    return outcome;
}

SearchOutcome oracleBestMove(const Board& position, Owner mover, std::uint32_t state)
{
    OracleBoard board = toOracle(position);
    Generator random(state);
    std::uint64_t calls = 0;
    board.placeBestPiece(mover, random, calls);
    return {fromOracle(board), random.current(), calls, 0};
}

bool sameOutcome(const SearchOutcome& a, const SearchOutcome& b)
{
    const Board& x = a.board;
    const Board& y = b.board;
    return a.state == b.state && a.lookAheadCalls == b.lookAheadCalls &&
           x.getWidth() == y.getWidth() && x.getHeight() == y.getHeight() &&
           std::memcmp(x.cellData(), y.cellData(),
                       static_cast<std::size_t>(x.getWidth() * x.getHeight())) == 0;
}

SuitePosition firstReply(std::int16_t width, std::int16_t height, std::int16_t x, std::int16_t y,
                         std::uint32_t state)
{
    Board board(width, height);
    board.placePiece(OWNER_PLAYER1, x, y);
    return {std::to_string(width) + "x" + std::to_string(height) + " first reply", board,
            OWNER_PLAYER2, state};
}

SuitePosition smartGamePosition(std::int16_t width, std::int16_t height, std::uint32_t seed,
                                int moves)
{
    Board board(width, height);
    seedRandom(seed);
    for (int move = 0; move < moves; ++move) {
        board.placeBestPiece(move % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1);
        if (move >= 1 && board.soleOwner() != OWNER_NONE)
            throw std::logic_error("the game ended before the position");
    }
    return {std::to_string(width) + "x" + std::to_string(height) + " after " +
                std::to_string(moves) + " moves",
            board, moves % 2 ? OWNER_PLAYER2 : OWNER_PLAYER1, randomState()};
}

std::vector<SuitePosition> benchmarkSuite()
{
    std::vector<SuitePosition> suite;
    suite.push_back(firstReply(6, 5, 2, 2, 20020614));
    suite.push_back(firstReply(8, 8, 3, 3, 20020614));
    suite.push_back(smartGamePosition(6, 5, 1, 30));
    suite.push_back(smartGamePosition(8, 8, 1, 60));
    suite.push_back(smartGamePosition(8, 8, 1, 110));
    suite.push_back(smartGamePosition(12, 12, 1, 150));
    suite.push_back(firstReply(12, 12, 5, 5, 20020614));
    suite.push_back(firstReply(16, 16, 7, 7, 20020614));
    suite.push_back(firstReply(20, 20, 9, 9, 20020614));
    return suite;
}

std::vector<SuitePosition> checkSuite()
{
    std::vector<SuitePosition> suite;
    suite.push_back(firstReply(6, 5, 2, 2, 20020614));
    suite.push_back(firstReply(4, 7, 1, 3, 1));
    suite.push_back(smartGamePosition(6, 5, 1, 30));
    suite.push_back(smartGamePosition(5, 5, 3, 24));
    suite.push_back(smartGamePosition(7, 3, 2, 20));
    return suite;
}

void Signature::add(const SearchOutcome& outcome)
{
    lookAheadCalls += outcome.lookAheadCalls;
    const auto mix = [this](std::uint8_t byte) {
        checksum ^= byte;
        checksum *= 1099511628211ull;
    };
    const Board& board = outcome.board;
    mix(static_cast<std::uint8_t>(board.getWidth()));
    mix(static_cast<std::uint8_t>(board.getHeight()));
    for (int i = 0; i < board.getWidth() * board.getHeight(); ++i)
        mix(board.cellData()[i]);
    for (int shift = 0; shift < 32; shift += 8)
        mix(static_cast<std::uint8_t>(outcome.state >> shift));
}

Signature productionSignature(const std::vector<SuitePosition>& suite)
{
    Signature signature;
    for (const SuitePosition& position : suite)
        signature.add(productionBestMove(position.board, position.mover, position.state));
    return signature;
}

Signature oracleSignature(const std::vector<SuitePosition>& suite)
{
    Signature signature;
    for (const SuitePosition& position : suite)
        signature.add(oracleBestMove(position.board, position.mover, position.state));
    return signature;
}

} // namespace oracle
