// The status bar's two icons, the about box's hand pointer and the program's
// icon at the sizes the desktop asks for.
#include "Draw.h"
#include "Families.h"
#include "Motifs.h"
#include "Output.h"

namespace tavimo::gallery {
namespace {

// A motif filling a square picture of the given side.
QImage square(int size, void (*motif)(QPainter&, const QRectF&))
{
    QImage image = transparent(size, size);
    QPainter p(&image);
    prepare(p);
    motif(p, QRectF(0, 0, size, size));
    return image;
}

QImage clockIcon(int size) { return square(size, clockEmblem); }

// A calendar page with a small clock in its corner.
QImage dateTimeIcon(int size)
{
    QImage image = transparent(size, size);
    QPainter p(&image);
    prepare(p);
    const double s = size / 16.0;
    p.scale(s, s);
    const QRectF sheet(0.5, 1.5, 12, 12.5);
    flat(p, rect(sheet, 1.5), QColor(255, 255, 255));
    flat(p, rect(QRectF(0.5, 1.5, 12, 4), 1.5), EmblemRed);
    flat(p, rect(QRectF(0.5, 4, 12, 1.5)), EmblemRed);
    line(p, rect(sheet, 1.5), QColor(110, 118, 134), 1.0 / s * (size > 16 ? 1.4 : 1.0));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            flat(p, rect(QRectF(2 + col * 3.2, 7 + row * 3, 2.2, 2)), QColor(150, 160, 178));
    flat(p, rect(QRectF(3, 0.5, 1.6, 3), 0.8), QColor(70, 76, 92));
    flat(p, rect(QRectF(8.4, 0.5, 1.6, 3), 0.8), QColor(70, 76, 92));
    p.resetTransform();
    clockEmblem(p, QRectF(size * 0.44, size * 0.44, size * 0.56, size * 0.56));
    return image;
}

// A pointing hand, its fingertip at (9, 1).
QImage handCursor()
{
    QImage image = transparent(32, 32);
    QPainter p(&image);
    prepare(p);
    QPainterPath hand;
    hand.moveTo(7.5, 3);
    hand.cubicTo(7.5, 0.5, 11.5, 0.5, 11.5, 3);
    hand.lineTo(11.5, 11);
    hand.cubicTo(11.5, 9, 15.5, 9, 15.5, 11.5);
    hand.cubicTo(15.5, 10, 19.5, 10, 19.5, 12.5);
    hand.cubicTo(19.5, 11, 23.5, 11, 23.5, 13.5);
    hand.lineTo(23.5, 21);
    hand.cubicTo(23.5, 25, 21.5, 27, 20.5, 29.5);
    hand.lineTo(10, 29.5);
    hand.cubicTo(9, 27, 3, 21, 2, 18);
    hand.cubicTo(1, 15.5, 4, 14, 5.5, 16);
    hand.lineTo(7.5, 18.5);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap));
    for (double x : {15.5, 19.5})
        p.drawLine(QPointF(x, 12.5), QPointF(x, 17));
    p.drawLine(QPointF(11.5, 11), QPointF(11.5, 17));
    return image;
}

QImage programIcon(int size) { return square(size, calendarEmblem); }

} // namespace

void writeIcons(Output& out)
{
    // The status bar is 20 pixels high: the 16-pixel entry is the one shown.
    out.icon(QStringLiteral("Gallery/Icon/clock-2.ico"), {clockIcon(16), clockIcon(32)}, "status-icons");
    out.icon(QStringLiteral("Gallery/Icon/date and time.ico"), {dateTimeIcon(16), dateTimeIcon(32)},
             "status-icons");
    out.cursor(QStringLiteral("Gallery/Icon/hand.cur"), handCursor(), QPoint(9, 1), "status-icons");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        out.png(QStringLiteral("desktop/icons/hicolor/%1x%1/apps/tavimo.png").arg(size), programIcon(size),
                "program-icon");
}

} // namespace tavimo::gallery
