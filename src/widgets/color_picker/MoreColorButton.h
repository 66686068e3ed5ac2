#pragma once

#include <QRect>

#include <functional>

class QWidget;

namespace tavimo {

// The panel's "More Color..." button: a dialog button (back colour 0xE3E3E3,
// Tahoma 8.25) at geometry on the panel, whose click runs onClick. The panel
// knows the button only through this, so the kind of button behind it can
// change without touching the panel.
namespace MoreColorButton {

inline constexpr const char* Caption = "More Color...";

QWidget* create(QWidget* panel, const QRect& geometry, std::function<void()> onClick);

} // namespace MoreColorButton
} // namespace tavimo
