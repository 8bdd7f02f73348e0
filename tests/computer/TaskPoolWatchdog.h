#pragma once

// Every test of the computer player runs with a watch on the task pool's
// waits (computer/TaskPool.h): a wait of a search's calling thread that
// lasts DEADLOCK_SECONDS ends the test program at once, saying which wait
// hung and in which test, instead of leaving a deadlock to ctest's timeout.
// A legitimate wait lasts milliseconds.
constexpr double DEADLOCK_SECONDS = 10;

// Sets that watch again, after a test that set one of its own.
void watchForDeadlocks();
