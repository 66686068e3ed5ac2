#include "platform/core/StateCell.h"

#include <utility>

namespace tavimo {

StateCell::StateCell(QString initial, Handler onChange)
    : m_text(std::move(initial))
    , m_onChange(std::move(onChange))
{
}

void StateCell::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A copy, so that a handler that replaces the handler or destroys the
    // cell does not destroy the function while it runs.
    const Handler onChange = m_onChange;
    if (onChange)
        onChange();
}

void StateCell::setHandler(Handler onChange)
{
    m_onChange = std::move(onChange);
}

} // namespace tavimo
