#pragma once

#include <QByteArray>

#include <optional>
#include <utility>

namespace test {

// Sets (or, with nullopt, unsets) an environment variable for the lifetime
// of the object and restores the previous state afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(QByteArray name, const std::optional<QByteArray>& value) : name_(std::move(name))
    {
        if (qEnvironmentVariableIsSet(name_.constData()))
            previous_ = qgetenv(name_.constData());
        if (value)
            qputenv(name_.constData(), *value);
        else
            qunsetenv(name_.constData());
    }
    ~ScopedEnvironment()
    {
        if (previous_)
            qputenv(name_.constData(), *previous_);
        else
            qunsetenv(name_.constData());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};

} // namespace test
