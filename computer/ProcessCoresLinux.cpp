#include "computer/ProcessCores.h"

#include <sched.h>

#include <thread>

int processCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}
