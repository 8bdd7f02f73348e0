#pragma once

// Part of the searching levels (SearchLevels.cpp, which alone includes it):
// the chain reactions of the levels taken from, and kept in, the memos of
// reaction results (ReactionMemo.h).

// Where the results for a reply of the last level may come from: the root
// memo, the level below the top's and the last level's, each with what the
// board may differ on from its base besides the trial's squares (which
// hold the opponent's of the replier).
template <bool Counting, bool Keeping> int Searcher<Counting, Keeping>::replySites(Site* sites)
{
    if (entryDepth == 2) {
        sites[0] = {memo.get(), nullptr, true};
        return 1;
    }
    sites[0] = {memo.get(), changedToLevelTwo.data(), true};
    if (entryDepth == 1) {
        sites[1] = {levelTwoMemo.get(), nullptr, true};
        return 2;
    }
    sites[1] = {levelOneMemo.get(), changedAtLevelOne.data(), true};
    sites[2] = {levelTwoMemo.get(), nullptr, true};
    return 3;
}

// The chain reaction of a placement by the player that has just filled
// `start` on board, taken from the first memo of `sites` that gives it, or
// played out and kept in the first that may keep it. Besides each site's
// squares, the board differs from the bases on changedToo and
// changedSquare (each left out when null or -1). The squares the reaction
// touched go to touchedOut when given.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::react(Square* reactionBoard, int start, Totals& totals,
                                        const Site* sites, int siteCount,
                                        const std::uint64_t* changedToo, int changedSquare,
                                        std::uint64_t* touchedOut)
{
    for (int index = 0; index < siteCount; ++index) {
        const Site& site = sites[index];
        const ReactionMemo::Entry* const entry =
            site.mayReuse ? site.memo->usableResult(start, {site.changed, changedToo, changedSquare})
                          : nullptr;
        if (!entry)
            continue;
        for (const auto& square : entry->result)
            reactionBoard[square.first] = square.second;
        totals = totals + entry->change;
        if (touchedOut) {
            const std::uint64_t* const keptTouched = site.memo->touchedBy(start);
            std::copy(keptTouched, keptTouched + memo->words(), touchedOut);
        }
        return;
    }
    std::uint64_t* const touched = touchedOut ? touchedOut : touchedScratch.data();
    std::fill(touched, touched + memo->words(), 0);
    const Totals before = totals;
    explosionsPlayed += playChainReaction<Player1, Counting, true>(
        reactionBoard, start, totals, layout, queue, chainReactionRounds, touched);
    ++reactionsPlayed;
    // Kept only if it left the opponent a square.
    if (ownedByOther<Player1>(totals) == 0)
        return;
    for (int index = 0; index < siteCount; ++index)
        if (sites[index].memo->touchesNone(touched,
                                           {sites[index].changed, changedToo, changedSquare})) {
            sites[index].memo->keep(start, touched, reactionBoard, before, totals);
            return;
        }
}

// The evaluation after the player's random reply that fills `reply` (one
// of the player's own) on base, which it does not change (see react for
// the rest).
template <bool Counting, bool Keeping>
template <bool Player1>
std::uint32_t
Searcher<Counting, Keeping>::evaluateReply(const Square* base, int reply, Totals totals,
                                           const Site* sites, int siteCount,
                                           const std::uint64_t* changedToo, int changedSquare)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Site keepOnly[3];
    for (int index = 0; index < siteCount; ++index) {
        const Site& site = sites[index];
        keepOnly[index] = {site.memo, site.changed, false};
        if (!site.mayReuse)
            continue;
        if (const ReactionMemo::Entry* const entry =
                site.memo->usableResult(reply, {site.changed, changedToo, changedSquare}))
            return totals.eval + entry->change.eval;
    }
    Square* const reactionBoard = board(RANDOM_MOVE_BOARD);
    copyBoard(reactionBoard, base);
    reactionBoard[reply] = placedOn(base[reply], replier);
    react<Player1>(reactionBoard, reply, totals, keepOnly, siteCount, changedToo, changedSquare,
                   nullptr);
    return totals.eval;
}

// set becomes above (when given) with the squares touched by a trial: the
// set `touched` for one with a chain reaction, else its square alone.
template <bool Counting, bool Keeping>
void Searcher<Counting, Keeping>::setChanged(std::vector<std::uint64_t>& set,
                                             const std::uint64_t* above, int square,
                                             const std::uint64_t* touched)
{
    const int words = memo->words();
    for (int word = 0; word < words; ++word)
        set[static_cast<std::size_t>(word)] =
            (above ? above[word] : 0) | (touched ? touched[word] : 0);
    if (!touched)
        addSquare(set.data(), square);
}
