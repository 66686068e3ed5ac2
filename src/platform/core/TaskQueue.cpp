#include "platform/core/TaskQueue.h"

#include <algorithm>
#include <utility>

namespace tavimo {

TaskQueue::Task::Task(std::function<void()> run, TaskQueue& queue)
    : m_run(std::move(run))
    , m_queue(queue)
{
}

TaskQueue::Task::~Task()
{
    cancel();
}

void TaskQueue::Task::post()
{
    if (!m_pending)
        m_queue.enqueue(*this);
}

void TaskQueue::Task::cancel()
{
    if (m_pending)
        m_queue.remove(*this);
}

TaskQueue::TaskQueue()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        runNext();
        if (!m_tasks.empty())
            m_timer.start();
    });
}

TaskQueue::~TaskQueue()
{
    for (Task* task : m_tasks)
        task->m_pending = false;
}

TaskQueue& TaskQueue::application()
{
    static TaskQueue* const queue = new TaskQueue;
    return *queue;
}

bool TaskQueue::runNext()
{
    if (m_tasks.empty())
        return false;
    Task* task = m_tasks.front();
    m_tasks.pop_front();
    task->m_pending = false;
    // A copy, so that a task that destroys its owner (and so itself) does not
    // destroy the function while it runs.
    const std::function<void()> run = task->m_run;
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
    m_tasks.push_back(&task);
    task.m_pending = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void TaskQueue::remove(Task& task)
{
    m_tasks.erase(std::find(m_tasks.begin(), m_tasks.end(), &task));
    task.m_pending = false;
}

} // namespace tavimo
