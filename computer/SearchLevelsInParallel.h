#pragma once

// Part of the searching levels (SearchLevels.cpp, which alone includes it):
// the last searching level on several threads, the parallel driver of the
// search.

// The level over random replies on several threads. Its chain reactions
// are the work; everything else is a few operations a square. So:
//   (a) the trials that fill a square (the mover's squares one from full)
//       are played out by the workers, each on a board of its own: they do
//       not depend on the generator;
//   (b) meanwhile this thread runs through the squares in order, making
//       the draws of every reply exactly as the level on one thread does
//       (they depend only on which squares the mover owns after the
//       trial), waiting for a trial's board when it gets to it, and noting
//       each reply that fills a square instead of playing it out; a trial
//       that wins ends the level as (5.3) says, once the workers are done;
//   (c) the workers play out the noted replies;
//   (d) the scores are compared in the order of the squares, (5.6).
// This thread changes no square of the position meanwhile: the workers
// read it.
template <bool Counting, bool Keeping>
template <bool Player1, bool Top>
std::uint32_t
Searcher<Counting, Keeping>::lookAheadOverRandomRepliesInParallel(Square* position,
                                                                  const Totals& totals)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    constexpr Owner other = Player1 ? OWNER_PLAYER2 : OWNER_PLAYER1;
    const int end = layout.endOfColumns();

    // Too few of the mover's squares to fill enough of them: not worth a
    // scan.
    if (static_cast<std::size_t>(ownedByMover<Player1>(totals)) < PARALLEL_LEAST_REACTIONS)
        return lookAheadOverRandomReplies<Player1, Top>(position, totals);
    reactionTrialSquares.clear();
    for (int column = layout.firstColumn(); column < end; column += layout.stride)
        for (int square = column; square < column + layout.height; ++square)
            if ((position[square] & CELL_OWNER_MASK) == mover && isOneFromFull(position[square]))
                reactionTrialSquares.push_back(square);
    if (reactionTrialSquares.size() < PARALLEL_LEAST_REACTIONS)
        return lookAheadOverRandomReplies<Player1, Top>(position, totals);

    if constexpr (Keeping) {
        // Where the memos give most of the trials' reactions, too few are
        // left to hand out: the level on one thread, which uses them all.
        const std::uint64_t* const changed = entryDepth < 2 ? changedToLevelTwo.data() : nullptr;
        std::size_t unknown = 0;
        for (const int square : reactionTrialSquares) {
            const bool inRoot = changed && memo->usableResult(square, {changed});
            const bool inLevelOne =
                entryDepth == 0 && levelOneMemo->usableResult(square, {changedAtLevelOne.data()});
            unknown += !inRoot && !inLevelOne;
        }
        // And reactions as short as this search's have been so far are not
        // worth handing out either.
        const std::uint64_t explosions =
            reactionsPlayed ? unknown * explosionsPlayed / reactionsPlayed : 0;
        if (unknown < PARALLEL_LEAST_REACTIONS ||
            (reactionsPlayed >= PARALLEL_LEAST_REACTIONS && explosions < PARALLEL_LEAST_EXPLOSIONS))
            return lookAheadOverRandomReplies<Player1, Top>(position, totals);
    }

    if constexpr (Counting)
        ++lookAheadCalls;
    const std::size_t reactionCount = reactionTrialSquares.size();
    if (reactionTrialTotals.size() < reactionCount) {
        reactionTrialTotals.resize(reactionCount);
        reactionTrialBoards.resize(reactionCount * static_cast<std::size_t>(layout.squares));
    }
    levelPosition = position;
    levelTotals = totals;
    // (a) Only the trials that the memo does not give, with levels above.
    std::size_t taskCount = reactionCount;
    if constexpr (Keeping) {
        levelChanged = entryDepth < 2 ? changedToLevelTwo.data() : nullptr;
        reactionTrialTouched.resize(reactionCount * static_cast<std::size_t>(memo->words()));
        missingTrials.clear();
        taskOfTrial.resize(reactionCount);
        for (std::size_t index = 0; index < reactionCount; ++index) {
            const int square = reactionTrialSquares[index];
            if (levelChanged && memo->usableResult(square, {levelChanged})) {
                taskOfTrial[index] = -1;
            } else {
                taskOfTrial[index] = static_cast<int>(missingTrials.size());
                missingTrials.push_back(static_cast<int>(index));
            }
        }
        taskCount = missingTrials.size();
    }
    // Tasks of several reactions each: one reaction is too little work to
    // hand to another thread.
    taskSize = chunkFor(taskCount);
    pool->start(&Searcher::playReactionTrial<Player1>, this,
                static_cast<int>((taskCount + taskSize - 1) / taskSize));

    // (b), with (1) (4) (5)
    const std::uint16_t* const columnStarts = columnStart;
    const std::uint16_t* const rows = row;
    const std::uint32_t eval = totals.eval;
    std::uint32_t state = generator;
    int nextReactionTrial = 0;
    trials.clear();
    replyReactions.clear();
    for (int column = layout.firstColumn(); column < end; column += layout.stride)
        for (int square = column; square < column + layout.height; ++square) {
            const Square before = position[square];
            // (5.2)
            if ((before & CELL_OWNER_MASK) == other)
                continue;
            Trial trial{square, 0, 0, -1};
            if (!isOneFromFull(before)) {
                // (5.1) The trial is the position with `placed` on the
                // square, which is then the mover's: a reply never lands on
                // it.
                const Square placed = placedOn(before, mover);
                trial.trialEval = gained<Player1>(eval, before & GAIN_MASK);
                // (5.4) (2)
                const int reply =
                    drawRandomMove(state, columnStarts, rows, position, mover, square);
                // (5.5)
                if (!isOneFromFull(position[reply])) {
                    trial.replyEval =
                        gained<!Player1>(trial.trialEval, position[reply] & GAIN_MASK);
                } else {
                    Totals replyTotals = totals;
                    replyTotals.eval = trial.trialEval;
                    if ((before & CELL_OWNER_MASK) == OWNER_NONE)
                        ++ownedByMover<Player1>(replyTotals);
                    if (!keptReply(reply, replyTotals, nullptr, square, trial.replyEval)) {
                        trial.replyReaction = static_cast<int>(replyReactions.size());
                        replyReactions.push_back(
                            {position, square, placed, reply, replyTotals, 0, nullptr, square});
                    }
                }
            } else {
                // (5.1) on the board a worker played it out on.
                const int index = nextReactionTrial++;
                const std::uint64_t* touched = nullptr;
                if constexpr (Keeping) {
                    touched = trialTouched(index);
                    if (taskOfTrial[static_cast<std::size_t>(index)] < 0)
                        fillTrialFromMemo<Player1>(index);
                    else
                        pool->waitFor(taskOfTrial[static_cast<std::size_t>(index)] /
                                      static_cast<int>(taskSize));
                } else {
                    pool->waitFor(index / static_cast<int>(taskSize));
                }
                const Square* const trialBoard = reactionTrialBoard(index);
                const Totals& trialTotals = reactionTrialTotals[static_cast<std::size_t>(index)];
                trial.trialEval = trialTotals.eval;
                // (5.3)
                if (ownedByOther<Player1>(trialTotals) == 0) {
                    pool->cancel();
                    generator = state;
                    if constexpr (Top)
                        decision = decisionAt(square);
                    return trial.trialEval;
                }
                // (5.4) (2)
                const int reply = drawRandomMove(state, columnStarts, rows, trialBoard, mover);
                // (5.5)
                if (!isOneFromFull(trialBoard[reply])) {
                    trial.replyEval =
                        gained<!Player1>(trial.trialEval, trialBoard[reply] & GAIN_MASK);
                } else if (!keptReply(reply, trialTotals, touched, -1, trial.replyEval)) {
                    trial.replyReaction = static_cast<int>(replyReactions.size());
                    replyReactions.push_back({trialBoard, square, trialBoard[square], reply,
                                              trialTotals, 0, touched, -1});
                }
            }
            if constexpr (Counting)
                ++lookAheadCalls;
            trials.push_back(trial);
        }
    pool->finish();
    generator = state;
    if constexpr (Keeping) {
        for (const int index : missingTrials) {
            const Totals& trialTotals = reactionTrialTotals[static_cast<std::size_t>(index)];
            const std::uint64_t* const touched = trialTouched(index);
            if (ownedByOther<Player1>(trialTotals) != 0 && memo->touchesNone(touched, {levelChanged}))
                memo->keep(reactionTrialSquares[static_cast<std::size_t>(index)], touched,
                           reactionTrialBoard(index), totals, trialTotals);
        }
    }

    // (c)
    const int replyCount = static_cast<int>(replyReactions.size());
    if constexpr (Keeping) {
        if (stagedReplies.size() < replyReactions.size())
            stagedReplies.resize(replyReactions.size());
    }
    taskSize = chunkFor(static_cast<std::size_t>(replyCount));
    const int replyTasks =
        static_cast<int>((static_cast<std::size_t>(replyCount) + taskSize - 1) / taskSize);
    if (replyTasks > 1) {
        pool->start(&Searcher::playReplyReaction<!Player1>, this, replyTasks);
        pool->finish();
    } else if (replyTasks == 1) {
        playReplyReaction<!Player1>(this, 0, 0);
    }
    if constexpr (Keeping) {
        for (std::size_t index = 0; index < replyReactions.size(); ++index)
            if (stagedReplies[index].keep)
                memo->adopt(replyReactions[index].reply, stagedReplies[index].touched.data(),
                            stagedReplies[index].result, stagedReplies[index].change);
    }

    // (d) (5.6)
    std::int16_t bestScore = scoreOf(eval);
    std::uint32_t bestEval = 0;
    int bestSquare = -1;
    for (const Trial& trial : trials) {
        const std::uint32_t replyEval =
            trial.replyReaction < 0
                ? trial.replyEval
                : replyReactions[static_cast<std::size_t>(trial.replyReaction)].eval;
        const std::int16_t score = scoreOf(replyEval);
        if (Player1 ? score > bestScore : score < bestScore) {
            bestScore = score;
            bestEval = trial.trialEval;
            bestSquare = trial.square;
        }
    }

    // (7) (8)
    return finishLevel<Player1, Top>(bestSquare, bestEval, position, totals);
}

// Task (a): the trial placement on a square one from full, played out.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::playReactionTrial(void* context, int task, int worker)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Searcher& searcher = *static_cast<Searcher*>(context);
    WorkerSpace& space = searcher.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * searcher.taskSize;
    const std::size_t end =
        std::min(first + searcher.taskSize,
                 Keeping ? searcher.missingTrials.size() : searcher.reactionTrialSquares.size());
    for (std::size_t taskIndex = first; taskIndex < end; ++taskIndex) {
        std::size_t index = taskIndex;
        if constexpr (Keeping)
            index = static_cast<std::size_t>(searcher.missingTrials[taskIndex]);
        const int square = searcher.reactionTrialSquares[index];
        Square* const board = searcher.reactionTrialBoard(static_cast<int>(index));
        searcher.copyBoard(board, searcher.levelPosition);
        board[square] = placedOn(searcher.levelPosition[square], mover);
        Totals totals = searcher.levelTotals;
        if constexpr (Keeping) {
            std::uint64_t* const touched = searcher.trialTouched(static_cast<int>(index));
            std::fill(touched, touched + searcher.memo->words(), 0);
            playChainReaction<Player1, Counting, true>(board, square, totals, searcher.layout,
                                                       space.queue, space.rounds, touched);
        } else {
            playChainReaction<Player1, Counting>(board, square, totals, searcher.layout,
                                                 space.queue, space.rounds);
        }
        searcher.reactionTrialTotals[index] = totals;
    }
}

// Task (c): a reply that fills a square, played out for its evaluation.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::playReplyReaction(void* context, int task, int worker)
{
    constexpr Owner replier = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    Searcher& searcher = *static_cast<Searcher*>(context);
    WorkerSpace& space = searcher.workerSpaces[static_cast<std::size_t>(worker)];
    const std::size_t first = static_cast<std::size_t>(task) * searcher.taskSize;
    const std::size_t end = std::min(first + searcher.taskSize, searcher.replyReactions.size());
    Square* const board = space.board.data();
    for (std::size_t index = first; index < end; ++index) {
        ReplyReaction& reaction = searcher.replyReactions[index];
        searcher.copyBoard(board, reaction.base);
        board[reaction.placed] = reaction.placedValue;
        board[reaction.reply] = placedOn(board[reaction.reply], replier);
        Totals totals = reaction.totals;
        if constexpr (Keeping) {
            // Staged for the memo if it may be kept (see react).
            StagedResult& staged = searcher.stagedReplies[index];
            const ReactionMemo& memo = *searcher.memo;
            staged.touched.assign(static_cast<std::size_t>(memo.words()), 0);
            playChainReaction<Player1, Counting, true>(board, reaction.reply, totals,
                                                       searcher.layout, space.queue, space.rounds,
                                                       staged.touched.data());
            const std::uint64_t* const touched = staged.touched.data();
            staged.keep = ownedByOther<Player1>(totals) != 0 &&
                          memo.touchesNone(touched, {searcher.levelChanged, reaction.changedToo,
                                                     reaction.changedSquare});
            if (staged.keep) {
                memo.resultOn(touched, board, staged.result);
                staged.change = totals - reaction.totals;
            }
        } else {
            playChainReaction<Player1, Counting>(board, reaction.reply, totals, searcher.layout,
                                                 space.queue, space.rounds);
        }
        reaction.eval = totals.eval;
    }
}

// With results kept: a trial with a chain reaction that the memo gives,
// onto its board, its totals and its touched set.
template <bool Counting, bool Keeping>
template <bool Player1>
void Searcher<Counting, Keeping>::fillTrialFromMemo(int index)
{
    constexpr Owner mover = Player1 ? OWNER_PLAYER1 : OWNER_PLAYER2;
    const int square = reactionTrialSquares[static_cast<std::size_t>(index)];
    const ReactionMemo::Entry& entry = memo->entry(square);
    Square* const board = reactionTrialBoard(index);
    copyBoard(board, levelPosition);
    board[square] = placedOn(levelPosition[square], mover);
    for (const auto& kept : entry.result)
        board[kept.first] = kept.second;
    reactionTrialTotals[static_cast<std::size_t>(index)] = levelTotals + entry.change;
    const std::uint64_t* const kept = memo->touchedBy(square);
    std::copy(kept, kept + memo->words(), trialTouched(index));
}

// With results kept: whether the memo gives the reply that fills `reply`
// after a trial, which changed `changedToo` or `changedSquare` below the
// squares changed above the level; then its evaluation from these totals.
template <bool Counting, bool Keeping>
bool Searcher<Counting, Keeping>::keptReply(int reply, const Totals& totals,
                                            const std::uint64_t* changedToo, int changedSquare,
                                            std::uint32_t& eval) const
{
    if constexpr (Keeping) {
        const ReactionMemo::Entry* const entry =
            memo->usableResult(reply, {levelChanged, changedToo, changedSquare});
        if (!entry)
            return false;
        eval = totals.eval + entry->change.eval;
        return true;
    } else {
        (void)reply, (void)totals, (void)changedToo, (void)changedSquare, (void)eval;
        return false;
    }
}
