#pragma once

#include <QElapsedTimer>

#include <cstdint>

namespace test {

// What a piece of work costs: wall time, and the peak of resident memory
// above what the process held when it began (Linux: the peak is reset
// through /proc/self/clear_refs). Start one right before the work.
class ResourceUse {
public:
    ResourceUse();

    double seconds() const;
    // -1 when the peak cannot be measured here.
    std::int64_t addedMiB() const;

    // How many times slower the sanitizers make the code under test.
    static double sanitizerSlowdown();

private:
    std::int64_t startKiB_ = -1;
    QElapsedTimer timer_;
};

} // namespace test
