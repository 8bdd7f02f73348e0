#pragma once

#include "computer/BestSquare.h"
#include "computer/ChainReaction.h"
#include "computer/ReplyBound.h"
#include "computer/SearchBoard.h"
#include "rules/Board.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class ReactionReuse;
class ParallelLastLevel;

// Whether a search of this position keeps reaction results: it pays on
// large boards, on positions with many squares one from full.
bool keepsReactions(const Board& board);

// What the top level of a search chose: a square (its best, or one that
// wins at once), or a random move.
struct Decision {
    enum Kind { SQUARE, RANDOM_MOVE } kind;
    std::int16_t x;
    std::int16_t y;
};

// The searching levels of lookAhead on the compact copy of a position of
// play. A trial placement is made in place and taken back; the evaluation
// and the squares each player owns are kept as running totals; a board is
// copied only where a chain reaction has to be played out. The levels below
// the top return just the evaluation of the board they would have returned;
// the top level returns the square it chose, which is then played on the
// real board. The squares tried, their order and the random draws are
// those of the search by copies. Counting adds a tally of lookAhead calls
// and chain-reaction rounds, for benchmarks and tests; Keeping keeps
// reaction results for reuse (ReactionReuse) and, with several search
// threads on large boards, shares the last level's chain reactions with
// workers (ParallelLastLevel).
template <bool Counting, bool Keeping> class Searcher {
public:
    // board must be a searchable position (isSearchablePosition).
    explicit Searcher(const Board& board);
    ~Searcher();

    // The choice of lookAhead(mover, other, depth) for a depth of 0 to 2,
    // drawing from the process's generator as that search would.
    Decision decide(Owner mover, int depth);

    std::uint64_t lookAheadCalls = 0;
    std::uint64_t chainReactionRounds = 0;

private:
    // Boards: the position, one for a trial with a chain reaction at each
    // searching level, one for a random move's reaction.
    static constexpr int BOARD_COUNT = 5;
    static constexpr int RANDOM_MOVE_BOARD = 4;

    Square* board(int index) { return &boards[static_cast<std::size_t>(index * layout.squares)]; }
    void copyBoard(Square* target, const Square* source) const;

    template <int Depth, bool Player1, bool Top>
    std::uint32_t lookAhead(Square* position, const Totals& totals);
    template <bool Player1, bool Top>
    std::uint32_t lookAheadOverRandomReplies(Square* position, const Totals& totals);
    enum class TrialEnd { WINS, REPLIED, CANNOT_IMPROVE };
    template <bool Player1>
    TrialEnd tryChainReaction(const Square* position, int square, Totals& trialTotals,
                              std::int16_t bestScore, std::uint32_t& replyEval);
    template <bool Player1>
    TrialEnd takePlayedTrial(const Square* position, int square, Totals& trialTotals,
                             std::int16_t bestScore, std::uint32_t& replyEval);
    template <bool Player1>
    TrialEnd replyToReaction(const Square* board, const Totals& trialTotals,
                             const std::uint64_t* played, std::int16_t bestScore,
                             std::uint32_t& replyEval);
    template <bool Player1>
    bool evaluateFillingReply(const Square* base, int reply, const Totals& totals, int trialSquare,
                              const std::uint64_t* played, std::int16_t bestScore,
                              std::uint32_t& replyEval);
    template <bool Player1> void prepareReplyBounds(const Square* position);
    template <bool Player1, bool Top>
    std::uint32_t finishLevel(const LevelChoice& choice, const Square* position,
                              const Totals& totals);
    template <bool Player1> std::uint32_t placeRandomPiece(const Square* position, Totals totals);
    template <bool Player1>
    std::optional<std::uint32_t> evaluateChainReaction(const Square* position, int square,
                                                       Totals totals, int mostTaken);

    SearchLayout layout;
    const std::uint16_t* columnStart;
    const std::uint16_t* row;
    std::vector<Square> boards;
    ReactionQueue queue;
    Totals rootTotals;
    // Whether the last level cuts its replies' reactions short (see
    // ReplyBound.h): the counting copy plays every reaction out.
    const bool boundsReplies;
    // Those of the last level's position, while it is searched; known when
    // the level above has worked them out.
    ReplyBounds replyBounds{0, 0};
    bool replyBoundsKnown = false;
    // The generator's state while the search runs; the process's generator
    // takes it back at the end.
    std::uint32_t generator = 0;
    Decision decision{Decision::RANDOM_MOVE, 0, 0};
    // While a search keeps results, and while it has workers.
    std::unique_ptr<ReactionReuse> reuse;
    std::unique_ptr<ParallelLastLevel> parallel;
};
