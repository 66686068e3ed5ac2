/*
 * Paints the progress bar from its current fields into the surface's image. DrawBar runs the
 * sequence: shape the window mask, work out the filled length, load the theme's colours, turn them
 * grey when disabled, then lay down track, bar, outline and text, each over the one before. The
 * gradients reach their target through onPixels, which hands them either the bitmap itself or a
 * buffer with a shifted origin. Colours are integers with red in the lowest byte, whereas the
 * pixels written here are stored blue first.
 */
#include "widgets/progress_bar/ProgressBar.h"

#include "imaging/bitmap/DrawSurface.h"
#include "imaging/bitmap/PixelView.h"
#include "imaging/render/GdiBlend.h"
#include "platform/core/vb.h"
#include "platform/gui/RoundRect.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "platform/gui/TextEngine.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace tavimo {
namespace {

int nearest(double value) { return static_cast<int>(vb::nearest(value)); }

// The parts must lie in 0 to 255; a larger one would spill into the next channel. rgb(248, 246,
// 242) gives 0xF2F6F8.
constexpr std::uint32_t rgb(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8
        | static_cast<std::uint32_t>(blue) << 16;
}

// Shifts 0, 8 and 16 pick red, green and blue; the top byte, where system colours carry their
// flag, is ignored.
int channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// T0, T2, ... T16 of themes 1 to 9.
constexpr std::uint32_t Themes[9][9] = {
    {rgb(248, 246, 242), rgb(233, 227, 211), rgb(226, 215, 182), rgb(239, 233, 215), rgb(251, 244, 223),
     rgb(239, 213, 133), rgb(203, 166, 57), rgb(237, 224, 187), rgb(204, 168, 62)},
    {rgb(247, 248, 242), rgb(231, 233, 211), rgb(222, 226, 182), rgb(237, 239, 215), rgb(249, 251, 223),
     rgb(230, 239, 133), rgb(190, 203, 57), rgb(233, 237, 187), rgb(192, 204, 62)},
    {rgb(242, 248, 243), rgb(211, 233, 213), rgb(182, 226, 186), rgb(215, 239, 217), rgb(223, 251, 225),
     rgb(133, 239, 142), rgb(57, 203, 70), rgb(187, 237, 191), rgb(62, 204, 74)},
    {rgb(242, 248, 247), rgb(211, 233, 231), rgb(182, 226, 222), rgb(215, 239, 237), rgb(223, 251, 249),
     rgb(133, 239, 230), rgb(57, 203, 190), rgb(187, 237, 233), rgb(62, 204, 192)},
    {rgb(243, 242, 248), rgb(213, 211, 233), rgb(186, 182, 226), rgb(217, 215, 239), rgb(225, 223, 251),
     rgb(142, 133, 239), rgb(70, 57, 203), rgb(191, 187, 237), rgb(74, 62, 204)},
    {rgb(248, 242, 247), rgb(233, 211, 231), rgb(226, 182, 222), rgb(239, 215, 237), rgb(251, 223, 249),
     rgb(239, 133, 230), rgb(203, 57, 190), rgb(237, 187, 233), rgb(204, 62, 192)},
    {rgb(248, 242, 242), rgb(233, 211, 211), rgb(226, 182, 182), rgb(239, 215, 215), rgb(251, 223, 223),
     rgb(239, 133, 133), rgb(203, 57, 57), rgb(237, 187, 187), rgb(204, 62, 62)},
    {rgb(250, 253, 254), rgb(228, 243, 252), rgb(199, 230, 249), rgb(237, 247, 253), rgb(225, 247, 255),
     rgb(67, 208, 255), rgb(63, 112, 233), rgb(63, 226, 246), rgb(23, 139, 211)},
    {rgb(231, 243, 232), rgb(225, 219, 225), rgb(179, 189, 179), rgb(226, 238, 226), rgb(223, 251, 223),
     rgb(108, 255, 108), rgb(26, 228, 26), rgb(217, 244, 217), rgb(188, 184, 188)},
};

// Each channel raised by k, capped at 255.
std::uint32_t Lighten(std::uint32_t c, int k)
{
    // Each channel is capped on its own, so a bright colour can change its hue: (200, 100, 0)
    // raised by 80 becomes (255, 180, 80).
    const auto up = [&](int shift) { return std::min(channel(c, shift) + k, 255); };
    return rgb(up(0), up(8), up(16));
}

// The mean of the three channels, to the nearest (halves to even).
std::uint32_t GreyOf(std::uint32_t c)
{
    const int g = nearest((channel(c, 0) + channel(c, 8) + channel(c, 16)) / 3.0);
    return rgb(g, g, g);
}

// n + 1 colours from first to second, per channel first + step x i to the
// nearest, step being (second - first) / n in single precision (0 for no
// difference or n = 0).
std::vector<std::uint32_t> ColorRamp(int n, std::uint32_t first, std::uint32_t second)
{
    // A negative n counts as 0 and gives one entry, the first colour, so the result is never
    // empty.
    std::vector<std::uint32_t> ramp(static_cast<std::size_t>(std::max(n, 0)) + 1);
    for (int i = 0; i <= std::max(n, 0); ++i) {
        int rgbOut[3];
        for (int k = 0; k < 3; ++k) {
            const int a = channel(first, 8 * k);
            const int difference = channel(second, 8 * k) - a;
            const float step
                = difference == 0 || n == 0 ? 0.0f : static_cast<float>(difference) / static_cast<float>(n);
            // From 0 to 100 with n = 4 the step is 25 and the entries are 0, 25, 50, 75 and 100.
            // The clamp keeps a rounding error in the step from leaving the byte range.
            rgbOut[k] = std::clamp(nearest(a + static_cast<double>(step) * i), 0, 255);
        }
        ramp[static_cast<std::size_t>(i)] = rgb(rgbOut[0], rgbOut[1], rgbOut[2]);
    }
    return ramp;
}

// Runs draw on pixels of the surface covering area: the selected bitmap
// itself, or a buffer laid onto the surface's painter afterwards. The
// pixel view's origin is the surface's (0, 0).
template <typename Draw> void onPixels(DrawSurface& surface, const QRect& area, Draw&& draw)
{
    // With a bitmap, area is not applied: draw gets the whole image and must keep to its own
    // bounds.
    if (QImage* image = surface.image()) {
        draw(viewOf(*image), QPoint(0, 0));
        return;
    }
    QPainter* painter = surface.painter();
    if (painter == nullptr || area.isEmpty())
        return;
    // The buffer covers area only, so draw has to subtract the origin it is given: with area at
    // (10, 5), surface pixel (12, 6) is buffer pixel (2, 1).
    QImage buffer = newPixelBuffer(area.width(), area.height());
    if (buffer.isNull())
        return;
    draw(viewOf(buffer), area.topLeft());
    painter->drawImage(area.topLeft(), buffer);
}

} // namespace

void ProgressBar::GradientTwoColour(DrawSurface& ObjectHDC, std::int32_t Direction, std::uint32_t StartColor,
                                    std::uint32_t EndColor, std::int32_t Left, std::int32_t Top,
                                    std::int32_t Width, std::int32_t Height)
{
    // The gradient's channels are 16 bits wide with the colour in the high byte, so 255 becomes
    // 0xFF00.
    const auto vertex = [](int x, int y, std::uint32_t c) {
        return GdiBlend::GradientVertex{x, y, static_cast<std::uint16_t>(channel(c, 0) << 8),
                                        static_cast<std::uint16_t>(channel(c, 8) << 8),
                                        static_cast<std::uint16_t>(channel(c, 16) << 8)};
    };
    if (Direction != 0 && Direction != 1)
        return;
    const auto direction = Direction == 0 ? GdiBlend::GradientDirection::Horizontal
                                          : GdiBlend::GradientDirection::Vertical;
    // Width and Height are exclusive edges while QRect's corner points are inclusive, hence the -
    // 1: Left 2 and Width 6 cover columns 2 to 5. Crossed edges are swapped by normalized().
    const QRect area = QRect(QPoint(Left, Top), QPoint(Width - 1, Height - 1)).normalized();
    onPixels(ObjectHDC, area, [&](PixelView view, QPoint origin) {
        GdiBlend::GradientFill(view, vertex(Left - origin.x(), Top - origin.y(), StartColor),
                               vertex(Width - origin.x(), Height - origin.y(), EndColor), direction);
    });
}

// Blends down the left and right edges first, then across each row between the two edge colours of
// that row. Unlike in GradientTwoColour, Width and Height are real sizes here.
void ProgressBar::DrawGradientFourColour(DrawSurface& ObjectHDC, std::int32_t Left, std::int32_t Top,
                                         std::int32_t Width, std::int32_t Height, std::uint32_t TopLeftColour,
                                         std::uint32_t TopRightColour, std::uint32_t BottomLeftColour,
                                         std::uint32_t BottomRightColour)
{
    if (Width <= 0 || Height <= 0)
        return;
    // The ramp has Height + 1 entries and the rows use the first Height, so the bottom row stops
    // one step short of the bottom colour: 0 to 100 over 4 rows gives 0, 25, 50, 75.
    const std::vector<std::uint32_t> left = ColorRamp(Height, TopLeftColour, BottomLeftColour);
    const std::vector<std::uint32_t> right = ColorRamp(Height, TopRightColour, BottomRightColour);
    onPixels(ObjectHDC, QRect(Left, Top, Width, Height), [&](PixelView view, QPoint origin) {
        for (int i = 0; i < Height; ++i) {
            const int y = Top + i - origin.y();
            const std::vector<std::uint32_t> row
                = ColorRamp(Width, left[static_cast<std::size_t>(i)], right[static_cast<std::size_t>(i)]);
            for (int j = 0; j < Width; ++j) {
                const int x = Left + j - origin.x();
                // Clips pixel by pixel, as the rectangle may reach beyond the bitmap.
                if (!view.contains(x, y))
                    continue;
                const std::uint32_t c = row[static_cast<std::size_t>(j)];
                std::uint8_t* p = view.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(channel(c, 16));
                p[1] = static_cast<std::uint8_t>(channel(c, 8));
                p[2] = static_cast<std::uint8_t>(channel(c, 0));
                // Opaque, so that a buffer laid on by the painter covers what was there.
                p[3] = 255;
            }
        }
    });
}

// Fills the table DrawBar paints from: entries 0 to 6 are the track, 8 to 14 the bar and 16 the
// outline and its colour.
void ProgressBar::LoadThemeColors()
{
    std::uint32_t used[9];
    if (theme_ >= 1 && theme_ <= 9) {
        std::copy(std::begin(Themes[theme_ - 1]), std::end(Themes[theme_ - 1]), used);
    } else if (theme_ == CustomTheme) {
        // System colours have to be resolved first, because Lighten works on plain channels.
        const std::uint32_t track = SystemColors::translate(customColor2_);
        const std::uint32_t bar = SystemColors::translate(customColor1_);
        // A track channel of 100 gives 255, 150, 100 and 180: the first band runs from 255 to 150,
        // the second from 100 to 180.
        const std::uint32_t custom[9] = {Lighten(track, 180),
                                         Lighten(track, 50),
                                         track,
                                         Lighten(track, 80),
                                         Lighten(bar, 180),
                                         Lighten(bar, 50),
                                         bar,
                                         Lighten(bar, 80),
                                         bar};
        std::copy(std::begin(custom), std::end(custom), used);
    } else {
        return; // the colours of the last theme stay
    }
    for (std::size_t i = 0; i < 9; ++i) {
        themeColors_[2 * i] = used[i];
        // The table has 17 entries, so the ninth colour goes to index 16 and has no copy after it.
        if (i < 8)
            themeColors_[2 * i + 1] = used[i];
    }
}

void ProgressBar::DrawBar()
{
    QImage& image = surface().image();
    if (image.isNull())
        return;
    const int W = image.width();
    const int H = image.height();
    const int rounding = roundedValue_;

    // The platform's rounded region from (0, 0) to (W, H) covers the pixels
    // the outline below is drawn on.
    QRegion region = RoundRect::region(QRect(0, 0, W - 1, H - 1), rounding, rounding);
    // Qt takes an empty mask for no mask at all; one pixel outside the window hides the control
    // instead.
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1);
    // DrawBar runs on nearly every property write, so an unchanged mask is left alone.
    if (mask() != region)
        setMask(region);

    // Min does not enter: the filled share is Value / Max (every Min here is 0).
    const double p = 100.0 * value_ / max_;
    // Max is at least 1, so the division above is sound. Value 30 of 120 on a width of 200 gives p
    // = 25 and a length of 50.
    const int length = nearest((orientations_ == 2 ? H : W) * p / 100.0);

    LoadThemeColors();
    // Grey replaces the colours in the table itself, so it must come after loading; for themes 1
    // to 10 the next load brings the colours back.
    if (!enabled_)
        for (std::uint32_t& c : themeColors_)
            c = GreyOf(c);
    const auto T = [this](int i) { return themeColors_[static_cast<std::size_t>(i)]; };

    // Needed when orientations_ is neither 1 nor 2: no track then covers the last drawing.
    surface().Cls();
    DrawSurface surfaceDC(&image);
    if (orientations_ == 1) {
        // The two bands meet at h2 without overlapping, since the end edge is exclusive: with H =
        // 20, rows 0 to 9 and rows 10 to 19. The gradients run across the bar's length, so its
        // colours do not shift as it grows.
        const int h2 = nearest(H / 2.0);
        GradientTwoColour(surfaceDC, 1, T(0), T(2), 0, 0, W, h2);
        GradientTwoColour(surfaceDC, 1, T(4), T(6), 0, h2, W, H);
        if (value_ > 0) {
            GradientTwoColour(surfaceDC, 1, T(8), T(10), 0, 0, length, h2);
            GradientTwoColour(surfaceDC, 1, T(12), T(14), 0, h2, length, H);
        }
    } else if (orientations_ == 2) {
        const int w2 = nearest(W / 2.0);
        GradientTwoColour(surfaceDC, 0, T(0), T(2), 0, 0, w2, H);
        GradientTwoColour(surfaceDC, 0, T(4), T(6), w2, 0, W, H);
        if (value_ > 0) {
            // The vertical bar grows downwards: length is its bottom edge, and both halves share
            // it.
            GradientTwoColour(surfaceDC, 0, T(8), T(10), 0, 0, w2, length);
            GradientTwoColour(surfaceDC, 0, T(12), T(14), w2, 0, W, length);
        }
    }

    surface().setForeColor(T(16));
    // Drawn after the gradients, which run up to the edges and would cover it.
    RoundRect::draw(image, QRect(0, 0, W - 1, H - 1), rounding, rounding, SystemColors::toQColor(T(16)).rgb(),
                    std::nullopt);

    switch (textStyle_) {
    case 1:
        DrawBarText(QString::number(value_), textAlignment_);
        break;
    case 2:
        // The share is not rounded to whole percents: Value 1 of Max 8 passes on 12.5.
        DrawBarText(vb::doubleText(p) + QLatin1Char('%'), textAlignment_);
        break;
    case 3:
        DrawBarText(text_, textAlignment_);
        break;
    default:
        break;
    }
    update();
}

// Measures the text, finds its top left corner from the alignment, then draws the effect's shifted
// copies and the text itself over them.
void ProgressBar::DrawBarText(const QString& text, std::int32_t alignment)
{
    std::uint32_t fore = SystemColors::translate(textForeColor_);
    std::uint32_t effect = SystemColors::translate(textEffectColor_);
    if (!enabled_) {
        fore = GreyOf(fore);
        effect = GreyOf(effect);
    }
    surface().setForeColor(fore);
    QImage& image = surface().image();
    const int W = image.width();
    const int H = image.height();
    const QFont font = TextFont()->toQFont();
    const int tw = TextEngine::textWidth(font, text);
    const int th = TextEngine::textHeight(font, text);

    const int left = 1;
    // With W = 200 and a text 60 wide, centre is 69 and right is 137. A text wider than the
    // control gets a negative start and is cut at both ends.
    const int centre = nearest(W / 2.0 - tw / 2.0 - 1);
    const int right = nearest(W - tw - 3.0);
    const int top = 0;
    const int middle = nearest(H / 2.0 - th / 2.0 - 1);
    const int bottom = nearest(H - th - 1.0);
    QPoint at(0, 0);
    if (alignment >= 1 && alignment <= 9) {
        // Numbers run down the columns: 8 gives column 2 and row 1, the right column's middle row.
        const int column = (alignment - 1) / 3;
        const int row = (alignment - 1) % 3;
        at = QPoint(column == 0       ? left
                        : column == 1 ? centre
                                      : right,
                    row == 0       ? top
                        : row == 1 ? middle
                                   : bottom);
    }

    struct Copy {
        QPoint offset;
        std::uint32_t colour;
    };
    // Copies are drawn in list order, so a later one covers an earlier one where they overlap.
    std::vector<Copy> copies;
    switch (textEffect_) {
    case 1:
        break;
    case 2:
        // The effect colour lies up and to the left, a fixed mid grey down and to the right; the
        // grey is the same when disabled.
        copies = {{{-1, -1}, effect}, {{1, 1}, 0x808080}};
        break;
    case 3:
        copies = {{{1, 1}, effect}, {{-1, 0}, 0x808080}};
        break;
    case 4:
        copies = {{{1, 0}, effect}, {{-1, 0}, effect}, {{0, -1}, effect}, {{0, 1}, effect}};
        break;
    case 5:
        copies = {{{1, 1}, effect}};
        break;
    default:
        return; // nothing at all, not even the text
    }
    // Last in the list, so the text lies on top of its effect.
    copies.push_back({{0, 0}, fore});

    QPainter painter(&image);
    for (const Copy& c : copies) {
        painter.setPen(SystemColors::toQColor(c.colour));
        const QPoint p = at + c.offset;
        // An empty text can measure 0 wide; the rectangle is kept at least 1 x 1.
        TextEngine::drawText(painter, font, text, QRect(p.x(), p.y(), std::max(tw, 1), std::max(th, 1)), {});
    }
}

} // namespace tavimo
