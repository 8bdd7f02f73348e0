#include "computer/ReactionReuse.h"

#include "computer/ReplyBound.h"

#include <algorithm>

ReactionReuse::ReactionReuse(const SearchLayout& searchLayout, ReactionQueue& reactionQueue,
                             int depth)
    : layout(searchLayout), queue(reactionQueue), entryDepth(depth),
      replyBoard(static_cast<std::size_t>(searchLayout.squares), SINK), memo(searchLayout),
      levelOneMemo(searchLayout), levelTwoMemo(searchLayout)
{
    const auto words = static_cast<std::size_t>(memo.words());
    for (std::vector<std::uint64_t>* set :
         {&changedToLevelOne, &changedAtLevelOne, &changedToLevelTwo, &touchedAbove,
          &touchedAtLastLevel, &touchedScratch})
        set->assign(words, 0);

    // One level down, a result kept is used where the top level's trial
    // changed none of its squares; at the top the board is the root.
    aboveSites[0] = {{{&memo, nullptr, false}}, 1};
    aboveSites[1] = entryDepth == 0 ? Sites{{{&memo, changedToLevelOne.data(), true}}, 1}
                                    : Sites{{{&memo, nullptr, false}}, 1};
    // With levels above, the last level's board differs from the root only
    // on the squares their trials touched, which hold the other player's;
    // from the board of the level below the top, only on those of that
    // level's trial. A reply's board also differs from the last level's
    // board on the trial's squares, which hold the replier's opponent's: the
    // last level's memo serves too.
    if (entryDepth == 2) {
        trialSites = {{{&memo, nullptr, false}}, 1};
        replySites = {{{&memo, nullptr, true}}, 1};
    } else if (entryDepth == 1) {
        trialSites = {{{&memo, changedToLevelTwo.data(), true}}, 1};
        replySites = {{{&memo, changedToLevelTwo.data(), true}, {&levelTwoMemo, nullptr, true}}, 2};
    } else {
        trialSites = {{{&memo, changedToLevelTwo.data(), true},
                       {&levelOneMemo, changedAtLevelOne.data(), true}},
                      2};
        replySites = {{{&memo, changedToLevelTwo.data(), true},
                       {&levelOneMemo, changedAtLevelOne.data(), true},
                       {&levelTwoMemo, nullptr, true}},
                      3};
    }
    replyKeepingSites = replySites;
    for (Site& site : replyKeepingSites.site)
        site.mayReuse = false;
}

void ReactionReuse::noteTrial(int depth, int square, bool reacted)
{
    if (depth == 0) {
        setChanged(changedToLevelOne, nullptr, square, reacted);
    } else {
        setChanged(changedAtLevelOne, nullptr, square, reacted);
        setChanged(changedToLevelTwo, entryDepth == 0 ? changedToLevelOne.data() : nullptr, square,
                   reacted);
    }
}

// set becomes above (when given) with the squares touched by a trial: those
// its chain reaction touched, else its square alone.
void ReactionReuse::setChanged(std::vector<std::uint64_t>& set, const std::uint64_t* above,
                               int square, bool reacted)
{
    const std::uint64_t* const touched = reacted ? touchedAbove.data() : nullptr;
    const int words = memo.words();
    for (int word = 0; word < words; ++word)
        set[static_cast<std::size_t>(word)] =
            (above ? above[word] : 0) | (touched ? touched[word] : 0);
    if (!touched)
        addSquare(set.data(), square);
}

template <bool Player1>
void ReactionReuse::reactAboveLastLevel(int depth, Square* board, int start, Totals& totals)
{
    react<Player1, false>(board, start, totals, aboveSites[depth], nullptr, -1, touchedAbove.data(),
                          UNBOUNDED);
}

template <bool Player1>
void ReactionReuse::reactAtLastLevel(Square* board, int start, Totals& totals)
{
    react<Player1, false>(board, start, totals, trialSites, nullptr, -1, touchedAtLastLevel.data(),
                          UNBOUNDED);
}

template <bool Player1>
std::optional<std::uint32_t> ReactionReuse::evaluateReplyToPlacement(const Square* base, int reply,
                                                                     Totals totals, int trialSquare,
                                                                     int mostTaken)
{
    return evaluateReply<Player1>(base, reply, totals, nullptr, trialSquare, mostTaken);
}

template <bool Player1>
std::optional<std::uint32_t> ReactionReuse::evaluateReplyToReaction(const Square* base, int reply,
                                                                    Totals totals, int mostTaken)
{
    return evaluateReply<Player1>(base, reply, totals, touchedAtLastLevel.data(), -1, mostTaken);
}

template <bool Player1>
std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToPlayedTrial(const Square* base, int reply, Totals totals,
                                          const std::uint64_t* touched, int mostTaken)
{
    return evaluateReply<Player1>(base, reply, totals, touched, -1, mostTaken);
}

template <bool Player1>
void ReactionReuse::keepPlayedTrial(int start, const std::uint64_t* touched, unsigned exploded,
                                    const Square* board, const Totals& before, const Totals& after)
{
    explosions += exploded;
    ++reactions;
    if (ownedByOther<Player1>(after) != 0)
        keep(start, trialSites, touched, nullptr, -1, board, before, after);
}

// Keeps a reaction in the first of the sites that may keep it, if any.
void ReactionReuse::keep(int start, const Sites& sites, const std::uint64_t* touched,
                         const std::uint64_t* changedToo, int changedSquare, const Square* board,
                         const Totals& before, const Totals& after)
{
    for (int index = 0; index < sites.count; ++index)
        if (sites.site[index].mayKeep(touched, changedToo, changedSquare)) {
            sites.site[index].memo->keep(start, touched, board, before, after);
            return;
        }
}

std::uint64_t ReactionReuse::explosionsOf(std::size_t count) const
{
    return reactions ? count * explosions / reactions : 0;
}

// The reply's board also differs from the sites' bases on changedToo and
// changedSquare (each left out when null or -1).
template <bool Player1>
std::optional<std::uint32_t>
ReactionReuse::evaluateReply(const Square* base, int reply, Totals totals,
                             const std::uint64_t* changedToo, int changedSquare, int mostTaken)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    for (int index = 0; index < replySites.count; ++index)
        if (const ReactionMemo::Entry* const entry =
                replySites.site[index].usableResult(reply, changedToo, changedSquare))
            return totals.eval + entry->change.eval;
    Square* const board = replyBoard.data();
    std::copy(base, base + layout.squares, board);
    board[reply] = placedOn(base[reply], replier);
    const bool played = mostTaken == UNBOUNDED
                            ? react<Player1, false>(board, reply, totals, replyKeepingSites,
                                                    changedToo, changedSquare, nullptr, mostTaken)
                            : react<Player1, true>(board, reply, totals, replyKeepingSites,
                                                   changedToo, changedSquare, nullptr, mostTaken);
    if (!played)
        return std::nullopt;
    return totals.eval;
}

// The reaction from the first site that gives it, or played out and kept in
// the first that may keep it; the board also differs from the sites' bases
// on changedToo and changedSquare. The squares the reaction touched go to
// touchedOut when given. False when Bounded cut it short, which keeps
// nothing.
template <bool Player1, bool Bounded>
bool ReactionReuse::react(Square* board, int start, Totals& totals, const Sites& sites,
                          const std::uint64_t* changedToo, int changedSquare,
                          std::uint64_t* touchedOut, int mostTaken)
{
    for (int index = 0; index < sites.count; ++index) {
        const Site& site = sites.site[index];
        const ReactionMemo::Entry* const entry =
            site.usableResult(start, changedToo, changedSquare);
        if (!entry)
            continue;
        for (const auto& square : entry->result)
            board[square.first] = square.second;
        totals = totals + entry->change;
        if (touchedOut) {
            const std::uint64_t* const keptTouched = site.memo->touchedBy(start);
            std::copy(keptTouched, keptTouched + memo.words(), touchedOut);
        }
        return true;
    }
    std::uint64_t* const touched = touchedOut ? touchedOut : touchedScratch.data();
    std::fill(touched, touched + memo.words(), 0);
    const Totals before = totals;
    std::uint64_t rounds = 0;
    const unsigned exploded = playChainReaction<Player1, false, true, Bounded>(
        board, start, totals, layout, queue, rounds, touched, mostTaken);
    if (Bounded && exploded == REACTION_CUT)
        return false;
    explosions += exploded;
    ++reactions;
    // Kept only if it left the opponent a square.
    if (ownedByOther<Player1>(totals) != 0)
        keep(start, sites, touched, changedToo, changedSquare, board, before, totals);
    return true;
}

template void ReactionReuse::reactAboveLastLevel<true>(int, Square*, int, Totals&);
template void ReactionReuse::reactAboveLastLevel<false>(int, Square*, int, Totals&);
template void ReactionReuse::reactAtLastLevel<true>(Square*, int, Totals&);
template void ReactionReuse::reactAtLastLevel<false>(Square*, int, Totals&);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToPlacement<true>(const Square*, int, Totals, int, int);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToPlacement<false>(const Square*, int, Totals, int, int);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToReaction<true>(const Square*, int, Totals, int);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToReaction<false>(const Square*, int, Totals, int);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToPlayedTrial<true>(const Square*, int, Totals, const std::uint64_t*,
                                                int);
template std::optional<std::uint32_t>
ReactionReuse::evaluateReplyToPlayedTrial<false>(const Square*, int, Totals, const std::uint64_t*,
                                                 int);
template void ReactionReuse::keepPlayedTrial<true>(int, const std::uint64_t*, unsigned,
                                                   const Square*, const Totals&, const Totals&);
template void ReactionReuse::keepPlayedTrial<false>(int, const std::uint64_t*, unsigned,
                                                    const Square*, const Totals&, const Totals&);
