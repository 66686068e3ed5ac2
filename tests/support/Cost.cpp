#include "Cost.h"

#include <QByteArray>
#include <QFile>

#include <chrono>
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

} // namespace

Cost measure(const std::function<void()>& work)
{
    // Memory freed before but kept by the allocator would hide what the
    // work takes anew.
    malloc_trim(0);
    resetPeak();
    const std::size_t before = statusBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const std::size_t peak = statusBytes("VmHWM");
    return {elapsed.count(), peak > before ? peak - before : 0};
}

} // namespace test
