#pragma once

#include <cstddef>
#include <functional>

// Splits row-wise pixel work into bands run side by side on Qt's global
// thread pool, as Qt's own raster painting does; the call returns when every
// band is done, so callers stay single-threaded. Work must only write rows
// of its own band. Small jobs run on the calling thread.
namespace tavimo::ParallelRows {

// Calls work(first, end) for consecutive bands [first, end) covering
// 0 ... rows - 1; rowCost is the pixels of one row (how much a row weighs).
void ForEachBand(int rows, std::size_t rowCost, const std::function<void(int first, int end)>& work);

// While one lives, every call splits into exactly `count` bands (fewer when
// there are fewer rows), whatever its cost: for tests that compare one band
// with many. Not for nesting across threads.
class ForcedBands {
public:
    explicit ForcedBands(int count);
    ~ForcedBands();
    ForcedBands(const ForcedBands&) = delete;
    ForcedBands& operator=(const ForcedBands&) = delete;

private:
    int previous_;
};

} // namespace tavimo::ParallelRows
