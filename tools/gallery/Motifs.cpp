/*
 * Draws two emblems, a calendar page and a clock, on a design square of 100 by 100 units. Each
 * function scales that square to the shorter side of r and centres it, so the coordinates are
 * units, not pixels, and r must not be empty. The size of r also picks the level of detail: small
 * emblems get fewer, bolder parts. The painter's state is saved on entry and restored at the end.
 */
#include "Motifs.h"

#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace tavimo::gallery {

// Motifs.h must stay included here: its extern declarations give these constants external linkage,
// which a namespace-scope const does not have by itself.
const QColor EmblemRed(226, 82, 64);
const QColor EmblemInk(36, 62, 108);

void calendarEmblem(QPainter& p, const QRectF& r)
{
    const double s = std::min(r.width(), r.height()) / 100.0;
    const bool small = s * 100 < 40;
    const bool tiny = s * 100 < 20;
    p.save();
    p.translate(r.center().x() - 50 * s, r.center().y() - 50 * s);
    p.scale(s, s);
    // A pen width in units: 1 / s is one pixel of r, the least allowed. At 116 pixels s is 1.16
    // and 1.6 wins; at 48 pixels 1 / s is about 2.1 and wins.
    const double stroke = std::max(1.0 / s, small ? 1.0 / s : 1.6);
    const QRectF sheet(8, 12, 84, 84);
    if (!small)
        flat(p, rect(sheet.translated(1.5, 2.5), 9), QColor(0, 0, 0, 40));
    QPainterPath page = rect(sheet, small ? 12 : 9);
    flat(p, page, QColor(255, 255, 255));
    // This inner save confines the clip to the page's contents. The header needs it for its
    // rounded corners, but the outline and the rings drawn after the restore reach outside the
    // page and would be cut.
    p.save();
    p.setClipPath(page);
    p.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), tiny ? 30 : 24),
               vertical(QRectF(0, 12, 1, 24), tone(EmblemRed, 1.1), tone(EmblemRed, 0.92)));
    if (tiny) {
        // Two rows of days.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                flat(p, rect(QRectF(18 + col * 24, 50 + row * 22, 16, 14)),
                     row == 1 && col == 2 ? EmblemRed : QColor(170, 180, 196));
    } else {
        const QRectF view(17, 42, 66, small ? 30 : 26);
        p.fillRect(view, vertical(view, QColor(120, 184, 236), QColor(206, 232, 250)));
        p.save();
        p.setClipRect(view);
        flat(p, circle(QPointF(view.right() - 14, view.top() + 9), 5.5), QColor(255, 214, 90));
        QPainterPath hill;
        hill.moveTo(view.left(), view.bottom());
        hill.lineTo(view.left(), view.top() + view.height() * 0.62);
        hill.quadTo(view.left() + view.width() * 0.35, view.top() + view.height() * 0.2,
                    view.left() + view.width() * 0.7, view.top() + view.height() * 0.66);
        hill.quadTo(view.right() - 6, view.top() + view.height() * 0.5, view.right(),
                    view.top() + view.height() * 0.6);
        hill.lineTo(view.right(), view.bottom());
        flat(p, hill, QColor(96, 170, 96));
        p.restore();
        if (small) {
            for (int col = 0; col < 4; ++col)
                flat(p, rect(QRectF(17 + col * 17.5, 78, 13, 10), 1.5),
                     col == 3 ? EmblemRed : QColor(170, 180, 196));
        } else {
            // Seven columns end at 17 + 6 * 9.6 + 7 = 81.6, just inside the landscape's right edge
            // at 83.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 7; ++col)
                    flat(p, rect(QRectF(17 + col * 9.6, 73 + row * 10, 7, 7), 1.2),
                         row == 1 && col == 4 ? EmblemRed
                                              : (col == 6 ? QColor(240, 170, 160) : QColor(196, 204, 218)));
        }
    }
    p.restore();
    line(p, page, QColor(150, 158, 172), stroke);
    // The rings that hold the page on the wall.
    const int rings = small ? 2 : 3;
    for (int i = 0; i < rings; ++i) {
        const double x = rings == 2 ? 32 + i * 36 : 28 + i * 22;
        const QRectF ring(x - (small ? 5 : 3.5), 4, small ? 10 : 7, small ? 18 : 16);
        flat(p, rect(ring, small ? 4 : 3.5), QColor(70, 76, 92));
        if (!small)
            flat(p, rect(ring.adjusted(1.6, 1.6, -1.6, -6), 2), QColor(190, 196, 208));
    }
    p.restore();
}

void clockEmblem(QPainter& p, const QRectF& r)
{
    const double s = std::min(r.width(), r.height()) / 100.0;
    const bool small = s * 100 < 24;
    p.save();
    p.translate(r.center().x() - 50 * s, r.center().y() - 50 * s);
    p.scale(s, s);
    const QPointF c(50, 50);
    flat(p, circle(c, 47), EmblemInk);
    flat(p, circle(c, small ? 36 : 39), QColor(252, 250, 244));
    for (int i = 0; i < 12; ++i) {
        if (small && i % 3 != 0)
            continue;
        line(p, polygon({polar(c, i % 3 == 0 ? 28 : 31, i * 30), polar(c, 35, i * 30)}), EmblemInk,
             small ? 6 : (i % 3 == 0 ? 4.5 : 2.5));
    }
    // Angles run clockwise from three o'clock. The ten stands at -150, and ten minutes move the
    // hour hand on by a sixth of 30 degrees, hence + 5; the minute hand points at the two, -30.
    line(p, polygon({c, polar(c, 20, -150 + 5)}), EmblemInk, small ? 8 : 6);
    line(p, polygon({c, polar(c, 30, -30)}), small ? EmblemInk : EmblemRed, small ? 7 : 4.5);
    flat(p, circle(c, small ? 6 : 5), EmblemInk);
    p.restore();
}

} // namespace tavimo::gallery
