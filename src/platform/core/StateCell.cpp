#include "platform/core/StateCell.h"

#include <utility>

namespace tavimo {

StateCell::StateCell(QString initial, Handler onChange)
    : text_(std::move(initial)), onChange_(std::move(onChange))
{
}

void StateCell::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // A copy, so that a handler that replaces the handler or destroys the
    // cell does not destroy the function while it runs.
    const Handler onChange = onChange_;
    if (onChange)
        onChange();
}

void StateCell::setHandler(Handler onChange) { onChange_ = std::move(onChange); }

} // namespace tavimo
