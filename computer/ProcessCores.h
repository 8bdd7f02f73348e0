#pragma once

// The cores that this process may run on: those of its affinity where the
// system tells them (a process started with `taskset -c 10`, or one that
// Windows' Task Manager has set to one core, may run on 1), else all the
// machine's cores; 0 when it cannot tell.
int processCores();
