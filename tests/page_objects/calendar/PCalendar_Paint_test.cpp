// What a calendar paints: the texts at the places the layout gave them, the
// holiday column in its colour, the bands behind the grid, the frame in
// invert mode. Set TAVIMO_RENDER_DIR to keep the pictures for a look.
#include "page_objects/calendar/CalendarTestSupport.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/gui/StdFont.h"

#include <QDir>
#include <QLinearGradient>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using tavimo::PCalendar;

namespace {

void keep(const QImage& image, const char* name)
{
    // qgetenv returns an empty array for an unset variable and for an empty one, so in both cases
    // no picture is kept.
    const QByteArray dir = qgetenv("TAVIMO_RENDER_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

// Passing the same colour twice gives a flat band, which exact pixel comparisons need. The
// returned path is good only while dir lives, since the directory is removed with it.
QString bandFile(const QTemporaryDir& dir, const char* name, QColor from, QColor to)
{
    QImage band(200, 60, QImage::Format_RGB32);
    QPainter painter(&band);
    QLinearGradient gradient(0, 0, 200, 60);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(band.rect(), gradient);
    painter.end();
    const QString path = dir.filePath(QString::fromLatin1(name));
    band.save(path);
    return path;
}

// The pixels of a rectangle that differ clearly from the page's white.
struct Ink {
    int count = 0;
    QRect bounds;
    QColor strongest; // the pixel farthest from white
};

// A pixel's distance is its largest channel difference from the background, and below 60 it does
// not count. On white, pure blue is 255 away and counts, while a faint grey edge of 200 is 55 away
// and is skipped. An area without ink gives count 0, null bounds and an invalid colour.
Ink inkIn(const QImage& image, const QRect& area, QColor background = Qt::white)
{
    Ink ink;
    int best = 0;
    // Clipping lets callers pass boxes that reach over the picture's edge; an area wholly outside
    // becomes empty and the loops do not run.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::max({std::abs(pixel.red() - background.red()),
                                           std::abs(pixel.green() - background.green()),
                                           std::abs(pixel.blue() - background.blue())});
            if (distance < 60)
                continue;
            ++ink.count;
            // Uniting with the null rectangle gives the other one, so the first pixel needs no
            // special case.
            ink.bounds |= QRect(x, y, 1, 1);
            if (distance > best) {
                best = distance;
                ink.strongest = pixel;
            }
        }
    return ink;
}

// Labels are placed at fractional positions, pixels are not. nearbyint rounds halves to the even
// number by default: 10.5 gives 10, 11.5 gives 12.
QRect boxOf(const tavimo::CalendarLabel& label)
{
    return QRect(int(std::nearbyint(label.left())), int(std::nearbyint(label.top())), label.width(),
                 label.height());
}

// Near in every channel: anti-aliased text reaches its colour at its core.
bool near(QColor a, QColor b)
{
    // An invalid colour, from an area without ink, reads as black and so fails against the blues,
    // reds and greens tested here.
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40
        && std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

TEST(PCalendarPaint, DaysAreDrawnInTheirCellsInTheirColours)
{
    caltest::Page page;
    PCalendar& c = page.calendar();
    caltest::likeFactory(c, 0, QStringLiteral("2024"), QStringLiteral("3"));
    c.Font()->setSize(12.0);
    c.setStartDayOfTheWeek(QStringLiteral("1"));
    c.Refresh();
    // The size is taken from the cells as they are placed, so font, month and first weekday have
    // to be settled before this call.
    c.setAutoSizeCalendar(QStringLiteral("1"));
    const QImage image = caltest::painted(c);
    const std::vector<int> cells = caltest::dayCells(c);
    // With Sunday first, 1 March 2024 is a Friday in cell 12, so day 31 lands in cell 42, alone in
    // the seventh row. The check of the hidden cells below relies on that.
    ASSERT_EQ(cells.back(), 42);
    int inked = 0;
    // Index 0 is no day; the cells are indexed by day number.
    for (int day = 1; day < int(cells.size()); ++day) {
        const int at = cells[std::size_t(day)];
        const QRect box = boxOf(c.dateLabel(at));
        // Ink only inside the cell (a pixel of slack for anti-aliasing).
        const Ink inside = inkIn(image, box);
        // Both counts include the cell's own ink. They are equal only if the ring from 1 to 8
        // pixels at the sides, and from 1 to 2 above and below, is blank.
        const Ink around = inkIn(image, box.adjusted(-8, -2, 8, 2));
        ASSERT_GT(inside.count, 0) << "day " << day;
        EXPECT_EQ(around.count, inkIn(image, box.adjusted(-1, -1, 1, 1)).count) << "day " << day;
        // Column 0 is the holiday column, here the Sundays: day 3 in cell 14 is red, day 4 in cell
        // 15 blue.
        EXPECT_TRUE(near(inside.strongest, at % 7 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255)))
            << "day " << day;
        ++inked;
    }
    EXPECT_EQ(inked, 31);
    // Days 1 to 9 read right to left: the two spaces stand at the right.
    const tavimo::CalendarLabel& first = c.dateLabel(cells[1]);
    EXPECT_LT(inkIn(image, boxOf(first)).bounds.center().x(), first.left() + first.width() / 2.0);
    // The weekday names and the title are drawn.
    for (int i = 0; i < 7; ++i)
        EXPECT_GT(inkIn(image, boxOf(c.lbl(i))).count, 0) << i;
    EXPECT_TRUE(near(inkIn(image, boxOf(c.lbl(0))).strongest, QColor(255, 0, 0)));
    EXPECT_TRUE(near(inkIn(image, boxOf(c.lbl(3))).strongest, QColor(0, 0, 255)));
    EXPECT_GT(inkIn(image, boxOf(c.lblMonth())).count, 0);
    // Hidden cells draw nothing: the last row holds day 31 alone.
    const QRect lastRow = boxOf(c.dateLabel(42));
    EXPECT_EQ(inkIn(image, QRect(lastRow.right() + 2, lastRow.top(), image.width(), lastRow.height())).count,
              0);

    // A change shows at the next repaint.
    c.setForeColorNumber(0x00C000);
    EXPECT_TRUE(near(inkIn(caltest::painted(c), boxOf(c.dateLabel(cells[20]))).strongest, QColor(0, 192, 0)));
}

TEST(PCalendarPaint, BandsBehindTheGridAndTheFrameInverts)
{
    caltest::Page page;
    QTemporaryDir dir;
    PCalendar& c = page.calendar();
    caltest::likeFactory(c, 0, QStringLiteral("2012"), QStringLiteral("1"));
    c.Font()->setSize(12.0);
    // Equal end colours make the band flat, so its pixels can be compared exactly.
    c.setPictureTemplate1(bandFile(dir, "top.png", QColor(250, 0, 0), QColor(250, 0, 0)));
    c.setPictureTemplate2(bandFile(dir, "bottom.png", QColor(0, 250, 0), QColor(0, 250, 0)));
    c.setShowTemplate(1);
    c.setBorder(QStringLiteral("1"));
    c.setAutoSizeCalendar(QStringLiteral("1"));
    const QImage image = caltest::painted(c);
    const QRect top = c.imgCenter().geometry();
    const QRect bottom = c.imgDown().geometry();
    EXPECT_EQ(image.pixelColor(top.center()), QColor(250, 0, 0));
    // Texts over the bands.
    const QRect day = boxOf(c.dateLabel(19)); // a Saturday
    // The cell must lie wholly on the band: inkIn measures from green here, and a strip of white
    // page would count as ink 255 away, as far as the blue text.
    EXPECT_TRUE(bottom.contains(day));
    EXPECT_TRUE(near(inkIn(image, day, QColor(0, 250, 0)).strongest, QColor(0, 0, 255)));
    // The frame inverts what it lies on: white page, red and green bands.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 1), QColor(0, 0, 0));
    // Inverting takes each channel from 255: (0, 250, 0) becomes (255, 5, 255), and the red band
    // (250, 0, 0) becomes (5, 255, 255).
    EXPECT_EQ(image.pixelColor(image.width() - 1, bottom.center().y()), QColor(255, 5, 255));
    EXPECT_EQ(image.pixelColor(top.center().x(), 0), QColor(5, 255, 255));
    // One pixel below the edge the band has its own colour again, so the frame is one pixel thick
    // here.
    EXPECT_EQ(image.pixelColor(top.center().x(), 1), QColor(250, 0, 0));
}

// Nothing is compared here: the test passes if every style lays out and paints without failing,
// and the pictures are for the eye.
TEST(PCalendarPaint, RendersEachStyle)
{
    caltest::Page page;
    QTemporaryDir dir;
    for (int style : {0, 1}) {
        PCalendar& c = page.calendar();
        caltest::likeFactory(c, style, QStringLiteral("2024"), QStringLiteral("3"));
        c.Font()->setSize(12.0);
        c.setPictureTemplate1(bandFile(dir, "top.png", QColor(250, 230, 180), QColor(240, 200, 120)));
        c.setPictureTemplate2(bandFile(dir, "bottom.png", QColor(220, 240, 255), QColor(170, 210, 250)));
        c.setShowTemplate(1);
        c.setStartDayOfTheWeek(QStringLiteral("1"));
        c.Refresh();
        c.setAutoSizeCalendar(QStringLiteral("1"));
        keep(caltest::painted(c), style == 0 ? "calendar-style0.png" : "calendar-style1.png");
    }
    for (int style : {0, 1}) {
        PCalendar& c = page.calendar();
        caltest::likeFactory(c, style, QStringLiteral("2012"), QStringLiteral("1"));
        c.setAutoSizeCalendar(QStringLiteral("1"));
        keep(caltest::painted(c), style == 0 ? "factory-style0.png" : "factory-style1.png");
    }
    PCalendar& persian = page.calendar();
    caltest::likeFactory(persian, 0, QStringLiteral("2025"), QStringLiteral("8"));
    persian.Font()->setName(QStringLiteral("Noto Naskh Arabic"));
    persian.Font()->setSize(14.0);
    persian.FontShamsiMonth()->setName(QStringLiteral("Noto Naskh Arabic"));
    // The caption has to follow the month, because setting a month writes that month's name into
    // the caption.
    persian.setSHCaption(QStringLiteral("مرداد ۱۴۰۴"));
    persian.setMontAlignment(QStringLiteral("2"));
    persian.setBorder(QStringLiteral("1"));
    persian.Refresh();
    persian.setAutoSizeCalendar(QStringLiteral("1"));
    keep(caltest::painted(persian), "calendar-persian.png");
}
