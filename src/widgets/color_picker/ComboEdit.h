#pragma once

#include <QLineEdit>

#include <functional>

namespace tavimo {

// The colour chooser's edit field (txtCombo): a frameless line edit that
// selects all its text when it gains the focus, tells its owner of F4 going
// down and of losing the focus, and remembers the last character typed.
class ComboEdit : public QLineEdit {
public:
    explicit ComboEdit(QWidget* parent);

    // The character code of the last key typed (8 for Backspace), 0 before any.
    int lastTyped() const { return lastTyped_; }

    std::function<void()> f4Pressed;
    std::function<void(Qt::FocusReason)> focusLost;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int lastTyped_ = 0;
};

} // namespace tavimo
