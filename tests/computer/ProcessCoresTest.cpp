#include "computer/ProcessCores.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

// The cores a process may use, which the search's default thread count
// counts: a process kept to one core by its affinity counts one, whatever
// the machine has.

namespace {

#if defined(__linux__)
TEST(ProcessCores, CountsTheCoresOfTheProcessAffinity)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(processCores(), CPU_COUNT(&before));
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(processCores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}
#elif defined(_WIN32)
TEST(ProcessCores, CountsTheCoresOfTheProcessAffinity)
{
    DWORD_PTR before = 0;
    DWORD_PTR system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &before, &system));
    int count = 0;
    for (DWORD_PTR mask = before; mask; mask &= mask - 1)
        ++count;
    EXPECT_EQ(processCores(), count);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), before & (~before + 1)));
    EXPECT_EQ(processCores(), 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), before));
}
#else
TEST(ProcessCores, CountsSomeCoresOrNone)
{
    EXPECT_GE(processCores(), 0);
}
#endif

} // namespace
