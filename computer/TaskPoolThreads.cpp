#include "computer/ProcessCores.h"
#include "computer/Search.h"
#include "computer/TaskPool.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// The pool of a build with threads. Workers wait for a batch by spinning on
// its number, yielding after a while. A task is taken by counting up
// one shared index; each task marks itself done with the batch's number, so
// the marks need no clearing between batches.

namespace {

// As many threads as the process may use cores, at most
// SEARCH_THREADS_MOST. On the slowest moves of 15 by 15 and 16 by 16 games
// four threads take about 0.6 of one thread's time, and even four threads
// on two cores were faster than one. The workers spin while a move lasts:
// two searches of four threads each on the same four cores stalled for
// seconds, but a game runs one search at a time, and a process kept to
// fewer cores gets as many threads.
int defaultThreadCount()
{
    const int cores = processCores();
    if (cores < 1)
        return 1;
    return cores > SEARCH_THREADS_MOST ? SEARCH_THREADS_MOST : cores;
}

int searchThreadCount = defaultThreadCount();

constexpr unsigned SPINS_BEFORE_YIELD = 1000;
// How often a long wait of the calling thread tells the watch, in yields.
constexpr unsigned YIELDS_BETWEEN_WATCHES = 1024;

std::atomic<TaskPoolWatch> poolWatch{nullptr};

// One wait of a thread: spins, then yields. A wait of the calling thread,
// named by `what`, tells the watch now and then once it yields.
class Wait {
public:
    explicit Wait(const char* what = nullptr) : waitingFor(what) {}

    void pause()
    {
        if (++spins <= SPINS_BEFORE_YIELD)
            return;
        std::this_thread::yield();
        if (waitingFor && (spins - SPINS_BEFORE_YIELD) % YIELDS_BETWEEN_WATCHES == 1)
            tellWatch();
    }

private:
    void tellWatch()
    {
        const TaskPoolWatch watch = poolWatch.load(std::memory_order_relaxed);
        if (!watch)
            return;
        const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
        if (!watched) {
            watched = true;
            since = now;
        }
        watch(waitingFor, std::chrono::duration<double>(now - since).count());
    }

    const char* const waitingFor;
    unsigned spins = 0;
    bool watched = false;
    std::chrono::steady_clock::time_point since;
};

} // namespace

void watchTaskPoolWaits(TaskPoolWatch watch)
{
    poolWatch.store(watch, std::memory_order_relaxed);
}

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
        Wait wait;
        unsigned number;
        while ((number = batch.load(std::memory_order_acquire)) == seen)
            wait.pause();
        return number;
    }

    void publish() { batch.fetch_add(1, std::memory_order_acq_rel); }

    void work(int worker)
    {
        unsigned seen = 0;
        for (;;) {
            seen = nextBatch(seen);
            if (stopping.load(std::memory_order_acquire)) {
                stopped.fetch_add(1, std::memory_order_acq_rel);
                return;
            }
            takeTasks(worker);
            idle.fetch_add(1, std::memory_order_acq_rel);
        }
    }

    // Waits until every worker has left the batch, or has stopped.
    void waitUntilAll(const std::atomic<int>& workers, const char* what)
    {
        Wait wait(what);
        while (workers.load(std::memory_order_acquire) != threads - 1)
            wait.pause();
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
    // Workers done with the batch; workers that have seen `stopping`.
    std::atomic<int> idle{0};
    std::atomic<bool> stopping{false};
    std::atomic<int> stopped{0};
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
    workers->waitUntilAll(workers->stopped, "the end of the pool: its workers to stop");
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
    Wait wait("waitFor: a task of the batch to be done");
    while (mark.load(std::memory_order_acquire) != number) {
        // Rather than wait, run a task that no worker has taken yet. Once
        // all are taken it only looks, leaving the shared index's cache line
        // to the workers rather than writing it on every turn.
        const int taken = w.next.load(std::memory_order_relaxed) < w.count
                              ? w.next.fetch_add(1, std::memory_order_relaxed)
                              : w.count;
        if (taken < w.count) {
            w.task(w.context, taken, 0);
            w.done[static_cast<std::size_t>(taken)].store(number, std::memory_order_release);
        } else {
            wait.pause();
        }
    }
}

void TaskPool::finish()
{
    workers->takeTasks(0);
    workers->waitUntilAll(workers->idle, "finish: the workers to leave the batch");
}

void TaskPool::cancel()
{
    workers->next.store(workers->count, std::memory_order_relaxed);
    workers->waitUntilAll(workers->idle, "cancel: the workers to leave the batch");
}
