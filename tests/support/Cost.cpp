/*
 * Measures what a function costs in time and memory and turns bounds on that cost into test
 * expectations. measure() takes its readings before and after the work, and expectWithin() checks
 * and prints them. The memory figures come from Linux's /proc, where a status file that cannot be
 * opened counts as 0.
 */
#include "Cost.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace test {
namespace {

// A field of /proc/self/status in bytes ("VmHWM:   1234 kB").
std::size_t statusBytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a longer field name from matching. "VmHWM: 1234 kB" gives 1234 * 1024 =
        // 1263616 bytes.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toULongLong() * 1024;
    }
    return 0;
}

// Writing "5" starts the peak anew from what is resident now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// CPU time of the calling thread only; threads that the work starts are not counted.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

Cost measure(const std::function<void()>& work)
{
    // Memory freed before but kept by the allocator would hide what the
    // work takes anew.
    malloc_trim(0);
    // Without this the peak could date from earlier work and would be charged to this one.
    resetPeak();
    const std::size_t before = statusBytes("VmRSS");
    const double cpuStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double cpu = threadSeconds() - cpuStart;
    const std::size_t peak = statusBytes("VmHWM");
    // Both are unsigned: a peak below the start would wrap round to a huge number.
    return {elapsed.count(), cpu, peak > before ? peak - before : 0};
}

void expectWithin(const std::string& what, const Cost& cost, double seconds, double bytes)
{
    EXPECT_LE(cost.cpuSeconds, seconds * SanitizerFactor) << what;
    EXPECT_LE(cost.seconds, 3 * seconds * SanitizerFactor) << what;
    EXPECT_LE(static_cast<double>(cost.peakBytes), bytes * SanitizerFactor) << what;
    std::printf("[ cost     ] %-60s %6.3f s (%6.3f s run) %4zu MiB\n", what.c_str(), cost.seconds,
                cost.cpuSeconds, cost.peakBytes / MiB);
}

} // namespace test
