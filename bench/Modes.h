#pragma once

#include "bench/Options.h"

// The benchmark's modes, each printing its own table; those that return an
// int give the exit status (non-zero when searches that must agree differ).
void runSuite(const Options& options);
void runGames(const Options& options);
int selfCheck(const Options& options);
int runBound(const Options& options);
int compareMoves(const Options& options);
int savePositions(const Options& options);
int timePositions(const Options& options);
