/*
 * Tasks wait as plain pointers in a deque, and each one's pending_ flag must agree with its
 * presence there, since post(), cancel() and the destructor rely on the flag alone.
 */
#include "platform/core/TaskQueue.h"

#include <algorithm>
#include <utility>

namespace tavimo {

TaskQueue::Task::Task(std::function<void()> run, TaskQueue& queue) : run_(std::move(run)), queue_(queue) { }

TaskQueue::Task::~Task() { cancel(); }

void TaskQueue::Task::post()
{
    if (!pending_)
        queue_.enqueue(*this);
}

void TaskQueue::Task::cancel()
{
    if (pending_)
        queue_.remove(*this);
}

TaskQueue::TaskQueue()
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        runNext();
        // The timer fires once per start, so waiting tasks need it started again; with an empty
        // queue it rests until enqueue().
        if (!tasks_.empty())
            timer_.start();
    });
}

TaskQueue::~TaskQueue()
{
    // With the flag cleared, a later cancel() or ~Task() does not reach into the destroyed queue.
    for (Task* task : tasks_)
        task->pending_ = false;
}

TaskQueue& TaskQueue::application()
{
    static TaskQueue* const queue = new TaskQueue;
    return *queue;
}

bool TaskQueue::runNext()
{
    if (tasks_.empty())
        return false;
    Task* task = tasks_.front();
    tasks_.pop_front();
    task->pending_ = false;
    // A copy, so that a task that destroys its owner (and so itself) does not
    // destroy the function while it runs.
    const std::function<void()> run = task->run_;
    if (run)
        run();
    return true;
}

std::size_t TaskQueue::runAll()
{
    std::size_t count = 0;
    while (runNext())
        ++count;
    return count;
}

void TaskQueue::enqueue(Task& task)
{
    tasks_.push_back(&task);
    task.pending_ = true;
    if (!timer_.isActive())
        timer_.start();
}

void TaskQueue::remove(Task& task)
{
    // The task must be queued, as erase() does not accept the end() that find() would otherwise
    // return; cancel() checks this.
    tasks_.erase(std::find(tasks_.begin(), tasks_.end(), &task));
    task.pending_ = false;
}

} // namespace tavimo
