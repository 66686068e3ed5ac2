/*
 * Lets the user pick a colour in a modal dialog and returns it packed into one integer, or nothing
 * on cancel.
 */
#include "platform/host/QtColorDialog.h"

#include "platform/gui/SystemColors.h"

#include <QApplication>
#include <QColorDialog>

namespace tavimo {

std::optional<uint32_t> QtColorDialog::choose(uint32_t initialColor)
{
    QColorDialog dialog(SystemColors::toQColor(initialColor), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    // Red takes the low byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8
        | static_cast<uint32_t>(chosen.blue()) << 16;
}

} // namespace tavimo
