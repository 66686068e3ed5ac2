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

using tavimo::PCalendar;

namespace {

void keep(const QImage& image, const char* name)
{
    const QByteArray dir = qgetenv("TAVIMO_RENDER_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
}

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

} // namespace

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
    persian.setSHCaption(QStringLiteral("مرداد ۱۴۰۴"));
    persian.setMontAlignment(QStringLiteral("2"));
    persian.setBorder(QStringLiteral("1"));
    persian.Refresh();
    persian.setAutoSizeCalendar(QStringLiteral("1"));
    keep(caltest::painted(persian), "calendar-persian.png");
}
