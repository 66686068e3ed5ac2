#pragma once

#include <functional>
#include <QString>

namespace tavimo {

// A named text value through which windows talk to each other. Writing a text
// that differs from the held one stores it and runs the change handler at
// once, inside the write; writing the same text runs nothing. A writer that
// needs the handler on every request writes a reset value first.
//
// The handler may read and write any cell, this one included: such a write
// runs this cell's handler again, nested, and the outer call then sees the
// latest text. The handler may also replace the handler or destroy the cell;
// the running call is not affected.
class StateCell {
public:
    using Handler = std::function<void()>;

    explicit StateCell(QString initial = {}, Handler onChange = {});

    StateCell(const StateCell&) = delete;
    StateCell& operator=(const StateCell&) = delete;

    const QString& text() const { return text_; }

    // Stores the text and runs the handler when it differs from the held text.
    void setText(const QString& text);

    void setHandler(Handler onChange);

private:
    QString text_;
    Handler onChange_;
};

} // namespace tavimo
