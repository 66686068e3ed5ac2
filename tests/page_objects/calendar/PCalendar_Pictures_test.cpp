// The logo, the month picture and the two background bands: when each is
// loaded, shown or hidden, where it stays, and that the bands lie behind
// everything else.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "page_objects/picture/ZuImage.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using tavimo::PCalendar;
using tavimo::ZuImage;

namespace {

// Each test gets its own folder and page. The folder is declared first, so it is destroyed last
// and its files outlive the page that shows them.
class PicturesTest : public ::testing::Test {
protected:
    // Writes a 30 x 20 picture of one colour and returns its path. A second call with the same
    // name overwrites the file, which lets a test tell a fresh load from a kept picture. The save
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QString picture(const char* name, QColor colour)
    {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // The colour a picture control shows in its middle.
    static QColor shownColour(ZuImage& image)
    {
        QImage drawn(image.size(), QImage::Format_ARGB32_Premultiplied);
        // The white ground means a control that paints nothing reads as white, a colour no test
        // picture uses.
        drawn.fill(Qt::white);
        image.render(&drawn);
        return drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
    }

    // Leaves a calendar with a month chosen and both band paths written but nothing loaded yet:
    // the caller must still switch the bands on or refresh them.
    PCalendar& withBandPaths()
    {
        PCalendar& c = page.calendar();
        c.setstyle(0);
        c.setYearChange(QStringLiteral("2024"));
        c.setMontchChange(QStringLiteral("3"));
        c.setPictureTemplate1(picture("top.png", Qt::red));
        c.setPictureTemplate2(picture("bottom.png", Qt::green));
        return c;
    }

    QTemporaryDir dir;
    caltest::Page page;
};

// False means that at least one band is hidden, not necessarily both. isHidden is used rather than
// isVisible so that the answer does not depend on the page itself being on screen.
bool bandsShown(PCalendar& c) { return !c.imgCenter().isHidden() && !c.imgDown().isHidden(); }

TEST_F(PicturesTest, ANewCalendarShowsNoBand)
{
    // No band path has been written here, so switching on and refreshing brings up no band.
    // imgRight is still shown, unlike in the tests that go through withBandPaths.
    PCalendar& c = page.calendar();
    c.setShowTemplate(1);
    c.setTemplate(QStringLiteral("1"));
    EXPECT_FALSE(bandsShown(c));
    EXPECT_FALSE(c.imgRight().isHidden());
}

TEST_F(PicturesTest, PathsTakeEffectAtTheNextBandRefresh)
{
    // Writing the template or the year again with its present value is enough to refresh the
    // bands; the third case uses a new month.
    for (const auto& refresh : std::initializer_list<std::function<void(PCalendar&)>>{
             [](PCalendar& c) { c.setTemplate(c.Template()); },
             [](PCalendar& c) { c.setYearChange(c.YearChange()); },
             [](PCalendar& c) { c.setMontchChange(QStringLiteral("4")); },
         }) {
        PCalendar& c = withBandPaths();
        c.setShowTemplate(2); // on, but triggers nothing
        // Holds in the second and third pass only if withBandPaths starts again from a calendar
        // whose bands are hidden.
        EXPECT_FALSE(bandsShown(c));
        refresh(c);
        ASSERT_TRUE(bandsShown(c));
        // The two colours also pin the pairing: PictureTemplate1 feeds imgCenter and
        // PictureTemplate2 feeds imgDown.
        EXPECT_EQ(shownColour(c.imgCenter()), QColor(Qt::red));
        EXPECT_EQ(shownColour(c.imgDown()), QColor(Qt::green));
        EXPECT_EQ(c.imgCenter().ScaleMethod(), 1);
        EXPECT_TRUE(c.imgRight().isHidden());
    }
}

TEST_F(PicturesTest, OffHidesAtOnceAndOnLoadsAgain)
{
    PCalendar& c = withBandPaths();
    c.setShowTemplate(1);
    ASSERT_TRUE(bandsShown(c));
    c.setShowTemplate(0);
    EXPECT_FALSE(bandsShown(c));
    EXPECT_TRUE(c.imgRight().isHidden());
    EXPECT_EQ(c.PictureTemplate1(), dir.filePath(QStringLiteral("top.png")));
    // The path stays the same and only the file's content changes, so blue can appear only if
    // switching on reads the file again.
    picture("top.png", Qt::blue);
    c.setShowTemplate(1);
    EXPECT_TRUE(bandsShown(c));
    EXPECT_EQ(shownColour(c.imgCenter()), QColor(Qt::blue));

    // A month change with the bands on loads the files again.
    picture("top.png", Qt::yellow);
    c.setMontchChange(QStringLiteral("9"));
    EXPECT_EQ(shownColour(c.imgCenter()), QColor(Qt::yellow));
    // A band file that cannot be loaded leaves the band as it was, shown.
    c.setPictureTemplate2(dir.filePath(QStringLiteral("missing.png")));
    c.setTemplate(QStringLiteral("2"));
    EXPECT_TRUE(bandsShown(c));
    EXPECT_EQ(shownColour(c.imgDown()), QColor(Qt::green));
}

// Values compared as numbers: 0 (also empty) off, 1 on; others are kept and
// only count as on when the bands are refreshed.
TEST_F(PicturesTest, ShowTemplateValues)
{
    // `hides` tells whether the write hides shown bands, `shows` whether it brings up hidden ones
    // at once. With both false, as for 2, the write leaves the bands as they are.
    struct Case {
        QVariant value;
        bool hides;
        bool shows;
    };
    const Case cases[] = {
        {0, true, false},
        {QStringLiteral("0"), true, false},
        {QString(), true, false},
        {QVariant(), true, false},
        {1, false, true},
        {QStringLiteral(" 1 "), false, true},
        {1.0, false, true},
        {true, false, false} /* True is -1 */,
        {QStringLiteral("True"), false, false},
        {2, false, false},
    };
    for (const Case& row : cases) {
        PCalendar& c = withBandPaths();
        c.setShowTemplate(1);
        c.setShowTemplate(row.value);
        EXPECT_EQ(!bandsShown(c), row.hides) << row.value.toString().toStdString();
        // The value reads back as it was written, not normalised to 0 or 1.
        EXPECT_EQ(c.ShowTemplate(), row.value);
        PCalendar& off = withBandPaths();
        off.setShowTemplate(row.value);
        EXPECT_EQ(bandsShown(off), row.shows) << row.value.toString().toStdString();
        // The refresh settles the values that did nothing at first: 2 left the bands hidden above
        // and shows them now, while 0 and the empty values keep them hidden.
        off.setTemplate(off.Template());
        EXPECT_EQ(bandsShown(off), !row.hides) << row.value.toString().toStdString();
    }
}

TEST_F(PicturesTest, BandsLieBehindTextsAndPictures)
{
    PCalendar& c = withBandPaths();
    c.setShowTemplate(1);
    // Qt keeps child widgets in stacking order, the lowest first. Children that are not widgets
    // have no place in it and are skipped.
    const QObjectList& children = c.children();
    QList<QWidget*> stack; // back to front
    for (QObject* child : children)
        if (auto* widget = qobject_cast<QWidget*>(child))
            stack << widget;
    // ASSERT stops the test before the fixed indexes below could run past a short list.
    ASSERT_GE(stack.size(), 4);
    EXPECT_EQ(stack[0], &c.imgCenter());
    EXPECT_EQ(stack[1], &c.imgDown());
    EXPECT_EQ(stack.back(), &c.textLayer());
}

TEST_F(PicturesTest, LogoAndMonthPicture)
{
    PCalendar& c = page.calendar();
    c.setPictop(picture("logo.png", Qt::magenta));
    c.setPicMon(picture("month.png", Qt::cyan));
    EXPECT_EQ(shownColour(c.ImgLogo()), QColor(Qt::magenta));
    EXPECT_EQ(shownColour(c.ImgMonth()), QColor(Qt::cyan));
    EXPECT_EQ(c.ImgLogo().ScaleMethod(), 0);
    EXPECT_EQ(c.ImgMonth().ScaleMethod(), 1);
    c.setImgTopTrans(150);
    EXPECT_EQ(c.ImgLogo().Opacity(), 50);

    // A path that names no picture leaves the picture as it was.
    c.setPictop(dir.filePath(QStringLiteral("none.png")));
    EXPECT_EQ(c.ImgLogo().ImageType() != 0, true);

    // A new style, a year write, a larger day font and a refresh all work on the day grid; the
    // fixed rectangles show that neither picture moves with it.
    for (int style : {0, 1}) {
        c.setstyle(static_cast<std::int16_t>(style));
        c.setYearChange(QStringLiteral("2025"));
        c.Font()->setSize(20.0);
        c.Refresh();
        EXPECT_EQ(c.ImgLogo().geometry(), QRect(144, 8, 65, 57));
        EXPECT_EQ(c.ImgMonth().geometry(), QRect(224, 8, 85, 56));
    }
}

} // namespace
