#include "computer/TaskPool.h"
#include "tests/computer/TaskPoolWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The search's pool of worker threads on its own: batches of tasks, each
// run once, waited for one by one or all together, or cancelled; and the
// watch that tells a test which wait lasts.

namespace {

// Each task counts its runs.
struct Batch {
    std::vector<std::atomic<int>> runs;
    explicit Batch(int count) : runs(static_cast<std::size_t>(count))
    {
        for (std::atomic<int>& run : runs)
            run.store(0);
    }
    static void task(void* context, int index, int)
    {
        static_cast<Batch*>(context)->runs[static_cast<std::size_t>(index)].fetch_add(1);
    }
};

TEST(TaskPool, RunsEveryTaskOfEachBatchOnceAndWaitsForTheOnesAskedFor)
{
    TaskPool pool(4);
    if (pool.threads() < 2)
        GTEST_SKIP() << "a build without threads";
    // Growing batches (the pool's marks grow with them), then smaller ones.
    for (const int count : {1, 3, 40, 200, 7, 500, 2}) {
        Batch batch(count);
        pool.start(&Batch::task, &batch, count);
        for (int index = count - 1; index >= 0; index -= 3) {
            pool.waitFor(index);
            EXPECT_EQ(batch.runs[static_cast<std::size_t>(index)].load(), 1) << index;
        }
        pool.finish();
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(batch.runs[static_cast<std::size_t>(index)].load(), 1)
                << "task " << index << " of " << count;
    }

    // Cancelled: no task runs twice, none after cancel returns, and the
    // next batch runs whole.
    Batch cancelled(300);
    pool.start(&Batch::task, &cancelled, 300);
    pool.waitFor(0);
    pool.cancel();
    std::vector<int> runsAtCancel;
    for (const std::atomic<int>& run : cancelled.runs)
        runsAtCancel.push_back(run.load());
    Batch next(50);
    pool.start(&Batch::task, &next, 50);
    pool.finish();
    for (std::size_t index = 0; index < runsAtCancel.size(); ++index) {
        EXPECT_LE(runsAtCancel[index], 1) << index;
        EXPECT_EQ(cancelled.runs[index].load(), runsAtCancel[index]) << index;
    }
    for (const std::atomic<int>& run : next.runs)
        EXPECT_EQ(run.load(), 1);
}

// A task that a worker runs until the watch has been told of a wait.
struct HeldTask {
    std::atomic<bool> running{false};
    static void task(void* context, int, int worker)
    {
        HeldTask& held = *static_cast<HeldTask*>(context);
        if (worker == 0)
            return;
        held.running.store(true);
        // Held until the watch lets it go; a pool that never tells the
        // watch fails the test rather than hanging it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!told.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::yield();
    }
    static std::atomic<bool> told;
    static std::string wait;
};
std::atomic<bool> HeldTask::told{false};
std::string HeldTask::wait;

void noteWait(const char* wait, double)
{
    if (!HeldTask::told.load()) {
        HeldTask::wait = wait;
        HeldTask::told.store(true);
    }
}

TEST(TaskPool, TellsTheWatchWhichWaitLasts)
{
    struct Case {
        const char* ending;
        void (*end)(TaskPool&);
        const char* wait;
    } const cases[] = {
        {"waitFor", [](TaskPool& pool) { pool.waitFor(0); }, "waitFor"},
        {"finish", [](TaskPool& pool) { pool.finish(); }, "finish"},
        {"cancel", [](TaskPool& pool) { pool.cancel(); }, "cancel"},
    };
    for (const Case& c : cases) {
        TaskPool pool(2);
        if (pool.threads() < 2)
            GTEST_SKIP() << "a build without threads";
        HeldTask held;
        HeldTask::told.store(false);
        HeldTask::wait.clear();
        watchTaskPoolWaits(&noteWait);
        pool.start(&HeldTask::task, &held, 1);
        // The calling thread takes no task until it waits: the worker does.
        while (!held.running.load())
            std::this_thread::yield();
        c.end(pool);
        watchForDeadlocks();
        EXPECT_TRUE(HeldTask::told.load()) << c.ending;
        EXPECT_EQ(HeldTask::wait.rfind(c.wait, 0), 0u) << c.ending << ": " << HeldTask::wait;
    }
}

} // namespace
