#include "imaging/render/ParallelRows.h"

#include <QThreadPool>

#include <algorithm>
#include <latch>

namespace tavimo::ParallelRows {

namespace {

// Below this many pixels a band is not worth a hand-over to another thread.
constexpr std::size_t PixelsPerBand = 1u << 17;

// 0: bands by cost.
int forcedBands = 0;

int bandsFor(int rows, std::size_t rowCost, const QThreadPool& pool)
{
    if (forcedBands > 0)
        return std::min(forcedBands, rows);
    const std::size_t total = static_cast<std::size_t>(rows) * std::max<std::size_t>(rowCost, 1);
    return static_cast<int>(std::min<std::size_t>(
        {total / PixelsPerBand, static_cast<std::size_t>(std::max(pool.maxThreadCount(), 1)),
         static_cast<std::size_t>(rows)}));
}

} // namespace

ForcedBands::ForcedBands(int count) : previous_(forcedBands) { forcedBands = std::max(count, 1); }

ForcedBands::~ForcedBands() { forcedBands = previous_; }

void ForEachBand(int rows, std::size_t rowCost, const std::function<void(int, int)>& work)
{
    if (rows <= 0)
        return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int bands = bandsFor(rows, rowCost, *pool);
    if (bands <= 1) {
        work(0, rows);
        return;
    }
    std::latch done(bands - 1);
    for (int band = 1; band < bands; ++band) {
        const int first = static_cast<int>(static_cast<long long>(rows) * band / bands);
        const int end = static_cast<int>(static_cast<long long>(rows) * (band + 1) / bands);
        const auto runBand = [&work, &done, first, end] {
            work(first, end);
            done.count_down();
        };
        // A pool without a free thread gets no queue: the band runs here, so
        // a caller can never wait on work that waits for it.
        if (!pool->tryStart(runBand))
            runBand();
    }
    work(0, static_cast<int>(static_cast<long long>(rows) / bands));
    done.wait();
}

} // namespace tavimo::ParallelRows
