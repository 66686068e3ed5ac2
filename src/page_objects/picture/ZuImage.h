#pragma once

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/StdPicture.h"
#include "imaging/render/OpacityLayer.h"
#include "page_objects/picture/ICrossComm.h"
#include "platform/core/Event.h"
#include "platform/host/HostControl.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class QMimeData;

namespace tavimo {

class cCrossComm;
class ppgSourceImage;

// The picture control: shows one picture (its own c32bppDIB) scaled by one of
// five methods, with opacity, brightness, rotation, colour inversion, a
// colour mask and a drop shadow. It paints no background: outside the picture and
// its shadow, whatever lies behind shows through, and the mouse goes to what
// lies beneath wherever the hit area (HitTest) does not cover.
//
// Works in pixels: sizes, offsets and shadow offsets are client pixels.
// Mouse and drag events report positions in the parent's unit (twips on a
// page). Setters report changes of persisted properties through
// PropertyChanged and, unless stated, do nothing for the value already held.
//
// Aspects: ZuImage.cpp (life cycle, simple properties), ZuImage_Load.cpp
// (loaders, mask, pixel bytes), ZuImage_Persist.cpp (property bag),
// ZuImage_Layout.cpp (sizes, caches, hit area), ZuImage_Paint.cpp,
// ZuImage_Fade.cpp (fade and hover timers), ZuImage_Input.cpp (events).
class ZuImage : public tavimo::HostControl, public ICrossComm {
    Q_OBJECT

public:
    // The bits of the "Props" value.
    enum OptionBit : std::uint32_t {
        StretchQualityBit = 0x1,
        AutoSizeBit = 0x4,
        AutoRedrawBit = 0x8,
        KeepOriginalFormatBit = 0x10,
        CacheActiveBit = 0x20, // run time only, never persisted
        InversedImageBit = 0x40,
        ShadowEnabledBit = 0x80,
        RotateEnabledBit = 0x100,
    };
    static constexpr std::uint32_t CreationOptions = StretchQualityBit | AutoSizeBit;
    static constexpr std::uint32_t DefaultOptions = StretchQualityBit;
    static constexpr std::uint32_t ButtonFace = 0x8000000F;
    // Pictures up to this size drawn 1 to 1 get their shadow at every paint.
    static constexpr int JitShadowLimit = 128;
    static constexpr int HoverInterval = 100;   // ms
    static constexpr int MinimumFadeDelay = 10; // ms

    explicit ZuImage(QWidget* parent = nullptr);
    ~ZuImage() override;

    // --- Members in slot order -------------------------------------------

    // Drops the picture and its derived images. At design time the picture
    // becomes the 12-pixel checkerboard placeholder at the scaled size.
    void ClearImage();
    // Reads the parent's unit again and repaints.
    void Refresh();

    // Loaders. Desired icon sizes of 0 or less mean the client size, a depth
    // of 0 or less 32 (they choose the entry of an icon or cursor file).
    // True after a successful load, which applies the mask and inversion,
    // lays out and repaints. A failed load answers False and leaves the
    // control's picture exactly as it was.
    bool LoadImage_FromArray(const QByteArray& inStream, std::int32_t desiredIconWidth = 0,
                             std::int32_t desiredIconHeight = 0, std::int32_t desiredIconBitDepth = 0);
    bool LoadImage_FromFile(const QString& FileName, std::int32_t desiredIconWidth = 0,
                            std::int32_t desiredIconHeight = 0, std::int32_t desiredIconBitDepth = 0);
    bool LoadImage_FromStdPicture(const StdPicture& stdPic);
    bool LoadImage_FromClipboard();
    bool LoadImage_FromHandle(const QImage& Handle);
    // A picture resource (see c32bppDIB::LoadPicture_Resource); its bytes are
    // not kept as the picture's own.
    bool LoadImage_FromResource(const QString& resourceOwner, const QVariant& ResSection,
                                const QVariant& ResID, std::int32_t desiredIconWidth = 0,
                                std::int32_t desiredIconHeight = 0, std::int32_t desiredIconBitDepth = 0);
    // The picture's own kept bytes again, e.g. for another icon entry.
    bool LoadImage_FromOrignalBytes(std::int32_t desiredIconWidth = 0, std::int32_t desiredIconHeight = 0,
                                    std::int32_t desiredIconBitDepth = 0);

    // False without a picture. Pixels: 32 bits, word-aligned rows of
    // scanWidth bytes, in the requested layout. File format: the own kept
    // bytes, else PNG (when a PNG writer is available), else BMP.
    bool GetImageBytes(QByteArray& imgBytes, std::int32_t& scanWidth, bool asArray2D = false,
                       bool asBGRformat = true, bool asBottomUp = true, bool asPreMultiplied = true,
                       bool asFileFormat = false) const;
    // Replaces every pixel (same size, 32 bits, word-aligned rows); False
    // without a picture or when the bytes do not fit.
    bool SetImageBytes(const QByteArray& imgBytes, bool isBGRformat = true, bool isBottomUp = true);

    // The size the picture is drawn at for a scale method inside a box.
    // Method below 0: the control's; above 4: 4. Desired sizes of 0 or less:
    // the client size. Writes nothing without a picture.
    void GetImageScales(std::int32_t& Width, std::int32_t& Height, std::int32_t ScaleMethod = -1,
                        std::int32_t desiredWidth = 0, std::int32_t desiredHeight = 0,
                        bool asRotatedImage = false) const;

    // 0 without a picture; the source's kind with KeepOriginalFormat; else
    // 10 (PNG writable), 7 (transparent) or 1.
    std::int32_t ImageType() const;

    // Steps Opacity towards FinalOpacity (0 ... 100) by FadeStepPercent every
    // FadeDelayInterval ms (at least 10), the first step inside this call;
    // FadeTerminated follows the last step. Replaces a running fade.
    void FadeInOut(std::int32_t FinalOpacity, std::int32_t FadeStepPercent, std::int32_t FadeDelayInterval);

    bool AutoRedraw() const { return option(AutoRedrawBit); }
    void setAutoRedraw(bool on);
    // 0 the whole client area, 1 the visible pixels' bounding box, 2 one span
    // per row, 3 the visible pixels; other values are ignored.
    std::int32_t HitTest() const { return hitTest_; }
    void setHitTest(std::int32_t mode);
    // Always stored and reported, also when unchanged.
    std::uint32_t MaskColor() const { return maskColor_; }
    void setMaskColor(std::uint32_t oleColor);
    // 0 none, 1 MaskColor, 2 ... 5 the colour of the top-left, top-right,
    // bottom-left, bottom-right pixel. Ignored outside 0 ... 5, for the
    // design placeholder, and while the mask is off on a transparent picture.
    std::int32_t MaskUsed() const { return maskSource_; }
    void setMaskUsed(std::int32_t source);
    bool InversedImage() const { return option(InversedImageBit); }
    void setInversedImage(bool on);
    bool AutoSize() const { return option(AutoSizeBit); }
    void setAutoSize(bool on);
    // 0 and 2 fit, 1 stretch, 3 actual size, 4 custom; stored unchecked, below
    // 0 laid out as 0 and above 4 as 4. Reported as "Stretch".
    std::int32_t ScaleMethod() const { return scaleMethod_; }
    void setScaleMethod(std::int32_t method);
    bool StretchQuality() const { return option(StretchQualityBit); }
    void setStretchQuality(bool on);
    // Percent: 0 stays 0, any other value |v| mod 100 with 0 read as 100.
    // Always stored, reported and repainted.
    std::int32_t Opacity() const { return opacity_; }
    void setOpacity(std::int32_t percent);
    bool KeepOriginalFormat() const { return option(KeepOriginalFormatBit); }
    void setKeepOriginalFormat(bool on);
    bool RotateEnabled() const { return option(RotateEnabledBit); }
    void setRotateEnabled(bool on);
    // Degrees clockwise, stored mod 360 with the value's sign; shown, and
    // reported, only while RotateEnabled is on.
    std::int32_t Rotation() const { return rotation_; }
    void setRotation(std::int32_t degrees);
    // The control's own enabled flag (HostControl::Enabled), persisted.
    void setEnabled(bool on);
    bool ShadowEnabled() const { return option(ShadowEnabledBit); }
    void setShadowEnabled(bool on);
    std::uint32_t ShadowColor() const { return shadowColor_; }
    void setShadowColor(std::uint32_t oleColor);
    std::int32_t ShadowOffsetX() const { return shadowOffset_.x(); }
    void setShadowOffsetX(std::int32_t pixels);
    std::int32_t ShadowOffsetY() const { return shadowOffset_.y(); }
    void setShadowOffsetY(std::int32_t pixels);
    // Blur depth 0 ... 10; other values are ignored.
    std::int32_t ShadowDepth() const { return shadowDepth_; }
    void setShadowDepth(std::int32_t pixels);
    // 0 ... 100; other values are ignored. Drawn at ShadowOpacity x Opacity / 100.
    std::int32_t ShadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(std::int32_t percent);
    // The pointer codes of ControlSurface; an invalid code is ignored but
    // still reported.
    std::int16_t MousePointer() const { return surface().MousePointer(); }
    void setMousePointer(std::int16_t code);
    const StdPicture& MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const StdPicture& icon);
    // 0 none, 1 manual (drops raise OLEDragOver and OLEDragDrop).
    std::int16_t OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(std::int16_t mode);
    // Both shadow offsets at once; repaints while the shadow is on, reports nothing.
    void OffsetShadow(std::int32_t x, std::int32_t y);
    // SetOffsets: moves the drawn picture by (x, y), sets the shadow offsets
    // that are not 0 and moves the hit area's top-left corner to (x, y).
    // Otherwise answers the image offsets and the shadow offsets.
    void OffsetImage(bool SetOffsets, std::int32_t& x, std::int32_t& y, std::int32_t& ShadowX,
                     std::int32_t& ShadowY);
    // Enabled and holding the link's shared capture.
    bool isMouseOver() const;
    // The link holds an imaging-service token.
    bool GDIplusInitialized() const;
    bool GDIplusEnabled() const { return cImage_->isGDIplusEnabled(); }
    // Percent -100 ... 100 added to the colour channels when drawn; other
    // values are ignored.
    float IntensityOffset() const { return intensityOffset_; }
    void setIntensityOffset(float percent);
    // "1" shows an outline over the whole client area, "0" hides it; other
    // texts are stored and leave the outline as it is. Not persisted.
    QString Border() const { return border_; }
    void setBorder(const QString& value);

    // ICrossComm
    cCrossComm* CrossTalkClass() override { return link_; }
    void ReleaseMouseCapture() override;

    // Events, numbered in declaration order (4 is declared, never raised).
    tavimo::Event<1> Click;
    tavimo::Event<2, std::int16_t> DblClick; // the button of the last MouseUp, 0 before any
    tavimo::Event<3> MouseExit;
    tavimo::Event<5, std::int16_t, std::int16_t, float, float> MouseUp;
    tavimo::Event<6, std::int16_t, std::int16_t, float, float> MouseMove;
    tavimo::Event<7, std::int16_t, std::int16_t, float, float> MouseDown;
    tavimo::Event<8, std::int16_t&, std::int16_t&> KeyDown;
    tavimo::Event<9, std::int16_t&> KeyPress;
    tavimo::Event<10, std::int16_t&, std::int16_t&> KeyUp;
    tavimo::Event<11, const QMimeData*, std::int32_t&, std::int16_t, std::int16_t, float, float> OLEDragDrop;
    tavimo::Event<12, const QMimeData*, std::int32_t&, std::int16_t, std::int16_t, float, float, std::int16_t>
        OLEDragOver;
    tavimo::Event<13, std::int32_t> FadeTerminated;
    tavimo::Event<14> Resize;

    // --- What layout computed, for the windows and tests ------------------

    // The drawn size before rotation; width negative only during AutoSize.
    QSize scaledSize() const { return scaled_; }
    // Where the drawn picture (or, rotated, the square of its diagonal) starts.
    QPoint centringOffsets() const { return offset_; }
    std::int32_t diagonal() const { return diagonal_; }
    bool isActualSize() const { return actualSize_; }
    bool hasRenderCache() const { return renderCache_ != nullptr; }
    bool hasShadowImage() const { return shadow_ != nullptr; }
    // The hit area in client pixels: the region when there is one, else the rectangle.
    QRegion hitArea() const;

protected:
    void onInitProperties() override;
    void onReadProperties(const tavimo::PropertyBag& bag) override;
    void onWriteProperties(tavimo::PropertyBag& bag) override;
    void onResize() override;
    void onPaint(QPainter& painter) override;
    void onShow() override;
    void onHide() override;
    void onTerminate() override;
    void onHitTest(float x, float y, HitResult& result) override;
    void onMouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onMouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void onClick() override;
    void onDblClick() override;
    void onKeyDown(std::int16_t& keyCode, std::int16_t& shift) override;
    void onKeyPress(std::int16_t& keyAscii) override;
    void onKeyUp(std::int16_t& keyCode, std::int16_t& shift) override;

    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The design-time page reaches the picture through these.
    friend class ppgSourceImage;
    c32bppDIB& ImageBuffer() { return *cImage_; }
    // False for the design placeholder; else whether own bytes are kept.
    bool GetSourceBytes(QByteArray& bytes) const;
    // Loads bytes as the picture's own at the picture's actual size (the
    // control sizes itself to it), then restores ScaleMethod and AutoSize.
    bool LoadImage_FromPropertyPage(const QByteArray& bytes, std::int32_t iconWidth, std::int32_t iconHeight,
                                    std::int32_t iconBitDepth);

    bool option(std::uint32_t bit) const { return (options_ & bit) != 0; }
    void setOption(std::uint32_t bit, bool on);
    bool userMode() const { return Ambient().userMode; }
    // A picture of the user's (not none, blank or the design placeholder).
    bool hasPicture() const;
    bool isPlaceholder() const;
    void repaintNow() { update(); }
    // The scale methods as layout applies them: 0 ... 4.
    std::int32_t effectiveScaleMethod(std::int32_t method) const;

    // ZuImage_Load.cpp
    // The entry wanted from an icon file: sizes of 0 or less are the
    // client's, a depth of 0 or less is 32.
    struct IconWish {
        std::int32_t cx, cy, depth;
    };
    IconWish iconWish(std::int32_t width, std::int32_t height, std::int32_t bitDepth) const;
    bool keepsLoadedBytes() const { return !userMode() || KeepOriginalFormat(); }
    void keepBmpBytes();
    void afterLoad();
    void revertMask(c32bppDIB& picture) const;
    std::uint32_t cornerColour(std::int32_t source) const;
    // Persisted picture bytes: the as-loaded picture (mask and inversion undone).
    QByteArray persistedPictureBytes() const;

    // ZuImage_Persist.cpp
    void resetAfterUnreadablePicture();
    void applyPersistedEffects();

    // ZuImage_Layout.cpp
    void layout();
    void layoutAndRepaint();
    void computeOffsets();
    void fitControlToPicture();
    // Answers whether a cache was drawn; rebuilds the shadow when it is on.
    bool rebuildRenderCache(bool forceFresh, bool rebuildHitArea);
    void drawIntoCache();
    void rebuildShadow();
    void rebuildHitArea();
    // The render cache and the hit area after a change of the drawn pixels.
    void rebuildDerived();
    void dropRenderCache();
    void dropShadowImage();
    void makePlaceholder(int width, int height);

    // ZuImage_Paint.cpp
    QRect pictureRect() const;
    QRect shadowRect() const;
    void paintShadow(DrawSurface& surface);
    void paintPicture(DrawSurface& surface, const QRect& part);
    void paintBorder(QPainter& painter) const;
    std::int32_t shadowDrawOpacity() const;

    // ZuImage_Fade.cpp
    void fadeTick();
    void hoverTick();
    void stopHoverTimer();
    void stopTimers();

    // ZuImage_Input.cpp
    float toParentUnit(float pixels) const;
    void raiseDragOver(QDragMoveEvent& event, std::int16_t state);

    std::unique_ptr<c32bppDIB> cImage_;
    std::unique_ptr<c32bppDIB> renderCache_;
    std::unique_ptr<c32bppDIB> shadow_;
    // The shadow came from the render cache, which already holds the turned,
    // centred picture: it is drawn at its own size, unturned.
    bool shadowFromCache_ = false;
    // The render cache and the shadow image with the opacity they are drawn
    // at composited in (kept while that is below 100, or the image has no
    // Alpha): a repaint of an unchanged control draws them at full opacity.
    OpacityLayer cacheLayer_;
    OpacityLayer shadowLayer_;

    std::uint32_t options_ = CreationOptions;
    std::int32_t scaleMethod_ = 0;
    std::int32_t opacity_ = 100;
    std::int32_t rotation_ = 0;
    std::int32_t hitTest_ = 0;
    bool maskOn_ = false;
    std::uint32_t maskColor_ = ButtonFace;
    std::int32_t maskSource_ = 0;
    std::uint32_t appliedMask_ = ButtonFace;
    std::uint32_t shadowColor_ = 0x404040;
    std::int32_t shadowDepth_ = 2;
    QPoint shadowOffset_{2, 2};
    std::int32_t shadowOpacity_ = 50;
    float intensityOffset_ = 0.0f;
    std::int16_t oleDropMode_ = 0;
    StdPicture mouseIcon_;
    QString border_ = QStringLiteral("0");
    bool borderShown_ = false;

    QSize scaled_{0, 0};
    QPoint offset_;
    std::int32_t diagonal_ = 0;
    bool actualSize_ = false;
    QPoint imageOffset_;
    QRegion hitRegion_;
    QRect hitRect_;
    // The area the current paint event repaints.
    QRect paintArea_;

    int parentScaleMode_ = 9;
    std::int16_t buttonsPressed_ = 0;
    std::int16_t buttonReleased_ = 0;

    std::int32_t fadeStep_ = 0;
    std::int32_t fadeTarget_ = 0;
    std::int32_t fadeDelay_ = MinimumFadeDelay;
    QTimer fadeTimer_;
    QTimer hoverTimer_;
    // "Timer" while the hover timer is armed.
    QString hoverMarker_;
    // The link shared with the window's other picture controls; no window
    // here makes one, so it stays empty (not owned).
    cCrossComm* link_ = nullptr;
};

} // namespace tavimo
