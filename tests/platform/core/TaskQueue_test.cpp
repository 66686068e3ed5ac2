/*
 * Exercises a first-in, first-out queue of tasks that are posted, cancelled and destroyed through
 * their own objects. Most tests use a local queue and drive it with runNext or runAll, which makes
 * the order exact; the last two leave the running to Qt's event loop. A task is queued at most
 * once at a time and leaves the queue before its function runs.
 */
#include "platform/core/TaskQueue.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

using tavimo::TaskQueue;

namespace {

// Tasks named by a letter that append it to a log when they run.
struct LoggedTasks {
    // The functions capture this, so the object has to stay at one address while its tasks can
    // run.
    explicit LoggedTasks(TaskQueue& queue)
        : a([this] { log += 'a'; }, queue), b([this] { log += 'b'; }, queue), c([this] { log += 'c'; }, queue)
    {
    }
    std::string log;
    TaskQueue::Task a;
    TaskQueue::Task b;
    TaskQueue::Task c;
};

} // namespace

TEST(TaskQueue, RunsTasksInPostingOrderAndATaskQueuedTwiceOnce)
{
    TaskQueue queue;
    LoggedTasks tasks(queue);
    tasks.c.post();
    tasks.a.post();
    tasks.c.post(); // keeps its place before a
    tasks.b.post();
    EXPECT_EQ(queue.pendingCount(), 3u);
    EXPECT_TRUE(tasks.c.isPending());

    // The count covers tasks run, not calls to post: four posts gave three runs. An empty queue
    // then makes runNext return false.
    EXPECT_EQ(queue.runAll(), 3u);
    EXPECT_EQ(tasks.log, "cab");
    EXPECT_FALSE(tasks.c.isPending());
    EXPECT_FALSE(queue.runNext());
}

TEST(TaskQueue, ATaskIsTakenOffBeforeItRunsSoItCanPostItselfAgain)
{
    TaskQueue queue;
    std::string log;
    int runs = 0;
    // Starts true so that only a run that finds the task no longer pending can turn it false.
    bool pendingWhileRunning = true;
    TaskQueue::Task later([&] { log += 'b'; }, queue);
    TaskQueue::Task again(
        [&] {
            pendingWhileRunning = pendingWhileRunning && again.isPending();
            log += 'a';
            if (++runs < 3)
                again.post();
        },
        queue);
    again.post();
    later.post();

    ASSERT_TRUE(queue.runNext());
    EXPECT_EQ(log, "a");
    // The order is now later, again. Running b, then a twice more, gives "abaa", since the third
    // run stops posting.
    EXPECT_EQ(queue.pendingCount(), 2u); // the re-post went behind `later`
    queue.runAll();
    EXPECT_EQ(log, "abaa");
    EXPECT_FALSE(pendingWhileRunning);
}

TEST(TaskQueue, CancelledAndDestroyedTasksDoNotRun)
{
    TaskQueue queue;
    std::string log;
    auto doomed = std::make_unique<TaskQueue::Task>([&] { log += 'x'; }, queue);
    LoggedTasks tasks(queue);
    tasks.a.post();
    doomed->post();
    tasks.b.post();
    tasks.c.post();
    doomed.reset();
    tasks.b.cancel();
    tasks.b.cancel(); // not queued: nothing happens
    EXPECT_FALSE(tasks.b.isPending());

    queue.runAll();
    EXPECT_EQ(tasks.log, "ac");
    EXPECT_EQ(log, "");
}

TEST(TaskQueue, ATaskMayDestroyItsOwnerAndOtherTasks)
{
    TaskQueue queue;
    std::string log;
    auto victim = std::make_unique<TaskQueue::Task>([&] { log += 'v'; }, queue);
    std::unique_ptr<TaskQueue::Task> self;
    self = std::make_unique<TaskQueue::Task>(
        [&] {
            // self was posted first, so victim is destroyed while still queued and its letter is
            // never logged.
            victim.reset();
            // Destroys the task whose function is executing. The next line still reads a capture,
            // so the function object must outlive its task until the call ends.
            self.reset();
            log += 's';
        },
        queue);
    self->post();
    victim->post();

    queue.runAll();
    EXPECT_EQ(log, "s");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST(TaskQueue, TheEventLoopDrainsTheApplicationQueue)
{
    LoggedTasks tasks(TaskQueue::application());
    tasks.b.post();
    tasks.a.post();
    EXPECT_EQ(tasks.log, ""); // nothing runs inside the posting handler
    // Waiting processes events, which is what lets the queue run; the limit is two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tasks.log.size() == 2; }, 2000));
    EXPECT_EQ(tasks.log, "ba");
}

TEST(TaskQueue, ATaskThatKeepsPostingItselfLeavesRoomForOtherEvents)
{
    int ticks = 0;
    TaskQueue::Task spinner([&] {
        ++ticks;
        spinner.post();
    });
    spinner.post();
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    // If the queue were drained until empty in one go, the self-posting task would hold the loop
    // and the timer would not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 2000));
    spinner.cancel();
    EXPECT_GT(ticks, 0);
}
