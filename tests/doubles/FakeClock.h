#pragma once

#include "platform/core/Clock.h"

#include <utility>

namespace tavimo {

// A clock for tests that stands still until it is set or advanced.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(12, 0)))
        : now_(std::move(start))
    {
    }

    QDateTime now() const override { return now_; }
    void set(const QDateTime& now) { now_ = now; }
    void advance(qint64 milliseconds) { now_ = now_.addMSecs(milliseconds); }

private:
    QDateTime now_;
};

} // namespace tavimo
