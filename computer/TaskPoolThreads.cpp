#include "computer/Search.h"
#include "computer/TaskPool.h"

#include <atomic>
#include <thread>
#include <vector>

// The pool of a build with threads. Workers wait for a batch by spinning on
// its number, yielding after a while. A task is taken by counting up
// one shared index; each task marks itself done with the batch's number, so
// the marks need no clearing between batches.

namespace {

// As many threads as the machine has cores, at most SEARCH_THREADS_MOST.
// On the slowest moves of 15 by 15 and 16 by 16 games four threads take
// about 0.6 of one thread's time, and even four threads on two cores were
// faster than one. The workers spin while a move lasts: two searches of
// four threads each on the same four cores stalled for seconds, but a game
// runs one search at a time.
int defaultThreadCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0)
        return 1;
    return cores > static_cast<unsigned>(SEARCH_THREADS_MOST) ? SEARCH_THREADS_MOST
                                                              : static_cast<int>(cores);
}

int searchThreadCount = defaultThreadCount();

constexpr int SPINS_BEFORE_YIELD = 1000;

void pause(int& spins)
{
    if (++spins > SPINS_BEFORE_YIELD)
        std::this_thread::yield();
}

} // namespace

void setSearchThreads(int count)
{
    searchThreadCount = count < 1 ? 1 : count > SEARCH_THREADS_MOST ? SEARCH_THREADS_MOST : count;
}

int searchThreads()
{
    return searchThreadCount;
}

struct TaskPool::Workers {
    explicit Workers(int threadCount) : threads(threadCount) {}

    void startThreads()
    {
        for (int worker = 1; worker < threads; ++worker)
            running.emplace_back([this, worker] { work(worker); });
    }

    // Takes tasks until none is left; true if it ran any.
    bool takeTasks(int worker)
    {
        const unsigned number = batch.load(std::memory_order_relaxed);
        bool ran = false;
        for (;;) {
            const int index = next.fetch_add(1, std::memory_order_relaxed);
            if (index >= count)
                return ran;
            task(context, index, worker);
            done[static_cast<std::size_t>(index)].store(number, std::memory_order_release);
            ran = true;
        }
    }

    // The next batch's number after `seen`, spun for: within a move, a
    // batch follows the last one within microseconds to milliseconds, and
    // a sleeping thread can take a millisecond or more to wake (on a
    // virtual machine), which made some moves many times slower. Yielding
    // lets other threads of the machine run meanwhile; the workers end with
    // the move.
    unsigned nextBatch(unsigned seen)
    {
        int spins = 0;
        unsigned number;
        while ((number = batch.load(std::memory_order_acquire)) == seen)
            pause(spins);
        return number;
    }

    void publish() { batch.fetch_add(1, std::memory_order_acq_rel); }

    void work(int worker)
    {
        unsigned seen = 0;
        for (;;) {
            seen = nextBatch(seen);
            if (stopping.load(std::memory_order_acquire))
                return;
            takeTasks(worker);
            idle.fetch_add(1, std::memory_order_acq_rel);
        }
    }

    // Waits until every worker has left the batch.
    void waitForIdle()
    {
        int spins = 0;
        while (idle.load(std::memory_order_acquire) != threads - 1)
            pause(spins);
    }

    const int threads;
    std::vector<std::thread> running;
    // The batch: written by the calling thread before it publishes the
    // batch's number, read by the workers after they see it.
    Task task = nullptr;
    void* context = nullptr;
    int count = 0;
    std::vector<std::atomic<unsigned>> done;
    std::atomic<unsigned> batch{0};
    std::atomic<int> next{0};
    // Workers done with the batch.
    std::atomic<int> idle{0};
    std::atomic<bool> stopping{false};
};

TaskPool::TaskPool(int threads) : workers(new Workers(threads < 1 ? 1 : threads))
{
}

TaskPool::~TaskPool()
{
    if (workers->running.empty())
        return;
    workers->stopping.store(true, std::memory_order_release);
    workers->publish();
    for (std::thread& thread : workers->running)
        thread.join();
}

int TaskPool::threads() const
{
    return workers->threads;
}

void TaskPool::start(Task task, void* context, int count)
{
    Workers& w = *workers;
    if (w.running.empty() && w.threads > 1)
        w.startThreads();
    if (w.done.size() < static_cast<std::size_t>(count)) {
        // Only between batches, with every worker idle: no worker reads the
        // marks now.
        std::vector<std::atomic<unsigned>> marks(static_cast<std::size_t>(count) * 2);
        for (std::atomic<unsigned>& mark : marks)
            mark.store(0, std::memory_order_relaxed);
        w.done.swap(marks);
    }
    w.task = task;
    w.context = context;
    w.count = count;
    w.next.store(0, std::memory_order_relaxed);
    w.idle.store(0, std::memory_order_relaxed);
    w.publish();
}

void TaskPool::waitFor(int index)
{
    Workers& w = *workers;
    const unsigned number = w.batch.load(std::memory_order_relaxed);
    std::atomic<unsigned>& mark = w.done[static_cast<std::size_t>(index)];
    int spins = 0;
    while (mark.load(std::memory_order_acquire) != number) {
        // Rather than wait, run a task that no worker has taken yet.
        const int taken = w.next.fetch_add(1, std::memory_order_relaxed);
        if (taken < w.count) {
            w.task(w.context, taken, 0);
            w.done[static_cast<std::size_t>(taken)].store(number, std::memory_order_release);
        } else {
            pause(spins);
        }
    }
}

void TaskPool::finish()
{
    workers->takeTasks(0);
    workers->waitForIdle();
}

void TaskPool::cancel()
{
    workers->next.store(workers->count, std::memory_order_relaxed);
    workers->waitForIdle();
}
