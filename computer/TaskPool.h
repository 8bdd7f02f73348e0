#pragma once

#include <memory>

// Runs batches of independent tasks on worker threads, for one search. The
// workers start with the first batch and end with the pool, so they live
// only inside the search that made it. The calling thread takes tasks too,
// as worker 0, whenever it waits. A build without threads gets a pool that
// runs every task on the calling thread.
class TaskPool {
public:
    // A task: its number in the batch and the worker that runs it, from 0
    // to threads() - 1.
    using Task = void (*)(void* context, int task, int worker);

    // threads counts the calling thread.
    explicit TaskPool(int threads);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    int threads() const;
    // Starts tasks 0 to count - 1 and returns at once; the previous batch
    // must be finished or cancelled.
    void start(Task task, void* context, int count);
    // Returns once task `index` of the batch is done.
    void waitFor(int index);
    // Returns once every task of the batch is done.
    void finish();
    // Starts no more tasks of the batch and returns once the running ones
    // are done.
    void cancel();

private:
    struct Workers;
    std::unique_ptr<Workers> workers;
};

// For tests: a watch that every wait of a pool's calling thread for its
// workers calls now and then once it has waited long, with what it waits
// for and the seconds it has waited, so that a test can fail a wait that
// hangs. None is set unless a test sets one; a pool without threads never
// waits.
using TaskPoolWatch = void (*)(const char* wait, double seconds);
void watchTaskPoolWaits(TaskPoolWatch watch);
