/*
 * Measures one piece of work by wall clock and by how far the kernel's high-water mark of resident
 * memory rises. The constructor resets that mark and reads it back as the baseline, and addedMiB()
 * later reads the same field again and subtracts.
 */
#include "ResourceUse.h"

#include <QFile>

namespace test {
namespace {

// A "Vm...:   1234 kB" line of /proc/self/status, in KiB; -1 without one.
std::int64_t statusKiB(const char* field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool resetPeak()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

ResourceUse::ResourceUse()
{
    if (resetPeak())
        startKiB_ = statusKiB("VmHWM:");
    // Started last, so the /proc accesses above are not timed.
    timer_.start();
}

double ResourceUse::seconds() const { return double(timer_.nsecsElapsed()) / 1e9; }

std::int64_t ResourceUse::addedMiB() const
{
    const std::int64_t peak = statusKiB("VmHWM:");
    // Division drops the remainder: a rise of 3000 KiB gives 2.
    return startKiB_ < 0 || peak < 0 ? -1 : (peak - startKiB_) / 1024;
}

double ResourceUse::sanitizerSlowdown()
{
#if defined(__SANITIZE_ADDRESS__)
    return 10.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 10.0;
#else
    return 1.0;
#endif
#else
    return 1.0;
#endif
}

} // namespace test
