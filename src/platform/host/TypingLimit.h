#pragma once

class QLineEdit;

namespace tavimo {

// Limits what the user can type into a text box to maxLength characters,
// as a box's MaxLength does: text set by the program is taken whole.
// (QLineEdit::setMaxLength would cut the program's text too.)
void limitTyping(QLineEdit& box, int maxLength);

} // namespace tavimo
