#pragma once

#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <QImage>

#include <cstdint>

namespace tavimo {

// A picture box of the page window: the page canvas, the ruler strip, the
// selection handles, the outline strips and the hidden scratch surfaces. A
// surface whose drawing persists (AutoRedraw), in twips like the page, with
// its mouse and key input raised as events. The page window gives each box
// its role; the box itself only draws what it is given.
class PictureBox : public HostControl {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    std::uint32_t BackColor() const { return surface().BackColor(); }
    void setBackColor(std::uint32_t oleColor);
    // Shown as is at the top-left corner beneath the drawing; with AutoSize
    // the box takes the picture's size.
    const QImage& Picture() const { return surface().Picture(); }
    void setPicture(const QImage& picture);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code) { static_cast<void>(surface().setMousePointer(code)); }
    // Clears the drawing to the back colour and the picture.
    void Cls();

    // Mouse positions in twips of the box.
    Event<1> Click;
    Event<2> DblClick;
    Event<3, std::int16_t, std::int16_t, float, float> MouseDown;
    Event<4, std::int16_t, std::int16_t, float, float> MouseMove;
    Event<5, std::int16_t, std::int16_t, float, float> MouseUp;
    Event<6, std::int16_t&, std::int16_t&> KeyDown;
    Event<7> Resize;

protected:
    void onResize() override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;

private:
    void fitPicture();

    bool autoSize_ = false;
};

} // namespace tavimo
