#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tavimo {

// An error as the classes of this program raise it: number 0x80040000 plus a
// small code, the raising class's name as its source, and a description.
struct RaisedError {
    static constexpr std::uint32_t Base = 0x80040000u;

    std::uint32_t Number = Base;
    std::string_view Source;
    std::string Description;
};

// A value, or the error raised in its place.
template <class T> class Raised {
public:
    Raised(T value) : state_(std::move(value)) { }
    Raised(RaisedError error) : state_(std::move(error)) { }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // Only when !ok().
    const RaisedError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, RaisedError> state_;
};

} // namespace tavimo
