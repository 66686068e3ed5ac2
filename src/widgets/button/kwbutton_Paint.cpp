/*
 * Draws the whole button into the surface's image. DrawButton drives it: it clears the image, lets
 * the dialog or toolbar style paint a face for the current look, lays picture and caption over
 * that and queues a paint of the widget. The look comes from state_ and the focus, activation and
 * toggle fields that the input handlers keep, and DrawButton itself can turn state_ to pressed.
 * The normal faces also set the window mask, and the hot and pressed ones rely on it being in
 * place. The picture's box size is carried over from one draw to the next.
 */
#include "widgets/button/kwbutton.h"

#include "imaging/bitmap/PixelView.h"
#include "imaging/render/GdiBlend.h"
#include "platform/core/vb.h"
#include "platform/gui/RoundRect.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"
#include "widgets/button/ButtonPaint.h"
#include "widgets/button/ButtonStyles.h"

#include <QPainter>

#include <algorithm>

namespace tavimo {
namespace {

using namespace ButtonPaint;

constexpr std::uint32_t GreyText = 0x80000011;

// The faces halve heights as doubles and round here, while the picture and caption layout divides
// ints and truncates, so the two middles can differ by a pixel on an odd height.
int nearest(double value) { return static_cast<int>(vb::nearest(value)); }

// Top to bottom and left to right, as the faces use them.
constexpr int Down = 1;
constexpr int Across = 0;

// Shades both sides of a dialog face. The right pair swaps its colours, so each side runs from
// outer at the edge to inner towards the middle. With W 80 and H 22 the strips take columns 1 to 5
// and 74 to 78; the upper ones start at row 3 with height 9, the lower ones at row 11 with height
// 10, which leaves the outermost pixels to the frame.
void fiveWideStrips(QImage& image, int W, int H, std::uint32_t upperOuter, std::uint32_t upperInner,
                    std::uint32_t lowerOuter, std::uint32_t lowerInner)
{
    const int upperHeight = nearest(H / 2.0 - 2);
    const int lowerTop = nearest(H / 2.0);
    const int lowerHeight = nearest(H - H / 2.0 - 1);
    FillLinearGradient(image, 1, 3, 5, upperHeight, upperOuter, upperInner, Across);
    FillLinearGradient(image, 1, lowerTop, 5, lowerHeight, lowerOuter, lowerInner, Across);
    FillLinearGradient(image, W - 6, 3, 5, upperHeight, upperInner, upperOuter, Across);
    FillLinearGradient(image, W - 6, lowerTop, 5, lowerHeight, lowerInner, lowerOuter, Across);
}

// Copies the top-left width x height pixels of a bitmap picture (as far as
// it has them), with one colour see-through when asked.
void copyBitmap(QImage& image, const QImage& bitmap, int x, int y, int width, int height, bool masked,
                std::uint32_t maskColor)
{
    // The intersection crops instead of scaling: a 16 x 16 bitmap asked for at 32 x 32 is copied
    // as 16 x 16. A null bitmap or a zero size gives an empty part.
    const QRect part = QRect(0, 0, width, height) & bitmap.rect();
    if (part.isEmpty())
        return;
    const QRect target(x, y, part.width(), part.height());
    if (masked) {
        const QImage source = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        GdiBlend::TransparentBlt(viewOf(image), target, viewOf(source), part, maskColor);
        return;
    }
    QPainter painter(&image);
    painter.drawImage(target.topLeft(), bitmap, part);
}

} // namespace

// Cuts the widget to the outline its style asks for. The mask decides more than looks: onMouseMove
// counts the pointer as over the button only inside it, and takes no mask as the full client area.
void kwbutton::ApplyButtonRegion()
{
    const int W = width();
    const int H = height();
    // The platform's rounded region from (0, 0) to (W + 1, H + 1) covers the
    // pixels of the W x H client, like a rounded outline drawn on it.
    QRegion region;
    switch (ButtonStyles::traitsOf(buttonStyle_).region) {
    case ButtonStyles::Region::Round3:
        region = RoundRect::region(QRect(0, 0, W, H), 3, 3);
        break;
    case ButtonStyles::Region::Round4:
        region = RoundRect::region(QRect(0, 0, W, H), 4, 4);
        break;
    case ButtonStyles::Region::Round18:
        region = RoundRect::region(QRect(0, 0, W + 1, H + 1), 18, 18);
        break;
    case ButtonStyles::Region::Rectangle:
        if (!mask().isEmpty())
            clearMask();
        return;
    }
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1); // an empty mask would show everything
    if (mask() != region)
        setMask(region);
}

// Handlers change their fields first and then call this. update() only queues the paint event, so
// code that needs the new look on screen at once must also call repaint(), as onAccessKeyPress
// does.
void kwbutton::DrawButton()
{
    QImage& image = surface().image();
    if (image.isNull())
        return;
    surface().Cls();
    // This overwrites state_ itself, so a checked toggle stays pressed even after a handler set
    // hot or normal, and State() reports it. Unchecking does not bring the old look back here; a
    // handler has to set state_.
    if (checkBoxMode_ && value_ && ButtonStyles::traitsOf(buttonStyle_).checkedDrawnPressed)
        state_ = StatePressed;
    if (buttonStyle_ == DialogStyle)
        PaintDialogFace(image, state_);
    else if (buttonStyle_ == ToolbarStyle)
        PaintToolbarFace(image, state_);
    DrawPictureAndCaption(image);
    update();
}

// Builds the face in layers, so the order of calls matters: broad fills first, then strips and
// frames, then the focus marks, and the corner pixels last. ShiftColor moves each channel by a
// fraction of its range: +0.02 adds 5, as from 0xE6C891 to 0xEBCD96.
void kwbutton::PaintDialogFace(QImage& image, std::int32_t s)
{
    const std::uint32_t B = SystemColors::translate(backColor_);
    const int W = image.width();
    const int H = image.height();
    const int half = nearest(H / 2.0);
    if (!Enabled()) {
        ApplyButtonRegion();
        FillSolidRect(image, ShiftColor(B, 0.03f), QRect(0, 0, W, H));
        FrameSolidRect(image, 0, 0, W, H, ShiftColor(B, -0.25f));
        FrameSolidRect(image, 1, 1, W - 2, H - 2, ShiftColor(B, 0.25f));
        SetCornerPixels(image, ShiftColor(B, -0.03f));
        return;
    }
    switch (s) {
    case StateNormal:
        ApplyButtonRegion();
        FillLinearGradient(image, 1, 1, W - 1, H, ShiftColor(B, 0.05f), B, Down);
        // The box is H - 2 high but starts in the middle: at H 22 it begins on row 11 and reaches
        // past the last row, 21, so only its upper part shows.
        FillLinearGradient(image, 1, half, W - 2, H - 2, ShiftColor(B, -0.02f), ShiftColor(B, -0.15f), Down);
        FrameSolidRect(image, 0, 0, W, H, 0x707070);
        FrameSolidRect(image, 1, 1, W - 2, H - 2, 0xFFFFFF);
        break;
    // The hot and pressed looks leave the mask as the normal face or resizeStep set it.
    case StateHot:
        FillLinearGradient(image, 1, 1, W - 2, half, 0xFFF7E4, 0xFFF3DA, Down);
        FillLinearGradient(image, 1, half, W - 2, H - 2, 0xFFE9C1, 0xFDE1AE, Down);
        // 0xFFE4AF is 0xFDE1AC shifted by +0.01.
        fiveWideStrips(image, W, H, 0xFFEECD, 0xFFF7E4, 0xFAD68F, 0xFFE4AF);
        FrameSolidRect(image, 0, 0, W, H, 0xA77532);
        FrameSolidRect(image, 1, 1, W - 2, H - 2, 0xFFFFFF);
        break;
    case StatePressed:
        FillLinearGradient(image, 1, 1, W - 1, H, 0xF6E4C2, 0xF6E4C2, Down);
        FillLinearGradient(image, 1, half, W - 2, H - 2, 0xF0D29A, 0xF0D29A, Down);
        FrameSolidRect(image, 0, 0, W, H, 0x5C411D);
        DrawSolidLine(image, 1, 1, W - 1, 1, 0xB39C71);
        DrawSolidLine(image, 1, 2, W - 1, 2, 0xD6C6A9);
        DrawSolidLine(image, 1, 3, W - 1, 3, 0xECD9B9);
        DrawSolidLine(image, 1, 1, 1, nearest(H / 2.0 - 1), 0xCFB073);
        DrawSolidLine(image, 1, half, 1, nearest(H - H / 2.0 - 1), 0xC5912B);
        // 0xEBCD96 is 0xE6C891 shifted by +0.02, 0xF3E1BF 0xF6E4C2 by -0.01,
        // 0xE1B053 0xDCAB4E by +0.02, 0xEDCF97 0xF0D29A by -0.01.
        fiveWideStrips(image, W, H, 0xEBCD96, 0xF3E1BF, 0xE1B053, 0xEDCF97);
        break;
    default:
        break;
    }
    // Focus marks show only in the active window. The coloured double frame replaces the frames of
    // the normal look alone. The focus box needs real focus, being the default button is not
    // enough, and sits two pixels in, clear of both frames.
    if (parentActive_) {
        if (s == StateNormal && (hasFocus_ || isDefault_)) {
            FrameSolidRect(image, 0, 0, W, H, 0xA77532);
            FrameSolidRect(image, 1, 1, W - 2, H - 2, 0xFBD848);
        }
        if (showFocusRect_ && hasFocus_)
            DrawFocusBox(image, 2, 2, W - 4, H - 4);
    }
    SetCornerPixels(image, 0xBE965F);
}

// The normal look is a plain fill that returns before the frames, which the hot and pressed looks
// share. An unknown state leaves the cleared surface.
void kwbutton::PaintToolbarFace(QImage& image, std::int32_t s)
{
    const std::uint32_t B = SystemColors::translate(backColor_);
    const int W = image.width();
    const int H = image.height();
    if (!Enabled()) {
        FillSolidRect(image, B, QRect(0, 0, W, H));
        SetCornerPixels(image, B);
        return;
    }
    switch (s) {
    case StateNormal:
        ApplyButtonRegion();
        FillSolidRect(image, B, QRect(0, 0, W, H));
        return;
    case StateHot:
        FillLinearGradient(image, 1, 1, W - 2, H - 2, 0xFDF9F1, 0xF8ECD0, Down);
        // Both colours are equal, so this holds the ramp's end colour over the lower part: at H
        // 22, 22 / 1.7 is 12.94 and it starts on row 13.
        FillLinearGradient(image, 1, nearest(H / 1.7), W - 2, H - 2, 0xF8ECD0, 0xF8ECD0, Down);
        break;
    case StatePressed:
        FillLinearGradient(image, 1, 1, W - 2, H - 2, 0xF1DEB0, 0xF9F1DB, Down);
        break;
    default:
        return;
    }
    FrameSolidRect(image, 0, 0, W, H, 0xCA9E61);
    FrameSolidRect(image, 1, 1, W - 2, H - 2, 0xFFFFFF);
    SetCornerPixels(image, ShiftColor(0xCA9E61, 0.3f));
}

void kwbutton::DrawPictureAndCaption(QImage& image)
{
    const int W = image.width();
    const int H = image.height();
    const QFont font = surface().Font()->toQFont();
    const int tw = TextEngine::textWidth(font, caption_);
    const int th = TextEngine::textHeight(font, caption_);

    // A pictureSize_ outside 0 to 3 keeps this box, including any shrinking done in the previous
    // draw.
    int pw = pictureWidth_;
    int ph = pictureHeight_;
    switch (pictureSize_) {
    case 0:
        pw = StdPicture::himetricToPixels(picture_.Width());
        ph = StdPicture::himetricToPixels(picture_.Height());
        break;
    case 1:
        pw = ph = 16;
        break;
    case 2:
        pw = ph = 24;
        break;
    case 3:
        pw = ph = 32;
        break;
    default:
        break;
    }
    // A hover picture of another kind is passed over, because the drawing below chooses its method
    // by the type of picture_ alone.
    const StdPicture& hover = pictureHover_.Type() == picture_.Type() ? pictureHover_ : picture_;

    int cx = 0;
    int cy = H / 2 - th / 2;
    int px = 0;
    int py = (H - ph) / 2;
    switch (pictureAlign_) {
    case 0:
        cx = std::max(W / 2 + pw / 2 - tw / 2, pw + 8);
        px = 4;
        break;
    case 1:
        // Picture and caption are centred as one group, three pixels apart. With W 100, pw 16 and
        // tw 40 the picture starts at (100 - 56) / 2 = 22 and ends at 37, and the caption starts
        // at 50 + 8 - 20 + 3 = 41. If the group is too wide, the picture stops at 4 and the
        // caption at pw + 8.
        cx = std::max(W / 2 + pw / 2 - tw / 2 + 3, pw + 8);
        px = (W - pw - tw) / 2 > 3 ? (W - pw - tw) / 2 : 4;
        break;
    case 2:
        cx = W - tw - pw - 4;
        px = W - pw - 4;
        break;
    case 3:
        cx = W / 2 - tw / 2 - pw / 2 - 3;
        if (cx < 0)
            cx = W - tw - pw - 4;
        px = std::min((W + tw - pw) / 2, W - pw - 4);
        break;
    case 4:
        cx = W / 2 - tw / 2;
        px = (W - pw) / 2;
        break;
    case 5:
    case 6:
        cx = W / 2 - tw / 2;
        // With H 60, ph 16 and th 13, align 6 puts the picture on rows 15 to 30 and the caption at
        // 30 + 8 - 6 + 2 = 34. Align 5 pins the picture to row 4 and leaves the caption there.
        cy = H / 2 + ph / 2 - th / 2 + 2;
        px = (W - pw) / 2;
        py = pictureAlign_ == 5 ? 4 : ((H - ph - th) / 2 > 3 ? (H - ph - th) / 2 : 4);
        break;
    case 7:
    case 8:
        cx = W / 2 - tw / 2;
        cy = H / 2 - ph / 2 - th / 2 - 2;
        px = (W - pw) / 2;
        py = pictureAlign_ == 7 ? H - ph - 4 : std::min((H + th - ph) / 2, H - ph - 4);
        break;
    default:
        cy = 0;
        py = 0;
        break;
    }

    px = std::max(px, 1);
    py = std::max(py, 1);
    // A picture that sticks out is made smaller, not moved: at W 30 a centred one 32 wide starts
    // at 1 and becomes 22 wide.
    if (px + pw > W)
        pw = W - 8;
    if (py + ph > H)
        ph = H - 4;
    pictureWidth_ = pw;
    pictureHeight_ = ph;

    // Without a picture pictureAlign_ should not count, so the caption is placed anew; a
    // captionAlign_ outside 0 to 2 still keeps the cx from above.
    if (!hasPicture()) {
        if (captionAlign_ == 0)
            cx = 4;
        else if (captionAlign_ == 1)
            cx = W / 2 - tw / 2;
        else if (captionAlign_ == 2)
            cx = W - tw - 4;
        cy = H / 2 - th / 2;
    } else if (captionAlign_ == 0) {
        switch (pictureAlign_) {
        case 0:
            cx = pw + 8;
            break;
        case 1:
            cx = pw + 8;
            px = 4;
            break;
        case 2:
            // A caption too long for the space keeps its smaller or negative start, so that it
            // still ends where the picture begins.
            if (cx > 3)
                cx = 4;
            break;
        case 3:
            cx = 4;
            px = tw + 4;
            break;
        default:
            cx = 4;
            break;
        }
    } else if (captionAlign_ == 1) {
        if (pictureAlign_ == 2 && cx >= 0)
            cx = W / 2 - tw / 2;
    } else if (captionAlign_ == 2) {
        switch (pictureAlign_) {
        case 0:
            // The picture covers columns 4 to pw + 3, so a long caption starts right after it and
            // not on top of it.
            cx = std::max(W - tw - 4, pw + 4);
            break;
        case 1:
            cx = W - tw - 4;
            px = cx - pw - 4;
            break;
        case 2:
            cx = W - tw - pw - 4;
            break;
        case 3:
            cx = W - tw - pw - 4;
            px = W - pw - 4;
            break;
        default:
            cx = W - tw - 4;
            break;
        }
    }
    if (!accessKey_.isEmpty())
        cx += 3;

    const ButtonStyles::Offset offset = ButtonStyles::traitsOf(buttonStyle_).offset;
    const bool pressed = state_ == StatePressed;
    // The two-point form of QRect includes its bottom right point, hence the - 1: the box is
    // exactly tw by th.
    QRect caption(QPoint(cx, cy), QPoint(cx + tw - 1, cy + th - 1));
    if (offset == ButtonStyles::Offset::OneOne && pressed) {
        px += 1;
        py += 1;
        caption.translate(1, 1);
    } else if (offset == ButtonStyles::Offset::Style5) {
        // Style5 floats at rest and sinks when pressed: the picture goes from -1 to +2, the
        // caption's top left from (-2, -2) to (+1, +2). The caption's bottom moves only to +1, so
        // its box is one row shorter while pressed.
        if (pressed) {
            px += 2;
            py += 2;
            caption.adjust(1, 2, 1, 1);
        } else {
            px -= 1;
            py -= 1;
            caption.translate(-2, -2);
        }
    }

    const bool checked = checkBoxMode_ && value_;
    // Icons are scaled into the box, whereas copyBitmap crops bitmaps to it, and bitmaps get no
    // disabled drawing.
    if (picture_.Type() == StdPicture::Icon) {
        const QRect box(px, py, pw, ph);
        if (Enabled()) {
            QPainter painter(&image);
            painter.drawImage(box, state_ == StateNormal ? picture_.image() : hover.image());
            if (checked)
                painter.drawImage(box, hover.image());
        } else {
            DrawDisabledIcon(image, picture_.image(), px, py, pw, ph);
        }
    } else if (picture_.Type() == StdPicture::Bitmap) {
        const StdPicture& shown = state_ == StateNormal && !checked ? picture_ : hover;
        copyBitmap(image, shown.image(), px, py, pw, ph, useMaskColor_, SystemColors::translate(maskColor_));
    }

    // Qt allows one active painter per image, so the painters above must end with their blocks
    // before this one starts.
    QPainter painter(&image);
    painter.setPen(SystemColors::toQColor(Enabled() ? foreColor_ : GreyText));
    TextEngine::drawText(painter, font, caption_, caption, {.mnemonic = true});
}

} // namespace tavimo
