#include "computer/ProcessCores.h"

#include <thread>

int processCores()
{
    return static_cast<int>(std::thread::hardware_concurrency());
}
