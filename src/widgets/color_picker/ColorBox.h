#pragma once

#include <QWidget>

#include <cstdint>

namespace tavimo {

// A box of one colour inside a one-pixel grey border: a swatch of the colour
// chooser's panel, and its preview. The colour may be a system colour code,
// drawn as the colour it names. Tracks the mouse, so that its owner (an
// event filter) hears every move over it.
class ColorBox : public QWidget {
public:
    ColorBox(QWidget* parent, const QRect& geometry, std::uint32_t color);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t oleColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t color_;
};

} // namespace tavimo
