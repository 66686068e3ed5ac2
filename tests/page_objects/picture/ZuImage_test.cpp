// The picture control's properties: what each setter keeps, clamps, wraps or
// ignores and the change reports it raises; its persisted properties; its
// loaders and mask; and the units of its mouse events.
#include "page_objects/picture/ZuImageTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/gui/PropertyBag.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using tavimo::ZuImage;
using zutest::Host;

namespace {

// One row of the setter table. The runner gives each row a fresh control with a 20 x 10 picture,
// calls prepare, empties the report list, calls set, then checks the value, the number of reports
// and the last report's name. Values travel as double so that flags, whole numbers and the float
// property share one column.
struct SetterCase {
    const char* what;
    // Run before the reports are counted.
    std::function<void(ZuImage&)> prepare;
    // May call a setter more than once; reports then counts what the calls raised together.
    std::function<void(ZuImage&)> set;
    // Reads the value back through the public getter. A row may fold two values into one number:
    // after OffsetShadow(7, 8) the getter gives 7 * 100 + 8 = 708, which would expose swapped or
    // lost offsets.
    std::function<double(const ZuImage&)> get;
    double expected;
    int reports;
    // Null skips the name check. A row that expects no reports has to leave it null, because the
    // runner would otherwise call last() on an empty list.
    const char* reportName; // the name of the last report, when any
};

// The runner calls prepare without testing it, and calling an empty std::function throws, so rows
// without preparation name this one. It and the helpers below have to stay above the table:
// objects of one source file are initialised in the order they are defined, and the table copies
// them.
const std::function<void(ZuImage&)> nothing = [](ZuImage&) {};
// A new angle is reported only while rotation is on. Turning it on belongs in prepare, so that
// whatever that step reports is cleared before the count.
const auto rotateOn = [](ZuImage& c) { c.setRotateEnabled(true); };
const auto opacity = [](const ZuImage& c) { return double(c.Opacity()); };
const auto rotation = [](const ZuImage& c) { return double(c.Rotation()); };
// The shadow setters drop values outside their range instead of wrapping them as Opacity does:
// depth takes 0 to 10 and opacity 0 to 100. After 11, -1 or 101 the getters still give 2 and 50,
// the values the host's control starts with.
const auto depth = [](const ZuImage& c) { return double(c.ShadowDepth()); };
const auto shadowOpacity = [](const ZuImage& c) { return double(c.ShadowOpacity()); };
// Accepted from -100 to 100, with fractions. NaN compares false with both limits, so a check that
// only asks whether the value is below one or above the other would let it in; the NaN row guards
// against that.
const auto intensity = [](const ZuImage& c) { return double(c.IntensityOffset()); };

// The opacity rows fit one rule: take the magnitude modulo 100, but let a non-zero multiple of 100
// give 100. So 150 gives 50, 200 gives 100, -40 gives 40 and 0 stays 0. The lowest Long has the
// magnitude 2147483648, one more than a 32-bit signed integer holds, and gives 48. Rotation keeps
// the remainder by 360 with the sign of the input: 370 gives 10, -90 stays -90, and 720 gives 0,
// which the control holds already, hence no report. Setters differ on unchanged values: Opacity
// and MaskColor report them, ShadowDepth and AutoSize do not.
const SetterCase kSetterCases[] = {
    {"Opacity 150 wraps", nothing, [](ZuImage& c) { c.setOpacity(150); }, opacity, 50, 1, "Opacity"},
    {"Opacity 200 wraps to 100", nothing, [](ZuImage& c) { c.setOpacity(200); }, opacity, 100, 1, "Opacity"},
    {"Opacity -40", nothing, [](ZuImage& c) { c.setOpacity(-40); }, opacity, 40, 1, "Opacity"},
    {"Opacity 0 stays", nothing, [](ZuImage& c) { c.setOpacity(0); }, opacity, 0, 1, "Opacity"},
    {"Opacity unchanged still reports", nothing, [](ZuImage& c) { c.setOpacity(100); }, opacity, 100, 1,
     "Opacity"},
    {"Opacity lowest Long", nothing,
     [](ZuImage& c) { c.setOpacity(std::numeric_limits<std::int32_t>::min()); }, opacity, 48, 1, "Opacity"},
    {"Rotation 370 while off: stored, silent", nothing, [](ZuImage& c) { c.setRotation(370); }, rotation, 10,
     0, nullptr},
    {"Rotation 370", rotateOn, [](ZuImage& c) { c.setRotation(370); }, rotation, 10, 1, "Rotation"},
    {"Rotation -90 keeps its sign", rotateOn, [](ZuImage& c) { c.setRotation(-90); }, rotation, -90, 1,
     "Rotation"},
    {"Rotation 720 is the angle held", rotateOn, [](ZuImage& c) { c.setRotation(720); }, rotation, 0, 0,
     nullptr},
    {"ShadowDepth 11 ignored", nothing, [](ZuImage& c) { c.setShadowDepth(11); }, depth, 2, 0, nullptr},
    {"ShadowDepth -1 ignored", nothing, [](ZuImage& c) { c.setShadowDepth(-1); }, depth, 2, 0, nullptr},
    {"ShadowDepth 0", nothing, [](ZuImage& c) { c.setShadowDepth(0); }, depth, 0, 1, "ShadowDepth"},
    {"ShadowDepth 10", nothing, [](ZuImage& c) { c.setShadowDepth(10); }, depth, 10, 1, "ShadowDepth"},
    {"ShadowDepth unchanged", nothing, [](ZuImage& c) { c.setShadowDepth(2); }, depth, 2, 0, nullptr},
    {"ShadowOpacity 101 ignored", nothing, [](ZuImage& c) { c.setShadowOpacity(101); }, shadowOpacity, 50, 0,
     nullptr},
    {"ShadowOpacity 0", nothing, [](ZuImage& c) { c.setShadowOpacity(0); }, shadowOpacity, 0, 1,
     "ShadowOpacity"},
    {"ShadowOpacity 100", nothing, [](ZuImage& c) { c.setShadowOpacity(100); }, shadowOpacity, 100, 1,
     "ShadowOpacity"},
    {"IntensityOffset 100.5 ignored", nothing, [](ZuImage& c) { c.setIntensityOffset(100.5f); }, intensity, 0,
     0, nullptr},
    {"IntensityOffset -100.25 ignored", nothing, [](ZuImage& c) { c.setIntensityOffset(-100.25f); },
     intensity, 0, 0, nullptr},
    {"IntensityOffset NaN ignored", nothing,
     [](ZuImage& c) { c.setIntensityOffset(std::numeric_limits<float>::quiet_NaN()); }, intensity, 0, 0,
     nullptr},
    {"IntensityOffset -100", nothing, [](ZuImage& c) { c.setIntensityOffset(-100.0f); }, intensity, -100, 1,
     "Intensity"},
    {"IntensityOffset 100", nothing, [](ZuImage& c) { c.setIntensityOffset(100.0f); }, intensity, 100, 1,
     "Intensity"},
    {"IntensityOffset keeps a fraction", nothing, [](ZuImage& c) { c.setIntensityOffset(12.25f); }, intensity,
     12.25, 1, "Intensity"},
    {"HitTest 4 ignored", nothing, [](ZuImage& c) { c.setHitTest(4); },
     [](const ZuImage& c) { return double(c.HitTest()); }, 0, 0, nullptr},
    {"HitTest 3", nothing, [](ZuImage& c) { c.setHitTest(3); },
     [](const ZuImage& c) { return double(c.HitTest()); }, 3, 1, "HitTest"},
    {"MaskUsed 6 ignored", nothing, [](ZuImage& c) { c.setMaskUsed(6); },
     [](const ZuImage& c) { return double(c.MaskUsed()); }, 0, 0, nullptr},
    {"MaskColor unchanged still reports", nothing, [](ZuImage& c) { c.setMaskColor(ZuImage::ButtonFace); },
     [](const ZuImage& c) { return double(c.MaskColor()); }, double(ZuImage::ButtonFace), 1, "MaskColor"},
    {"ScaleMethod 7 stored unchecked", nothing, [](ZuImage& c) { c.setScaleMethod(7); },
     [](const ZuImage& c) { return double(c.ScaleMethod()); }, 7, 1, "Stretch"},
    {"ScaleMethod -1 stored unchecked", nothing, [](ZuImage& c) { c.setScaleMethod(-1); },
     [](const ZuImage& c) { return double(c.ScaleMethod()); }, -1, 1, "Stretch"},
    {"InversedImage twice reports once", nothing,
     [](ZuImage& c) {
         // Both calls run between the clearing of the reports and the count, so one report for the
         // pair shows that setting the value already held is silent.
         c.setInversedImage(true);
         c.setInversedImage(true);
     },
     [](const ZuImage& c) { return double(c.InversedImage()); }, 1, 1, "InversedImage"},
    {"AutoSize to its value", nothing, [](ZuImage& c) { c.setAutoSize(false); },
     [](const ZuImage& c) { return double(c.AutoSize()); }, 0, 0, nullptr},
    {"ShadowOffsetX unchanged", nothing, [](ZuImage& c) { c.setShadowOffsetX(2); },
     [](const ZuImage& c) { return double(c.ShadowOffsetX()); }, 2, 0, nullptr},
    {"ShadowOffsetY", nothing, [](ZuImage& c) { c.setShadowOffsetY(-4); },
     [](const ZuImage& c) { return double(c.ShadowOffsetY()); }, -4, 1, "ShadowOffsetY"},
    {"MousePointer 5", nothing, [](ZuImage& c) { c.setMousePointer(5); },
     [](const ZuImage& c) { return double(c.MousePointer()); }, 5, 1, "MousePointer"},
    {"MousePointer invalid: kept, reported", nothing, [](ZuImage& c) { c.setMousePointer(77); },
     [](const ZuImage& c) { return double(c.MousePointer()); }, 0, 1, "MousePointer"},
    {"OffsetShadow reports nothing", nothing, [](ZuImage& c) { c.OffsetShadow(7, 8); },
     [](const ZuImage& c) { return double(c.ShadowOffsetX() * 100 + c.ShadowOffsetY()); }, 708, 0, nullptr},
    {"Border", nothing, [](ZuImage& c) { c.setBorder(QStringLiteral("1")); },
     [](const ZuImage& c) { return double(c.Border().toInt()); }, 1, 1, "Border"},
    {"Enabled off", nothing, [](ZuImage& c) { c.setEnabled(false); },
     [](const ZuImage& c) { return double(c.Enabled()); }, 0, 1, "Enabled"},
    {"KeepOriginalFormat on", nothing, [](ZuImage& c) { c.setKeepOriginalFormat(true); },
     [](const ZuImage& c) { return double(c.KeepOriginalFormat()); }, 1, 1, "KeepOriginalFormat"},
    {"AutoRedraw on", nothing, [](ZuImage& c) { c.setAutoRedraw(true); },
     [](const ZuImage& c) { return double(c.AutoRedraw()); }, 1, 1, "AutoRedraw"},
};

// Runs the table. The trace adds the row's text to a failure message, since the checks have the
// same source position for each row.
TEST(ZuImageSetters, KeepClampWrapOrIgnoreAndReport)
{
    for (const SetterCase& test : kSetterCases) {
        SCOPED_TRACE(test.what);
        // Built inside the loop so that a value, picture or report from one row cannot reach the
        // next.
        Host host;
        ZuImage& control = host.control(40, 30);
        control.LoadImage_FromHandle(zutest::solid(20, 10, Qt::red));
        test.prepare(control);
        // Drops the reports of the load and of prepare. Moving this line above either of them
        // would make the exact counts below wrong.
        host.reports.clear();
        test.set(control);
        EXPECT_DOUBLE_EQ(test.get(control), test.expected);
        // Has to be an ASSERT placed before last(): with a wrong count the list may be empty. A
        // failure here leaves the test function, so the rows after it are not run.
        ASSERT_EQ(host.reports.size(), test.reports) << host.reports.join(u',').toStdString();
        if (test.reportName != nullptr) {
            EXPECT_EQ(host.reports.last(), QString::fromLatin1(test.reportName));
        }
    }
}

TEST(ZuImageSetters, RotationStoredWhileOffShowsWhenTurnedOn)
{
    // The 100 x 20 band lies across the middle of the 100 x 100 control, rows 40 to 59. Turned by
    // 90 degrees it covers columns 40 to 59 from top to bottom. The points (50, 10) and (10, 50)
    // therefore swap between band and background, which tells the two positions apart.
    Host host;
    ZuImage& control = host.control(100, 100);
    control.LoadImage_FromHandle(zutest::solid(100, 20, Qt::blue));
    control.setRotation(90);
    const QImage upright = zutest::painted(control);
    EXPECT_EQ(upright.pixelColor(50, 10), QColor(Qt::white)); // still unturned: a band across the middle
    // The angle is not set again here, so the turned band can only come from the 90 stored while
    // rotation was off.
    control.setRotateEnabled(true);
    const QImage turned = zutest::painted(control);
    // Allows a small colour difference because turning a picture may blend its pixels; the
    // background point below is compared exactly.
    EXPECT_LE(zutest::distance(turned.pixelColor(50, 10), Qt::blue), 8);
    EXPECT_EQ(turned.pixelColor(10, 50), QColor(Qt::white));
}

TEST(ZuImageSetters, InversionTwiceRestoresThePicture)
{
    // Compares the pixel bytes before inversion, during it and after it is taken back. One colour
    // fills the picture, so the first byte is the same whichever row is stored first.
    Host host;
    ZuImage& control = host.control(10, 10);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(10, 10, QColor(10, 20, 30))));
    QByteArray before;
    std::int32_t scan = 0;
    ASSERT_TRUE(control.GetImageBytes(before, scan));
    control.setInversedImage(true);
    QByteArray inverted;
    control.GetImageBytes(inverted, scan);
    // The cast matters where char is signed: the expected byte is 255 - 30 = 225, which would
    // otherwise read as -31.
    EXPECT_EQ(std::uint8_t(inverted[0]), 255 - 30); // blue byte first
    control.setInversedImage(false);
    QByteArray after;
    control.GetImageBytes(after, scan);
    // The whole buffer is compared, so inverting has to be exactly reversible, with no rounding in
    // any channel.
    EXPECT_EQ(after, before);
}

// --- Loading ----------------------------------------------------------------

TEST(ZuImageLoad, FailedLoadKeepsThePictureOnScreen)
{
    Host host;
    ZuImage& control = host.control(60, 40);
    ASSERT_TRUE(control.LoadImage_FromArray(zutest::encoded(zutest::solid(60, 40, Qt::green), "png")));
    // The picture's kind and its painted look are recorded after a good load and compared again
    // after five failing ones. A loader therefore has to succeed in decoding before it gives up
    // the picture it holds.
    const std::int32_t kind = control.ImageType();
    const QImage before = zutest::painted(control);
    // Removes the reports of the good load, so that the empty list at the end speaks for the
    // failed ones alone.
    host.reports.clear();

    QTemporaryDir dir;
    const QString tiny = dir.filePath(QStringLiteral("tiny.png"));
    QFile file(tiny);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but its content is no picture. That is a different
    // failure from the missing file and the empty path tried next to it.
    file.write(QByteArray(56, 'x'));
    // Closing flushes QFile's buffer; the control opens the file by its path and might otherwise
    // find it empty.
    file.close();
    EXPECT_FALSE(control.LoadImage_FromFile(dir.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(control.LoadImage_FromFile(tiny));
    EXPECT_FALSE(control.LoadImage_FromFile(QString()));
    EXPECT_FALSE(control.LoadImage_FromArray(QByteArray(4096, '\x7f')));
    // A null QImage counts as a failed load too: it does not clear the control.
    EXPECT_FALSE(control.LoadImage_FromHandle(QImage()));

    EXPECT_EQ(control.ImageType(), kind);
    EXPECT_EQ(zutest::painted(control), before);
    EXPECT_TRUE(host.reports.isEmpty());
}

TEST(ZuImageLoad, FileFormatBytesAreTheKeptJpeg)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    const QByteArray jpeg = zutest::encoded(zutest::solid(32, 24, QColor(200, 120, 40)), "jpeg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();

    Host host;
    ZuImage& control = host.control(32, 24);
    // Has to be on before the load, because the original bytes are kept while loading; a picture
    // loaded with it off has none to give back.
    control.setKeepOriginalFormat(true);
    ASSERT_TRUE(control.LoadImage_FromFile(path));
    QByteArray bytes;
    std::int32_t scan = 0;
    // With these flags the call answers the bytes of the picture's file format, while the
    // two-argument form used elsewhere answers pixels.
    EXPECT_TRUE(control.GetImageBytes(bytes, scan, false, true, true, true, true));
    // JPEG loses detail when encoded, so a second encoding could not be relied on to match.
    // Equality here means that the file's own bytes were handed back.
    EXPECT_EQ(bytes, jpeg);
}

TEST(ZuImageLoad, PictureObjectsKeepBitmapBytes)
{
    Host host;
    ZuImage& control = host.control(16, 16);
    control.setKeepOriginalFormat(true);
    // A picture object brings no file with it, so the format bytes have to be made from its
    // bitmap.
    const tavimo::StdPicture picture
        = tavimo::StdPicture::fromImage(zutest::solid(16, 16, Qt::gray), tavimo::StdPicture::Bitmap);
    ASSERT_TRUE(control.LoadImage_FromStdPicture(picture));
    QByteArray bytes;
    std::int32_t scan = 0;
    ASSERT_TRUE(control.GetImageBytes(bytes, scan, false, true, true, true, true));
    // BM is the signature that opens a BMP file, so the bytes include the file header and not the
    // pixels alone.
    EXPECT_TRUE(bytes.startsWith("BM"));
}

TEST(ZuImageLoad, NoPictureAnswersFalseOrZero)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    QByteArray bytes;
    std::int32_t scan = 0;
    // A value that no picture could have. It shows that GetImageScales leaves its arguments alone
    // when there is no picture instead of setting them to 0, so callers have to give them a value
    // first.
    std::int32_t w = -7;
    std::int32_t h = -7;
    EXPECT_FALSE(control.GetImageBytes(bytes, scan));
    // 1600 bytes are 20 x 20 pixels of 4 bytes, a length that would suit a picture of the
    // control's size; the refusal comes from having no picture.
    EXPECT_FALSE(control.SetImageBytes(QByteArray(1600, '\0')));
    EXPECT_EQ(control.ImageType(), 0);
    control.GetImageScales(w, h);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
}

TEST(ZuImageLoad, SetImageBytesNeedsTheWholePicture)
{
    Host host;
    ZuImage& control = host.control(4, 4);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(4, 4, Qt::black)));
    // The picture takes 4 x 4 x 4 = 64 bytes. One byte less is refused as a whole, not written in
    // part.
    EXPECT_FALSE(control.SetImageBytes(QByteArray(63, '\xff')));
    EXPECT_TRUE(control.SetImageBytes(QByteArray(64, '\xff')));
    EXPECT_EQ(zutest::painted(control).pixelColor(1, 1), QColor(Qt::white));
}

// --- Mask -------------------------------------------------------------------

// A red picture with a blue square in its middle.
QImage redWithBlueSquare()
{
    QImage image = zutest::solid(20, 20, Qt::red);
    // The painter is a temporary that ends with this statement, so it has let go of the image
    // before the next line changes a pixel. The square covers columns and rows 5 to 14.
    QPainter(&image).fillRect(QRect(5, 5, 10, 10), Qt::blue);
    // Fixes the bottom-left corner at red, the colour that the corner-keyed mask tests expect to
    // vanish.
    image.setPixelColor(0, 19, Qt::red);
    return image;
}

TEST(ZuImageMask, CornerColourBecomesTransparentAndReverts)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    ASSERT_TRUE(control.LoadImage_FromHandle(redWithBlueSquare()));
    host.reports.clear();
    control.setMaskUsed(2);
    EXPECT_EQ(control.MaskUsed(), 2);
    EXPECT_EQ(host.reports, QStringList{QStringLiteral("MaskUsed")});
    // White is the background of the painted result, so a white point means that the picture is
    // transparent there.
    QImage shown = zutest::painted(control);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::blue));

    // Turning the mask off brings the red back without a new load, so masking must not destroy the
    // colours of the pixels it hides.
    control.setMaskUsed(0);
    shown = zutest::painted(control);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
}

// The mask colour refers to the picture as loaded even while it is shown inverted. The inverted
// picture holds cyan and yellow but no blue, so comparing the key with the shown pixels would
// match nothing.
TEST(ZuImageMask, MaskColourUnderInversion)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    ASSERT_TRUE(control.LoadImage_FromHandle(redWithBlueSquare()));
    control.setInversedImage(true); // red shows cyan, blue shows yellow
    // The low byte is red and the high byte blue, the reverse of the usual RRGGBB notation; read
    // that way round it would mean red.
    control.setMaskColor(0xFF0000); // blue, in the colours of the picture as loaded
    control.setMaskUsed(1);
    const QImage shown = zutest::painted(control);
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(Qt::white));
    // Red lies outside the mask and is only inverted: (255, 0, 0) becomes (0, 255, 255).
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::cyan));
}

TEST(ZuImageMask, TransparentPicturesRefuseAndDropTheMask)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    const QByteArray withAlpha
        = zutest::encoded(zutest::framed(20, 20, QRect(5, 5, 10, 10), Qt::green), "png");
    ASSERT_TRUE(control.LoadImage_FromArray(withAlpha));
    // The picture already has transparency of its own, so the setting is refused and reads back as
    // 0.
    control.setMaskUsed(2);
    EXPECT_EQ(control.MaskUsed(), 0);

    ASSERT_TRUE(control.LoadImage_FromHandle(redWithBlueSquare()));
    control.setMaskUsed(3);
    // Setting mask 3 can raise a MaskUsed report itself. Clearing here makes sure that the one
    // found below comes from the load that drops the mask.
    host.reports.clear();
    ASSERT_TRUE(control.LoadImage_FromArray(withAlpha));
    EXPECT_EQ(control.MaskUsed(), 0);
    EXPECT_TRUE(host.reports.contains(QStringLiteral("MaskUsed")));
}

TEST(ZuImageMask, ANewLoadKeysItsOwnCorner)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    ASSERT_TRUE(control.LoadImage_FromHandle(redWithBlueSquare()));
    // Stays in force over the next load. The key colour has to be taken afresh from the new
    // picture, whose corners are yellow.
    control.setMaskUsed(4);
    QImage other = zutest::solid(20, 20, Qt::yellow);
    other.setPixelColor(0, 19, Qt::yellow);
    QPainter(&other).fillRect(QRect(8, 8, 4, 4), Qt::red);
    ASSERT_TRUE(control.LoadImage_FromHandle(other));
    const QImage shown = zutest::painted(control);
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::white));
    // Red was the corner colour of the first picture. Had that key been kept, this square would be
    // transparent and the yellow around it would show.
    EXPECT_EQ(shown.pixelColor(9, 9), QColor(Qt::red));
}

// --- Persistence ------------------------------------------------------------

QStringList keysOf(const tavimo::PropertyBag& bag)
{
    // Keeps the order of the entries, so comparing two of these lists checks the order of writing
    // as well as the names.
    QStringList keys;
    for (const auto& entry : bag.entries())
        keys << entry.name;
    return keys;
}

TEST(ZuImagePersist, ANewControlWritesOnlyWhatDiffersFromTheDefaults)
{
    Host host;
    ZuImage& control = host.control(20, 20, true);
    tavimo::PropertyBag bag;
    // Properties that hold their default value leave no key in the bag, which is why a single name
    // is expected.
    control.writeProperties(bag);
    // The creation options (StretchQuality, AutoSize) are not the bag's default.
    EXPECT_EQ(keysOf(bag), QStringList{QStringLiteral("Props")});
    EXPECT_EQ(bag.readProperty(QStringLiteral("Props")).toUInt(), 5u);
}

TEST(ZuImagePersist, EnabledIsTheControlsOwnStateOnALockedPage)
{
    Host host;
    ZuImage& control = host.control(20, 20);
    // Qt counts a child as disabled while its parent is. The control therefore looks disabled
    // before its own setting changes, and the setter has to compare with its own state, or it
    // would see no change and report nothing.
    host.window.setEnabled(false);
    host.reports.clear();
    control.setEnabled(false);
    EXPECT_EQ(host.reports, QStringList{QStringLiteral("Enabled")});
    host.window.setEnabled(true);
    tavimo::PropertyBag bag;
    control.writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("Enabled")), QVariant(false));

    // The reverse case: the control is on and only the page is locked. Storing the effective state
    // would save the control as disabled for good.
    control.setEnabled(true);
    host.window.setEnabled(false);
    tavimo::PropertyBag locked;
    control.writeProperties(locked);
    EXPECT_FALSE(locked.readProperty(QStringLiteral("Enabled")).isValid()); // the default, not stored
}

// Gives the source values that differ from a new control's, writes them to a bag, reads that into
// a second control and compares properties, pixels and keys. A new persisted property needs a line
// in the setting part and one in the checking part.
TEST(ZuImagePersist, RoundTripRestoresEveryProperty)
{
    Host host;
    ZuImage& source = host.control(50, 40);
    // The picture has to be opaque, since one with transparency would refuse the mask set further
    // down.
    ASSERT_TRUE(source.LoadImage_FromHandle(redWithBlueSquare()));
    // Method 4 is the one that stores a custom size, which the ScaleCx check below depends on.
    source.setScaleMethod(4);
    source.setOpacity(70);
    source.setRotateEnabled(true);
    source.setRotation(30);
    source.setMousePointer(5);
    source.setOLEDropMode(1);
    source.setHitTest(2);
    source.setAutoRedraw(true); // the cache flag (&H20) is set now, and never written
    source.setKeepOriginalFormat(true);
    source.setInversedImage(true);
    source.setShadowEnabled(true);
    source.setMaskColor(0x00FF00);
    source.setMaskUsed(2);
    source.setShadowColor(0x123456);
    source.setShadowDepth(5);
    source.setShadowOffsetX(-3);
    source.setShadowOffsetY(9);
    source.setShadowOpacity(80);
    source.setIntensityOffset(-12.5f);
    source.setEnabled(false);
    QByteArray shownBefore;
    std::int32_t scan = 0;
    // Taken with mask and inversion in force, so that the comparison at the end covers their
    // effect and not just the stored settings.
    ASSERT_TRUE(source.GetImageBytes(shownBefore, scan));

    tavimo::PropertyBag bag;
    source.writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("Props")).toUInt() & ZuImage::CacheActiveBit, 0u);
    EXPECT_TRUE(bag.contains(QStringLiteral("ScaleCx")));
    EXPECT_TRUE(bag.contains(QStringLiteral("Mask")));

    auto* restored = new ZuImage(&host.window);
    // Move takes twips, 15 to a pixel here: 50 x 40 pixels are 750 x 600. Both controls need the
    // same size for the comparison of scaledSize to mean anything.
    restored->Move(0, 0, 50 * 15, 40 * 15);
    restored->readProperties(bag);
    EXPECT_EQ(restored->ScaleMethod(), 4);
    EXPECT_EQ(restored->Opacity(), 70);
    EXPECT_TRUE(restored->RotateEnabled());
    EXPECT_EQ(restored->Rotation(), 30);
    EXPECT_EQ(restored->MousePointer(), 5);
    EXPECT_EQ(restored->OLEDropMode(), 1);
    EXPECT_EQ(restored->HitTest(), 2);
    EXPECT_TRUE(restored->AutoRedraw());
    EXPECT_TRUE(restored->KeepOriginalFormat());
    EXPECT_TRUE(restored->InversedImage());
    EXPECT_TRUE(restored->ShadowEnabled());
    EXPECT_TRUE(restored->StretchQuality());
    EXPECT_FALSE(restored->AutoSize());
    EXPECT_EQ(restored->MaskColor(), 0x00FF00u);
    EXPECT_EQ(restored->MaskUsed(), 2);
    EXPECT_EQ(restored->ShadowColor(), 0x123456u);
    EXPECT_EQ(restored->ShadowDepth(), 5);
    EXPECT_EQ(restored->ShadowOffsetX(), -3);
    EXPECT_EQ(restored->ShadowOffsetY(), 9);
    EXPECT_EQ(restored->ShadowOpacity(), 80);
    EXPECT_FLOAT_EQ(restored->IntensityOffset(), -12.5f);
    EXPECT_FALSE(restored->Enabled());
    EXPECT_EQ(restored->scaledSize(), source.scaledSize());
    // The picture comes back as it was on screen: mask and inversion again.
    QByteArray shownAfter;
    ASSERT_TRUE(restored->GetImageBytes(shownAfter, scan));
    EXPECT_EQ(shownAfter, shownBefore);

    // Writing the restored control again has to give the same keys in the same order, so a default
    // that reading and writing treat differently would show up here.
    tavimo::PropertyBag again;
    restored->writeProperties(again);
    EXPECT_EQ(keysOf(again), keysOf(bag));
}

TEST(ZuImagePersist, APictureWithoutBytesOfItsOwnIsStillWritten)
{
    Host host;
    ZuImage& source = host.control(30, 20);
    // A PNG loaded while KeepOriginalFormat is off keeps no bytes of its own.
    ASSERT_TRUE(source.LoadImage_FromArray(
        zutest::encoded(zutest::framed(30, 20, QRect(4, 4, 10, 10), QColor(20, 40, 60)), "png")));
    tavimo::PropertyBag bag;
    source.writeProperties(bag);
    // With no kept bytes to copy, the control has to encode the picture for this key. The pixel
    // comparison at the end then requires that encoding to lose nothing.
    ASSERT_TRUE(bag.contains(QStringLiteral("Image")));

    auto* restored = new ZuImage(&host.window);
    restored->Move(0, 0, 30 * 15, 20 * 15);
    restored->readProperties(bag);
    QByteArray before;
    QByteArray after;
    std::int32_t scan = 0;
    ASSERT_TRUE(source.GetImageBytes(before, scan));
    ASSERT_TRUE(restored->GetImageBytes(after, scan));
    EXPECT_EQ(after, before);
}

TEST(ZuImagePersist, CustomSizeOnlyForMethodFour)
{
    Host host;
    ZuImage& control = host.control(30, 30);
    ASSERT_TRUE(control.LoadImage_FromHandle(zutest::solid(10, 10, Qt::red)));
    // An unknown method is stored unchecked and written as it stands, but it brings no size keys
    // with it.
    control.setScaleMethod(7);
    tavimo::PropertyBag bag;
    control.writeProperties(bag);
    EXPECT_EQ(bag.readProperty(QStringLiteral("Scaler")).toInt(), 7);
    EXPECT_FALSE(bag.contains(QStringLiteral("ScaleCx")));
    EXPECT_FALSE(bag.contains(QStringLiteral("ScaleCy")));
}

TEST(ZuImagePersist, UnreadablePictureResets)
{
    // The picture bytes cannot be decoded, while the other entries carry usable values that differ
    // from the defaults. That makes it visible which of them survive a failed picture.
    const tavimo::PropertyBag bag{
        {QStringLiteral("Image"), QByteArray(300, '\x42')},
        {QStringLiteral("Scaler"), 4},
        {QStringLiteral("ScaleCx"), 70},
        {QStringLiteral("ScaleCy"), 80},
        {QStringLiteral("Angle"), 45},
        {QStringLiteral("Opacity"), 30},
        {QStringLiteral("Props"), 0x1DD},
        {QStringLiteral("ShadowDepth"), 7},
    };
    Host host;
    auto* control = new ZuImage(&host.window);
    control->Move(0, 0, 40 * 15, 40 * 15);
    control->readProperties(bag);
    // Scale method, angle, opacity and the flags below fall back together, so that settings meant
    // for the lost picture are not applied to the next one.
    EXPECT_EQ(control->ScaleMethod(), 0);
    EXPECT_EQ(control->Rotation(), 0);
    EXPECT_EQ(control->Opacity(), 100);
    EXPECT_TRUE(control->StretchQuality());
    EXPECT_TRUE(control->KeepOriginalFormat());
    EXPECT_FALSE(control->AutoSize());
    EXPECT_FALSE(control->AutoRedraw());
    EXPECT_FALSE(control->InversedImage());
    EXPECT_FALSE(control->ShadowEnabled());
    EXPECT_FALSE(control->RotateEnabled());
    EXPECT_EQ(control->ShadowDepth(), 7); // not one of the reset properties
    EXPECT_EQ(control->ImageType(), 0);
}

TEST(ZuImagePersist, KeysMatchWithoutCase)
{
    // Both values differ from the 2 that the host's controls start with, so a key that was not
    // matched would be noticed.
    const tavimo::PropertyBag bag{{QStringLiteral("shadowdepth"), 9}, {QStringLiteral("SHADOWX"), 6}};
    Host host;
    auto* control = new ZuImage(&host.window);
    control->readProperties(bag);
    EXPECT_EQ(control->ShadowDepth(), 9);
    EXPECT_EQ(control->ShadowOffsetX(), 6);
}

// --- Mouse events -----------------------------------------------------------

TEST(ZuImageInput, PositionsInTwipsAndTheReleasedButton)
{
    Host host;
    ZuImage& control = host.control(50, 50);
    host.window.show();
    float x = 0.0f;
    float y = 0.0f;
    std::int16_t downButton = 0;
    QList<std::int16_t> doubleClicks;
    control.MouseDown.connect([&](std::int16_t button, std::int16_t, float px, float py) {
        downButton = button;
        x = px;
        y = py;
    });
    control.DblClick.connect([&](std::int16_t button) { doubleClicks << button; });

    // Qt gives the position in pixels and the event passes it in twips: at 15 to a pixel, (10, 5)
    // arrives as (150, 75).
    QTest::mousePress(&control, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    EXPECT_EQ(downButton, 1);
    EXPECT_FLOAT_EQ(x, 150.0f);
    EXPECT_FLOAT_EQ(y, 75.0f);
    QTest::mouseRelease(&control, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));

    // A full click of the right button comes before the double click, because the event names the
    // button released last. The left button was released earlier, so a stale value would show as 1
    // instead of 2.
    QTest::mousePress(&control, Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    QTest::mouseDClick(&control, Qt::RightButton, Qt::NoModifier, QPoint(10, 5));
    ASSERT_FALSE(doubleClicks.isEmpty());
    EXPECT_EQ(doubleClicks.first(), 2);
}

} // namespace
