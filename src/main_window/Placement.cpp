/*
 * Places and measures widgets in twips, while Qt works in whole pixels. Setters convert twips to
 * pixels and getters convert back, so a value read after a set can differ slightly through
 * rounding. Positions are relative to the parent widget and may be negative; sizes are held at
 * zero or more.
 */
#include "main_window/Placement.h"

#include "platform/core/Twips.h"

#include <QWidget>

#include <algorithm>

namespace tavimo::Placement {

namespace {

// A fixed dialog frame: a border of 3 pixels all round and a caption of 20.
constexpr int BorderPixels = 3;
constexpr int CaptionPixels = 20;

int pixels(float twips) { return twipsToPixels(twips); }
int size(float twips) { return std::max(0, pixels(twips)); }

} // namespace

void move(QWidget& widget, float left, float top) { widget.move(pixels(left), pixels(top)); }

void move(QWidget& widget, float left, float top, float width, float height)
{
    widget.setGeometry(pixels(left), pixels(top), size(width), size(height));
}

void resize(QWidget& widget, float width, float height) { widget.resize(size(width), size(height)); }
// The other dimension is passed on in pixels, so it is not rounded again.
void setWidth(QWidget& widget, float width) { widget.resize(size(width), widget.height()); }
void setHeight(QWidget& widget, float height) { widget.resize(widget.width(), size(height)); }

float left(const QWidget& widget) { return pixelsToTwips(widget.x()); }
float top(const QWidget& widget) { return pixelsToTwips(widget.y()); }
float width(const QWidget& widget) { return pixelsToTwips(widget.width()); }
float height(const QWidget& widget) { return pixelsToTwips(widget.height()); }

// Takes the outer size and fixes the client area inside the frame: an outer 200 x 300 pixels
// leaves 194 x 274.
void setDialogSize(QWidget& window, float width, float height)
{
    window.setFixedSize(std::max(0, pixels(width) - 2 * BorderPixels),
                        std::max(0, pixels(height) - 2 * BorderPixels - CaptionPixels));
}

} // namespace tavimo::Placement
