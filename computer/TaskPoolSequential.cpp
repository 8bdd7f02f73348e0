#include "computer/Search.h"
#include "computer/TaskPool.h"

// The pool of a build without threads: one thread, which runs every task
// itself when it waits.

void setSearchThreads(int)
{
}

int searchThreads()
{
    return 1;
}

void watchTaskPoolWaits(TaskPoolWatch)
{
}

struct TaskPool::Workers {
    Task task = nullptr;
    void* context = nullptr;
    int count = 0;
    int next = 0;

    void runUpTo(int index)
    {
        while (next <= index && next < count) {
            task(context, next, 0);
            ++next;
        }
    }
};

TaskPool::TaskPool(int) : workers(new Workers)
{
}

TaskPool::~TaskPool() = default;

int TaskPool::threads() const
{
    return 1;
}

void TaskPool::start(Task task, void* context, int count)
{
    workers->task = task;
    workers->context = context;
    workers->count = count;
    workers->next = 0;
}

void TaskPool::waitFor(int index)
{
    workers->runUpTo(index);
}

void TaskPool::finish()
{
    workers->runUpTo(workers->count - 1);
}

void TaskPool::cancel()
{
    workers->next = workers->count;
}
