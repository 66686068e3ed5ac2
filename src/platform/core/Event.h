#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavimo {

// A control's event: a typed member raised synchronously, the handlers
// running inside raise() in the order they were connected. Arguments that
// the control passes by reference (Args such as `std::int16_t&`) reach the
// handler as references, so a handler can change the caller's value.
//
// Number is the event's number in the control's declaration order, the
// number by which the windows bind their handlers to it.
//
// A handler may destroy the control that owns the event. raise() then
// returns false, and the control must not touch itself any more:
//     if (!Click.raise())
//         return;
template <int Number, typename... Args> class Event {
public:
    static constexpr int number = Number;
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    void connect(Handler handler)
    {
        slots_.push_back(std::make_shared<const Slot>(Slot{{}, false, std::move(handler)}));
    }

    // The handler is skipped once context is destroyed, so a window that
    // goes away before the control leaves no dangling handler behind.
    void connect(const QObject* context, Handler handler)
    {
        slots_.push_back(std::make_shared<const Slot>(Slot{context, true, std::move(handler)}));
    }

    void disconnectAll() { slots_.clear(); }
    bool isConnected() const { return !slots_.empty(); }

    // True when the owner of this event still exists afterwards. Handlers
    // connected while raising wait for the next raise.
    bool raise(Args... args)
    {
        const std::shared_ptr<bool> alive = alive_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count && i < slots_.size(); ++i) {
            // Held by a local reference: the handler may destroy this event.
            const std::shared_ptr<const Slot> slot = slots_[i];
            if (slot->hasContext && slot->context.isNull())
                continue;
            slot->handler(args...);
            if (!*alive)
                return false;
        }
        return true;
    }

private:
    struct Slot {
        QPointer<const QObject> context;
        bool hasContext;
        Handler handler;
    };

    std::vector<std::shared_ptr<const Slot>> slots_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tavimo
