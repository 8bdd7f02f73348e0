#include "web/SearchMessages.h"

#include "computer/Random.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/support/BoardPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The position after one move of each player on 3 by 2, Player 1 to move.
const char* const OPENING = "R1 . . / . . B1*";

// The request for the opening with one byte changed (or the length cut).
SearchMessage openingRequest()
{
    return encodeSearchRequest(boardFromPicture(OPENING), OWNER_PLAYER1, 12345);
}

// The answer to a search of position as placeBestPiece gives it: the board
// after the move and the generator state.
struct Expected {
    Board board{1, 1};
    std::uint32_t state = 0;
};

Expected searchedHere(const Board& position, Owner mover, std::uint32_t state)
{
    Expected expected;
    expected.board = position;
    seedRandom(state);
    expected.board.placeBestPiece(mover);
    expected.state = randomState();
    return expected;
}

TEST(SearchMessages, ThePageTakesTheMoveAndGeneratorOfTheSearchOnTheGamesPositions)
{
    for (const oracle::SuitePosition& position : oracle::checkSuite()) {
        SCOPED_TRACE(position.name);
        const Expected expected = searchedHere(position.board, position.mover, position.state);

        const SearchMessage request =
            encodeSearchRequest(position.board, position.mover, position.state);
        const SearchMessage answer = answerSearchRequest(request.data(), request.size());
        ASSERT_EQ(answer.size(), searchAnswerLength(position.board));

        // The page's generator stands elsewhere: the answer sets it.
        seedRandom(7);
        Board board(position.board);
        const Board* const heldByTheGame = &board;
        ASSERT_TRUE(takeSearchAnswer(board, answer.data(), answer.size()));
        EXPECT_TRUE(sameBoard(board, expected.board)) << pictureOf(board);
        EXPECT_EQ(randomState(), expected.state);
        EXPECT_EQ(&board, heldByTheGame);
    }
}

TEST(SearchMessages, TheWorkerRefusesWhatNoGameSends)
{
    struct Case {
        const char* what;
        SearchMessage request;
    };
    const SearchMessage whole = openingRequest();
    const auto changed = [&whole](std::size_t at, std::uint8_t value) {
        SearchMessage request = whole;
        request[at] = value;
        return request;
    };
    const auto cut = [&whole](std::size_t length) {
        return SearchMessage(whole.begin(), whole.begin() + static_cast<long>(length));
    };
    SearchMessage longer = whole;
    longer.push_back(0);
    const std::size_t firstCell = whole.size() - 6;
    const Case cases[] = {
        {"no bytes", {}},
        {"half a size", cut(3)},
        {"no generator state", cut(7)},
        {"a cell short", cut(whole.size() - 1)},
        {"a byte too many", longer},
        {"no columns", changed(0, 0)},
        {"more columns than cells", changed(0, 4)},
        {"no player to move", changed(4, OWNER_NONE)},
        {"both players to move", changed(4, CELL_OWNER_MASK)},
        {"an owner that is both players", changed(firstCell, CELL_OWNER_MASK | 1)},
        {"a full corner", changed(firstCell, OWNER_PLAYER1 | 2)},
        {"a chain-reaction mark", changed(firstCell, OWNER_PLAYER1 | CELL_CRITICAL | 1)},
        {"one row", encodeSearchRequest(boardFromPicture(". . R1"), OWNER_PLAYER2, 1)},
        {"no square for the player to move",
         encodeSearchRequest(boardFromPicture("B1 B1 / B1 B1"), OWNER_PLAYER1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each on a block of its own size, so that a read past the end shows
        // under the sanitizers.
        const SearchMessage bytes = c.request;
        SearchRequest request;
        request.generatorState = 99;
        EXPECT_FALSE(decodeSearchRequest(bytes.data(), bytes.size(), request));
        EXPECT_EQ(request.generatorState, 99u);
        EXPECT_TRUE(answerSearchRequest(bytes.data(), bytes.size()).empty());
    }
    SearchRequest request;
    ASSERT_TRUE(decodeSearchRequest(whole.data(), whole.size(), request));
    EXPECT_TRUE(sameBoard(request.board, boardFromPicture(OPENING)));
    EXPECT_EQ(request.mover, OWNER_PLAYER1);
    EXPECT_EQ(request.generatorState, 12345u);
}

TEST(SearchMessages, ThePageRefusesAnAnswerThatIsNotAMoveOnItsBoard)
{
    struct Case {
        const char* what;
        SearchMessage answer;
    };
    const Board opening = boardFromPicture(OPENING);
    const SearchMessage request = openingRequest();
    const SearchMessage whole = answerSearchRequest(request.data(), request.size());
    ASSERT_FALSE(whole.empty());
    SearchMessage bothOwners = whole;
    bothOwners.back() = CELL_OWNER_MASK | 1;
    const Case cases[] = {
        {"no bytes", {}},
        {"no generator state", SearchMessage(whole.begin(), whole.begin() + 6)},
        {"a cell short", SearchMessage(whole.begin(), whole.end() - 1)},
        {"another board's size",
         encodeSearchAnswer(boardFromPicture("R1 . / . B1 / . ."), 5)},
        {"no position of play", bothOwners},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seedRandom(3);
        Board board(opening);
        EXPECT_FALSE(takeSearchAnswer(board, c.answer.data(), c.answer.size()));
        EXPECT_TRUE(sameBoard(board, opening));
        EXPECT_EQ(randomState(), 3u);
    }
}

} // namespace
