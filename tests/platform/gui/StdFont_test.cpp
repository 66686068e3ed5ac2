/*
 * Tests a font object that several owners can share, its change signal, its conversion to a Qt
 * font, and the substitutes for classic face names. Sizes are held as whole ten-thousandths of a
 * point, and a setter that refuses a size answers false and leaves the font as it was. A real
 * change sends one signal that carries the property's name. The substitutes live in a table that
 * Qt keeps for the whole process, so installing them outlasts the test.
 */
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/StdFont.h"

#include <gtest/gtest.h>
#include <QFontInfo>
#include <QSignalSpy>

#include <cmath>
#include <limits>

using tavimo::StdFont;

TEST(StdFont, SizeKeepsFourDecimals)
{
    StdFont font;
    ASSERT_TRUE(font.setSize(9.75));
    EXPECT_EQ(font.Size().scaled, 97500);
    EXPECT_EQ(font.description().sizeUnits, 97500);

    // 8.123449 scales to 81234.49 and rounds down, while 8.12346 scales to 81234.6 and rounds up
    // to 81235.
    ASSERT_TRUE(font.setSize(8.123449));
    EXPECT_EQ(font.Size().scaled, 81234);
    ASSERT_TRUE(font.setSize(8.12346));
    EXPECT_EQ(font.Size().scaled, 81235);
    // The Currency form takes a number that is already scaled, so 120001 means 12.0001 points.
    ASSERT_TRUE(font.setSize(tavimo::vb::Currency{120001}));
    EXPECT_DOUBLE_EQ(font.Size().toDouble(), 12.0001);
}

TEST(StdFont, RefusesSizesThatAreNotPositiveFiniteNumbers)
{
    StdFont font;
    QSignalSpy spy(&font, &StdFont::changed);
    // 1e12 is positive and finite, but it must be refused as well because it is too large.
    for (const double bad : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e12}) {
        EXPECT_FALSE(font.setSize(bad)) << bad;
        // A new font starts at 8.25 points, and a refused size must leave that in place.
        EXPECT_EQ(font.Size().scaled, 82500) << bad;
    }
    EXPECT_FALSE(font.setSize(tavimo::vb::Currency{0}));
    EXPECT_FALSE(font.setSize(tavimo::vb::Currency{-10000}));
    EXPECT_EQ(spy.count(), 0);
}

TEST(StdFont, NamesEachChangedPropertyOnlyWhenItChanges)
{
    StdFont font;
    QSignalSpy spy(&font, &StdFont::changed);
    // Eight calls should give six signals, since the second Tahoma and the second bold change
    // nothing. The comparison below also fixes their order.
    font.setName("Tahoma");
    font.setName("Tahoma");
    font.setSize(12);
    font.setBold(true);
    font.setBold(true);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikethrough(true);

    QStringList names;
    for (const QList<QVariant>& args : spy)
        names << args.at(0).toString();
    EXPECT_EQ(names, QStringList({"Name", "Size", "Bold", "Italic", "Underline", "Strikethrough"}));
}

TEST(StdFont, EveryOwnerOfASharedFontSeesAChange)
{
    const auto shared = StdFont::create();
    const std::shared_ptr<StdFont> ownerA = shared;
    const std::shared_ptr<StdFont> ownerB = shared;
    int seenByB = 0;
    QObject::connect(ownerB.get(), &StdFont::changed, [&] { ++seenByB; });

    ownerA->setBold(true);
    EXPECT_TRUE(ownerB->Bold());
    EXPECT_EQ(seenByB, 1);

    // The clone is an object of its own, so its italic reaches neither owner B nor the counter
    // connected to the shared font.
    const auto copy = ownerA->clone();
    copy->setItalic(true);
    EXPECT_FALSE(ownerB->Italic());
    EXPECT_EQ(seenByB, 1);
}

TEST(StdFont, ConvertsToAQtFont)
{
    const StdFont font({"Tahoma", 105000, true, true, true, true});
    const QFont q = font.toQFont();
    EXPECT_EQ(q.family(), "Tahoma");
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 10.5);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_TRUE(q.strikeOut());
}

TEST(FontSubstitutes, TheClassicFacesResolveToInstalledStandIns)
{
    tavimo::FontSubstitutes::install();
    tavimo::FontSubstitutes::install(); // a second call changes nothing
    struct Case {
        const char* face;
        const char* standIn;
    };
    for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"Tahoma", "DejaVu Sans"},
                          Case{"MS Sans Serif", "Liberation Sans"}}) {
        // value(0) gives an empty string for an empty list, so a face without a substitute fails
        // the comparison instead of being indexed out of range.
        EXPECT_EQ(QFont::substitutes(c.face).value(0).compare(c.standIn, Qt::CaseInsensitive), 0) << c.face;
        // QFontInfo names the font Qt really picked. The list checked above could name a font that
        // the machine does not have.
        EXPECT_EQ(QFontInfo(QFont(c.face)).family(), c.standIn) << c.face;
    }
}
