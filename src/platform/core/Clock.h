#pragma once

#include <QDate>
#include <QDateTime>

namespace tavimo {

// The local date and time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

} // namespace tavimo
