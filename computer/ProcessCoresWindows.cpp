#include "computer/ProcessCores.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

int processCores()
{
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask))
        return 0;
    int cores = 0;
    for (; processMask; processMask &= processMask - 1)
        ++cores;
    return cores;
}
