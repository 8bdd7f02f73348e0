// The computer's search in the browser: in the page's search worker
// (web/page/zarnith-search-worker.js, a module of its own), while the page
// goes on drawing; on the page itself when the worker cannot search.
#include "game/FrontEndServices.h"

#include "computer/Random.h"
#include "web/EventLoop.h"
#include "web/PageBridge.h"
#include "web/SearchMessages.h"

#include <cstddef>

void searchBestPiece(Board& board, Owner owner)
{
    const SearchMessage request = encodeSearchRequest(board, owner, randomState());
    const int search = pagePostSearch(request.data(), static_cast<int>(request.size()));
    if (search > 0) {
        waitForSearchAnswer(search);
        SearchMessage answer(searchAnswerLength(board));
        const int length =
            pageTakeSearchAnswer(search, answer.data(), static_cast<int>(answer.size()));
        // The board and the generator take the worker's, which are those of
        // the search below.
        if (length > 0 && takeSearchAnswer(board, answer.data(), static_cast<std::size_t>(length)))
            return;
    }
    // No worker, or one that failed or refused: the search holds the page
    // until the move is made, as the Windows search holds its window.
    board.placeBestPiece(owner);
}
