#pragma once

#include "platform/core/FontDescription.h"

#include <QColor>
#include <QImage>
#include <QMetaObject>

#include <cstdint>
#include <memory>

class QPainter;
class QRect;
class QSize;
class QWidget;

namespace tavimo {

class HostControl;
class StdFont;

// The drawing surface of a control's own window: colours, font, scale unit,
// a background picture, drawing that persists across repaints (AutoRedraw)
// and a back style whose mask colour and mask picture make parts of the
// control see-through. Owned by HostControl; the control draws in pixels.
class ControlSurface {
public:
    enum BackStyleCode { Transparent = 0, Opaque = 1 };
    // The mouse-pointer code that shows the mouse icon.
    static constexpr std::int16_t CustomPointer = 99;
    enum ScaleUnit {
        ScaleUser = 0,
        ScaleTwips = 1,
        ScalePoints = 2,
        ScalePixels = 3,
        ScaleInches = 5,
        ScaleMillimeters = 6,
        ScaleCentimeters = 7,
        ScaleContainerPosition = 9,
    };

    ControlSurface(QWidget& owner, const FontDescription& font);
    ~ControlSurface();
    ControlSurface(const ControlSurface&) = delete;
    ControlSurface& operator=(const ControlSurface&) = delete;

    // While on, the control draws into image(), which keeps its pixels until
    // it is cleared, and a repaint only shows it. Turning it on starts a
    // cleared image of the client size; turning it off drops the image.
    bool AutoRedraw() const { return autoRedraw_; }
    void setAutoRedraw(bool on);
    // The persistent drawing (premultiplied ARGB, client size); a null image
    // while AutoRedraw is off. Call the owner's update() after drawing.
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Clears the drawing to the back colour (to see-through with back style
    // 0) and the background picture.
    void Cls();

    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t oleColor);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t oleColor);
    QColor backQColor() const;
    QColor foreQColor() const;

    // 0 see-through, 1 opaque; other values are ignored (false).
    int BackStyle() const { return backStyle_; }
    bool setBackStyle(int style);
    // With back style 0 and a mask picture, the pixels of the mask picture
    // that are not the mask colour make the control's shape; the rest of the
    // client area is see-through and lets the mouse through.
    std::uint32_t MaskColor() const { return maskColor_; }
    void setMaskColor(std::uint32_t oleColor);
    const QImage& MaskPicture() const { return maskPicture_; }
    void setMaskPicture(const QImage& picture);

    // Drawn at the top-left corner beneath the drawing; a null image for none.
    // Setting it clears the persistent drawing down to the new picture.
    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);

    // The surface's own font object; a change made through it shows at the
    // next repaint. Never null.
    const std::shared_ptr<StdFont>& Font() const { return font_; }
    void setFont(std::shared_ptr<StdFont> font);

    // The pointer over the control: 0 the default, 1 to 15 the classic
    // shapes (1 arrow, 2 cross, 3 I-beam, 4 icon, 5 size all, 6 size NE-SW,
    // 7 size N-S, 8 size NW-SE, 9 size W-E, 10 up arrow, 11 hourglass,
    // 12 no drop, 13 arrow and hourglass, 14 arrow and question mark,
    // 15 size all), 99 the mouse icon. Other codes are refused (false).
    std::int16_t MousePointer() const { return mousePointer_; }
    bool setMousePointer(std::int16_t code);
    // The picture of pointer 99; a null image shows the default pointer.
    const QImage& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& icon);

    // The unit of the control's mouse coordinates: pixels (3) or twips (1);
    // other values are ignored (false).
    int ScaleMode() const { return scaleMode_; }
    bool setScaleMode(int unit);
    // A client pixel distance in the surface's unit.
    float toScale(float pixels) const { return convertPixels(pixels, scaleMode_); }
    // A pixel distance in the given unit at 96 dots per inch. The container
    // unit (9) is twips, the unit of every window here; the user unit and
    // unknown units stay pixels.
    static float convertPixels(float pixels, int unit);

private:
    friend class HostControl;
    // Keeps the drawing at its place; new parts are cleared.
    void resize(const QSize& size);
    // The persistent drawing, for AutoRedraw.
    void paint(QPainter& painter, const QRect& area) const;
    // Back colour (when opaque) and background picture, for the paint hook.
    void paintBackground(QPainter& painter) const;

    void applyMask();
    void applyFont();
    void applyPointer();

    QWidget& owner_;
    bool autoRedraw_ = false;
    QImage image_;
    std::uint32_t backColor_ = 0x8000000F;
    std::uint32_t foreColor_ = 0x80000012;
    int backStyle_ = Opaque;
    std::uint32_t maskColor_ = 0x8000000F;
    QImage maskPicture_;
    QImage picture_;
    std::shared_ptr<StdFont> font_;
    QMetaObject::Connection fontConnection_;
    int scaleMode_ = ScalePixels;
    std::int16_t mousePointer_ = 0;
    QImage mouseIcon_;
};

} // namespace tavimo
