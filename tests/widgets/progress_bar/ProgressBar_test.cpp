/*
 * Tests ProgressBar by comparing its rendered surface with colours and pictures computed here. The
 * fixture's placed() makes a bar of 200 x 20 pixels, either as new or from a property bag, and the
 * tests then go through setters and read the surface again. gradientAt() supplies the expected
 * gradient colours and withTextAt() the expected text pictures, the latter by drawing onto the
 * bar's own textless look. The rest covers clamping, theme colours, stored properties, the about
 * window and the two gradient methods called on a plain image.
 */
#include "imaging/bitmap/DrawSurface.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/TextEngine.h"
#include "widgets/progress_bar/AboutWindow.h"
#include "widgets/progress_bar/ProgressBar.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

using tavimo::ProgressBar;
using tavimo::PropertyBag;

namespace {

// Red goes into the low byte, so qRgb(255, 0, 0) becomes 0x0000FF, the order the colour properties
// use.
std::uint32_t oleOf(QRgb p)
{
    return static_cast<std::uint32_t>(qRed(p)) | static_cast<std::uint32_t>(qGreen(p)) << 8
        | static_cast<std::uint32_t>(qBlue(p)) << 16;
}

// One step of the platform's gradient fill: start + (end - start) x step /
// extent per 16-bit channel, the high byte kept.
std::uint32_t gradientAt(std::uint32_t start, std::uint32_t end, int step, int extent)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        // For 0 to 0xFF, step 3 of 4: 65280 x 3 / 4 = 48960, or 0xBF40, whose high byte is 0xBF.
        // The signed 64-bit type lets b - a go negative when a channel falls.
        const long long a = static_cast<long long>((start >> shift) & 0xFF) << 8;
        const long long b = static_cast<long long>((end >> shift) & 0xFF) << 8;
        result |= static_cast<std::uint32_t>(((a + (b - a) * step / extent) >> 8) & 0xFF) << shift;
    }
    return result;
}

class FakeAboutWindow final : public tavimo::AboutWindow {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

// A window with bars of 200 x 20 pixels placed anew.
class Bars : public ::testing::Test {
public:
    static constexpr int W = 200;
    static constexpr int H = 20;

    void SetUp() override
    {
        tavimo::FontSubstitutes::install();
        window.resize(400, 300);
    }

    // Without a design the bar goes through initNew, with one through readProperties, and the two
    // start from different defaults. The ambient display name is set first because reading falls
    // back on it for Text.
    ProgressBar& placed(const PropertyBag* design = nullptr)
    {
        auto* bar = new ProgressBar(&window);
        tavimo::AmbientProperties ambient;
        ambient.displayName = QStringLiteral("ProgressBar1");
        bar->setAmbient(ambient);
        if (design != nullptr)
            bar->readProperties(*design);
        else
            bar->initNew();
        bar->Move(0, 0, W * 15, H * 15);
        return *bar;
    }

    std::uint32_t at(ProgressBar& bar, int x, int y) { return oleOf(bar.surface().image().pixel(x, y)); }

    // What the bar draws for TextStyle 0, with text drawn at a point by the engine.
    QImage withTextAt(ProgressBar& bar, const QString& text, QPoint point)
    {
        // Style 0 draws no text, which leaves the bare bar to copy; the old style is put back so
        // that the caller's bar looks as before.
        const std::int32_t style = bar.TextStyle();
        bar.setTextStyle(0);
        QImage image = bar.surface().image().copy();
        bar.setTextStyle(style);
        QPainter painter(&image);
        // Black matches the text colour of the bars compared; the 400 x 100 rectangle is wider and
        // taller than the bar, giving the text room.
        painter.setPen(Qt::black);
        tavimo::TextEngine::drawText(painter, bar.TextFont()->toQFont(), text, QRect(point, QSize(400, 100)),
                                     {});
        return image;
    }

    QWidget window;
};

} // namespace

TEST_F(Bars, ClampingKeepsMinBelowMaxAndValueBetween)
{
    struct Case {
        const char* name;
        std::function<void(ProgressBar&)> set;
        int min, max, value;
    };
    // Each entry runs on a fresh bar with Min 0, Max 100 and Value 50. Max and Min each yield to
    // the other when set: Min 60 lifts Value to 60, then Max 50 becomes 61 and Value stays.
    const Case cases[] = {
        {"Max 0 becomes 1", [](ProgressBar& b) { b.setMax(0); }, 0, 1, 1},
        {"a negative Max becomes 1", [](ProgressBar& b) { b.setMax(-40); }, 0, 1, 1},
        {"Max 50 under Min 60 becomes 61",
         [](ProgressBar& b) {
             b.setMin(60);
             b.setMax(50);
         },
         60, 61, 60},
        {"Min -5 becomes 0", [](ProgressBar& b) { b.setMin(-5); }, 0, 100, 50},
        {"Min set to Max becomes Max - 1", [](ProgressBar& b) { b.setMin(100); }, 99, 100, 99},
        {"Value 150 becomes Max", [](ProgressBar& b) { b.setValue(150); }, 0, 100, 100},
        {"Value below Min becomes Min", [](ProgressBar& b) { b.setValue(-3); }, 0, 100, 0},
        {"a lower Max lowers Value", [](ProgressBar& b) { b.setMax(30); }, 0, 30, 30},
        {"a higher Min raises Value", [](ProgressBar& b) { b.setMin(70); }, 70, 100, 70},
        {"the largest Long",
         [](ProgressBar& b) {
             // Max is the largest number, Min ends one less, and the smallest Value rises to Min;
             // adding 1 to the limit on the way would overflow.
             b.setMax(std::numeric_limits<std::int32_t>::max());
             b.setMin(std::numeric_limits<std::int32_t>::max());
             b.setValue(std::numeric_limits<std::int32_t>::min());
         },
         std::numeric_limits<std::int32_t>::max() - 1, std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressBar& bar = placed();
        c.set(bar);
        EXPECT_EQ(bar.Min(), c.min);
        EXPECT_EQ(bar.Max(), c.max);
        EXPECT_EQ(bar.Value(), c.value);
    }

    // Reading goes through the setters in the bag's order: Max, Min, Value.
    const PropertyBag design{{"Min", 60}, {"Max", 50}, {"Value", 150}};
    // Max 50 is set while Min is still 0, Min 60 then drops to 49, and Value 150 to 50. With Min
    // set first, Max would end at 61.
    ProgressBar& read = placed(&design);
    EXPECT_EQ(read.Max(), 50);
    EXPECT_EQ(read.Min(), 49);
    EXPECT_EQ(read.Value(), 50);
}

TEST_F(Bars, TheBarFillsValueOverMaxOfTheLengthFromTheLeftOrTheTop)
{
    // Theme 10 works from the two custom colours: white shows up in slots 0 to 7, 0xCC9900 in
    // slots 12 and 16.
    const PropertyBag design{{"Theme", 10},
                             {"PBSCustomeColor2", 0xFFFFFF},
                             {"PBSCustomeColor1", 0xCC9900},
                             {"TextStyle", 0},
                             {"RoundedValue", 0}};
    ProgressBar& bar = placed(&design);
    const int h2 = 10;
    // The start screen's colours: a white track, the bar from 0xFFFFB4 to
    // 0xFECB32 above and from 0xCC9900 to 0xFFE950 below, outlined 0xCC9900.
    EXPECT_EQ(bar.ThemeColors()[8], 0xFFFFB4u);
    EXPECT_EQ(bar.ThemeColors()[10], 0xFECB32u);
    EXPECT_EQ(bar.ThemeColors()[12], 0xCC9900u);
    EXPECT_EQ(bar.ThemeColors()[14], 0xFFE950u);
    EXPECT_EQ(bar.ThemeColors()[16], 0xCC9900u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bar.ThemeColors()[static_cast<std::size_t>(i)], 0xFFFFFFu) << i;

    struct Case {
        int min, max, value;
        int length;
    };
    // Min does not enter the share: Min 20, Max 100, Value 20 fill a fifth.
    const Case cases[]
        = {{0, 100, 50, 100}, {20, 100, 20, 40}, {0, 3, 1, 67}, {0, 100, 0, 0}, {0, 100, 100, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Min goes to 0 first so that the new Max is not pushed up by the previous case's Min:
        // after Min 20, Max 3 would become 21.
        bar.setMin(0);
        bar.setMax(c.max);
        bar.setMin(c.min);
        bar.setValue(c.value);
        // Probes the first column, the last filled one and the first empty one. Length is 200 x
        // Value / Max, rounded: 1 of 3 gives 66.67, so 67.
        for (const int x : {1, c.length - 1, c.length}) {
            // Column 0 and the columns from 198 on belong to the outline or lie outside the mask.
            if (x < 1 || x > W - 3)
                continue;
            const bool filled = x < c.length;
            EXPECT_EQ(at(bar, x, 1), filled ? gradientAt(0xFFFFB4, 0xFECB32, 1, h2) : 0xFFFFFFu) << x;
            EXPECT_EQ(at(bar, x, h2), filled ? 0xCC9900u : 0xFFFFFFu) << x;
            EXPECT_EQ(at(bar, x, H - 3),
                      filled ? gradientAt(0xCC9900, 0xFFE950, H - 3 - h2, H - h2) : 0xFFFFFFu)
                << x;
        }
    }

    // The outline runs on the last column and row inside the region.
    bar.setValue(50);
    EXPECT_EQ(at(bar, 50, 0), 0xCC9900u);
    EXPECT_EQ(at(bar, 50, H - 2), 0xCC9900u);
    EXPECT_EQ(at(bar, 0, 5), 0xCC9900u);
    // Column 198 lies far beyond the filled half, so the outline goes round the whole bar, not
    // just the filled part.
    EXPECT_EQ(at(bar, W - 2, 5), 0xCC9900u);
    EXPECT_EQ(bar.mask().boundingRect(), QRect(0, 0, W - 1, H - 1));

    // Vertical: from the top edge down, the halves side by side.
    bar.setOrientations(2);
    // Column 50 is step 50 of 100 in the left half, and column 150 is the same step in the right
    // half.
    EXPECT_EQ(at(bar, 50, 5), gradientAt(0xFFFFB4, 0xFECB32, 50, W / 2));
    EXPECT_EQ(at(bar, 50, 12), 0xFFFFFFu); // 20 x 50% = 10 rows
    EXPECT_EQ(at(bar, 150, 5), gradientAt(0xCC9900, 0xFFE950, 50, W / 2));
}

TEST_F(Bars, ThemesGreysAndTheBlackBeforeAnyTheme)
{
    const PropertyBag noTheme{{"Theme", 0}};
    ProgressBar& fresh = placed(&noTheme);
    for (const std::uint32_t c : fresh.ThemeColors())
        EXPECT_EQ(c, 0u);
    EXPECT_EQ(at(fresh, 50, 5), 0u);

    fresh.setTheme(3);
    const auto theme3 = fresh.ThemeColors();
    EXPECT_EQ(theme3[0], 0xF3F8F2u); // 242, 248, 243
    EXPECT_EQ(theme3[1], theme3[0]);
    EXPECT_EQ(theme3[16], 0x4ACC3Eu); // 62, 204, 74
    // Theme 0 leaves the table as it is: black above because nothing had filled it, theme 3's
    // colours here.
    fresh.setTheme(0);
    EXPECT_EQ(fresh.ThemeColors(), theme3);

    fresh.setEnabled(false);
    EXPECT_EQ(fresh.ThemeColors()[0], 0xF4F4F4u);  // (242 + 248 + 243) / 3 = 244.33
    EXPECT_EQ(fresh.ThemeColors()[16], 0x717171u); // (62 + 204 + 74) / 3 = 113.33
    EXPECT_FALSE(fresh.Enabled());
    EXPECT_TRUE(fresh.isEnabled()); // the look only: the window still takes input
}

TEST_F(Bars, TextStylesAndEffects)
{
    ProgressBar& bar = placed();
    // Effect 1 draws the text alone; a bar placed anew has effect 5, whose copies withTextAt does
    // not draw.
    bar.setTextEffect(1);
    bar.setTextFont(tavimo::StdFont::create({QStringLiteral("Tahoma"), 82500, true}));
    const QFont font = bar.TextFont()->toQFont();

    // TextStyle 2 shows the share with all its decimals.
    bar.setMax(3);
    bar.setValue(1);
    bar.setTextStyle(2);
    const QString percent = QStringLiteral("33.3333333333333%");
    const int tw = tavimo::TextEngine::textWidth(font, percent);
    const int th = tavimo::TextEngine::textHeight(font, percent);
    const auto nearest = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    // With a text 60 wide and 13 high the point is (69, 2): 10 - 6.5 - 1 = 2.5 rounds to the even
    // 2.
    const QPoint centred(nearest(W / 2.0 - tw / 2.0 - 1), nearest(H / 2.0 - th / 2.0 - 1));
    EXPECT_EQ(bar.surface().image(), withTextAt(bar, percent, centred));
    bar.setTextStyle(1);
    EXPECT_EQ(
        bar.surface().image(),
        withTextAt(bar, QStringLiteral("1"),
                   {nearest(W / 2.0 - tavimo::TextEngine::textWidth(font, "1") / 2.0 - 1), centred.y()}));

    // Every alignment of the table, and (0, 0) for any other.
    bar.setTextStyle(3);
    bar.setText(QStringLiteral("Please Wait..."));
    const int w = tavimo::TextEngine::textWidth(font, bar.Text());
    const int h = tavimo::TextEngine::textHeight(font, bar.Text());
    const int xs[] = {1, nearest(W / 2.0 - w / 2.0 - 1), nearest(W - w - 3.0)};
    const int ys[] = {0, nearest(H / 2.0 - h / 2.0 - 1), nearest(H - h - 1.0)};
    for (int alignment = 0; alignment <= 10; ++alignment) {
        SCOPED_TRACE(alignment);
        bar.setTextAlignment(alignment);
        // Values 1 to 9 run down the columns: 4 gives xs[1] and ys[0], top centre, and 6 gives
        // bottom centre.
        const QPoint expected = alignment >= 1 && alignment <= 9
            ? QPoint(xs[(alignment - 1) / 3], ys[(alignment - 1) % 3])
            : QPoint(0, 0);
        EXPECT_EQ(bar.surface().image(), withTextAt(bar, bar.Text(), expected));
    }

    // Effect copies in the effect colour go under the text; 0 and 6 show
    // no text at all, nor does TextStyle 0.
    bar.setTextAlignment(5);
    bar.setTextEffectColor(0x0000FF);
    const auto redPixels = [&] {
        int count = 0;
        const QImage& image = bar.surface().image();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    // Effect 1 is still set, so setting the effect colour alone paints nothing.
    EXPECT_EQ(redPixels(), 0);
    for (const int effect : {2, 3, 4, 5}) {
        bar.setTextEffect(effect);
        EXPECT_GT(redPixels(), 0) << effect;
    }
    bar.setTextStyle(0);
    const QImage none = bar.surface().image().copy();
    bar.setTextStyle(3);
    for (const int effect : {0, 6}) {
        bar.setTextEffect(effect);
        EXPECT_EQ(bar.surface().image(), none) << effect;
    }
}

TEST_F(Bars, PropertyBag)
{
    const PropertyBag empty;
    ProgressBar& read = placed(&empty);
    EXPECT_EQ(read.Max(), 100);
    EXPECT_EQ(read.Value(), 50);
    EXPECT_EQ(read.RoundedValue(), 5);
    EXPECT_EQ(read.Theme(), 1);
    EXPECT_EQ(read.TextStyle(), 1);
    EXPECT_EQ(read.Text(), "ProgressBar1"); // the instance's name
    EXPECT_EQ(read.TextEffectColor(), 0xC8C8C8u);
    EXPECT_EQ(read.TextEffect(), 1);
    EXPECT_EQ(read.TextAlignment(), 5);
    PropertyBag out;
    read.writeProperties(out);
    EXPECT_EQ(out.entries().size(), 1u); // the name read as Text
    // Writing compares Text with an empty string, not with the display name that reading falls
    // back on, so the name was written above and an empty Text is left out.
    read.setText(QString());
    out.clear();
    read.writeProperties(out);
    EXPECT_TRUE(out.isEmpty());

    ProgressBar& anew = placed();
    EXPECT_EQ(anew.Text(), "ProgressBar");
    EXPECT_EQ(anew.TextEffect(), 5);
    EXPECT_EQ(anew.TextStyle(), 3);
    EXPECT_EQ(anew.TextEffectColor(), 0xFFFFFFu);
    anew.setOrientations(2);
    anew.setMin(10);
    anew.setTextForeColor(0x00E0E0);
    anew.setPBSCustomeColor1(0xCC9900);
    out.clear();
    anew.writeProperties(out);
    QStringList names;
    for (const auto& e : out.entries())
        names << e.name;
    // TextStyle, Text, TextEffectColor and TextEffect were not set here; they are written because
    // initNew's values differ from the defaults used for writing. Max and Value equal theirs and
    // stay out.
    EXPECT_EQ(names,
              QStringList({"Orientations", "Min", "TextStyle", "TextForeColor", "Text", "TextEffectColor",
                           "TextEffect", "PBSCustomeColor1"}));
    ProgressBar& copy = placed(&out);
    EXPECT_EQ(copy.Orientations(), 2);
    EXPECT_EQ(copy.Min(), 10);
    EXPECT_EQ(copy.Value(), 50);
    EXPECT_EQ(copy.TextStyle(), 3);
    EXPECT_EQ(copy.PBSCustomeColor1(), 0xCC9900u);
}

TEST_F(Bars, AboutShowsTheInstalledAboutWindow)
{
    ProgressBar& bar = placed();
    bar.About(); // none installed: nothing happens
    FakeAboutWindow about;
    // The fake lives on the stack, so the previous window must be installed again before the test
    // ends.
    tavimo::AboutWindow* previous = tavimo::AboutWindow::install(&about);
    bar.About();
    EXPECT_EQ(about.shown, 1);
    tavimo::AboutWindow::install(previous);
}

TEST_F(Bars, GradientsOnASurface)
{
    ProgressBar& bar = placed();
    // One pixel more than the first gradient on each side, so that drawing past its edges shows.
    QImage image(6, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    tavimo::DrawSurface surface(&image);
    // Width and Height are the right and bottom edges, exclusive.
    bar.GradientTwoColour(surface, 0, 0x000000, 0x0000FF, 1, 1, 5, 3);
    EXPECT_EQ(oleOf(image.pixel(1, 1)), 0u);
    // The gradient covers columns 1 to 4, which makes column 4 step 3 of 4.
    EXPECT_EQ(oleOf(image.pixel(4, 2)), gradientAt(0, 0xFF, 3, 4));
    EXPECT_EQ(image.pixel(5, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 3), qRgb(0, 0, 0));

    bar.DrawGradientFourColour(surface, 0, 0, 4, 2, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF);
    EXPECT_EQ(oleOf(image.pixel(0, 0)), 0x0000FFu);
    // This method rounds to nearest: red falls to 63.75 and gives 0x40, and the half way 127.5
    // below gives 0x80, where gradientAt would cut them to 0x3F and 0x7F.
    EXPECT_EQ(oleOf(image.pixel(3, 0)), 0x00BF40u); // 3 of 4 steps towards the top right
    EXPECT_EQ(oleOf(image.pixel(0, 1)), 0x800080u); // half way down the left edge
    EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 0));
}
