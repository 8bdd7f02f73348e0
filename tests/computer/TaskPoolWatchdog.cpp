#include "tests/computer/TaskPoolWatchdog.h"

#include "computer/TaskPool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

void failOnDeadlock(const char* wait, double seconds)
{
    if (seconds < DEADLOCK_SECONDS)
        return;
    const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr,
                 "\nThe search's task pool has waited %.0f s in \"%s\"%s%s%s%s: a deadlock.\n",
                 seconds, wait, test ? ", in " : "", test ? test->test_suite_name() : "",
                 test ? "." : "", test ? test->name() : "");
    std::fflush(stderr);
    std::abort();
}

class Watchdog : public ::testing::Environment {
public:
    void SetUp() override { watchForDeadlocks(); }
    void TearDown() override { watchTaskPoolWaits(nullptr); }
};

const ::testing::Environment* const watchdog = ::testing::AddGlobalTestEnvironment(new Watchdog);

} // namespace

void watchForDeadlocks()
{
    watchTaskPoolWaits(&failOnDeadlock);
}
