#pragma once

#include "rules/Board.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The computer's search as two messages between the page and the Web Worker
// that searches for it: the page sends the position, the worker answers with
// the position after the computer's move. The generator state travels both
// ways, so that the page's generator goes on from where the worker's
// stopped, and the game is the one a search on the page would have played.
//
// Both messages start with the board's width and height (16 bits each,
// least significant byte first) and end with its cells, row after row.
// Between them a request holds the player to move (one byte) and the
// generator state (32 bits); an answer, the generator state after the search.
using SearchMessage = std::vector<std::uint8_t>;

struct SearchRequest {
    Board board{1, 1};
    Owner mover = OWNER_PLAYER1;
    std::uint32_t generatorState = 0;
};

struct SearchAnswer {
    Board board{1, 1};
    std::uint32_t generatorState = 0;
};

SearchMessage encodeSearchRequest(const Board& board, Owner mover, std::uint32_t generatorState);
// False, request untouched, unless the bytes are a whole request for a
// position that a game can search: a player to move, a position to play on
// (rules/PositionOfPlay.h) and a square that player may take. Anything else
// would send the search into a position it has no answer for.
bool decodeSearchRequest(const std::uint8_t* bytes, std::size_t length, SearchRequest& request);

SearchMessage encodeSearchAnswer(const Board& board, std::uint32_t generatorState);
// The length of every answer to a search of board.
std::size_t searchAnswerLength(const Board& board);
// False, answer untouched, unless the bytes are a whole answer.
bool decodeSearchAnswer(const std::uint8_t* bytes, std::size_t length, SearchAnswer& answer);

// The worker's whole job: the request searched as placeBestPiece searches
// it, the generator at the request's state. Empty for bytes that
// decodeSearchRequest refuses.
SearchMessage answerSearchRequest(const std::uint8_t* bytes, std::size_t length);

// The page's side of an answer to the search of board for mover: the board
// becomes the answer's position and the generator takes its state. False,
// with nothing changed, when the bytes are not an answer that a search of
// this board can give (another size, a position no move leads to), so that
// the page can search itself instead.
bool takeSearchAnswer(Board& board, const std::uint8_t* bytes, std::size_t length);
