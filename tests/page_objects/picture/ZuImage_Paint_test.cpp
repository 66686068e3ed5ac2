// Pixels of a painted picture control: opacity, shadow place and colour,
// inversion, the mask colour, brightness, repaints of a part of it, and a
// table of kept pictures the paint must reproduce byte for byte.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using tavimo::ZuImage;
using zutest::distance;
using zutest::Host;
using zutest::painted;

namespace {

TEST(ZuImagePaint, OpacityBlendsOverWhatLiesBehind)
{
    struct Case {
        int opacity;
        QColor expected;
    };
    // Red at 50 % over white keeps its full red channel, while green and blue become half of 255,
    // about 128. The tolerance of 2 below allows for rounding in the blend.
    const Case cases[] = {{100, QColor(255, 0, 0)}, {50, QColor(255, 128, 128)}, {0, QColor(Qt::white)}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.opacity);
        Host host;
        ZuImage& control = host.control(40, 40);
        ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(40, 40, Qt::red)));
        control.setOpacity(test.opacity);
        EXPECT_LE(distance(painted(control).pixelColor(20, 20), test.expected), 2);
    }
}

TEST(ZuImagePaint, OutsideThePictureNothingIsPainted)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    // Fitting halves the picture to 100x50, which lies in rows 25 to 74. Rows 10 and 90 are
    // therefore bare page.
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(200, 100, Qt::red)));
    const QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(50, 10), QColor(Qt::white)); // above the fitted 100 x 50
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(50, 90), QColor(Qt::white));
}

// A 150 x 150 blue picture at its own size in a 200 x 200 control, centred
// at (25, 25), with a solid shadow (depth 0) offset by (10, 10).
ZuImage& shadowed(Host& host, std::uint32_t shadowColour, int shadowOpacity)
{
    // The picture is larger than 128 pixels on purpose, so that a shadow image is kept and painted
    // from. It covers 25 to 174 on both axes and its shadow 35 to 184, which leaves a band 10
    // pixels wide to sample on the right and below.
    ZuImage& control = host.control(200, 200);
    control.setScaleMethod(3);
    EXPECT_TRUE(control.LoadImage_FromHandle(zutest::solid(150, 150, Qt::blue)));
    control.setShadowDepth(0);
    control.OffsetShadow(10, 10);
    control.setShadowColor(shadowColour);
    control.setShadowOpacity(shadowOpacity);
    control.setShadowEnabled(true);
    return control;
}

TEST(ZuImagePaint, ShadowLiesAtItsOffsetInItsColour)
{
    Host host;
    // Colours are given with blue in the high byte and red in the low one, so this is full red.
    ZuImage& control = shadowed(host, 0x0000FF /* red */, 100);
    ASSERT_TRUE(control.hasShadowImage());
    const QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::blue));
    EXPECT_LE(distance(shown.pixelColor(180, 180), Qt::red), 1);
    // Right of the picture's last column 174 and below the shadow's first row 35, so only shadow
    // can be here.
    EXPECT_LE(distance(shown.pixelColor(180, 40), Qt::red), 1);
    // Below the picture, whose last row is 174, but left of column 35 where the shadow starts.
    EXPECT_EQ(shown.pixelColor(30, 180), QColor(Qt::white));  // left of the shadow
    EXPECT_EQ(shown.pixelColor(190, 190), QColor(Qt::white)); // past its corner
}

TEST(ZuImagePaint, ShadowOpacityIsScaledByOpacity)
{
    Host host;
    ZuImage& control = shadowed(host, 0x000000, 50);
    // Black at 50 % over white leaves half of 255, about 128.
    EXPECT_LE(distance(painted(control).pixelColor(180, 180), QColor(128, 128, 128)), 2);
    // The two opacities multiply, 0.5 * 0.5 = 0.25, so three quarters of the white remain: 255 *
    // 0.75 is about 191.
    control.setOpacity(50); // the shadow at 25 %
    EXPECT_LE(distance(painted(control).pixelColor(180, 180), QColor(191, 191, 191)), 2);
}

TEST(ZuImagePaint, SmallPictureShadowIsDrawnJustInTime)
{
    Host host;
    ZuImage& control = host.control(100, 100);
    control.setScaleMethod(3);
    // Both sides are under the limit for keeping a shadow image. The picture covers 20 to 79 and
    // its shadow 28 to 87.
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(60, 60, Qt::blue)));
    control.setShadowDepth(0);
    control.setShadowOpacity(100);
    control.OffsetShadow(8, 8);
    control.setShadowEnabled(true);
    // Makes sure that the shadow seen below can only have been made during the paint.
    ASSERT_FALSE(control.hasShadowImage());
    const QImage shown = painted(control);
    // No shadow colour is set in this test, so the grey expected here is the one the control
    // starts with.
    EXPECT_LE(distance(shown.pixelColor(85, 85), QColor(0x40, 0x40, 0x40)), 1);
    EXPECT_EQ(shown.pixelColor(85, 15), QColor(Qt::white));
}

TEST(ZuImagePaint, RepaintOfAStripOfShadowDrawsIt)
{
    Host host;
    ZuImage& control = shadowed(host, 0x0000FF, 100);
    // The strip right of the picture (which ends at x 175) and inside the
    // shadow (which ends at x 185): the picture's rectangle is not touched.
    const QRegion strip(QRect(176, 40, 9, 140));
    // A paint that gives up when the repainted region misses the picture would leave the shadow
    // unpainted here.
    const QImage shown = painted(control, strip);
    EXPECT_LE(distance(shown.pixelColor(180, 100), Qt::red), 1);
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::white)); // not repainted

    // This corner meets neither the picture nor its shadow, so painting it must leave the page as
    // it was.
    const QImage elsewhere = painted(control, QRegion(QRect(0, 0, 20, 20)));
    EXPECT_EQ(elsewhere.pixelColor(10, 10), QColor(Qt::white));
}

TEST(ZuImagePaint, PartialRepaintOfACachedPictureMatchesAWholeOne)
{
    Host host;
    ZuImage& control = host.control(120, 90);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(100, 60, QColor(30, 160, 90))));
    control.setAutoRedraw(true);
    // Turning the picture after AutoRedraw is on means that the cache has to hold the rotated
    // picture, not the one that was loaded.
    control.setRotateEnabled(true);
    control.setRotation(20);
    ASSERT_TRUE(control.hasRenderCache());
    const QImage whole = painted(control);
    // Lies well inside the control, so the region's origin is not (0, 0) and a cache copied from
    // the wrong offset would show.
    const QRect part(30, 20, 40, 30);
    const QImage piece = painted(control, QRegion(part));
    // Every third pixel in both directions is compared, 14 by 10 points. They must be equal and
    // not just close, and pixels outside the part are left out because the page stays white there.
    for (int y = part.top(); y <= part.bottom(); y += 3)
        for (int x = part.left(); x <= part.right(); x += 3)
            ASSERT_EQ(piece.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
}

TEST(ZuImagePaint, InversionAndBrightness)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(20, 20, QColor(10, 20, 30))));
    control.setInversedImage(true);
    // Each channel becomes 255 minus itself: 10, 20, 30 turn into 245, 235, 225.
    EXPECT_EQ(painted(control).pixelColor(5, 5), QColor(245, 235, 225));
    // Switched off first, so that brightness is measured against the original colour.
    control.setInversedImage(false);
    control.setIntensityOffset(50.0f);
    const QColor brighter = painted(control).pixelColor(5, 5);
    // Only the direction is checked: the channels must rise above the 10 and 30 of the source, by
    // whatever amount.
    EXPECT_GT(brighter.red(), 10);
    EXPECT_GT(brighter.blue(), 30);
}

TEST(ZuImagePaint, MaskColourShowsWhatLiesBehind)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    QImage picture = zutest::solid(20, 20, QColor(0, 255, 0));
    // The painter is a temporary that ends with this statement, so it has let go of the picture
    // before the control is given it.
    QPainter(&picture).fillRect(QRect(5, 5, 10, 10), QColor(200, 0, 50));
    ASSERT_TRUE(control.LoadImage_FromHandle(picture));
    control.setMaskColor(0x00FF00); // green
    control.setMaskUsed(1);
    QImage shown = painted(control);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(200, 0, 50));

    // Blue is the high byte, so 0x32, 0x00, 0xC8 reads as red 200, green 0, blue 50.
    control.setMaskColor(0x3200C8); // the square's colour instead
    shown = painted(control);
    // Green is visible again, so the new mask colour replaces the old one and the pixels it hid
    // were not lost from the picture.
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));
}

TEST(ZuImagePaint, BorderOutlinesTheClientArea)
{
    Host host;
    ZuImage& control = host.control(30, 20);
    // The border is drawn without any picture loaded, so everything that is not white here belongs
    // to it.
    control.setBorder(QStringLiteral("1"));
    QImage shown = painted(control);
    EXPECT_NE(shown.pixelColor(0, 0), QColor(Qt::white));
    // The last pixel of a 30x20 control, so the outline has to reach the right and bottom edges
    // without being cut off.
    EXPECT_NE(shown.pixelColor(29, 19), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(15, 10), QColor(Qt::white));
    control.setBorder(QStringLiteral("x")); // leaves it
    EXPECT_NE(painted(control).pixelColor(0, 0), QColor(Qt::white));
    control.setBorder(QStringLiteral("0"));
    EXPECT_EQ(painted(control).pixelColor(0, 0), QColor(Qt::white));
}

} // namespace

// --- The painted pixels, byte for byte ---------------------------------------

namespace {
namespace golden {

// The page size, the opacities and the formulas below all shape the kept pictures; a change to any
// of them means writing those files anew.
constexpr int PageWidth = 64;
constexpr int PageHeight = 48;
// The order is that of the columns in a strip, and the comparison uses it to turn an x position
// back into an opacity.
constexpr int Opacities[] = {100, 99, 70, 50, 30, 1};

// A photo-like opaque picture, or one with soft transparent edges, made from
// integer formulas so that it is the same on every machine.
QImage picture(int width, int height, bool withAlpha)
{
    QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Masking makes the sums wrap past 255, which puts sharp jumps into the otherwise
            // smooth gradients.
            const int r = (x * 255 / width + (y % 7) * 9) & 0xFF;
            const int g = ((x * y) / 3 + 40) & 0xFF;
            const int b = 255 - y * 255 / height;
            int a = 255;
            if (withAlpha) {
                // Distance to the nearest edge in pixels. Alpha grows by 40 for each of them: 0 on
                // the rim, 40 next to it, 240 at distance 6, and 255 from distance 7 on.
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                a = std::min(255, edge * 40);
            }
            image.setPixel(x, y, qRgba(r, g, b, a));
        }
    return image;
}

// What lies behind the control: varied opaque colours, or nothing at all.
QImage page(bool transparent)
{
    // For the opaque page, red reaches 252 and green falls to 20, but the third value can pass
    // 255. qRgb keeps its low byte: at (63, 47) it is 330 ^ 0x55 = 0x11F, stored as 0x1F.
    QImage image(PageWidth, PageHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!transparent)
        for (int y = 0; y < PageHeight; ++y)
            for (int x = 0; x < PageWidth; ++x)
                image.setPixel(x, y, qRgb(x * 4, 255 - y * 5, ((x + y) * 3) ^ 0x55));
    return image;
}

// The defaults describe the plainest case, so a table entry names only what differs. Designated
// initialisers must follow the order of these members, which matters when one is added or moved.
struct Case {
    const char* name;
    int rotation = 0; // 0: RotateEnabled off
    bool shadow = false;
    bool cached = false; // AutoRedraw on: painted from the render cache
    int scaleMethod = 0;
    bool alpha = false;
    float intensity = 0.0f;
    QRect part; // empty: the whole control
    bool transparentPage = false;
    // Has the same 4:3 shape as the page, so a fitted picture of this size fills all 64x48 pixels.
    QSize pictureSize{80, 60};
};

ZuImage& placed(Host& host, const Case& test)
{
    ZuImage& control = host.control(PageWidth, PageHeight);
    control.setScaleMethod(test.scaleMethod);
    control.setAutoRedraw(test.cached); // the load builds the cache
    EXPECT_TRUE(control.LoadImage_FromHandle(
        picture(test.pictureSize.width(), test.pictureSize.height(), test.alpha)));
    // Rotation comes after the load, so with AutoRedraw on the cache built by the load has to be
    // brought up to date.
    if (test.rotation != 0) {
        control.setRotateEnabled(true);
        control.setRotation(test.rotation);
    }
    // Depth, offset, colour and opacity are in place before the shadow is switched on.
    if (test.shadow) {
        control.setShadowDepth(2);
        control.OffsetShadow(3, 2);
        // With blue in the high byte this is red 0x20, green 0x30, blue 0x40. Three different
        // values make swapped channels show up.
        control.setShadowColor(0x403020);
        control.setShadowOpacity(60);
        control.setShadowEnabled(true);
    }
    control.setIntensityOffset(test.intensity);
    // Without this check a cached case could be painted directly and still match, and the cache
    // path would go untested.
    EXPECT_EQ(control.hasRenderCache(), test.cached);
    return control;
}

// The control painted over the page at every opacity, side by side.
QImage strip(const Case& test)
{
    Host host;
    ZuImage& control = placed(host, test);
    // Six opacities of 64 pixels each make a strip 384 wide. The new image is uninitialised, so
    // every pixel of it has to be written below.
    QImage result(PageWidth * int(std::size(Opacities)), PageHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter out(&result);
    // Source copies the pixels with their alpha. The default mode would blend transparent ones
    // with the uninitialised strip.
    out.setCompositionMode(QPainter::CompositionMode_Source);
    int x = 0;
    for (int opacity : Opacities) {
        // One control serves all opacities, so a cache or shadow image made for one of them must
        // also give the right pixels for the next.
        control.setOpacity(opacity);
        // A fresh page for each opacity, or the paintings would pile up on one another.
        QImage shown = page(test.transparentPage);
        const QRegion area = test.part.isEmpty() ? QRegion(control.rect()) : QRegion(test.part);
        control.render(&shown, area.boundingRect().topLeft(), area, QWidget::RenderFlags());
        out.drawImage(x, 0, shown);
        x += PageWidth;
    }
    return result;
}

// Stored as the premultiplied bytes themselves, read as straight ARGB so that
// the PNG keeps them exactly.
QImage asStored(const QImage& premultiplied)
{
    // This constructor only wraps the given bytes, which belong to the argument, so copy() is
    // needed to give the result memory of its own.
    return QImage(premultiplied.constBits(), premultiplied.width(), premultiplied.height(),
                  premultiplied.bytesPerLine(), QImage::Format_ARGB32)
        .copy();
}

// Each name is also the file name of its kept picture, so a new or renamed case needs its file
// written first. Most settings come both with and without the cache, and each has its own file.
const Case cases[] = {
    {.name = "fit"},
    {.name = "fit_cached", .cached = true},
    {.name = "turned", .rotation = 30},
    {.name = "turned_cached", .rotation = 30, .cached = true},
    {.name = "fit_shadow", .shadow = true},
    {.name = "fit_shadow_cached", .shadow = true, .cached = true},
    {.name = "turned_shadow", .rotation = 30, .shadow = true},
    {.name = "turned_shadow_cached", .rotation = 30, .shadow = true, .cached = true},
    {.name = "turned_shadow_cached_clear_page",
     .rotation = 30,
     .shadow = true,
     .cached = true,
     .transparentPage = true},
    {.name = "actual_size_shadow", .shadow = true, .scaleMethod = 3, .pictureSize = {30, 20}},
    {.name = "actual_size_shadow_cached",
     .shadow = true,
     .cached = true,
     .scaleMethod = 3,
     .pictureSize = {30, 20}},
    {.name = "stretch_alpha_shadow_cached", .shadow = true, .cached = true, .scaleMethod = 1, .alpha = true},
    {.name = "turned_alpha_shadow_cached", .rotation = 200, .shadow = true, .cached = true, .alpha = true},
    {.name = "bright_turned_shadow_cached",
     .rotation = 30,
     .shadow = true,
     .cached = true,
     .intensity = 30.0f},
    {.name = "part_turned_shadow_cached",
     .rotation = 30,
     .shadow = true,
     .cached = true,
     .part = QRect(9, 5, 31, 27)},
    {.name = "part_fit_shadow_cached", .shadow = true, .cached = true, .part = QRect(41, 0, 23, 48)},
};

} // namespace golden
} // namespace

// Every case painted at opacities 100 ... 1 is compared byte for byte with
// the pictures kept in tests/data/zuimage_paint (see its README; with
// TAVIMO_WRITE_GOLDEN set they are written there instead).
TEST(ZuImagePaint, OpacityShadowAndRotationPaintTheKeptPixels)
{
    // In write mode nothing is compared: each strip is saved over its file and the loop goes on to
    // the next case.
    const bool write = qEnvironmentVariableIsSet("TAVIMO_WRITE_GOLDEN");
    for (const golden::Case& test : golden::cases) {
        SCOPED_TRACE(test.name);
        const QImage shown = golden::strip(test);
        const QString file = test::dataPath(QStringLiteral("zuimage_paint/%1.png").arg(test.name));
        if (write) {
            ASSERT_TRUE(golden::asStored(shown).save(file));
            continue;
        }
        QImage kept(file);
        // A file that is absent or unreadable fails the test at once instead of counting as a
        // match.
        ASSERT_FALSE(kept.isNull()) << file.toStdString();
        // The loader picks the format by what the file holds, so both images are brought to the
        // same one before their pixels are compared.
        kept = kept.convertToFormat(QImage::Format_ARGB32);
        const QImage now = golden::asStored(shown);
        // The loops run over the new image's size and pixel() needs valid coordinates in both, so
        // different sizes must stop here.
        ASSERT_EQ(kept.size(), now.size());
        // All differing pixels are counted, but the increment inside the condition lets only the
        // first one, in row order, set the position.
        int differing = 0;
        QPoint first;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (kept.pixel(x, y) != now.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        // Saved in the same stored form as the kept file, so the two can be laid side by side.
        if (differing != 0)
            now.save(QStringLiteral("/tmp/zuimage_paint_%1.png").arg(test.name));
        // The column gives the opacity: x 200 / 64 = 3, and entry 3 is 50. With no difference the
        // position stays (0, 0), which is still a valid index.
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << " (opacity "
                                << golden::Opacities[first.x() / golden::PageWidth] << "), now in /tmp";
    }
}
