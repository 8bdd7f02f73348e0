#include "ui/MenuBoxes.h"

const MessageBoxText HOW_TO_PLAY_BOX = {
    "Zarnith is a game of skill. The object of the game is to eliminate all of your "
    "opponent's pieces from the game board.\n\n"
    "Only one player can occupy each cell. You can take over your opponents' cells by making a "
    "cell go critical. A cell goes critical when the number of pieces in a cell equals the "
    "number of adjacent cells. When a cell goes critical, it explode (all pieces are removed "
    "from it), but one extra piece is added to each adjacent cell. All adjacent cells become "
    "your colour.\n\n"
    "Explosions may cause other explosions in a chain reaction, and this is where the fun lies! "
    "The game is over when all cells are the same colour. See \"Internet Help\" for a more "
    "complete description.\n",
    "Game Help", MESSAGE_OK_INFORMATION};

const MessageBoxText ABOUT_BOX = {"Zarnith game\nWritten by the Zarnith developers\n", "Zarnith",
                                  MESSAGE_OK};

const MessageBoxText EXIT_QUESTION_BOX = {"Are you sure you want to leave the game?", "Zarnith",
                                          MESSAGE_YES_NO_QUESTION};

const MessageBoxText BROWSER_FAILURE_BOX = {"Can't launch web browser", "Game Help",
                                            MESSAGE_OK_ERROR};

std::string statisticsText(std::int32_t playerOneWins, std::int32_t playerTwoWins)
{
    return "Player 1 wins:\t" + std::to_string(playerOneWins) + "\nPlayer 2 wins:\t" +
           std::to_string(playerTwoWins) + "\n";
}
