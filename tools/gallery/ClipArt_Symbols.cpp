// Art, happy things, hearts, stars and badges, arrows and labels, and the
// signs of the seasons, drawn on 256 x 256.
#include "ClipArt.h"
#include "Draw.h"

#include <QTransform>

#include <cmath>

namespace tavimo::gallery {
namespace {

// Draws everyday symbols, from paint palettes and hearts to arrows and weather signs, on a square
// of 256. Each symbol is a function that paints from back to front with the helpers of Draw.h, so
// the order of calls decides what hides what. Pens, clips and transforms set directly on the
// painter are kept between save and restore, so they don't reach later shapes. The colours here
// are private to the file, which lets Gold differ from the ornaments' Gold. symbolFamilies lists
// the symbols for callers.
const QColor Dark(52, 56, 68);
const QColor White(255, 255, 255);
const QColor Gold(240, 190, 60);
const QColor Red(226, 58, 74);

// --- Art ------------------------------------------------------------------

void brush(QPainter& p, QPointF tip, double angle, const QColor& paint, double scale = 1.0)
{
    // Works in local coordinates with the tip at the origin and the handle along positive x. The
    // scale applies about the tip, which therefore stays where the caller put it: at 0.78 the
    // handle ends 140.4 away instead of 180.
    p.save();
    p.translate(tip);
    p.rotate(angle);
    p.scale(scale, scale);
    // Handle, ferrule and bristles overlap slightly (70 to 74, then 44 to 46), and each later part
    // covers the end of the one before.
    ink(p, rect(QRectF(70, -7, 110, 14), 7), QColor(190, 120, 70), 2.5);
    ink(p, rect(QRectF(44, -9, 30, 18), 2), QColor(200, 204, 214), 2.5);
    QPainterPath bristles;
    bristles.moveTo(46, -9);
    bristles.cubicTo(20, -10, 6, -4, 0, 0);
    bristles.cubicTo(6, 4, 20, 10, 46, 9);
    bristles.closeSubpath();
    ink(p, bristles, paint, 2.5);
    p.restore();
}

void palette(QPainter& p)
{
    QPainterPath board;
    board.moveTo(128, 34);
    board.cubicTo(220, 34, 246, 110, 226, 160);
    board.cubicTo(206, 214, 140, 230, 90, 218);
    board.cubicTo(40, 206, 14, 160, 26, 110);
    board.cubicTo(36, 66, 80, 34, 128, 34);
    // Cuts the thumb hole out of the board itself, so the background shows through.
    board = board.subtracted(ellipse({92, 170}, 20, 16));
    ink(p, board, QColor(226, 184, 130));
    const QColor paints[] = {QColor(232, 70, 70),  QColor(250, 200, 50), QColor(80, 170, 90),
                             QColor(60, 130, 220), QColor(160, 90, 200), QColor(250, 250, 250)};
    const QPointF spots[] = {{70, 96}, {112, 70}, {160, 72}, {198, 104}, {196, 152}, {150, 178}};
    // The bound must match the length of both arrays, since a paint and its spot share an index.
    for (int i = 0; i < 6; ++i)
        ink(p,
            roundedPolygon({spots[i] + QPointF(-16, -6), spots[i] + QPointF(0, -16),
                            spots[i] + QPointF(17, -4), spots[i] + QPointF(12, 14),
                            spots[i] + QPointF(-10, 14)},
                           9),
            paints[i], 2);
    // Painted last, so the brush lies over the board and the blobs.
    brush(p, {124, 124}, 32, QColor(60, 130, 220), 0.78);
}

void swash(QPainter& p)
{
    const QColor colours[] = {QColor(232, 70, 70), QColor(246, 150, 50), QColor(250, 210, 60),
                              QColor(90, 180, 100), QColor(70, 140, 220)};
    for (int i = 0; i < 5; ++i) {
        QPainterPath band;
        // The bands are 18 apart and 18 wide, so each one starts where the last ends and no gap
        // shows at the ends.
        const double y = 90 + i * 18;
        band.moveTo(24, y + 40);
        band.cubicTo(70, y - 50, 150, y + 60, 224, y - 20);
        line(p, band, colours[i], 18);
    }
    for (int i = 0; i < 5; ++i) {
        // Dots alternate between two heights, shrink from 6 to 4 in a cycle of three, and take
        // their colours two places on from the bands, beginning with yellow.
        const QPointF d(60.0 + i * 36, 214.0 + (i % 2) * 12);
        flat(p, circle(d, 6.0 - (i % 3)), colours[(i + 2) % 5]);
    }
}

void easel(QPainter& p)
{
    const QColor wood(170, 112, 66);
    // Each leg is drawn twice, wide then narrow, for an edge of 2 on both sides. The canvas comes
    // later and hides the legs behind it.
    line(p, polygon({{128, 20}, {60, 240}}), tone(wood, 0.6), 12);
    line(p, polygon({{128, 20}, {60, 240}}), wood, 8);
    line(p, polygon({{128, 20}, {196, 240}}), tone(wood, 0.6), 12);
    line(p, polygon({{128, 20}, {196, 240}}), wood, 8);
    line(p, polygon({{128, 20}, {128, 232}}), tone(wood, 0.6), 10);
    line(p, polygon({{128, 20}, {128, 232}}), tone(wood, 0.9), 6);
    const QRectF canvas(54, 44, 148, 120);
    ink(p, rect(canvas, 2), QColor(250, 248, 240));
    const QRectF art = canvas.adjusted(10, 10, -10, -10);
    p.fillRect(art, vertical(art, QColor(250, 200, 140), QColor(250, 230, 190)));
    // Holds the sun and hill to the picture area. The clip must be gone before the ledge is drawn,
    // since that runs from x = 40 to 216, wider than the picture.
    p.save();
    p.setClipRect(art);
    flat(p, circle({150, 88}, 16), QColor(240, 110, 80));
    QPainterPath hill;
    hill.moveTo(art.bottomLeft());
    hill.lineTo(art.left(), 120);
    hill.quadTo(110, 90, art.right(), 126);
    hill.lineTo(art.bottomRight());
    flat(p, hill, QColor(100, 160, 110));
    p.restore();
    ink(p, rect(QRectF(40, 164, 176, 12), 3), wood, 2.5);
}

void abstractShapes(QPainter& p)
{
    // The shapes overlap on purpose of the order: the blue square covers part of the red disc, and
    // the yellow triangle covers part of both.
    ink(p, circle({96, 104}, 62), QColor(236, 80, 70));
    ink(p, rect(QRectF(120, 120, 100, 100), 6), QColor(60, 110, 200));
    ink(p, roundedPolygon({{40, 226}, {100, 122}, {160, 226}}, 6), QColor(250, 200, 50));
    line(p, circle({186, 66}, 34), Dark, 6);
    flat(p, circle({186, 66}, 10), Dark);
}

// --- Happy ----------------------------------------------------------------

void smiley(QPainter& p)
{
    const QPointF c(128, 128);
    ink(p, circle(c, 104), QColor(252, 206, 60));
    gloss(p, QRectF(62, 34, 120, 70), 110);
    flat(p, ellipse({94, 104}, 11, 17), Dark);
    flat(p, ellipse({162, 104}, 11, 17), Dark);
    // The alpha of 120 lets the yellow face show through the cheeks.
    flat(p, circle({72, 148}, 16), QColor(250, 140, 110, 120));
    flat(p, circle({184, 148}, 16), QColor(250, 140, 110, 120));
    QPainterPath mouth;
    mouth.moveTo(76, 146);
    mouth.cubicTo(96, 206, 160, 206, 180, 146);
    // Returns to the left corner on a flatter curve than the lower lip: at the middle the lips are
    // at about y = 156.5 and 191, which opens the mouth.
    mouth.cubicTo(150, 160, 106, 160, 76, 146);
    ink(p, mouth, QColor(160, 50, 60), 3);
}

void balloons(QPainter& p)
{
    const struct {
        QPointF c;
        QColor colour;
    } bs[] = {{{80, 86}, QColor(232, 72, 90)},
              {{176, 80}, QColor(70, 150, 230)},
              {{128, 58}, QColor(250, 196, 50)}};
    // All the strings go first, in a loop of their own, so that no string crosses in front of a
    // neighbouring balloon.
    for (const auto& b : bs) {
        QPainterPath string;
        string.moveTo(b.c + QPointF(0, 58));
        // The start follows the balloon, but the last control point and the end are fixed, so the
        // three strings meet at (128, 240).
        string.cubicTo(b.c + QPointF(-10, 100), QPointF(136, 180), QPointF(128, 240));
        line(p, string, QColor(120, 120, 130), 2);
    }
    for (const auto& b : bs) {
        QPainterPath balloon;
        balloon.moveTo(b.c + QPointF(0, 56));
        balloon.cubicTo(b.c + QPointF(-56, 30), b.c + QPointF(-46, -52), b.c + QPointF(0, -52));
        balloon.cubicTo(b.c + QPointF(46, -52), b.c + QPointF(56, 30), b.c + QPointF(0, 56));
        ink(p, balloon, b.colour);
        // The knot spans 54 to 64 below the balloon's centre and covers the string's start at 58.
        ink(p, polygon({b.c + QPointF(0, 54), b.c + QPointF(-7, 64), b.c + QPointF(7, 64)}), b.colour, 2);
        gloss(p, QRectF(b.c.x() - 26, b.c.y() - 42, 22, 34), 150);
    }
}

void party(QPainter& p)
{
    Rng rng(11);
    const QColor colours[] = {QColor(232, 72, 90), QColor(70, 150, 230), QColor(250, 196, 50),
                              QColor(90, 190, 110), QColor(170, 100, 210)};
    for (int i = 0; i < 26; ++i) {
        const QPointF at(rng.range(20, 236), rng.range(20, 236));
        // Skips pieces that would land within 80 of the hat's middle, so fewer than 26 may appear.
        // Skipped pieces and dots draw no rotation from the generator, so changing this radius or
        // the shape rule also shifts the pieces that follow.
        if (std::hypot(at.x() - 128, at.y() - 150) < 80)
            continue;
        const QColor c = colours[i % 5];
        if (i % 3 == 0)
            flat(p, circle(at, 5), c);
        else
            flat(p, rotated(rect(QRectF(at.x() - 7, at.y() - 3, 14, 6), 1.5), at, rng.range(0, 180)), c);
    }
    QPainterPath hat = polygon({{128, 40}, {196, 220}, {60, 220}});
    ink(p, hat, QColor(170, 100, 210));
    p.save();
    // The stripes run from x = 30 to 230, wider than the hat, and the clip cuts them to its shape.
    p.setClipPath(hat);
    for (int k = 0; k < 5; ++k)
        line(p, polygon({{30, 80.0 + k * 40}, {230, 40.0 + k * 40}}), QColor(250, 196, 50), 12);
    p.restore();
    // The stripes were painted over the inner half of the hat's outline, so the outline is drawn
    // again on top.
    line(p, hat, tone(QColor(170, 100, 210), 0.6), 3);
    ink(p, rect(QRectF(54, 212, 148, 16), 8), QColor(232, 72, 90));
    ink(p, star({128, 36}, 8, 22, 10), QColor(250, 196, 50), 2);
}

void gift(QPainter& p)
{
    const QColor box(70, 150, 230), ribbon(232, 72, 90);
    groundShadow(p, QRectF(40, 226, 176, 18));
    ink(p, rect(QRectF(48, 112, 160, 116), 6), box);
    ink(p, rect(QRectF(36, 84, 184, 36), 6), tone(box, 1.1));
    // The ribbon reaches from the lid's top at 84 to the box's bottom at 228, in one piece across
    // both.
    flat(p, rect(QRectF(116, 84, 24, 144)), ribbon);
    line(p, rect(QRectF(116, 84, 24, 144)), tone(ribbon, 0.65), 2);
    for (double s : {-1.0, 1.0}) {
        QPainterPath loop;
        // Both loops start at (128, 82), and the knot drawn after them covers the point where they
        // meet.
        loop.moveTo(128, 82);
        loop.cubicTo(128 + s * 20, 30, 128 + s * 86, 40, 128 + s * 36, 82);
        loop.closeSubpath();
        ink(p, loop, ribbon);
    }
    ink(p, circle({128, 80}, 12), tone(ribbon, 0.9), 2.5);
}

// --- Love -----------------------------------------------------------------

void bigHeart(QPainter& p)
{
    // The highlight must come after the heart, or the red would cover it.
    ink(p, heart(QRectF(24, 36, 208, 190)), Red, 3.5);
    gloss(p, QRectF(54, 56, 60, 60), 150);
}

void twoHearts(QPainter& p)
{
    // Each pivot is the centre of its own rectangle, for example 24 + 140 / 2 = 94 and 40 + 130 /
    // 2 = 105, so the heart tilts in place. Moving a rectangle means moving its pivot too.
    ink(p, rotated(heart(QRectF(24, 40, 140, 130)), {94, 105}, -14), QColor(246, 130, 160));
    ink(p, rotated(heart(QRectF(98, 86, 140, 130)), {168, 151}, 12), Red);
    gloss(p, QRectF(120, 100, 40, 40), 140);
    gloss(p, QRectF(44, 56, 40, 40), 140);
}

void heartArrow(QPainter& p)
{
    const QPointF from(24, 206), to(232, 50);
    line(p, polygon({from, to}), QColor(150, 100, 60), 6);
    ink(p, heart(QRectF(48, 48, 160, 150)), Red, 3);
    // The heart has just covered the shaft; drawing the front half again from (128, 128), the
    // shaft's midpoint, makes the arrow seem to pass through.
    line(p, polygon({QPointF(128, 128), to}), QColor(150, 100, 60), 6);
    ink(p, polygon({to + QPointF(10, -8), to + QPointF(-22, -4), to + QPointF(-6, 24)}),
        QColor(200, 204, 214), 2);
    for (int k = 0; k < 3; ++k) {
        // A step of (12, -9) has the same slope as the shaft, (208, -156), so the feathers stay on
        // it.
        const QPointF at = from + QPointF(k * 12, -k * 9);
        ink(p, polygon({at, at + QPointF(-8, -20), at + QPointF(6, -14)}), QColor(250, 240, 230), 1.5);
        ink(p, polygon({at, at + QPointF(20, 6), at + QPointF(14, -6)}), QColor(250, 240, 230), 1.5);
    }
}

void envelope(QPainter& p)
{
    const QColor paper(250, 240, 226);
    const QRectF r(24, 64, 208, 144);
    ink(p, rect(r, 8), paper);
    // These folds rise to (128, 140), and the flap, painted afterwards down to 150, covers their
    // meeting point.
    line(p, polygon({r.bottomLeft() + QPointF(4, -4), {128, 140}, r.bottomRight() + QPointF(-4, -4)}),
         tone(paper, 0.75), 3);
    ink(p, roundedPolygon({r.topLeft(), r.topRight(), {128, 150}}, 6), tone(paper, 0.96));
    ink(p, heart(QRectF(102, 120, 52, 48)), Red, 2.5);
    // The first element spells out std::pair so that the list's type can be deduced, and the
    // second then needs only braces. Each pair is a centre and a side length, and subtracting half
    // the side centres the heart.
    for (auto [c, s] : {std::pair{QPointF(200, 36), 20.0}, {QPointF(230, 60), 12.0}})
        ink(p, heart(QRectF(c.x() - s / 2, c.y() - s / 2, s, s)), QColor(246, 130, 160), 2);
}

// --- Other: stars, ribbons, badges -----------------------------------------

void goldStar(QPainter& p)
{
    // Ten points 36 degrees apart alternate between outer and inner radius, starting straight up.
    // Before rounding, the star reaches from y = 24 to about 227, because its lower points lie
    // less far from the centre vertically than the top one.
    QVector<QPointF> pts;
    for (int i = 0; i < 10; ++i)
        pts << polar({128, 136}, i % 2 ? 48 : 112, -90 + i * 36);
    ink(p, roundedPolygon(pts, 10), Gold, 3.5);
    // 30 / 70 is the same ratio as 48 / 112, so the inner star is a true scaled copy of the outer
    // one.
    QVector<QPointF> inner;
    for (int i = 0; i < 10; ++i)
        inner << polar({128, 136}, i % 2 ? 30 : 70, -90 + i * 36);
    flat(p, roundedPolygon(inner, 6), tone(Gold, 1.2));
}

void rosetteBadge(QPainter& p)
{
    // The tails cross near the middle, where the last corner lies 16 on the other side of x = 128.
    // The badge is painted over them and hides the crossing.
    for (double s : {-1.0, 1.0})
        ink(p,
            polygon({{128 + s * 14, 150},
                     {128 + s * 70, 240},
                     {128 + s * 40, 230},
                     {128 + s * 30, 250},
                     {128 + s * -16, 160}}),
            s < 0 ? QColor(60, 110, 200) : QColor(232, 72, 90));
    QVector<QPointF> scallops;
    // 48 steps of 7.5 degrees close the round, giving 24 scallops.
    for (int i = 0; i < 48; ++i)
        scallops << polar({128, 110}, i % 2 ? 84 : 96, i * 7.5);
    ink(p, roundedPolygon(scallops, 5), QColor(60, 110, 200));
    ink(p, circle({128, 110}, 70), Gold);
    line(p, circle({128, 110}, 60), tone(Gold, 0.72), 2.5);
    ink(p, star({128, 112}, 5, 36, 15), tone(Gold, 1.2), 2);
}

void banner(QPainter& p)
{
    const QColor red(214, 60, 70);
    for (double s : {-1.0, 1.0}) {
        // The tails begin at 76 from the middle, behind the front band, which reaches 96 and is
        // painted later.
        QPainterPath tail = polygon({{128 + s * 76, 112},
                                     {128 + s * 122, 112},
                                     {128 + s * 106, 140},
                                     {128 + s * 122, 168},
                                     {128 + s * 76, 168}});
        ink(p, tail, tone(red, 0.82));
        // The folded part runs from the front band's lower corner, (224, 150) on the right, down
        // to the tail's bottom edge, which joins the two visually.
        ink(p, polygon({{128 + s * 96, 150}, {128 + s * 76, 168}, {128 + s * 96, 168}}), tone(red, 0.55), 2);
    }
    QPainterPath front;
    front.moveTo(32, 96);
    front.quadTo(128, 76, 224, 96);
    front.lineTo(224, 150);
    // The lower edge is the upper one moved down by 54, so the band keeps its height along the
    // curve.
    front.quadTo(128, 130, 32, 150);
    front.closeSubpath();
    ink(p, front, red);
    QPainterPath stitch;
    stitch.moveTo(42, 106);
    stitch.quadTo(128, 87, 214, 106);
    QPen dash(QColor(255, 220, 220), 2.5, Qt::DashLine, Qt::RoundCap);
    p.save();
    p.setPen(dash);
    // drawPath would also fill the open curve with whatever brush was set, so the brush is
    // switched off first.
    p.setBrush(Qt::NoBrush);
    p.drawPath(stitch);
    // 34 down puts this stitch 10 above the lower corners, matching the 10 between the first
    // stitch and the upper corners.
    p.drawPath(stitch.translated(0, 34));
    p.restore();
}

void starburst(QPainter& p)
{
    QVector<QPointF> pts;
    // 32 steps of 11.25 degrees alternate between two radii and give 16 points.
    for (int i = 0; i < 32; ++i)
        pts << polar({128, 128}, i % 2 ? 94 : 116, i * 11.25);
    ink(p, roundedPolygon(pts, 4), QColor(246, 120, 50), 3);
    ink(p, circle({128, 128}, 78), QColor(250, 190, 60), 2.5);
    // The small stars reach in to 44 - 12 = 32 from the centre, clear of the middle star's radius
    // of 28.
    for (int i = 0; i < 5; ++i)
        ink(p, star(polar({128, 128}, 44, -90 + i * 72), 5, 12, 5), White, 1.5);
    ink(p, star({128, 128}, 5, 28, 12), White, 2);
}

// --- Other 2: arrows and labels ---------------------------------------------

void arrowRight(QPainter& p)
{
    // The corners mirror each other about y = 128 (100 with 156, 50 with 206), so the tip at 128
    // is centred.
    ink(p,
        roundedPolygon({{24, 100}, {140, 100}, {140, 50}, {236, 128}, {140, 206}, {140, 156}, {24, 156}}, 10),
        QColor(60, 140, 220), 3.5);
    gloss(p, QRectF(40, 96, 150, 40), 90);
}

void curvedArrow(QPainter& p)
{
    const QPointF c(128, 136);
    // Equal start and end radii turn the spiral into a plain arc of 220 degrees. It ends at 380,
    // which is the same direction as the 20 used for the arrowhead.
    QPainterPath arc = spiral(c, 80, 80, 160, 380);
    ink(p, stroked(arc, 34), QColor(80, 176, 100), 3);
    const QPointF end = polar(c, 80, 20);
    // The arc runs clockwise, so at its end it heads at 20 + 90 degrees.
    ink(p, roundedPolygon({polar(end, 40, 110), polar(end, 36, 200), polar(end, 36, 20)}, 6),
        QColor(80, 176, 100), 3);
}

void tag(QPainter& p)
{
    const QColor orange(246, 150, 60);
    QPainterPath string;
    string.moveTo(70, 70);
    // Drawn before the body, so the tag covers part of the string.
    string.cubicTo(40, 20, 10, 60, 24, 20);
    line(p, string, QColor(120, 100, 80), 3);
    QPainterPath body = roundedPolygon({{40, 96}, {100, 36}, {226, 36}, {226, 156}, {100, 156}}, 14);
    body = rotated(body, {128, 96}, 24);
    ink(p, body, orange, 3.5);
    // Maps a single point by the same turn of 24 degrees about (128, 96) as the body and
    // stitching: (76, 96) lands near (80.5, 74.9). All three must keep the same angle and pivot,
    // or the hole and stitches slide off the tag.
    QTransform turn;
    turn.translate(128, 96);
    turn.rotate(24);
    turn.translate(-128, -96);
    ink(p, circle(turn.map(QPointF(76, 96)), 11), QColor(255, 250, 240), 2.5);
    QPainterPath stitch = rotated(rect(QRectF(112, 52, 100, 88), 8), {128, 96}, 24);
    p.save();
    p.setPen(QPen(QColor(255, 236, 210), 2.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stitch);
    p.restore();
}

void speech(QPainter& p)
{
    QPainterPath bubble = rect(QRectF(20, 36, 216, 150), 40);
    // Joining the tail to the bubble gives one outline; drawn separately, the border would cut
    // across where they meet. The tail's upper corners lie above the bubble's bottom at 186 so
    // that the two overlap.
    bubble = bubble.united(polygon({{64, 170}, {52, 236}, {120, 180}}));
    ink(p, bubble, QColor(150, 100, 210), 3.5);
    for (int k = 0; k < 3; ++k)
        flat(p, circle({88.0 + k * 40, 112}, 13), White);
}

// --- Other 3: the seasons' signs -----------------------------------------

void sun(QPainter& p)
{
    const QPointF c(128, 128);
    const QColor yellow(252, 196, 40);
    // Each ray is a triangle 18 degrees wide at its base, on a spacing of 30. The base radius of
    // 72 lies outside the disc's 66, which leaves a narrow gap.
    for (int i = 0; i < 12; ++i)
        ink(p, roundedPolygon({polar(c, 72, i * 30 - 9), polar(c, 118, i * 30), polar(c, 72, i * 30 + 9)}, 4),
            i % 2 ? tone(yellow, 0.92) : QColor(250, 150, 40), 2.5);
    ink(p, circle(c, 66), yellow);
    gloss(p, QRectF(84, 70, 70, 46), 120);
}

void moon(QPainter& p)
{
    // The second circle bites off the upper right, leaving the crescent at the lower left.
    QPainterPath crescent = circle({116, 134}, 92).subtracted(circle({160, 104}, 78));
    ink(p, crescent, QColor(250, 214, 90));
    // Each pair is a star's centre and radius. All three stars fit within the bitten-off circle,
    // the tightest being the last: about 66.8 + 10 against a radius of 78. Larger stars would
    // touch the crescent.
    for (auto [c, r] :
         {std::pair{QPointF(176, 60), 22.0}, {QPointF(214, 130), 14.0}, {QPointF(150, 170), 10.0}})
        ink(p, star(c, 5, r, r * 0.45), QColor(250, 230, 150), 2);
}

void snowflake(QPainter& p)
{
    const QPointF c(128, 128);
    const QColor ice(110, 170, 230);
    // Arms and twigs are gathered in one path of separate strokes, then widened to 12 and inked
    // together.
    QPainterPath arms;
    for (int i = 0; i < 6; ++i) {
        const double a = -90 + i * 60;
        arms.moveTo(c);
        arms.lineTo(polar(c, 108, a));
        for (double d : {46.0, 78.0}) {
            const QPointF at = polar(c, d, a);
            // The inner twigs are 30 long and the outer ones 22, so the branches taper outwards.
            const double len = d < 60 ? 30 : 22;
            arms.moveTo(at);
            arms.lineTo(polar(at, len, a - 50));
            arms.moveTo(at);
            arms.lineTo(polar(at, len, a + 50));
        }
    }
    ink(p, stroked(arms, 12), ice, 3);
    // Covers the hub where the six arms meet; starting at -90 lines the hexagon's corners up with
    // the arms.
    ink(p, regular(c, 6, 20, -90), tone(ice, 1.3), 2.5);
}

void rainCloud(QPainter& p)
{
    for (int i = 0; i < 5; ++i) {
        // The drops alternate between two heights. With the shift of 6 below, the upper ones begin
        // at y = 166, just under the cloud's base at 164.
        const QPointF d(70.0 + i * 30, 176.0 + (i % 2) * 22);
        QPainterPath drop;
        drop.moveTo(d + QPointF(0, -16));
        drop.cubicTo(d + QPointF(10, 0), d + QPointF(10, 14), d);
        drop.cubicTo(d + QPointF(-10, 14), d + QPointF(-10, 0), d + QPointF(0, -16));
        ink(p, drop.translated(0, 6), QColor(80, 160, 230), 2);
    }
    QPainterPath cloud;
    // Under Qt's default odd-even rule the areas where two parts overlap would count as outside
    // and leave holes.
    cloud.setFillRule(Qt::WindingFill);
    cloud.addEllipse(QPointF(84, 124), 46, 40);
    cloud.addEllipse(QPointF(136, 96), 56, 52);
    cloud.addEllipse(QPointF(186, 126), 44, 38);
    cloud.addRoundedRect(QRectF(44, 110, 184, 54), 26, 26);
    // simplified merges the ellipses and the base into one outline, so their inner edges aren't
    // drawn across the cloud.
    ink(p, cloud.simplified(), QColor(222, 230, 240));
    gloss(p, QRectF(96, 52, 80, 50), 150);
}

} // namespace

std::vector<ClipArtFamily> symbolFamilies()
{
    // Every row is 256 x 256, matching the fixed coordinates above. Helpers that need more than a
    // painter, such as brush, are left out of the lists.
    return {
        {"Art", "Art", 256, 256, {palette, swash, easel, abstractShapes}},
        {"Happy", "Happy", 256, 256, {smiley, balloons, party, gift}},
        {"Love", "Love", 256, 256, {bigHeart, twoHearts, heartArrow, envelope}},
        {"Other", "other", 256, 256, {goldStar, rosetteBadge, banner, starburst}},
        {"Other 2", "other", 256, 256, {arrowRight, curvedArrow, tag, speech}},
        {"Other 3", "other", 256, 256, {sun, moon, snowflake, rainCloud}},
    };
}

} // namespace tavimo::gallery
