#pragma once

class QImage;

namespace tavimo {

// A simpler painter of horizontal or vertical two-colour gradients.
namespace ModGradient {

// Paints colour1 to colour2 over the whole surface, one line per pixel:
// mode 1 runs from the top row to the bottom one, any other mode from the
// left column to the right one. The colours are OLE colours carried as
// numbers (a system colour as its negative Long or its unsigned value) and
// are translated before they are split into channels. False, and nothing
// painted, for a null surface, a surface without rows (mode 1) or columns
// (other modes) to step over, or a colour that is no 32-bit value.
bool PaintLinearGradient(QImage& surface, double colour1, double colour2, int mode);

} // namespace ModGradient
} // namespace tavimo
