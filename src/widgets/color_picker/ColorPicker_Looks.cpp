// The nineteen looks of the face besides look 3. No window uses them; each
// draws the face outline in its frame colour, its arrow button in the arrow
// rectangle recorded by the previous paint, and sets the colour the panel is
// framed in.
#include "widgets/color_picker/ColorPicker.h"

#include "imaging/bitmap/DrawSurface.h"
#include "platform/gui/SystemColors.h"
#include "widgets/color_picker/ComboColors.h"

#include <QPainter>

#include <algorithm>

namespace tavimo {

using namespace ComboColors;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDarkGrey = 0x404040;

// Sets the high bit that marks a system colour index, so 15 becomes 0x8000000F before it is
// translated.
std::uint32_t system(int index)
{
    return SystemColors::translate(0x80000000u | static_cast<std::uint32_t>(index));
}
std::uint32_t buttonFace() { return system(15); }
std::uint32_t buttonShadow() { return system(16); }
std::uint32_t windowColor() { return system(5); }

// One value for each state: 1 normal (and any unknown state), 2 hot,
// 3 dropped, -1 disabled.
template <typename T> T pick(int state, T normal, T hot, T dropped, T disabled)
{
    switch (state) {
    case ColorPicker::StateHot:
        return hot;
    case ColorPicker::StateDropped:
        return dropped;
    case ColorPicker::StateDisabled:
        return disabled;
    default:
        return normal;
    }
}

// The extents are one less than the size, so that the far sides fall on the last column and row.
void faceOutline(ComboCanvas& canvas, std::uint32_t color)
{
    canvas.outline(0, 0, canvas.width() - 1, canvas.height() - 1, color);
}

// A small triangle pointing down, rows of 7, 5, 3 and 1 pixels centred on cx.
void triangle(ComboCanvas& canvas, int cx, int top, std::uint32_t color)
{
    // A line stops before its end column. Row 0 runs from cx - 3 up to but not including cx + 4,
    // which is 7 pixels, and each lower row loses one pixel at either side.
    for (int row = 0; row < 4; ++row)
        canvas.line(cx - 3 + row, top + row, cx + 4 - row, top + row, color);
}

// An upward triangle, rows of 1, 3, 5 and 7 pixels.
void triangleUp(ComboCanvas& canvas, int cx, int top, std::uint32_t color)
{
    for (int row = 0; row < 4; ++row)
        canvas.line(cx - row, top + row, cx + row + 1, top + row, color);
}

// A v of short lines: two rows of each arm, count lines in all.
void vArrow(ComboCanvas& canvas, int cx, int cy, int count, std::uint32_t color)
{
    // Both arms are two pixels wide and move one column inwards per row. With count 8 there are
    // four rows, from cy - 2 to cy + 1, and in the last one the arms share column cx, which gives
    // a blunt tip of three pixels.
    for (int k = 0; k < count / 2; ++k) {
        const int y = cy - 2 + k;
        canvas.line(cx - 4 + k, y, cx - 2 + k, y, color);
        canvas.line(cx + 3 - k, y, cx + 5 - k, y, color);
    }
    // An odd count closes the v with a single pixel: with 7, three pairs of lines are followed by
    // one point at cy + 1.
    if (count % 2 != 0)
        canvas.setPixel(cx, cy - 2 + count / 2, color);
}

} // namespace

// The disabled colour is the caller's choice because the looks differ in it; the other three come
// from the control's own border settings.
std::uint32_t ColorPicker::borderByState(int state, std::uint32_t disabled) const
{
    return pick(state, normalBorderColor_, highLightBorderColor_, selectBorderColor_, disabled);
}

// Sends each look to its painter. Looks 13, 14 and 16 share one, as do 17 and 19, so these two
// painters are given the look number as well. The painters leave their outline colour in
// frameColor_.
void ColorPicker::paintLook(ComboCanvas& canvas, int look, int state)
{
    switch (look) {
    case 1:
        paintFlat(canvas, state);
        break;
    case 2:
        paintSunken(canvas, state);
        break;
    case 4:
        paintStandard(canvas, state);
        break;
    case 5:
        paintThin(canvas, state);
        break;
    case 6:
        paintGradient(canvas, state);
        break;
    case 7:
        paintGlossy(canvas, state);
        break;
    case 8:
        paintFramed(canvas, state);
        break;
    case 9:
        paintPale(canvas, state);
        break;
    case 10:
        paintPictures(canvas, state);
        break;
    case 11:
        paintBevel(canvas, state);
        break;
    case 12:
        paintRound(canvas, state);
        break;
    case 13:
    case 14:
    case 16:
        paintGradientButton(canvas, look, state);
        break;
    case 15:
        paintSpin(canvas, state);
        break;
    case 17:
    case 19:
        paintLineGradient(canvas, look, state);
        break;
    case 18:
        paintLight(canvas, state);
        break;
    case 20:
        paintMixed(canvas, state);
        break;
    default:
        // Any other look draws nothing of its own.
        break;
    }
}

void ColorPicker::paintFlat(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = borderByState(state, LightenColor(normalBorderColor_, 41));
    faceOutline(canvas, frameColor_);
    // Hot and dropped fill a block 12 pixels wide with a lightened frame colour, dropped less
    // light than hot. Otherwise a block 10 pixels wide gets the full frame colour, which leaves a
    // margin around it.
    if (state == StateHot || state == StateDropped)
        canvas.fill({w - 14, 1, w - 2, h - 2}, LightenColor(frameColor_, state == StateHot ? 185 : 125));
    else
        canvas.fill({w - 13, 2, w - 3, h - 3}, frameColor_);
    // A second outline over the text part; its right side is the divider. With a width of 100 it
    // stands at column 85, just left of the button block, and the arrow is centred on column 92.
    canvas.outline(0, 0, w - 15, h - 1, frameColor_);
    const std::uint32_t arrow = state == StateDisabled ? LightenColor(arrowColor_, 123) : arrowColor_;
    triangle(canvas, w - 8, h / 2 - 2, arrow);
    // The colour is handed to the panel only in the dropped state; in other states
    // panelBorderColor_ keeps its last value.
    if (state == StateDropped)
        panelBorderColor_ = selectBorderColor_;
}

void ColorPicker::paintSunken(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = buttonShadow();
    canvas.edge({0, 0, w, h}, ComboCanvas::Sunken);
    const GdiRect& r = buttonRect_;
    // The rectangle comes from the paint before, so it can still be empty; then only the face edge
    // is drawn.
    if (!r.isEmpty()) {
        canvas.fill(r, buttonFace());
        // The sunken edge makes the button look pressed while the list is down. It follows the
        // fill, which would otherwise cover it.
        canvas.edge(r, state == StateDropped ? ComboCanvas::Sunken : ComboCanvas::Raised);
        canvas.arrowGlyph(r, 1, state == StateDisabled ? LightenColor(arrowColor_, 66) : arrowColor_);
    }
    panelBorderColor_ = buttonShadow();
}

void ColorPicker::paintStandard(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = pick(state, normalBorderColor_, LightenColor(highLightBorderColor_, 176),
                       LightenColor(selectBorderColor_, 176), LightenColor(normalBorderColor_, 193));
    const GdiRect& r = buttonRect_;
    // Two separate designs: hot and dropped get a sunken face with a full button, while normal and
    // disabled get a plain outline with a pale strip. The arrow is common to both and drawn
    // afterwards.
    if (state == StateHot || state == StateDropped) {
        canvas.edge({0, 0, w, h}, ComboCanvas::SunkenOuter);
        canvas.outline(1, 1, w - 3, h - 3, frameColor_);
        if (!r.isEmpty()) {
            canvas.fill(r, frameColor_);
            // Colours the column just left of the button, so that no face shows between the two.
            canvas.line(r.left - 1, r.top, r.left - 1, r.bottom, frameColor_);
            canvas.edge(r, state == StateHot ? ComboCanvas::RaisedInner : ComboCanvas::SunkenOuter);
        }
    } else {
        faceOutline(canvas, frameColor_);
        const bool disabled = state == StateDisabled;
        // Both strips end at w - 1, but the disabled one starts 5 pixels further left: with a
        // width of 100 it begins at 82 instead of 87.
        const int left = disabled ? w - 18 : w - 13;
        canvas.fill({left, 2, left + (disabled ? 17 : 12), h - 2}, LightenColor(frameColor_, 175));
    }
    if (!r.isEmpty())
        canvas.arrowGlyph(r, 1, state == StateDisabled ? LightenColor(arrowColor_, 196) : arrowColor_);
    panelBorderColor_ = frameColor_;
}

void ColorPicker::paintThin(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = buttonFace();
    canvas.edge({0, 0, w, h}, ComboCanvas::SunkenOuter);
    canvas.outline(1, 1, w - 3, h - 3, buttonFace());
    const GdiRect& r = buttonRect_;
    // Normal and hot come out the same in this look. Dropped changes only the button's edge;
    // disabled changes only its fill and arrow.
    if (!r.isEmpty()) {
        canvas.fill(r, LightenColor(normalBorderColor_, state == StateDisabled ? 228 : 155));
        canvas.line(r.left - 1, r.top, r.left - 1, r.bottom, buttonFace());
        canvas.edge(r, state == StateDropped ? ComboCanvas::SunkenOuter : ComboCanvas::RaisedInner);
        canvas.arrowGlyph(r, 0, state == StateDisabled ? LightenColor(arrowColor_, 106) : arrowColor_);
    }
    panelBorderColor_ = buttonShadow();
}

void ColorPicker::paintGradient(ComboCanvas& canvas, int state)
{
    const int h = canvas.height();
    const int w = canvas.width();
    frameColor_ = borderByState(state, 0xC0C0C0);
    faceOutline(canvas, frameColor_);
    const std::uint32_t c1 = SysColorValue(gradientColor1_);
    const std::uint32_t c2 = SysColorValue(gradientColor2_);
    // The dropped state keeps the two gradient colours as they are. Normal lightens both by 63 and
    // hot by 127, while disabled replaces them with white and a light grey.
    std::uint32_t top = c1;
    std::uint32_t bottom = c2;
    if (state == StateNormal || state == StateHot) {
        const int amount = state == StateNormal ? 63 : 127;
        top = LightenColor(c1, amount);
        bottom = LightenColor(c2, amount);
    } else if (state == StateDisabled) {
        top = kWhite;
        bottom = LightenColor(0xC0C0C0, 45);
    }
    // This look computes its own button rectangle, so it does not depend on an earlier paint.
    const GdiRect button{w - 18, 2, w - 2, h - 2};
    // Four bands, each starting 8 pixels below the last and running to the
    // bottom, turning the blend at every band.
    for (int band = 0; band < 4; ++band) {
        const GdiRect part{button.left, button.top + 8 * band, button.right, button.bottom};
        // A low face has fewer bands: with a height of 20 the button spans rows 2 to 18, the bands
        // start at 2 and 10, and the third one, at 18, is empty.
        if (part.isEmpty())
            break;
        // Each band paints over the lower part of the one before, so only the first 8 rows of a
        // band remain when another follows.
        canvas.gradientRect(part, band % 2 == 0 ? top : bottom, band % 2 == 0 ? bottom : top, true);
    }
    canvas.frame(button, frameColor_);
    canvas.arrowGlyph(button, 1, state == StateDisabled ? LightenColor(kDarkGrey, 166) : arrowColor_);
    panelBorderColor_ = frameColor_;
}

void ColorPicker::paintGlossy(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    // Sixteen fixed colours: an outline, four bands of the face, the
    // button's rim, its four bands and its arrow, lightened by the state.
    static constexpr std::uint32_t kGloss[16] = {
        0x7F5F45, 0xFBF3EE, 0xF5E6DB, 0xEBD2BF, 0xF4E4D8, 0x9C7B62, 0xFFF8F2, 0xF2DCCB,
        0xE0BB9F, 0xEED3BF, 0x5A3F2B, 0xFFFFFF, 0xC7A68C, 0xA8866C, 0xE9D5C5, 0xD9BEA8,
    };
    const bool disabled = state == StateDisabled;
    const std::uint32_t form = SystemColors::translate(Ambient().backColor);
    // Gives colour i of the table in the shade for the state. When hot, the band sets the amount:
    // 89, 99 or 109 for bands 0, 1 and 2. When disabled the table is ignored: odd entries become
    // the container's back colour and even ones a grey, so that entry 2 is 0x808080 lightened by
    // 120.
    const auto tone = [&](int i, int band) {
        if (disabled)
            return i % 2 == 0 ? LightenColor(0x808080, 100 + 10 * (i % 8)) : form;
        const int amount = state == StateHot ? 89 + 10 * (band % 3) : state == StateDropped ? 15 : 9;
        return LightenColor(kGloss[i], amount);
    };
    // Splits the face into an upper and a lower gradient. With a height of 20 the upper one starts
    // at row 1 with an extent of 9 and the lower at row 10 with an extent of 8, which stays inside
    // the outline.
    const int half = h / 2;
    canvas.gradientLines(1, w - 1, 1, half - 1, tone(1, 0), tone(2, 0));
    canvas.gradientLines(1, w - 1, half, h - half - 2, tone(3, 1), tone(4, 1));
    frameColor_ = tone(0, 0);
    faceOutline(canvas, frameColor_);
    const GdiRect& r = buttonRect_;
    if (!r.isEmpty()) {
        const int mid = r.top + r.height() / 2;
        canvas.gradientLines(r.left, r.right, r.top, mid - r.top, tone(6, 0), tone(7, 0));
        canvas.gradientLines(r.left, r.right, mid, r.bottom - mid - 1, tone(8, 1), tone(9, 2));
        // The rim follows the two gradients because they fill the whole button width; the light
        // line below it then goes just inside the rim.
        canvas.frame(r, tone(5, 0));
        canvas.line(r.left + 1, r.top + 1, r.right - 1, r.top + 1, tone(11, 0));
        // Entry 12 is even, so the disabled arrow is the grey lightened by 140.
        canvas.chevron(r, disabled ? tone(12, 0) : tone(10, 0));
    }
    panelBorderColor_ = buttonShadow();
}

void ColorPicker::paintFramed(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = state == StateHot ? LightenColor(normalBorderColor_, 52) : normalBorderColor_;
    canvas.frame3D(0, 0, w - 1, h - 1, buttonShadow(), windowColor(), buttonFace());
    const GdiRect& r = buttonRect_;
    if (!r.isEmpty()) {
        // Only hot and disabled change the button here; dropped has the same fill as normal.
        canvas.fill(r,
                    pick(state, normalBorderColor_, LightenColor(normalBorderColor_, 52), normalBorderColor_,
                         LightenColor(normalBorderColor_, 192)));
        canvas.frame3D(r.left, r.top, r.width() - 1, r.height() - 1, buttonShadow(), windowColor(),
                       buttonFace());
        canvas.arrowGlyph(r, 1, state == StateDisabled ? LightenColor(arrowColor_, 166) : arrowColor_);
    }
    panelBorderColor_ = buttonShadow();
}

void ColorPicker::paintPale(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    // A smaller amount leaves the frame darker, so it grows stronger from normal (91) through hot
    // (31) to dropped (21).
    frameColor_ = LightenColor(0xB6BFC3, pick(state, 91, 31, 21, 84));
    faceOutline(canvas, frameColor_);
    canvas.outline(1, 1, w - 3, h - 3, 0xEAF3F7);
    if (state == StateDisabled)
        canvas.outline(2, 2, w - 5, h - 5, LightenColor(0xEAF3F7, 124));
    const GdiRect button{w - 18, 2, w - 2, h - 2};
    // The type is given explicitly because the hex literals are int and LightenColor() returns an
    // unsigned value, so it could not be deduced from the arguments.
    canvas.fill(button,
                pick<std::uint32_t>(state, 0xEAF3F7, 0xDCEBF1, 0xCEE3EC, LightenColor(0xEAF3F7, 123)));
    canvas.frame(button, LightenColor(0xB6BFC3, pick(state, 162, 132, 112, 132)));
    // Puts the surrounding back colour on the four corners, which makes the button look rounded.
    // It must follow the frame, which would paint them again.
    canvas.corners(button, fromRgb(surface().backQColor().rgb()));
    canvas.arrowGlyph(button, 1, state == StateDisabled ? LightenColor(kDarkGrey, 196) : arrowColor_);
    if (state == StateDropped)
        panelBorderColor_ = LightenColor(0xB6BFC3, 21);
}

void ColorPicker::paintPictures(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    frameColor_ = borderByState(state, LightenColor(normalBorderColor_, 43));
    // Wipes the button strip with the container's colour, so nothing of the face shows where the
    // picture leaves gaps. The outline comes after it because the strip also covers the face's
    // right edge.
    canvas.fill({w - 19, 0, w, h}, SystemColors::translate(Ambient().backColor));
    faceOutline(canvas, state == StateDisabled ? LightenColor(disabledColor_, 145) : frameColor_);
    // Picks by reference, so no picture is copied. A state without a picture leaves the strip
    // bare.
    const StdPicture& picture
        = pick<const StdPicture&>(state, normalPicture_, highLightPicture_, focusPicture_, disabledPicture_);
    if (picture.Handle() != 0) {
        QImage& image = surface().image();
        DrawSurface target(&image);
        // The top is h / 2 - 11: 4 for a height of 30. For a height of 20 that would be -1, and
        // std::abs() turns it into 1, so the picture never starts above the face.
        picture.Render(target, QRect(w - 18, std::abs(h / 2 - 11), 17, 18));
    }
    panelBorderColor_ = frameColor_;
}

void ColorPicker::paintBevel(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const bool disabled = state == StateDisabled;
    frameColor_ = disabled ? LightenColor(kBlack, 176)
                           : LightenColor(0xC56A31, pick(state, 143, 113, 113, 143));
    faceOutline(canvas, frameColor_);
    const GdiRect button{w - 17, 1, w - 1, h - 1};
    // Lightened twice: first by the amount for the state, then by a further 25. The amounts 75, 45
    // and 15 make the button deeper in colour from normal through hot to dropped.
    const std::uint32_t fill = disabled
        ? LightenColor(LightenColor(kBlack, 237), 25)
        : LightenColor(LightenColor(0xDCC6B4, pick(state, 75, 45, 15, 75)), 25);
    canvas.fill(button, fill);
    canvas.frame(button, LightenColor(frameColor_, 5));
    // Two strokes of 3 pixels along the top and left sides inside the frame. They share the pixel
    // at the corner, which ends up in the frame colour because the second stroke is drawn over the
    // first.
    canvas.line(button.left + 1, button.top + 1, button.left + 4, button.top + 1, backColor_);
    canvas.line(button.left + 1, button.top + 1, button.left + 1, button.top + 4, frameColor_);
    canvas.arrowGlyph(buttonRect_, 2, disabled ? LightenColor(kDarkGrey, 166) : arrowColor_);
    if (state == StateHot || state == StateDropped)
        panelBorderColor_ = frameColor_;
}

void ColorPicker::paintRound(ComboCanvas& canvas, int state)
{
    const int h = canvas.height();
    frameColor_ = pick<std::uint32_t>(state, 0xA07F7F, 0xAF572F, 0xAF572F, 0xBCBCBC);
    faceOutline(canvas, frameColor_);
    const GdiRect& r = buttonRect_;
    if (!r.isEmpty()) {
        // The disc is placed 7 pixels from the button's left side, not at its middle, while its
        // height follows the middle of the whole face.
        const int cx = r.left + 7;
        const int cy = h / 2;
        canvas.circle(cx, cy, 8, frameColor_,
                      pick<std::uint32_t>(state, 0xCF989F, 0x9F3000, 0x9F3000, 0xFFF8FF));
        QImage& image = surface().image();
        QPainter painter(&image);
        // A white ring one pixel inside the disc's rim. The painter is ended before the arrow is
        // drawn through the canvas.
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPoint(cx, cy), 7, 7);
        painter.end();
        vArrow(canvas, cx, cy + 1, 8, state == StateDisabled ? 0xBCBCBC : kWhite);
    }
    panelBorderColor_ = 0xAF542D;
}

void ColorPicker::paintGradientButton(ComboCanvas& canvas, int look, int state)
{
    const bool disabled = state == StateDisabled;
    const GdiRect& r = buttonRect_;
    std::uint32_t top;
    std::uint32_t bottom;
    // Look 16 takes the control's own gradient colours, the second one on top. Looks 13 and 14 use
    // fixed colours.
    if (look == 16) {
        frameColor_ = borderByState(state, LightenColor(kBlack, 176));
        const int amount = state == StateHot ? 65 : 0;
        top = LightenColor(SysColorValue(gradientColor2_), amount);
        // For look 16, disabled lightens only the lower colour, by 176, and leaves the upper one
        // as set; hot lightens both by 65.
        bottom = LightenColor(SysColorValue(gradientColor1_), disabled ? 176 : amount);
    } else {
        frameColor_ = disabled ? LightenColor(kBlack, 176)
                               : LightenColor(0xC56A31, pick(state, 133, 113, 93, 133));
        // Disabled runs from grey at the start to white at the end, while the other states start
        // from white.
        top = disabled ? 0xC0C0C0 : kWhite;
        bottom = pick<std::uint32_t>(state, 0xD8CEC5, 0xD6BEB5, 0xB3A29B, kWhite);
    }
    faceOutline(canvas, frameColor_);
    if (!r.isEmpty()) {
        // The last argument is the only thing that sets look 14 apart from look 13.
        canvas.gradientRect(r, top, bottom, look != 14);
        canvas.frame(r, look == 16 ? LightenColor(frameColor_, 5) : frameColor_);
        const std::uint32_t arrow = disabled ? LightenColor(look == 16 ? arrowColor_ : kDarkGrey, 166)
                                             : arrowColor_;
        if (look == 16)
            triangle(canvas, r.left + r.width() / 2, r.top + r.height() / 2 - 1, arrow);
        else
            canvas.arrowGlyph(r, 1, arrow);
    }
    // Look 16 passes its frame colour to the panel in every state, looks 13 and 14 only when hot
    // or dropped.
    if (look == 16 || state == StateHot || state == StateDropped)
        panelBorderColor_ = frameColor_;
}

void ColorPicker::paintSpin(ComboCanvas& canvas, int state)
{
    const bool disabled = state == StateDisabled;
    frameColor_ = pick<std::uint32_t>(state, 0xA69182, 0xAF9080, 0xA69182, LightenColor(0xA69182, 146));
    faceOutline(canvas, frameColor_);
    const GdiRect& r = buttonRect_;
    if (!r.isEmpty()) {
        const std::uint32_t bottom = state == StateHot ? 0xCFA090
            : disabled                                 ? LightenColor(0xA87057, 176)
                                                       : 0xA87057;
        canvas.gradientRect(r, kWhite, bottom, true);
        std::uint32_t arrows = disabled ? LightenColor(0xC0C0C0, 97) : arrowColor_;
        // Hot has two nested frames and an arrow colour of its own, in place of the single frame
        // and arrowColor_.
        if (state == StateHot) {
            canvas.frame(r, 0x53969F);
            canvas.frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, 0x92C4D8);
            arrows = 0x3EB4DE;
        } else {
            canvas.frame(r, LightenColor(frameColor_, 5));
        }
        const int cx = r.left + r.width() / 2;
        const int cy = r.top + r.height() / 2;
        // The upper triangle fills rows cy - 5 to cy - 2 and the lower one cy + 1 to cy + 4, so
        // two empty rows lie between them.
        triangleUp(canvas, cx, cy - 5, arrows);
        triangle(canvas, cx, cy + 1, arrows);
    }
    panelBorderColor_ = 0xA69182;
}

void ColorPicker::paintLight(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const bool disabled = state == StateDisabled;
    // The frame is derived from the arrow colour, and the arrow itself is then drawn in the frame
    // colour. Its disabled shade therefore needs no case of its own.
    frameColor_ = disabled ? LightenColor(kBlack, 176)
                           : LightenColor(arrowColor_, pick(state, 143, 113, 113, 143));
    faceOutline(canvas, frameColor_);
    const GdiRect button{w - 17, 1, w - 1, h - 1};
    // Disabled is settled first, so the colour handed to borderByState() for that state is not
    // reached here.
    const std::uint32_t fill = disabled
        ? LightenColor(LightenColor(kBlack, 237), 25)
        : LightenColor(LightenColor(borderByState(state, normalBorderColor_), 25), 25);
    canvas.fill(button, fill);
    // One pixel larger than the fill at the top, right and bottom, so it covers the end of the
    // face outline.
    canvas.frame({w - 17, 0, w, h}, LightenColor(frameColor_, 5));
    canvas.line(button.left + 1, button.top, button.left + 1, button.bottom, backColor_);
    vArrow(canvas, button.left + button.width() / 2, h / 2 + 1, 8, frameColor_);
    if (state == StateHot || state == StateDropped)
        panelBorderColor_ = frameColor_;
}

void ColorPicker::paintLineGradient(ComboCanvas& canvas, int look, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const bool disabled = state == StateDisabled;
    const std::uint32_t disabledText = disabledPaintColor();
    frameColor_ = borderByState(state, look == 17 ? LightenColor(disabledText, 156) : disabledText);
    faceOutline(canvas, frameColor_);
    // Dropped and normal share the plain gradient colours; hot lightens them by 65 and disabled by
    // 176.
    const int amount = disabled ? 176 : state == StateHot ? 65 : 0;
    const std::uint32_t first = LightenColor(SysColorValue(gradientColor1_), amount);
    const std::uint32_t second = LightenColor(SysColorValue(gradientColor2_), amount);
    // Look 19 uses a fixed strip over the full height. Its right edge is w + 1, so with a width of
    // 100 the frame's right side falls on column 100, outside the face, and the face outline stays
    // visible at 99.
    const GdiRect button = look == 17 ? buttonRect_ : GdiRect{w - 18, 0, w + 1, h};
    if (button.isEmpty())
        return;
    canvas.gradientLines(button.left, button.right, button.top, button.height() - 1, first, second);
    canvas.frame(button, LightenColor(frameColor_, 5));
    // Look 17 ends here with a v that closes in a single pixel. The light line near the top, the
    // chevron and the dark line near the bottom belong to look 19 alone.
    if (look == 17) {
        const std::uint32_t arrow = disabled ? LightenColor(arrowColor_, 166) : arrowColor_;
        vArrow(canvas, button.left + button.width() / 2, button.top + button.height() / 2, 7, arrow);
        return;
    }
    canvas.line(button.left + 1, 1, button.right - 1, 1,
                disabled ? LightenColor(disabledText, 198) : LightenColor(frameColor_, 168));
    canvas.chevron({w - 18, 2, w - 2, h - 2}, disabled ? 0xC2C9C9 : arrowColor_);
    canvas.line(button.left + 2, h - 3, button.right - 2, h - 3, 0x646464);
}

void ColorPicker::paintMixed(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    const bool disabled = state == StateDisabled;
    frameColor_ = borderByState(state, disabledPaintColor());
    faceOutline(canvas, frameColor_);
    // Blends the two gradient colours into one flat colour, then lightens it by 24, 65, 14 or 176
    // for normal, hot, dropped and disabled.
    const std::uint32_t fill
        = LightenColor(MixColors(gradientColor1_, gradientColor2_), pick(state, 24, 65, 14, 176));
    const GdiRect button{w - 18, 0, w + 1, h};
    // Leaves the first and last row of the strip to the frame drawn next.
    for (int y = button.top + 1; y < button.bottom - 1; ++y)
        canvas.line(button.left + 1, y, button.right - 1, y, fill);
    canvas.frame(button, frameColor_);
    // An inner outline around the text part. Its right side is at column w - 20, two columns
    // before the button strip begins.
    canvas.outline(1, 1, w - 21, h - 3, LightenColor(fill, 85));
    const std::uint32_t arrow = disabled ? LightenColor(arrowColor_, 146) : arrowColor_;
    const int cx = button.left + button.width() / 2;
    const int cy = h / 2 - 2;
    // Five rows of two short lines that move towards each other. In the fourth and the fifth row
    // they cover the same three pixels, cx - 1 to cx + 1, which makes the tip two rows high.
    for (int pair = 0; pair < 5; ++pair) {
        canvas.line(cx - 4 + pair, cy + pair, cx - 2 + pair, cy + pair, arrow);
        canvas.line(cx + 3 - pair, cy + pair, cx + 5 - pair, cy + pair, arrow);
    }
    if (state == StateDropped)
        panelBorderColor_ = frameColor_;
}

} // namespace tavimo
