/*
 * Extends a line edit with callbacks for its owner, either of which may be left empty, and
 * otherwise passes events on to QLineEdit.
 */
#include "widgets/color_picker/ComboEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace tavimo {

ComboEdit::ComboEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    setMouseTracking(true);
}

void ComboEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void ComboEdit::focusOutEvent(QFocusEvent* event)
{
    // The base handler emits signals whose receivers may delete this field, so the pointer is
    // checked before a member is touched.
    const QPointer<ComboEdit> self(this);
    QLineEdit::focusOutEvent(event);
    if (self && focusLost)
        focusLost(event->reason());
}

void ComboEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        if (f4Pressed)
            f4Pressed();
        // F4 stops here, leaving lastTyped_ unchanged.
        return;
    }
    if (event->key() == Qt::Key_Backspace)
        lastTyped_ = 8;
    else if (!event->text().isEmpty())
        lastTyped_ = event->text().front().unicode();
    QLineEdit::keyPressEvent(event);
}

} // namespace tavimo
