#pragma once

#include <QWidget>

#include <cstdint>

namespace tavimo {

// A box of one colour inside a one-pixel grey border: a swatch of the colour
// chooser's panel, and its preview. The colour may be a system colour code,
// drawn as the colour it names. Tracks the mouse and takes every mouse event
// for itself, so that its owner (an event filter) hears each move, press and
// release over it and the panel beneath does not.
class ColorBox : public QWidget {
public:
    ColorBox(QWidget* parent, const QRect& geometry, std::uint32_t color);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t oleColor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::uint32_t color_;
};

} // namespace tavimo
