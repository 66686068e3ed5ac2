#pragma once

#include <cstddef>
#include <functional>

namespace test {

// What one piece of work cost: its wall time and how far it raised the
// process's peak resident memory above what was resident before it.
struct Cost {
    double seconds = 0;
    std::size_t peakBytes = 0;
};

Cost measure(const std::function<void()>& work);

// The sanitizers slow the code down and hold on to freed memory; bounds on
// cost are stretched by this much under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
inline constexpr double SanitizerFactor = 4;
#else
inline constexpr double SanitizerFactor = 1;
#endif

inline constexpr std::size_t MiB = std::size_t{1} << 20;

} // namespace test
