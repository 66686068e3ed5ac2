// The face of the closed chooser: the steps every look shares, look 3 (the
// look of every window) in its seven schemes, the text and item picture, and
// the text colour the next paint takes.
#include "widgets/color_picker/ColorPicker.h"

#include "imaging/bitmap/DrawSurface.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"
#include "widgets/color_picker/ColorPickerPanel.h"
#include "widgets/color_picker/ComboColors.h"
#include "widgets/color_picker/ComboEdit.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace tavimo {

using namespace ComboColors;

namespace {

// A system colour code, not a plain colour: it has to pass through SystemColors::translate before
// it is drawn, as paintLook3 does for the inner frame.
constexpr std::uint32_t kSystemWindow = 0x80000005;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Look 3's colours of one scheme: arrow, panel border, button border, and
// the button's gradient top and bottom in states 1, 2 and 3.
struct Scheme {
    std::uint32_t frame, arrow, panel, button;
    std::array<std::uint32_t, 3> top, bottom;
};

// Indexed by scheme number less one, so schemes 1 to 6 live here. Scheme 7 has no row: paintLook3
// builds it from the border and arrow colours held in the object.
constexpr std::array<Scheme, 6> kSchemes = {{
    {0xB99D7F, 0x85614D, 0xC56A31, 0xB99D7F, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0xF5C8B3, 0xF7D4C4, 0xF9A477}},
    {0x94CCBC, 0xFFFFFF, 0x668C7D, 0x94CCBC, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0x8BB4A4, 0xA7D7CA, 0x80AA98}},
    {0xA29594, 0x48483E, 0xA29594, 0xA29594, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, {0xDACCCB, 0xE2D7D6, 0xE5D1CF}},
    {0xF09F5F, 0x906A3A, 0xF09F5F, 0xF09F5F, {0xFFE7CF, 0xFFEFD0, 0xFFEFD0}, {0xF0AF70, 0xF3CD9C, 0xF09F5F}},
    {0xBFE7F0, 0x887547, 0xBFE7F0, 0xBFE7F0, {0xBFF0FF, 0xD9FFFF, 0xBFE8FF}, {0xD9FFFF, 0xBFEFFF, 0xCFFFFF}},
    {0xCDB093, 0x6F5820, 0xCDB093, 0xCDB093, {0xF0F7F0, 0xF0F7F0, 0xEEC2B4}, {0xEFF0F0, 0xF0F8FF, 0xF1946E}},
}};

// The text colour the face takes after a swatch was chosen, by the swatch's
// number: the pale colour of its column for the dark rows, black for the
// palest row.
struct TextRule {
    std::initializer_list<int> swatches;
    int colorOf;
};

// No swatch stands in two rules, so their order does not matter. Swatch 39, for example, is found
// in the second rule and takes the colour of swatch 14.
const TextRule kTextRules[] = {
    {{27, 28, 29}, 26}, {{30, 46, 39, 23}, 14}, {{32, 45, 38}, 15}, {{52, 44, 37}, 16},
    {{51, 43, 36}, 17}, {{50, 42, 35}, 18},     {{49, 41, 34}, 19}, {{48, 53, 33}, 20},
};
// These are the same eight swatches that the rules name as colorOf; a change to one table has to
// be matched in the other.
constexpr std::array<int, 8> kPalestRow = {20, 19, 18, 17, 16, 15, 14, 26};

// The disabled look of a picture: its ink (the pixels that are not the back
// colour and are dark enough) as a highlight one pixel down and right, then
// as a shadow in place, over the back colour.
void grayPicture(QImage& box, std::uint32_t backColor)
{
    const QRgb back = toRgb(backColor);
    // The loop overwrites box while ink still asks for the neighbour up and to the left, so the
    // test must read an untouched copy.
    const QImage source = box.copy();
    const auto ink = [&source, back](int x, int y) {
        if (x < 0 || y < 0 || x >= source.width() || y >= source.height())
            return false;
        const QRgb p = source.pixel(x, y);
        // Alpha is masked out of the comparison. A grey of 0x808080 counts as ink, while 0xC0C0C0,
        // exactly 192, does not.
        return (p & 0xFFFFFFu) != (back & 0xFFFFFFu) && qGray(p) < 192;
    };
    const QRgb highlight = toRgb(SystemColors::translate(0x80000014));
    const QRgb shadow = toRgb(SystemColors::translate(0x80000010));
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            box.setPixel(x, y, ink(x, y) ? shadow : ink(x - 1, y - 1) ? highlight : back);
}

} // namespace

// Chooses only between normal and disabled, so it also closes an open panel; callers that want the
// hot face paint it themselves.
void ColorPicker::RepaintState() { PaintCombo(appearanceCombo_, Enabled() ? StateNormal : StateDisabled); }

void ColorPicker::PaintCombo(int look, int state)
{
    // Comes before the image is fetched, so that w and h below are read after any growth.
    ensureMinimumSize(look);
    QImage& image = surface().image();
    if (image.isNull())
        return;
    const int w = image.width();
    const int h = image.height();
    // Stored in the object, not just used for this paint: the picture's background and the choice
    // of text colour below see it too.
    if (look == 9)
        backColor_ = LightenColor(0xDEEAF0, 184);
    if (look != 7)
        surface().setBackColor(look == 9 && state == StateDisabled ? LightenColor(0xEAF3F7, 124)
                                                                   : backColor_);
    surface().Cls();
    placeEditField(state, look == 9 && state == StateDisabled ? LightenColor(0xEAF3F7, 124) : backColor_);
    // Every paint but the dropped one closes the panel and stops its poll. Taking relies on this
    // to close it, and openPanel, which may paint the normal state last, must show the panel after
    // its paints.
    if (state != StateDropped)
        hidePanel();
    {
        // The inner block ends the canvas before paintTextAndPicture opens its own QPainter on the
        // same image; Qt allows one active painter per image.
        ComboCanvas canvas(image);
        if (look == 3)
            paintLook3(canvas, state);
        else
            paintLook(canvas, look, state);
    }
    // Right and bottom are exclusive: at a width of 38 the button covers columns 20 to 35.
    buttonRect_ = {w - 18, 2, w - 2, h - 2};
    if (look == 7) {
        const QPolygon corners({QPoint(0, 2), QPoint(2, 0), QPoint(w - 2, 0), QPoint(w, 2), QPoint(w, h - 5),
                                QPoint(w - 6, h), QPoint(3, h), QPoint(0, h - 3)});
        setMask(QRegion(corners, Qt::OddEvenFill));
    } else {
        // Needed when the look changes away from 7, whose cut corners would otherwise stay.
        clearMask();
    }
    paintTextAndPicture(look);
    // Runs after the text is drawn, so drawn text shows a new colour at the next paint, while the
    // edit field gets it at once.
    chooseNextTextColor();
    update();
}

void ColorPicker::ensureMinimumSize(int look)
{
    const float lowest = look == 12 ? 310.0f : 300.0f;
    if (Height() < lowest)
        setHeight(lowest);
    if (Width() < 570.0f)
        setWidth(570.0f);
}

void ColorPicker::placeEditField(int state, std::uint32_t backColor)
{
    const int h = height();
    // Halves round to the even number in the default rounding mode: a height of 21 gives 3.5 and
    // so 4, a height of 19 gives 2.5 and so 2.
    const int top = static_cast<int>(std::nearbyint(std::abs(h / 2.0 - 7.0)));
    txtCombo_->move(txtCombo_->x(), top);
    txtCombo_->resize(std::max(0, width() - 20 - txtCombo_->x()), 13);
    QPalette palette = txtCombo_->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(toRgb(backColor)));
    txtCombo_->setPalette(palette);
    showEditTextColor(state == StateDisabled);
    // In style 1 the field is hidden and paintTextAndPicture draws the text instead.
    txtCombo_->setVisible(style_ != 1);
}

void ColorPicker::paintLook3(ComboCanvas& canvas, int state)
{
    const int w = canvas.width();
    const int h = canvas.height();
    // A scheme number outside 1 to 7 falls back to 1, which keeps the table index below in range.
    const int s = xpAppearance_ >= 1 && xpAppearance_ <= 7 ? xpAppearance_ : 1;
    // Disabled shares column 0 with normal; its gradient is replaced further down.
    const int column = state == StateHot ? 1 : state == StateDropped ? 2 : 0;
    std::uint32_t arrow, panel, button, top, bottom;
    if (s == 7) {
        frameColor_ = state == StateNormal ? normalBorderColor_
            : state == StateHot            ? highLightBorderColor_
            : state == StateDropped        ? selectBorderColor_
                                           : frameColor_;
        arrow = arrowColor_;
        panel = selectBorderColor_;
        top = kWhite;
        bottom = std::array{normalBorderColor_, highLightBorderColor_, selectBorderColor_}[column];
        button = bottom;
    } else {
        const Scheme& scheme = kSchemes[s - 1];
        frameColor_ = scheme.frame;
        arrow = scheme.arrow;
        panel = scheme.panel;
        button = scheme.button;
        top = scheme.top[column];
        bottom = scheme.bottom[column];
    }
    const bool disabled = state == StateDisabled;
    if (disabled) {
        top = kBlack;
        bottom = kBlack;
        if (s == 7)
            button = kBlack;
    }
    canvas.outline(0, 0, w - 1, h - 1, disabled ? 0xDEE7E7 : frameColor_);
    canvas.outline(1, 1, w - 3, h - 3, SystemColors::translate(kSystemWindow));

    const GdiRect& r = buttonRect_;
    // Without a button area only the two frames are drawn, and panelBorderColor_ keeps its earlier
    // value.
    if (r.isEmpty())
        return;
    canvas.gradientRect(r, top, bottom, true);
    const auto outlineButton = [&canvas, &r](std::uint32_t rim, std::uint32_t corner) {
        canvas.outline(r.left, r.top, r.right - 1 - r.left, r.bottom - 1 - r.top, rim);
        canvas.corners(r, corner);
    };
    outlineButton(button, LightenColor(button, 32));
    if (disabled) {
        // Covers the black gradient with a flat colour. The bottom works out because the button
        // starts at row 2: with rows 2 to 22, 22 - 2 + 1 is 21, one short of the button's bottom.
        canvas.fill({r.left + 1, 3, r.right - 1, r.bottom - r.top + 1}, 0xE5ECEC);
        outlineButton(0xE5ECEC, LightenColor(0xEED2C1, 32));
    }
    canvas.chevron(r, disabled ? 0xC2C9C9 : arrow);
    panelBorderColor_ = panel;

    // The button's corners softened against the face.
    const std::uint32_t face = fromRgb(surface().backQColor().rgb());
    // Must follow outlineButton, which draws on these same corners.
    canvas.setPixel(w - 18, 2, face);
    canvas.setPixel(w - 3, 2, face);
    canvas.setPixel(w - 18, r.bottom - 1, face);
    canvas.setPixel(r.right - 1, h - 3, face);
}

void ColorPicker::paintTextAndPicture(int look)
{
    QImage& image = surface().image();
    const int h = image.height();
    int x = 8;
    QString text = Text();
    // Items count from 1. With no valid selection the control's own text is shown, without a
    // picture.
    if (selected_ >= 1 && selected_ <= newIndex_) {
        const ComboItem& item = items_[static_cast<std::size_t>(selected_)];
        if (item.ImageItem.Handle() != 0) {
            const int top = std::abs(h / 2 - 7) - (look == 7 ? 1 : 0);
            DrawItemPicture(image, item.ImageItem, QRect(5, top, 16, 16), backColor_, !Enabled());
            // The picture ends at 21, which leaves a gap of six pixels before the text.
            x = 27;
        }
        text = item.Item;
    }
    txtCombo_->move(x, txtCombo_->y());
    txtCombo_->resize(std::max(0, width() - 20 - x), txtCombo_->height());
    if (style_ != 1 || text.isEmpty())
        return;
    QFont font = StdFont::toQFont(surface().Font()->description());
    // Takes the edit field's family, so drawn and editable text share a typeface; the rest of the
    // font is the surface's.
    font.setFamily(txtCombo_->font().family());
    QPainter painter(&image);
    painter.setPen(QColor::fromRgb(toRgb(Enabled() ? editTextColor_ : disabledPaintColor())));
    TextEngine::Format format;
    format.mnemonic = true; // an "&" marks the next character
    TextEngine::drawText(painter, font, text, QRect(x, h / 2 - 6, std::max(1, image.width() - x), h), format);
}

void ColorPicker::chooseNextTextColor()
{
    // The steps run from weakest to strongest: this one, then the swatch rules, then black. If
    // none applies, the colour stays as it was. A back colour of 0x40 gives (255, 64, 255); from
    // 255 up to 32767 the result is white.
    if (backColor_ <= 32767)
        editTextColor_ = rgb(255, static_cast<int>(std::min<std::uint32_t>(backColor_, 255)), 255);
    for (const TextRule& rule : kTextRules)
        if (std::find(rule.swatches.begin(), rule.swatches.end(), lastSwatch_) != rule.swatches.end())
            editTextColor_ = ColorPickerPanel::swatchColor(rule.colorOf).value_or(kBlack);
    if (std::find(kPalestRow.begin(), kPalestRow.end(), lastSwatch_) != kPalestRow.end()
        || backColor_ == kWhite)
        editTextColor_ = kBlack;
    showEditTextColor(!Enabled());
}

void ColorPicker::showEditTextColor(bool disabled)
{
    // The disabled colour is shown, not kept: enabled again, the text takes
    // the colour the choices gave it.
    const std::uint32_t color = disabled ? LightenColor(disabledPaintColor(), 176) : editTextColor_;
    QPalette palette = txtCombo_->palette();
    palette.setColor(QPalette::Text, QColor::fromRgb(toRgb(color)));
    txtCombo_->setPalette(palette);
}

void ColorPicker::DrawItemPicture(QImage& image, const StdPicture& picture, const QRect& target,
                                  std::uint32_t backColor, bool disabled) const
{
    if (picture.Handle() == 0 || target.isEmpty())
        return;
    // Converted in memory: the picture over the back colour at its own size.
    QSize natural(StdPicture::himetricToPixels(picture.Width()),
                  StdPicture::himetricToPixels(picture.Height()));
    // An empty or huge natural size falls back to the target's, which bounds the memory taken by
    // the box.
    if (natural.isEmpty() || natural.width() > 4096 || natural.height() > 4096)
        natural = target.size();
    QImage box(natural, QImage::Format_ARGB32_Premultiplied);
    box.fill(toRgb(backColor));
    DrawSurface surface(&box);
    // A failed render leaves the face untouched, since only the box was drawn on.
    if (!picture.Render(surface, QRect(QPoint(0, 0), natural)))
        return;
    // Done before scaling, so the highlight's one-pixel shift is measured in the picture's own
    // pixels.
    if (disabled)
        grayPicture(box, backColor);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, box);
}

} // namespace tavimo
