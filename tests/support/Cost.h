#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace test {

// What one piece of work cost: its wall time, the time its thread ran, and
// how far it raised the process's peak resident memory above what was
// resident before it.
struct Cost {
    double seconds = 0;
    double cpuSeconds = 0;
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

// Expects the work's thread time within `seconds`, its wall time within
// three times that (other work may share the machine), and its peak memory
// within `bytes`, all stretched by SanitizerFactor; prints what it cost.
void expectWithin(const std::string& what, const Cost& cost, double seconds, double bytes);

} // namespace test
