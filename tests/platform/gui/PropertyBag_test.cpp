/*
 * Exercises the property bag through its public calls: a test builds its own bag, writes values
 * against a write default and reads them back against a separate read default. A small helper
 * turns the stored entries into a list of names, so that presence, order and spelling can be
 * compared at once. The later tests cover fonts, which go in as objects and come out as new
 * objects, then pictures, and number reads that fall back to the reader's default. No bag is
 * shared, so the tests can run in any order.
 */
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>

using tavimo::FontDescription;
using tavimo::PropertyBag;

namespace {

// Follows the bag's own iteration order and copies the names as stored, so a comparison also
// catches a changed spelling or a moved entry.
QStringList names(const PropertyBag& bag)
{
    QStringList out;
    for (const PropertyBag::Entry& e : bag.entries())
        out << e.name;
    return out;
}

} // namespace

TEST(PropertyBag, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    PropertyBag bag;
    bag.writeProperty("UseMaskCOlor", true, false);
    bag.writeProperty("pictureSize", 2, 0);

    // The read defaults, false and 0, differ from the stored values, so a lookup that missed
    // because of the case would show.
    EXPECT_EQ(bag.readProperty("UseMaskColor", false), QVariant(true));
    EXPECT_EQ(bag.readProperty("PICTURESIZE", 0), QVariant(2));

    // This key differs from the stored one only in case, so the write must replace the 2 in place.
    // A new entry would give three names, and a renamed one would show "PictureSize".
    bag.writeProperty("PictureSize", 3, 0);
    EXPECT_EQ(names(bag), QStringList({"UseMaskCOlor", "pictureSize"}));
    EXPECT_EQ(bag.readProperty("picturesize", 0), QVariant(3));
}

TEST(PropertyBag, AValueEqualToItsDefaultIsNotStored)
{
    PropertyBag bag;
    bag.writeProperty("Opacity", 100, 100);
    // 90 differs from the default 0 and is kept, while Opacity above equals its default 100 and
    // leaves no entry.
    bag.writeProperty("Angle", 90, 0);
    EXPECT_EQ(names(bag), QStringList({"Angle"}));

    // Writing the default over a stored value leaves the key missing, so it
    // reads as whatever default the reader gives.
    bag.writeProperty("Angle", 0, 0);
    EXPECT_TRUE(bag.isEmpty());
    EXPECT_EQ(bag.readProperty("Angle", 45), QVariant(45));
}

TEST(PropertyBag, ReadAndWriteDefaultsAreSeparate)
{
    // A caption equal to the write default is dropped and comes back as the
    // read default.
    PropertyBag bag;
    bag.writeProperty("Caption", QStringLiteral("kwbutton1"), QStringLiteral("kwbutton1"));
    EXPECT_FALSE(bag.contains("Caption"));
    EXPECT_EQ(bag.readProperty("Caption", QStringLiteral("kwbutton")).toString(), "kwbutton");

    // Now the value differs from the write default, so it is stored, and the read default
    // "kwbutton1" must not replace it.
    bag.writeProperty("Caption", QStringLiteral("kwbutton"), QStringLiteral("kwbutton1"));
    EXPECT_EQ(bag.readProperty("Caption", QStringLiteral("kwbutton1")).toString(), "kwbutton");
}

TEST(PropertyBag, KeepsTheOrderOfWriting)
{
    PropertyBag bag;
    // The keys are not in alphabetical order, so a bag that sorted its entries would fail here.
    for (const char* key : {"ButtonStyle", "ShowFocusRect", "Enabled", "Font"})
        bag.writeProperty(key, 7);
    EXPECT_EQ(names(bag), QStringList({"ButtonStyle", "ShowFocusRect", "Enabled", "Font"}));
    bag.clear();
    EXPECT_TRUE(bag.entries().empty());
}

TEST(PropertyBag, ABagLiteralHoldsDesignValues)
{
    const PropertyBag bag{{"Caption", QStringLiteral("OK")}, {"ButtonStyle", 4}};
    EXPECT_EQ(bag.readProperty("caption").toString(), "OK");
    EXPECT_EQ(bag.readProperty("buttonstyle", 1).toInt(), 4);
    EXPECT_EQ(bag.readProperty("Value", false).toBool(), false);
}

TEST(PropertyBag, FontsAreStoredByValueAndEachReadGivesANewObject)
{
    // Font sizes are in ten-thousandths of a point: 80000 is 8 points and 123456 is 12.3456, so
    // the round trip also shows that all four decimals survive.
    const FontDescription ambient{"Tahoma", 80000, false, false, false, false};
    const FontDescription bold{"Arial", 123456, true, true, true, true};
    const auto font = tavimo::StdFont::create(bold);

    PropertyBag bag;
    bag.writeFont("Font", font.get(), ambient);
    // The bag must have taken the font's values during the write. If it had kept the object, the
    // reads below would give the new name.
    font->setName("Changed after writing");

    const auto first = bag.readFont("font", ambient);
    const auto second = bag.readFont("FONT", ambient);
    EXPECT_EQ(first->description(), bold);
    EXPECT_NE(first, second);
    // Both reads found the same entry, yet turning bold off in one object must not show in the
    // other.
    first->setBold(false);
    EXPECT_TRUE(second->Bold());

    // The default font is not stored and reads back as the reader's default.
    bag.writeFont("Font", tavimo::StdFont::create(ambient).get(), ambient);
    // The write above also has to remove the bold font stored earlier. This check is what proves
    // it, since the read below would give the bold description either way.
    EXPECT_FALSE(bag.contains("Font"));
    EXPECT_EQ(bag.readFont("Font", bold)->description(), bold);
}

TEST(PropertyBag, ANonFontValueReadsAsTheDefaultFont)
{
    const PropertyBag bag{{"Font", QStringLiteral("Arial")}};
    // The key is present but holds a string, which is not taken as a face name.
    EXPECT_EQ(bag.readFont("Font", FontDescription{})->description(), FontDescription{});
}

TEST(PropertyBag, PicturesRoundTripAsImagesOrBytes)
{
    QImage image(3, 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(10, 20, 30, 255));
    // The explicit length makes the array exactly eight bytes. The first byte is not valid UTF-8,
    // so a detour through a string would change it. The escape \x89 ends before the P because P is
    // not a hex digit.
    const QByteArray bytes("\x89PNG\r\n\x1a\n", 8);

    PropertyBag bag;
    bag.writeProperty("Picture", image);
    bag.writeProperty("Image", bytes);
    // An invalid variant written without a default leaves no entry, and reading the key gives an
    // invalid variant again.
    bag.writeProperty("MIcon", QVariant());

    EXPECT_EQ(bag.readProperty("picture").value<QImage>(), image);
    EXPECT_EQ(bag.readProperty("image").toByteArray(), bytes);
    EXPECT_FALSE(bag.contains("MIcon"));
    EXPECT_FALSE(bag.readProperty("MIcon").isValid());
}

TEST(PropertyBag, TypedReadsTakeOnlyNumbersOfTheirType)
{
    const PropertyBag bag{{QStringLiteral("Small"), 7},
                          {QStringLiteral("Wide"), 70000},
                          {QStringLiteral("Text"), QStringLiteral("12")},
                          {QStringLiteral("Word"), QStringLiteral("abc")},
                          {QStringLiteral("System"), -2147483633}, // 0x8000000F as a signed Long
                          {QStringLiteral("Ole"), 0x8000000Fu}};
    EXPECT_EQ(bag.readInteger(QStringLiteral("Small"), -1), 7);
    // 70000 is above 32767, the largest signed 16-bit number, and 70000 - 65536 = 4464 is what a
    // plain cast would give.
    EXPECT_EQ(bag.readInteger(QStringLiteral("Wide"), -1), -1); // not wrapped to 4464
    EXPECT_EQ(bag.readLong(QStringLiteral("Wide"), -1), 70000);
    // Text that holds a number is converted, while "abc" below is not and gives the default.
    EXPECT_EQ(bag.readLong(QStringLiteral("Text"), -1), 12);
    EXPECT_EQ(bag.readLong(QStringLiteral("Word"), -1), -1);
    EXPECT_EQ(bag.readLong(QStringLiteral("Missing"), 5), 5);
    // The signed and the unsigned entry hold the same 32 bits, so both must read as one colour.
    // Refusing negative numbers here would lose the first.
    EXPECT_EQ(bag.readColor(QStringLiteral("System"), 0), 0x8000000Fu);
    EXPECT_EQ(bag.readColor(QStringLiteral("Ole"), 0), 0x8000000Fu);
    EXPECT_EQ(bag.readColor(QStringLiteral("Word"), 0xFF), 0xFFu);
}
