#include "tests/soak/GameDriver.h"

#include "computer/Random.h"
#include "computer/Search.h"
#include "game/GameState.h"
#include "game/Replay.h"
#include "game/Turns.h"
#include "rules/PositionOfPlay.h"
#include "tests/computer/oracle/Oracle.h"
#include "tests/computer/oracle/SearchComparison.h"
#include "tests/game/RecordingFrontEnd.h"
#include "tests/support/BoardPicture.h"
#include "ui/BoardGeometry.h"
#include "ui/BoardLimits.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace {

const char* const UNDO_REFUSED_BOX =
    "box 'Can't undo: no moves made, or replay is in progress' null 0x10";

constexpr std::size_t RECENT_ACTIONS_KEPT = 12;

// The largest board on which the literal search checks every searched move:
// a fraction of a millisecond a move there, seconds on the largest boards.
constexpr int LITERAL_SEARCH_MOST_SQUARES = 64;

bool gameOver()
{
    return gameState.currentBoard && isGameOver();
}

std::size_t callCount()
{
    return frontEndCalls().size();
}

// The calls recorded from that index on.
std::vector<std::string> callsSince(std::size_t index)
{
    const auto& calls = frontEndCalls();
    return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(index),
                                    calls.end());
}

int squaresWith(const Board& board, Cell bits)
{
    const int area = board.getWidth() * board.getHeight();
    return static_cast<int>(std::count_if(board.cellData(), board.cellData() + area,
                                          [bits](Cell cell) { return (cell & bits) != 0; }));
}

bool sameCells(const oracle::OracleBoard& literal, const Board& board)
{
    const int area = board.getWidth() * board.getHeight();
    return literal.width() == board.getWidth() && literal.height() == board.getHeight() &&
           std::equal(board.cellData(), board.cellData() + area, literal.cells());
}

bool sameHistory(const std::vector<Board>& a, const std::vector<Board>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameBoard);
}

} // namespace

GameDriver::GameDriver(Chooser chooserToUse, std::uint32_t seed, SmartPolicy smartPolicy,
                       LiteralPlacement literalRules)
    : chooser(std::move(chooserToUse)), policy(smartPolicy),
      literalPlacement(std::move(literalRules))
{
    if (!literalPlacement)
        literalPlacement = [](oracle::OracleBoard& board, Owner mover, std::int32_t x,
                              std::int32_t y) { return board.placePiece(mover, x, y); };
    gameState = GameState();
    gameSettings = GameSettings();
    resetFrontEnd();
    seedRandom(seed);
    setFrontEndHook([this](const std::string& call) { onFrontEndCall(call); });
}

GameDriver::~GameDriver()
{
    resetFrontEnd();
    gameState = GameState();
    gameSettings = GameSettings();
}

bool GameDriver::expect(bool condition, const char* what)
{
    if (condition || failed())
        return condition;
    std::ostringstream text;
    text << "check failed: " << what << "\nin or after: " << checking << ", at step " << tally.steps
         << ", move " << gameState.moveCount << ", replay stage " << gameState.replayPhase
         << ", players " << gameSettings.playerOneIsComputer << "/"
         << gameSettings.playerTwoIsComputer << (gameSettings.smartComputer ? " smart" : " random")
         << ", client " << clientWidth << " x " << clientHeight << "\nrecent actions:";
    for (const char* action : recentActions)
        text << " " << action;
    text << "\n";
    if (gameState.currentBoard)
        text << "board\n" << pictureOf(*gameState.currentBoard);
    if (!gameState.history.empty())
        text << "last snapshot\n" << pictureOf(gameState.history.back());
    failureText = text.str();
    return false;
}

void GameDriver::step()
{
    if (failed())
        return;
    ++tally.steps;
    // Weights out of 1000. A game is seldom left before its end; once it is
    // over, a new game comes soon, so that most games are played out.
    struct Action {
        const char* name;
        std::uint32_t weight;
        void (GameDriver::*run)();
    };
    static const Action actions[] = {
        {"click", 130, &GameDriver::clickAnywhere},
        {"click-square", 300, &GameDriver::clickSquare},
        {"tick", 370, &GameDriver::tick},
        {"other-timer", 20, &GameDriver::otherTimer},
        {"undo", 40, &GameDriver::undo},
        {"replay", 50, &GameDriver::replay},
        {"new-game", 1, &GameDriver::newGame},
        {"dialog", 1, &GameDriver::newGameDialog},
        {"box", 30, &GameDriver::otherBox},
        {"players", 28, &GameDriver::pickPlayers},
        {"sound", 10, nullptr},
        {"resize", 20, &GameDriver::resize},
    };
    // A large game is played until its searches are done, then a new game
    // comes; one that ends before goes as any other.
    if (largeGame)
        followLargeGame();
    const bool largeGameSearching = largeGame && largeGameSearchesLeft > 0;
    const Action* chosen = &actions[6];
    if ((!largeGame || largeGameSearching) && gameState.currentBoard &&
        (!gameOver() || choose(3) != 0)) {
        std::uint32_t roll = choose(1000);
        chosen = actions;
        while (roll >= chosen->weight) {
            roll -= chosen->weight;
            ++chosen;
        }
    }
    // (A replay of the second move shows one player's piece alone: a game
    // over only for as long as the replay lasts.)
    const bool ended = gameOver() && gameState.replayPhase == 0;
    if (largeGameSearching && !ended &&
        (chosen->run == &GameDriver::newGame || chosen->run == &GameDriver::newGameDialog))
        chosen = &actions[2];
    if (recentActions.size() == RECENT_ACTIONS_KEPT)
        recentActions.erase(recentActions.begin());
    recentActions.push_back(chosen->name);

    checking = chosen->name;
    if (chosen->run)
        (this->*chosen->run)();
    else
        gameSettings.victorySound = !gameSettings.victorySound;
    checkAll(chosen->name);
    takeFrontEndCalls();
}

int GameDriver::boardArea() const
{
    const Board* board = gameState.currentBoard.get();
    return board ? board->getWidth() * board->getHeight() : 0;
}

bool GameDriver::smartAllowed(int area)
{
    if (area <= policy.smallArea)
        return true;
    return area <= policy.largeArea && policy.largeShare > 0 && choose(policy.largeShare) == 0;
}

// A left click at a pixel of the client area (the low and high words of the
// message), through the window procedure: the click guard first, then the
// mapping to a square, then the game.
void GameDriver::clickPixel(std::uint32_t x, std::uint32_t y)
{
    const bool admitted = gameState.currentBoard && !gameOver();
    if (!expect(clickGuardAdmits() == admitted, "the click guard admits clicks while in play"))
        return;
    if (!admitted) {
        const std::size_t before = callCount();
        expect(!deliverClick(0, 0), "a refused click reaches the game");
        expect(callCount() == before, "a refused click calls the front end");
        return;
    }
    const BoardGeometry geometry =
        boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth, gameSettings.boardHeight);
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (squareAtPixel(geometry, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), column,
                      row))
        clickOnBoard(column, row);
}

void GameDriver::clickAnywhere()
{
    // Mostly within or just beyond the client area (the black strips), now
    // and then anywhere a 16-bit position can say.
    const bool far = choose(4) == 0;
    const auto bound = [&](std::int32_t size) {
        return far ? 65536u : static_cast<std::uint32_t>(size) + 8;
    };
    const std::uint32_t x = choose(bound(clientWidth));
    const std::uint32_t y = choose(bound(clientHeight));
    clickPixel(x, y);
}

void GameDriver::clickSquare()
{
    // A player picks one of the squares it may play on, at some pixel of it.
    const Board* board = gameState.currentBoard.get();
    if (!board) {
        clickPixel(choose(64), choose(64));
        return;
    }
    const Owner mover = playerToMove();
    std::vector<std::pair<std::int16_t, std::int16_t>> legal;
    for (std::int16_t x = 0; x < board->getWidth(); ++x)
        for (std::int16_t y = 0; y < board->getHeight(); ++y) {
            const Owner owner = board->cellValue(x, y) & CELL_OWNER_MASK;
            if (owner == OWNER_NONE || owner == mover)
                legal.emplace_back(x, y);
        }
    if (legal.empty())
        return;
    const auto square = legal[choose(static_cast<std::uint32_t>(legal.size()))];
    const BoardGeometry geometry =
        boardGeometry(clientWidth, clientHeight, gameSettings.boardWidth, gameSettings.boardHeight);
    const std::int32_t squareWidth = geometry.squareWidth;
    const std::int32_t squareHeight = geometry.squareHeight;
    if (squareWidth == 0 || squareHeight == 0) {
        clickPixel(choose(2), choose(2));
        return;
    }
    clickPixel(static_cast<std::uint32_t>(square.first * squareWidth) +
                   choose(static_cast<std::uint32_t>(squareWidth)),
               static_cast<std::uint32_t>(square.second * squareHeight) +
                   choose(static_cast<std::uint32_t>(squareHeight)));
}

// humanMove on a square of the board: a placement for a human to move on a
// legal square, otherwise nothing but the redraw (or, during a replay, not
// even that).
void GameDriver::clickOnBoard(std::int32_t column, std::int32_t row)
{
    const std::int32_t phase = gameState.replayPhase;
    const std::int32_t moves = gameState.moveCount;
    const Owner mover = playerToMove();
    const bool humanToMove = !isComputer(mover);
    const Board before = *gameState.currentBoard;
    const Owner owner =
        before.cellValue(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)) &
        CELL_OWNER_MASK;
    const bool legal = owner == OWNER_NONE || owner == mover;
    const std::size_t calls = callCount();

    if (!expect(deliverClick(column, row), "a click in play reaches the game"))
        return;
    if (phase != 0) {
        expect(callCount() == calls, "a click during a replay calls the front end");
        expect(sameBoard(*gameState.currentBoard, before), "a click during a replay changes it");
        expect(gameState.moveCount == moves, "a click during a replay counts a move");
        return;
    }
    expect(callCount() > calls && frontEndCalls()[calls] == "redraw",
           "a click in play redraws first");
    if (humanToMove && legal) {
        ++tally.placements;
        expect(gameState.moveCount == moves + 1, "a legal click counts one move");
        expect(sameBoard(gameState.history.back(), before),
               "the last snapshot is the position before the click");
    } else {
        expect(gameState.moveCount == moves, "a refused click counts a move");
        expect(sameBoard(*gameState.currentBoard, before), "a refused click changes the board");
    }
}

// A tick of the game timer through the tick guard: a replay stage, or one
// placement for a computer to move, or nothing.
void GameDriver::tick()
{
    const bool hasBoard = static_cast<bool>(gameState.currentBoard);
    const std::int32_t phase = gameState.replayPhase;
    const std::int32_t moves = gameState.moveCount;
    const bool admitted = hasBoard && (phase != 0 || !gameOver());
    const Owner mover = playerToMove();
    const bool computerToMove = isComputer(mover);
    const bool smart = gameSettings.smartComputer;
    const Board before = hasBoard ? *gameState.currentBoard : Board(1, 1);
    const std::uint32_t generatorBefore = randomState();
    const std::size_t calls = callCount();

    const bool reached = deliverTick();
    if (!expect(reached == admitted, "the tick guard admits ticks in play or in a replay"))
        return;
    if (!reached) {
        expect(callCount() == calls, "a refused tick calls the front end");
        expect(gameState.moveCount == moves, "a refused tick counts a move");
        return;
    }
    if (phase != 0) {
        expect(gameState.moveCount == moves, "a replay stage counts a move");
        expect(gameState.replayPhase == (phase == 3 ? 0 : phase + 1),
               "a tick advances the replay by one stage");
        const std::vector<std::string> drawn = callsSince(calls);
        expect(drawn == std::vector<std::string>(phase == 1 ? 0 : 1, "redraw"),
               "replay stage 1 draws nothing, stages 2 and 3 redraw once");
        if (phase == 3 && replayTracked) {
            replayTracked = false;
            expect(sameBoard(*gameState.currentBoard, beforeReplay),
                   "after the replay the board is as before it, byte for byte");
            expect(sameHistory(gameState.history, historyBeforeReplay),
                   "after the replay the history is as before it");
        }
        return;
    }
    if (!computerToMove) {
        expect(callCount() == calls, "a tick for a human calls the front end");
        expect(sameBoard(*gameState.currentBoard, before), "a tick for a human changes the board");
        return;
    }
    ++tally.placements;
    if (smart) {
        const int area = before.getWidth() * before.getHeight();
        ++tally.searches;
        tally.searchesFrom196 += area >= 196 ? 1 : 0;
        tally.searchesFrom225 += area >= 225 ? 1 : 0;
        if (largeGame && largeGameSearchesLeft > 0)
            --largeGameSearchesLeft;
        checkSearchedMove(before, mover, generatorBefore);
    }
    expect(gameState.moveCount == moves + 1, "a computer tick counts exactly one move");
    expect(sameBoard(gameState.history.back(), before),
           "the last snapshot is the position before the computer's move");
    const std::vector<std::string> made = callsSince(calls);
    const std::vector<std::string> start =
        smart ? std::vector<std::string>{"cursor wait", "cursor arrow", "redraw"}
              : std::vector<std::string>{"redraw"};
    expect(made.size() >= start.size() && std::equal(start.begin(), start.end(), made.begin()),
           "a computer move shows the wait cursor only while searching, then redraws");
}

// The move a searching computer made, and the generator state after it,
// are those of another search from the same position and state: on boards
// of up to LITERAL_SEARCH_MOST_SQUARES the literal one, which shares no code
// with the game's; on larger ones, where the literal search takes seconds a
// move, the search's own copy that keeps no reaction results and plays
// every chain reaction on one thread, so that the memo and the workers
// meet a search without them.
void GameDriver::checkSearchedMove(const Board& before, Owner mover, std::uint32_t generatorBefore)
{
    const std::uint32_t generatorAfter = randomState();
    const int area = before.getWidth() * before.getHeight();
    if (area <= LITERAL_SEARCH_MOST_SQUARES) {
        const oracle::SearchOutcome literal = oracle::oracleBestMove(before, mover, generatorBefore);
        expect(sameBoard(*gameState.currentBoard, literal.board) && generatorAfter == literal.state,
               "a searching computer plays the literal search's move, generator state included");
        return;
    }
    Board plain(before);
    seedRandom(generatorBefore);
    placeBestPieceCounted(plain, mover);
    const std::uint32_t plainAfter = randomState();
    seedRandom(generatorAfter);
    expect(sameBoard(*gameState.currentBoard, plain) && generatorAfter == plainAfter,
           "a searching computer on a large board plays the move of the search without memo and "
           "workers, generator state included");
}

void GameDriver::otherTimer()
{
    const std::size_t calls = callCount();
    const std::int32_t moves = gameState.moveCount;
    const std::uintptr_t other =
        choose(2) ? GAME_TIMER_ID + 1 + choose(1000) : static_cast<std::uintptr_t>(choose(1000));
    expect(!deliverTick(other), "a tick of another timer reaches the game");
    expect(callCount() == calls, "a tick of another timer calls the front end");
    expect(gameState.moveCount == moves, "a tick of another timer counts a move");
}

void GameDriver::undo()
{
    ++tally.undos;
    const bool refused = gameState.history.empty() || gameState.replayPhase != 0;
    const std::int32_t moves = gameState.moveCount;
    // A second placement goes back when a computer would be to move after
    // the first.
    const bool second = moves > 1 && isComputer(opponentOf(playerToMove()));
    const std::int32_t left = moves - (second ? 2 : 1);
    const Board expected =
        refused ? Board(1, 1) : gameState.history[static_cast<std::size_t>(left)];
    const std::size_t calls = callCount();

    undoMove();
    if (refused) {
        expect(callCount() > calls && frontEndCalls()[calls] == UNDO_REFUSED_BOX,
               "a refused undo shows the refusal box");
        return;
    }
    expect(callsSince(calls) == std::vector<std::string>{"redraw"}, "an undo redraws once");
    expect(gameState.moveCount == left, "an undo takes back one or two placements");
    expect(sameBoard(*gameState.currentBoard, expected),
           "an undo brings back the position of the snapshot");
}

void GameDriver::replay()
{
    const bool refused = gameState.history.empty() || gameState.replayPhase != 0;
    const std::int32_t phase = gameState.replayPhase;
    if (!refused) {
        ++tally.replays;
        beforeReplay = *gameState.currentBoard;
        historyBeforeReplay = gameState.history;
        replayTracked = true;
    }
    const std::size_t calls = callCount();
    startReplay();
    expect(gameState.replayPhase == (refused ? phase : 1), "replay starts at stage 1");
    expect(callCount() == calls + (refused ? 0 : 1), "a replay starts with one redraw");
    if (!refused)
        expect(sameBoard(*gameState.currentBoard, gameState.history.back()),
               "a replay starts from the last snapshot");
}

// New Game confirmed with some settings: every size the dialog accepts,
// its bounds often.
void GameDriver::newGame()
{
    ++tally.games;
    largeGame = policy.largeGameEvery > 0 && tally.games % policy.largeGameEvery == 0;
    if (largeGame) {
        startLargeGame();
        return;
    }
    const auto side = [this]() {
        switch (choose(6)) {
        case 0:
            return MIN_BOARD_SIDE;
        case 1:
            return MAX_BOARD_SIDE;
        default:
            return MIN_BOARD_SIDE + static_cast<std::int32_t>(choose(static_cast<std::uint32_t>(
                                        MAX_BOARD_SIDE - MIN_BOARD_SIDE + 1)));
        }
    };
    gameSettings.boardWidth = side();
    gameSettings.boardHeight = side();
    gameSettings.playerOneIsComputer = static_cast<std::int32_t>(choose(2));
    gameSettings.playerTwoIsComputer = static_cast<std::int32_t>(choose(2));
    gameSettings.smartComputer =
        smartAllowed(gameSettings.boardWidth * gameSettings.boardHeight) && choose(2) == 0;
    confirmNewGame();
}

// A large game: see SmartPolicy.
void GameDriver::startLargeGame()
{
    const LargeBoards& boards =
        LARGE_GAME_BOARDS[tally.largeGames % (sizeof LARGE_GAME_BOARDS / sizeof *LARGE_GAME_BOARDS)];
    ++tally.largeGames;
    const auto side = [this, &boards]() {
        return boards.leastSide + static_cast<std::int32_t>(choose(
                                      static_cast<std::uint32_t>(boards.mostSide - boards.leastSide + 1)));
    };
    gameSettings.boardWidth = side();
    gameSettings.boardHeight = side();
    const std::int32_t area = gameSettings.boardWidth * gameSettings.boardHeight;
    largeGameSearchFrom = area + area / 4 +
                          static_cast<std::int32_t>(choose(static_cast<std::uint32_t>(area - area / 4)));
    largeGameSearchesLeft = policy.largeGameSearches;
    followLargeGame();
    confirmNewGame();
}

// Both players of a large game are computers, searching from the chosen
// move on, whatever the player changes and undos of the game did.
void GameDriver::followLargeGame()
{
    gameSettings.playerOneIsComputer = 1;
    gameSettings.playerTwoIsComputer = 1;
    gameSettings.smartComputer = gameState.moveCount >= largeGameSearchFrom;
}

// OK of the New Game dialog, with the settings chosen.
void GameDriver::confirmNewGame()
{
    const std::int32_t tallyBefore[2] = {gameState.winTally[0], gameState.winTally[1]};
    replayTracked = false;
    const std::size_t calls = callCount();

    startNewGame();
    expect(callsSince(calls) == std::vector<std::string>{"redraw"}, "a new game redraws once");
    expect(sameBoard(*gameState.currentBoard,
                     Board(static_cast<std::int16_t>(gameSettings.boardWidth),
                           static_cast<std::int16_t>(gameSettings.boardHeight))),
           "a new game starts on an empty board of the chosen size");
    expect(gameState.moveCount == 0 && gameState.history.empty() && gameState.replayPhase == 0,
           "a new game starts with no moves, no history and no replay");
    expect(gameState.winTally[0] == tallyBefore[0] && gameState.winTally[1] == tallyBefore[1],
           "a new game keeps the win tally");
}

// The New Game dialog is modal: the timer goes on while it is open, and a
// rejected OK stores the player kinds and intelligence at once.
void GameDriver::newGameDialog()
{
    ticksUnderBox(choose(4));
    if (choose(2) == 0) {
        pickPlayers();
        ticksUnderBox(choose(3));
    }
    if (choose(3) != 0)
        newGame();
}

// Statistics, help, About, the exit question answered No: boxes of the
// front end, under which the game goes on.
void GameDriver::otherBox()
{
    ticksUnderBox(choose(5));
}

void GameDriver::pickPlayers()
{
    gameSettings.playerOneIsComputer = static_cast<std::int32_t>(choose(2));
    gameSettings.playerTwoIsComputer = static_cast<std::int32_t>(choose(2));
    gameSettings.smartComputer = smartAllowed(boardArea()) && choose(2) == 0;
}

void GameDriver::resize()
{
    // Now and then smaller than the board, down to nothing (minimised).
    if (choose(4) == 0) {
        clientWidth = static_cast<std::int32_t>(
            choose(static_cast<std::uint32_t>(2 * gameSettings.boardWidth + 1)));
        clientHeight = static_cast<std::int32_t>(
            choose(static_cast<std::uint32_t>(2 * gameSettings.boardHeight + 1)));
    } else {
        clientWidth = 100 + static_cast<std::int32_t>(choose(1500));
        clientHeight = 100 + static_cast<std::int32_t>(choose(1200));
    }
}

void GameDriver::ticksUnderBox(std::uint32_t count)
{
    for (; count > 0 && !failed(); --count) {
        checking = "a tick under a modal box";
        if (choose(6) == 0)
            otherTimer();
        else
            tick();
        checkAll("a tick under a modal box");
    }
}

void GameDriver::onFrontEndCall(const std::string& call)
{
    if (failed() || call.rfind("box ", 0) != 0)
        return;
    if (call.find("victorious") != std::string::npos)
        victoryBox(call);
    else
        ticksUnderBox(choose(4));
}

void GameDriver::victoryBox(const std::string& call)
{
    ++tally.wins;
    const Owner winner = gameState.currentBoard->soleOwner();
    const int player = winner == OWNER_PLAYER1 ? 0 : 1;
    expect(isGameOver(), "a victory box is shown for a game that is over");
    expect(call == std::string("box 'Player ") + (player == 0 ? "1" : "2") +
                       " is victorious!' 'Zarnith' 0x40",
           "the victory box names the sole owner");
    expect(gameState.winTally[player] + openVictoryBoxes[player] == announced[player],
           "the win is counted only after its box has closed");
    // The sound follows the loser's kind, and comes just before the box.
    const auto& calls = frontEndCalls();
    const bool loserIsComputer =
        (player == 0 ? gameSettings.playerTwoIsComputer : gameSettings.playerOneIsComputer) == 1;
    const std::string sound =
        gameSettings.victorySound
            ? std::string("sound ") + (loserIsComputer ? "winner.wav" : "loser.wav")
            : std::string("redraw");
    expect(calls.size() >= 2 && calls[calls.size() - 2] == sound,
           "the victory sound by the loser's kind (or none) comes just before the box");

    ++announced[player];
    ++openVictoryBoxes[player];
    ticksUnderBox(choose(4));
    --openVictoryBoxes[player];
}

void GameDriver::checkBoard(const Board& board)
{
    const char* fault = positionOfPlayFault(board);
    expect(fault == nullptr, fault ? fault : "");
}

void GameDriver::checkAll(const char* after)
{
    if (failed())
        return;
    checking = after;
    const GameState& state = gameState;
    expect(static_cast<std::size_t>(state.moveCount) == state.history.size(),
           "moveCount equals the number of snapshots");
    for (int player = 0; player < 2; ++player)
        expect(state.winTally[player] + openVictoryBoxes[player] == announced[player],
               "the win tally equals the victory boxes shown");
    expect(state.replayPhase >= 0 && state.replayPhase <= 3, "the replay stage is 0 to 3");
    if (!state.currentBoard) {
        expect(state.history.empty() && state.replayPhase == 0,
               "without a board there is no history and no replay");
        return;
    }
    const Board& board = *state.currentBoard;
    expect(board.getWidth() == gameSettings.boardWidth &&
               board.getHeight() == gameSettings.boardHeight,
           "the board has the size in the settings");
    checkBoard(board);
    if (state.replayPhase != 0) {
        expect(sameBoard(board, state.history.back()),
               "during a replay the board is the last snapshot");
    } else if (state.history.empty()) {
        expect(squaresWith(board, CELL_LAST_MOVE) == 0,
               "before the first placement no square carries the last-move mark");
    } else {
        // The marked square, played on the last snapshot by the player who
        // made the last placement, gives the board: exactly one placement.
        // It is played by the literal rules, which share no code with the
        // game's, so a wrong chain reaction cannot agree with itself.
        std::int32_t x = 0;
        std::int32_t y = 0;
        const Board& before = state.history.back();
        oracle::OracleBoard replayed(before.getWidth(), before.getHeight(), before.cellData());
        const Owner mover = opponentOf(playerToMove());
        expect(board.findLastMove(x, y) && literalPlacement(replayed, mover, x, y) &&
                   sameCells(replayed, board),
               "the board is the last snapshot after one placement on the marked square, by the "
               "literal rules");
    }
    if (isGameOver()) {
        expect(!clickGuardAdmits(), "no click is admitted once the game is over");
        expect(tickGuardAdmits(GAME_TIMER_ID) == (state.replayPhase != 0),
               "once the game is over only a replay takes ticks");
    }
}
