/*
 * Paints a captioned group frame into the control's surface image, with the top edge broken behind
 * the caption. The property setters store their value and go through changed, which announces the
 * property and redraws at once. Loading from a bag fills the fields directly and redraws once at
 * the end. DrawFrame works everything out anew from the fields and the surface's font, and leaves
 * the caption's place in gap_ and captionRect_.
 */
#include "widgets/group_frame/ZuFrames.h"

#include "platform/core/vb.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/RoundRect.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"

#include <QPainter>

namespace tavimo {
namespace {

constexpr int CornerEllipse = 10;
constexpr std::uint32_t ButtonFace = 0x8000000F;

int nearest(double value) { return static_cast<int>(vb::nearest(value)); }

QRgb rgbOf(std::uint32_t oleColor) { return SystemColors::toQColor(oleColor).rgb(); }

} // namespace

ZuFrames::ZuFrames(QWidget* parent) : HostControl(parent)
{
    surface().setAutoRedraw(true);
    // The font has to be in place before DrawFrame, which dereferences it. CopyFont later writes
    // into this same object.
    surface().setFont(StdFont::create());
    DrawFrame();
}

ZuFrames::~ZuFrames() = default;

// Callers must store the new value first, since the redraw reads the fields.
void ZuFrames::changed(const char* propertyName)
{
    PropertyChanged(QLatin1String(propertyName));
    DrawFrame();
}

void ZuFrames::setFrameColor(std::uint32_t oleColor)
{
    frameColor_ = oleColor;
    changed("FrameColor");
}

void ZuFrames::setFillColor(std::uint32_t oleColor)
{
    fillColor_ = oleColor;
    changed("FillColor");
}

void ZuFrames::setRoundedCornerTxtBox(bool on)
{
    roundedCornerTxtBox_ = on;
    changed("RoundedCornerTxtBox");
}

void ZuFrames::setRoundedCorner(bool on)
{
    roundedCorner_ = on;
    changed("RoundedCorner");
}

void ZuFrames::setCaption(const QString& caption)
{
    caption_ = caption;
    changed("Caption");
}

void ZuFrames::setAlignment(std::int32_t alignment)
{
    // 0 puts the caption at the left and 1 at the right; DrawFrame centres it for any other
    // number.
    alignment_ = alignment;
    changed("Alignment");
}

void ZuFrames::setTextBoxHeight(std::int32_t height)
{
    textBoxHeight_ = height;
    changed("TextBoxHeight");
}

void ZuFrames::setTextColor(std::uint32_t oleColor)
{
    textColor_ = oleColor;
    changed("TextColor");
}

void ZuFrames::setBackColor(std::uint32_t oleColor)
{
    backColor_ = oleColor;
    // The surface needs the colour before changed runs, because the redraw begins by clearing that
    // surface.
    surface().setBackColor(oleColor);
    changed("BackColor");
}

const std::shared_ptr<StdFont>& ZuFrames::Font() const { return surface().Font(); }

void ZuFrames::setFont(const StdFont& font)
{
    CopyFont(font);
    changed("Font");
}

void ZuFrames::CopyFont(const StdFont& font)
{
    // Values are copied into the control's own font object and the pointer is not taken over, so
    // later changes to the given font do not reach this control. Name, size, bold and italic are
    // carried over; other attributes stay as they were.
    const std::shared_ptr<StdFont>& own = surface().Font();
    own->setName(font.Name());
    own->setSize(font.Size());
    own->setBold(font.Bold());
    own->setItalic(font.Italic());
}

// The starting values of a new control differ from the defaults used with the bag. Alignment
// starts at 1 while the bag's default is 2, so an untouched new control still has its alignment
// stored. Making the two sets equal would change what existing bags load as.
void ZuFrames::onInitProperties()
{
    caption_ = Ambient().displayName;
    backColor_ = Ambient().backColor;
    surface().setBackColor(backColor_);
    fillColor_ = ButtonFace;
    roundedCorner_ = true;
    roundedCornerTxtBox_ = false;
    textColor_ = 0xCF3603;
    frameColor_ = 0xC3C3C3;
    textBoxHeight_ = 22;
    alignment_ = 1;
}

void ZuFrames::onReadProperties(const PropertyBag& bag)
{
    const auto colour = [&](const char* key, std::uint32_t fallback) {
        // toUInt is needed for system codes: 0x8000000F is above the largest int.
        return bag.readProperty(QLatin1String(key), fallback).toUInt();
    };
    frameColor_ = colour("FrameColor", 0);
    backColor_ = colour("BackColor", Ambient().backColor);
    fillColor_ = colour("FillColor", Ambient().backColor);
    roundedCorner_ = bag.readProperty(QStringLiteral("RoundedCorner"), true).toBool();
    roundedCornerTxtBox_ = bag.readProperty(QStringLiteral("RoundedCornerTxtBox"), false).toBool();
    caption_ = bag.readProperty(QStringLiteral("Caption"), Ambient().displayName).toString();
    textBoxHeight_ = bag.readProperty(QStringLiteral("TextBoxHeight"), 22).toInt();
    textColor_ = colour("TextColor", 0);
    alignment_ = bag.readProperty(QStringLiteral("Alignment"), 2).toInt();
    // The field was set without its setter, so the surface has to be given the colour here, ahead
    // of the redraw.
    surface().setBackColor(backColor_);
    CopyFont(*bag.readFont(QStringLiteral("Font"), Ambient().font));
    DrawFrame();
}

void ZuFrames::onWriteProperties(PropertyBag& bag)
{
    // These defaults have to match the fallbacks in onReadProperties, key by key.
    bag.writeProperty(QStringLiteral("FrameColor"), frameColor_, 0u);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_, Ambient().backColor);
    bag.writeProperty(QStringLiteral("FillColor"), fillColor_, Ambient().backColor);
    bag.writeProperty(QStringLiteral("RoundedCorner"), roundedCorner_, true);
    bag.writeProperty(QStringLiteral("RoundedCornerTxtBox"), roundedCornerTxtBox_, false);
    bag.writeProperty(QStringLiteral("Caption"), caption_, Ambient().displayName);
    bag.writeProperty(QStringLiteral("TextBoxHeight"), textBoxHeight_, 22);
    bag.writeProperty(QStringLiteral("TextColor"), textColor_, 0u);
    bag.writeProperty(QStringLiteral("Alignment"), alignment_, 2);
    bag.writeFont(QStringLiteral("Font"), Font().get(), Ambient().font);
    DrawFrame();
}

void ZuFrames::onResize() { DrawFrame(); }

void ZuFrames::DrawFrame()
{
    QImage& image = surface().image();
    // With no image yet there is nothing to paint on, and the caption rectangles keep their last
    // values.
    if (image.isNull())
        return;
    const int W = image.width();
    const int H = image.height();
    surface().Cls();
    const QFont font = Font()->toQFont();
    const bool hasCaption = !caption_.isEmpty();
    const int cw = hasCaption ? TextEngine::textWidth(font, caption_) : 0;
    const int ch = hasCaption ? TextEngine::textHeight(font, caption_) : 0;
    // Half the caption's height, so that the top edge runs through the middle of the text. A
    // caption 14 high gives m = 7, and the frame takes rows 7 to H - 1. Without a caption it
    // starts at row 0.
    const int m = hasCaption ? nearest(ch / 2.0) : 0;

    // The outline's right and bottom edges fall on the last column and row.
    const int ellipse = roundedCorner_ ? CornerEllipse : 0;
    RoundRect::draw(image, QRect(0, m, W, H - m), ellipse, ellipse, rgbOf(frameColor_), rgbOf(fillColor_));

    // Reset first, so that an empty caption leaves both rectangles empty and not at their former
    // place.
    gap_ = QRect();
    captionRect_ = QRect();
    if (hasCaption) {
        // With W = 200 and cw = 60 the centred caption starts at 70. A caption wider than the
        // image gives a negative x.
        int x = nearest((W - cw) / 2.0);
        if (alignment_ == 0)
            x = CaptionMargin;
        else if (alignment_ == 1)
            x = nearest(W - cw - CaptionMargin - GapExtra);
        // The top edge is taken away behind the caption (the line's end point
        // is not drawn).
        gap_ = QRect(x, m, cw + GapExtra, 1);
        QPainter painter(&image);
        // Must follow the frame and precede the text: it paints one row of the outline over in the
        // fill colour. The intersection keeps an overlong caption's gap within the image.
        painter.fillRect(gap_ & image.rect(), SystemColors::toQColor(fillColor_));
        // Starts three pixels inside the gap and is exactly as wide as the measured text.
        captionRect_ = QRect(x + 3, 0, cw, ch);
        const TextEngine::Align align = alignment_ == 0 ? TextEngine::Align::Left
            : alignment_ == 1                           ? TextEngine::Align::Right
                                                        : TextEngine::Align::Center;
        painter.setPen(SystemColors::toQColor(textColor_));
        TextEngine::drawText(painter, font, caption_, captionRect_, {.align = align});
    }
    update();
}

} // namespace tavimo
