#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <QTimer>

namespace tavimo {

// Work that must run after the current handler: one FIFO queue drained by a
// zero-length timer, one task per timer tick, so input and painting can run
// between two tasks as they could between two one-shot timers.
//
// A task is a Task object, owned by whoever posts it; the queue only points
// at it. Posting a task that is already queued keeps its place, so it runs
// once. A task is taken off the queue before it runs, so it may post itself
// again (it then runs on a later tick). Destroying a task cancels it.
class TaskQueue {
public:
    class Task {
    public:
        // The task runs `run` on `queue`; the queue must outlive the task.
        explicit Task(std::function<void()> run, TaskQueue& queue = TaskQueue::application());
        ~Task();

        Task(const Task&) = delete;
        Task& operator=(const Task&) = delete;

        // Queues the task at the back unless it is queued already.
        void post();
        // Takes the task off the queue; nothing happens when it is not queued.
        void cancel();
        bool isPending() const { return pending_; }

    private:
        friend class TaskQueue;

        std::function<void()> run_;
        TaskQueue& queue_;
        bool pending_ = false;
    };

    TaskQueue();
    ~TaskQueue();

    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // The queue of the application's event loop. It is never destroyed, so
    // tasks that outlive main() stay safe.
    static TaskQueue& application();

    // Runs the task at the head of the queue; false when the queue was empty.
    // Tests use it, and runAll, to drain the queue without an event loop.
    bool runNext();
    // Runs tasks until the queue is empty, those posted meanwhile included;
    // answers how many ran. A task that always posts itself never ends it.
    std::size_t runAll();

    std::size_t pendingCount() const { return tasks_.size(); }

private:
    void enqueue(Task& task);
    void remove(Task& task);

    std::deque<Task*> tasks_;
    QTimer timer_;
};

} // namespace tavimo
