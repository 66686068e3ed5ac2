// Ornaments: cartouches for a title (no lettering), picture and page frames,
// Persian motifs, geometric star patterns and illuminated headpieces in
// gold and blue.
#include "ClipArt.h"
#include "Draw.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace tavimo::gallery {
namespace {

// Draws title cartouches, frames, Persian motifs, star patterns and headpieces with QPainter from
// fixed coordinates. A motif is a function that takes the painter and paints from back to front,
// so later shapes hide the joints and centres of earlier ones. Path builders such as ogee, lobed
// and pointedArch supply outlines, and small parts such as scroll, palmette and beads are reused
// across motifs. Mirrored halves come from a loop over s = -1 and 1 around the middle x. Clips set
// on the painter are undone by restore before the motif goes on. ornamentFamilies ties the motifs
// to the canvas size their coordinates assume.
const QColor Gold(214, 168, 62);
const QColor LightGold(246, 214, 130);
const QColor Lapis(32, 62, 132);
const QColor Cobalt(44, 92, 176);
const QColor Turquoise(40, 160, 170);
const QColor Ivory(250, 244, 226);
const QColor Madder(176, 52, 56);

// An outline that follows the ellipse in r with `lobes` round bulges.
QPainterPath lobed(const QRectF& r, int lobes, double depth)
{
    // Walks once round the ellipse while a factor between 1 - depth and 1 pulls the radius in and
    // out. With a 480 x 140 rectangle and depth 0.08 the half width swings between 240 and 220.8.
    // lobes must be at least 1, because front() below needs a point.
    QVector<QPointF> points;
    // Twelve samples per lobe put one sample on each crest and one, six steps later, on each
    // notch.
    const int steps = lobes * 12;
    const QPointF c = r.center();
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        // |cos| repeats every half turn of its argument, hence the division by 2: over one round t
        // * lobes / 2 covers exactly as many half turns as there are lobes, for odd counts too.
        const double bump = 1 - depth + depth * std::abs(std::cos(t * lobes / 2.0));
        points << QPointF(c.x() + r.width() / 2 * bump * std::cos(t),
                          c.y() + r.height() / 2 * bump * std::sin(t));
    }
    // Repeating the first point brings the curve back to its start; without it closeSubpath would
    // bridge the last gap with a straight edge.
    points << points.front();
    QPainterPath path = smooth(points);
    path.closeSubpath();
    return path;
}

// A cartouche: a rectangle whose short ends are pointed ogee arches.
QPainterPath ogee(const QRectF& r, double endLength)
{
    // Runs clockwise from the left tip, which lies at half height. endLength is the width of each
    // pointed end; above half the rectangle's width the straight edges would run backwards. For
    // (8, 12, 496, 136) and 80 the tip is (8, 80) and the top edge starts at (88, 12).
    const double y = r.center().y();
    QPainterPath path;
    path.moveTo(r.left(), y);
    // Both control points lie at half of endLength, one level with the tip and one level with the
    // edge, so the curve is horizontal at both ends and bends into an S. The other three curves
    // mirror this one.
    path.cubicTo(r.left() + endLength * 0.5, y, r.left() + endLength * 0.5, r.top(), r.left() + endLength,
                 r.top());
    path.lineTo(r.right() - endLength, r.top());
    path.cubicTo(r.right() - endLength * 0.5, r.top(), r.right() - endLength * 0.5, y, r.right(), y);
    path.cubicTo(r.right() - endLength * 0.5, y, r.right() - endLength * 0.5, r.bottom(),
                 r.right() - endLength, r.bottom());
    path.lineTo(r.left() + endLength, r.bottom());
    path.cubicTo(r.left() + endLength * 0.5, r.bottom(), r.left() + endLength * 0.5, y, r.left(), y);
    path.closeSubpath();
    return path;
}

// A gold arabesque scroll: a spiral with a leaf at its open end.
void scroll(QPainter& p, QPointF c, double r, double startDegrees, bool clockwise, const QColor& colour)
{
    // With y pointing down, growing degrees turn clockwise on the canvas, so the sign of the sweep
    // sets the turning sense.
    const double sweep = clockwise ? 330 : -330;
    const QPainterPath arm = spiral(c, r, r * 0.18, startDegrees, startDegrees + sweep);
    // The first pass is 1.5 wider than the second, which leaves a rim of 0.75 on either side of
    // the arm.
    line(p, arm, tone(colour, 0.6), r * 0.22 + 1.5);
    line(p, arm, colour, r * 0.22);
    const QPointF tip = arm.pointAtPercent(0);
    // Qt's angleAtPercent counts counter-clockwise, hence the minus. Adding 180 points the leaf
    // back, away from the arm, and the 35 degree tilt changes sign with the turning sense so that
    // mirrored scrolls get mirrored leaves.
    const double a = -arm.angleAtPercent(0);
    ink(p, petal(tip, a + 180 + (clockwise ? 35 : -35), r * 1.1, r * 0.5), colour, 1.2);
}

// Small dots of gold along a path.
void beads(QPainter& p, const QPainterPath& path, int count, double r, const QColor& colour)
{
    // The half step keeps beads off both ends of the path, so on a closed path the first and last
    // don't fall on the same spot: four beads sit at 0.125, 0.375, 0.625 and 0.875. A count of 0
    // draws nothing.
    for (int i = 0; i < count; ++i)
        flat(p, circle(path.pointAtPercent((i + 0.5) / count), r), colour);
}

// A five-petal blossom seen from above, the ornament's flower.
void palmette(QPainter& p, QPointF c, double r, const QColor& petals, const QColor& heart)
{
    // Both layers are sixfold, and the upper one starts 30 degrees later, half of 360 / 6, so its
    // petals fall between those below.
    ink(p, rosette(c, 6, r, r * 0.8, -90, true), petals, 1.2);
    ink(p, rosette(c, 6, r * 0.55, r * 0.45, -60, true), tone(petals, 1.25), 1);
    flat(p, circle(c, r * 0.2), heart);
}

// --- besmellah: title cartouches, 512 x 160 ----------------------------------

void cartouche(QPainter& p)
{
    // The ends get shorter as the rectangles shrink, which keeps the shoulders nearly in line: 8 +
    // 80 and 18 + 70 both give x = 88, then 34 + 58 and 40 + 52 both give 92.
    const QRectF outer(8, 12, 496, 136);
    ink(p, ogee(outer, 80), Gold, 2.5);
    ink(p, ogee(outer.adjusted(10, 10, -10, -10), 70), Lapis, 2);
    ink(p, ogee(outer.adjusted(26, 24, -26, -24), 58), Ivory, 2);
    line(p, ogee(outer.adjusted(32, 30, -32, -30), 52), LightGold, 1.5);
    for (double s : {-1.0, 1.0}) {
        const QPointF end(256 + s * 232, 80);
        palmette(p, end - QPointF(s * 26, 0), 13, LightGold, Madder);
        // The turning sense flips between left and right and between top and bottom, so the four
        // scrolls mirror each other about x = 256 and y = 80.
        scroll(p, QPointF(256 + s * 190, 42), 10, s > 0 ? 180 : 0, s > 0, LightGold);
        scroll(p, QPointF(256 + s * 190, 118), 10, s > 0 ? 180 : 0, s < 0, LightGold);
    }
}

void ribbonScroll(QPainter& p)
{
    const QColor paper(246, 232, 196);
    for (double s : {-1.0, 1.0}) {
        // The rolls are painted before the sheet, whose ends at x = 34 and 478 then cover their
        // inner parts.
        QPainterPath roll = ellipse({256 + s * 226, 84}, 20, 58);
        ink(p, roll, tone(paper, 0.86), 2.5);
        ink(p, ellipse({256 + s * 226, 84}, 8, 26), tone(paper, 0.7), 2);
    }
    QPainterPath sheet;
    sheet.moveTo(34, 30);
    sheet.cubicTo(140, 18, 372, 42, 478, 30);
    sheet.lineTo(478, 138);
    // This is the top edge moved down by 108 and walked backwards (30 to 138, 42 to 150, 18 to
    // 126), so the sheet has the same height all along its wave.
    sheet.cubicTo(372, 150, 140, 126, 34, 138);
    sheet.closeSubpath();
    ink(p, sheet, paper, 2.5);
    QPainterPath border;
    border.moveTo(52, 44);
    border.cubicTo(150, 33, 362, 55, 460, 44);
    line(p, border, Madder, 2.5);
    // The shift of 80 leaves the lower border 14 above the sheet's bottom corners, as the upper
    // one is 14 below the top corners.
    line(p, border.translated(0, 80), Madder, 2.5);
    // A square of 14 turned by 45 degrees about its own centre makes a diamond. The centre is
    // written out again for the rotation, so both must move together.
    for (double s : {-1.0, 1.0})
        ink(p, rotated(rect(QRectF(256 + s * 196 - 7, 77, 14, 14), 2), {256 + s * 196, 84}, 45), Madder, 1.5);
}

void lobedCartouche(QPainter& p)
{
    const QRectF r(16, 10, 480, 140);
    ink(p, lobed(r, 18, 0.08), Gold, 2.5);
    ink(p, lobed(r.adjusted(12, 10, -12, -10), 18, 0.08), Turquoise, 2);
    ink(p, ellipse(r.center(), 196, 48), Ivory, 2);
    line(p, ellipse(r.center(), 186, 40), Gold, 1.5);
    for (int i = 0; i < 18; ++i) {
        // 18 lobes are 20 degrees apart with crests at 0, 20 and so on, so adding 10 aims the dots
        // at the notches. On the long axis they lie at 218, between the notch depths of the
        // turquoise outline (209.8) and the gold one (220.8).
        const double a = i * 20 + 10;
        const QPointF at(256 + 218 * std::cos(a * std::numbers::pi / 180),
                         80 + 58 * std::sin(a * std::numbers::pi / 180));
        flat(p, circle(at, 3.2), LightGold);
    }
}

void arabesquePanel(QPainter& p)
{
    const QRectF r(10, 16, 492, 128);
    ink(p, rect(r, 10), Lapis, 2.5);
    line(p, rect(r.adjusted(6, 6, -6, -6), 6), Gold, 2.5);
    // The field's tips end at x = 100 and 412, which leaves room for the palmettes, whose outer
    // radius of 12 reaches to 92 and from 420.
    const QRectF field = r.adjusted(90, 20, -90, -20);
    ink(p, ogee(field, 40), Ivory, 2);
    line(p, ogee(field.adjusted(6, 6, -6, -6), 34), Gold, 1.5);
    for (double s : {-1.0, 1.0}) {
        const double x = 256 + s * 206;
        // Mirroring left to right turns an angle a into 180 - a, so 200 becomes -20; mirroring top
        // to bottom turns it into -a, so 200 becomes 160. The start angles have to follow this for
        // the scrolls to match.
        scroll(p, QPointF(x, 56), 16, s > 0 ? 200 : -20, s > 0, LightGold);
        scroll(p, QPointF(x, 104), 16, s > 0 ? 160 : 20, s < 0, LightGold);
        palmette(p, QPointF(256 + s * 176, 80), 12, Turquoise, LightGold);
    }
}

// --- Frames: 480 x 640, clear inside ---------------------------------------

void corner(QPainter& p, QPointF at, double r, const QColor& c)
{
    ink(p, rosette(at, 8, r, r * 0.62, -90, false), c, 1.8);
    ink(p, circle(at, r * 0.34), tone(c, 0.8), 1.5);
}

void goldFrame(QPainter& p)
{
    const QRectF outer(10, 10, 460, 620);
    // Subtracting the inner rectangle makes a real hole, so the fill leaves the picture area clear
    // instead of painting over it.
    QPainterPath band = rect(outer, 4).subtracted(rect(outer.adjusted(34, 34, -34, -34)));
    ink(p, band, Gold, 2.5);
    line(p, rect(outer.adjusted(8, 8, -8, -8)), tone(Gold, 0.6), 2);
    line(p, rect(outer.adjusted(26, 26, -26, -26)), tone(Gold, 0.6), 2);
    // An inset of 17 is the middle of the band, which is 34 wide; the corner flowers below use the
    // same 17.
    QPainterPath bead = rect(outer.adjusted(17, 17, -17, -17));
    beads(p, bead, 120, 2.6, LightGold);
    for (QPointF c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
        // Comparing with the canvas centre (240, 320) tells which way is inwards. The top left
        // corner (10, 10) moves to (27, 27), where a flower of radius 26 still stays on the
        // canvas. The flowers come after the beads and cover those at the corners.
        const QPointF in = c + QPointF(c.x() < 240 ? 17 : -17, c.y() < 320 ? 17 : -17);
        corner(p, in, 26, LightGold);
    }
}

void dottedFrame(QPainter& p)
{
    const QColor teal(46, 140, 150);
    const QRectF outer(14, 14, 452, 612);
    // The corner radius shrinks along with the inset, from 40 outside to 24 inside, and the bead
    // track in the middle takes 32, so the curves keep in step.
    QPainterPath band = rect(outer, 40).subtracted(rect(outer.adjusted(26, 26, -26, -26), 24));
    ink(p, band, teal, 2.5);
    QPainterPath middle = rect(outer.adjusted(13, 13, -13, -13), 32);
    beads(p, middle, 90, 4, QColor(255, 255, 255, 220));
    // This rounded line lies 8 inside the opening, clear of the band.
    line(p, rect(outer.adjusted(34, 34, -34, -34), 18), tone(teal, 1.2), 2);
}

void vineFrame(QPainter& p)
{
    const QColor stem(86, 140, 80), rose(214, 96, 120);
    const QRectF r(40, 40, 400, 560);
    QPainterPath rim = rect(r, 6);
    line(p, rim, tone(stem, 0.8), 6);
    line(p, rim, stem, 3.5);
    // The generator is local and starts from a constant seed, so the leaf lengths don't depend on
    // what was drawn before.
    Rng rng(5);
    const int leaves = 64;
    for (int i = 0; i < leaves; ++i) {
        const double t = (i + 0.5) / leaves;
        const QPointF at = rim.pointAtPercent(t);
        const double a = -rim.angleAtPercent(t);
        // Leaves alternate between the two sides of the stem, each leaning 55 degrees off its
        // direction of travel.
        const double side = i % 2 ? 1 : -1;
        ink(p, petal(at, a + side * 55, rng.range(22, 30), 12), i % 3 ? stem : tone(stem, 1.2), 1.5);
    }
    // Flowers come last so that they hide the stem and leaves at the corners and, in the loop
    // after this one, at the middle of each side.
    for (QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        ink(p, rosette(c, 5, 30, 28, -90, true), rose, 2);
        ink(p, rosette(c, 5, 17, 16, -54, true), tone(rose, 1.2), 1.5);
        flat(p, circle(c, 6), LightGold);
    }
    for (QPointF c : {QPointF(240, 40), QPointF(240, 600), QPointF(40, 320), QPointF(440, 320)})
        ink(p, rosette(c, 5, 16, 15, -90, true), tone(rose, 1.1), 1.5);
}

void archFrame(QPainter& p)
{
    auto arch = [](const QRectF& r) {
        // The height at which the curve starts depends on the width, not the height: for the outer
        // arch 12 + 456 * 0.55 = 262.8. The rectangle must be taller than 0.55 of its width, or
        // the straight sides would turn back on themselves.
        const double spring = r.top() + r.width() * 0.55;
        QPainterPath path;
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), spring);
        path.cubicTo(r.left(), r.top() + r.width() * 0.12, r.center().x() - r.width() * 0.1,
                     r.top() + r.width() * 0.1, r.center().x(), r.top());
        path.cubicTo(r.center().x() + r.width() * 0.1, r.top() + r.width() * 0.1, r.right(),
                     r.top() + r.width() * 0.12, r.right(), spring);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        return path;
    };
    const QRectF outer(12, 12, 456, 616);
    // Insetting all four sides gives the frame a bottom bar of 40 as well as its sides.
    QPainterPath band = arch(outer).subtracted(arch(outer.adjusted(40, 40, -40, -40)));
    ink(p, band, Lapis, 2.5);
    line(p, arch(outer.adjusted(6, 6, -6, -6)), Gold, 3);
    line(p, arch(outer.adjusted(34, 34, -34, -34)), Gold, 3);
    // Half of the band's 40, so the diamonds run along its centre.
    const QPainterPath middle = arch(outer.adjusted(20, 20, -20, -20));
    for (int i = 0; i < 40; ++i) {
        const double t = (i + 0.5) / 40;
        const QPointF at = middle.pointAtPercent(t);
        if (at.y() > 620)
            continue;
        ink(p, rotated(rect(QRectF(at.x() - 5, at.y() - 5, 10, 10), 1), at, 45),
            i % 2 ? Turquoise : LightGold, 1);
    }
    // The band's crown lies between y = 12 and y = 52, so 32 centres the flower on it.
    palmette(p, QPointF(240, 32), 16, LightGold, Madder);
}

// --- Iran: Persian motifs ---------------------------------------------------

void domeAndMinarets(QPainter& p)
{
    for (double s : {-1.0, 1.0}) {
        const double x = 128 + s * 96;
        ink(p, rect(QRectF(x - 11, 64, 22, 170), 3), QColor(222, 196, 150));
        ink(p, rect(QRectF(x - 15, 96, 30, 10), 2), Turquoise, 1.5);
        ink(p, rect(QRectF(x - 15, 150, 30, 8), 2), Turquoise, 1.5);
        ink(p, polygon({{x - 13, 66}, {x, 30}, {x + 13, 66}}), Turquoise, 2);
    }
    QPainterPath dome;
    dome.moveTo(64, 128);
    dome.cubicTo(56, 70, 110, 58, 124, 26);
    dome.lineTo(132, 26);
    dome.cubicTo(146, 58, 200, 70, 192, 128);
    dome.closeSubpath();
    ink(p, dome, Turquoise);
    // The ribs start above the dome and end below it; the clip trims them to its outline. It has
    // to be lifted before the finial is drawn, which rises from the dome's top at 26 to y = 6.
    p.save();
    p.setClipPath(dome);
    for (int k = -4; k <= 4; ++k) {
        QPainterPath rib;
        rib.moveTo(128, 24);
        // The outermost ribs, k = -4 and 4, end at x = 64 and 192, the two corners of the dome's
        // base.
        rib.quadTo(128 + k * 18, 70, 128 + k * 16, 130);
        line(p, rib, tone(Turquoise, 1.3), 2);
    }
    p.restore();
    line(p, polygon({{128, 26}, {128, 6}}), Gold, 3);
    flat(p, circle({128, 12}, 5), Gold);
    // The drum starts at y = 124, above the dome's base at 128, and so covers its lower edge; the
    // building in turn overlaps the drum by 2.
    ink(p, rect(QRectF(60, 124, 136, 20), 2), QColor(232, 208, 164), 2);
    ink(p, rect(QRectF(50, 142, 156, 94), 2), QColor(232, 208, 164));
    QPainterPath door;
    door.moveTo(106, 236);
    door.lineTo(106, 190);
    door.cubicTo(106, 170, 124, 166, 128, 154);
    door.cubicTo(132, 166, 150, 170, 150, 190);
    door.lineTo(150, 236);
    door.closeSubpath();
    ink(p, door, Cobalt, 2.5);
    for (double x : {72.0, 184.0})
        ink(p, rect(QRectF(x - 8, 168, 16, 30), 8), Cobalt, 2);
}

QPainterPath pointedArch(const QRectF& r)
{
    // All heights are fractions of the rectangle's height, so the same arch serves the large
    // portal and the tiny cells alike. The point touches the top edge at its middle.
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + r.height() * 0.45);
    path.cubicTo(r.left(), r.top() + r.height() * 0.12, r.center().x() - r.width() * 0.14,
                 r.top() + r.height() * 0.06, r.center().x(), r.top());
    path.cubicTo(r.center().x() + r.width() * 0.14, r.top() + r.height() * 0.06, r.right(),
                 r.top() + r.height() * 0.12, r.right(), r.top() + r.height() * 0.45);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

void iwan(QPainter& p)
{
    ink(p, rect(QRectF(20, 20, 216, 220), 2), QColor(226, 200, 156));
    const QRectF frame(34, 34, 188, 206);
    ink(p, rect(frame), Cobalt, 2);
    // The grid fills the whole blue field, and the arch painted next covers the part that falls
    // behind it.
    for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 10; ++j)
            flat(p, regular({44.0 + i * 21, 46.0 + j * 21}, 4, 5, 0), QColor(250, 246, 236, 200));
    ink(p, pointedArch(QRectF(60, 52, 136, 188)), Turquoise, 2.5);
    const QPainterPath niche = pointedArch(QRectF(76, 74, 104, 166));
    ink(p, niche, QColor(30, 60, 110), 2);
    // Rows of small niches under the arch's crown.
    p.save();
    // Keeps the cells inside the niche, whose crown is narrower than the rows. The clip is lifted
    // again before the door is drawn.
    p.setClipPath(niche);
    for (int row = 0; row < 4; ++row) {
        // Rows hold 2, 3, 4 and 5 cells across the same 104, so the joints shift from row to row.
        const int count = row + 2;
        const double w = 104.0 / count;
        for (int k = 0; k < count; ++k) {
            // A margin of 12 percent on each side leaves 76 percent for the cell: in the first row
            // w is 52 and the cell is 39.52 wide. Cells are 22 high at a spacing of 20, so each
            // row overlaps the one above by 2.
            const QRectF cell(76 + k * w + w * 0.12, 84 + row * 20, w * 0.76, 22);
            ink(p, pointedArch(cell), row % 2 ? tone(Turquoise, 1.1) : tone(Cobalt, 1.25), 1.2);
        }
    }
    p.restore();
    ink(p, pointedArch(QRectF(108, 176, 40, 64)), QColor(110, 76, 50), 2);
}

void floralTile(QPainter& p)
{
    const QPointF c(128, 128);
    ink(p, rect(QRectF(14, 14, 228, 228), 10), Ivory, 2.5);
    line(p, rect(QRectF(24, 24, 208, 208), 6), Cobalt, 5);
    for (QPointF k : {QPointF(46, 46), QPointF(210, 46), QPointF(46, 210), QPointF(210, 210)})
        ink(p, rosette(k, 4, 16, 12, 45, true), Turquoise, 1.5);
    ink(p, rosette(c, 8, 84, 40, -90, true), Cobalt, 2);
    // Starting at -67.5 turns this layer by 22.5 degrees, half of 360 / 8, so its petals show
    // between those of the layers above and below it.
    ink(p, rosette(c, 8, 66, 28, -67.5, true), Turquoise, 1.8);
    ink(p, rosette(c, 8, 48, 26, -90, true), tone(Cobalt, 1.4), 1.5);
    ink(p, circle(c, 20), Gold, 2);
    flat(p, circle(c, 8), Madder);
    for (int i = 0; i < 8; ++i)
        flat(p, circle(polar(c, 56, -90 + i * 45), 4), Gold);
}

void boteh(QPainter& p)
{
    // A paisley: a round body whose tip bends over to the right and curls.
    QPainterPath body;
    // The last curve ends where the path began, at (196, 40), so closing it adds no visible edge.
    body.moveTo(196, 40);
    body.cubicTo(236, 90, 236, 180, 190, 216);
    body.cubicTo(150, 246, 70, 244, 40, 200);
    body.cubicTo(14, 160, 36, 100, 90, 90);
    body.cubicTo(130, 84, 160, 80, 176, 56);
    body.cubicTo(182, 48, 188, 42, 196, 40);
    body.closeSubpath();
    ink(p, body, Madder, 3);
    ink(p, stroked(spiral({186, 36}, 14, 3, 40, -250), 6), Madder, 2);
    const QPointF heart(124, 164);
    auto shrunk = [&](double k) {
        QTransform t;
        // QTransform applies the step written last first: a point is moved so that heart is the
        // origin, scaled, then moved back, and heart stays fixed. With k = 0.5 the tip (196, 40)
        // goes to (160, 102). Another order would shift the copies sideways.
        t.translate(heart.x(), heart.y());
        t.scale(k, k);
        t.translate(-heart.x(), -heart.y());
        return t.map(body);
    };
    ink(p, shrunk(0.74), Ivory, 2);
    ink(p, shrunk(0.5), Cobalt, 2);
    palmette(p, heart + QPointF(-4, 10), 22, Turquoise, Gold);
    // 0.86 lies between the ivory copy at 0.74 and the full body, so the beads run along the red
    // margin.
    const QPainterPath edge = shrunk(0.86);
    for (int i = 0; i < 30; ++i)
        flat(p, circle(edge.pointAtPercent((i + 0.5) / 30), 3.2), Gold);
}

// --- Islamic: geometric star patterns ---------------------------------------

// The star polygon {n/k} of radius r: its inner radius.
double innerRadius(int n, int k, double r)
{
    // An edge joins points k steps apart, so it passes the centre at r * cos(pi * k / n), and it
    // meets its neighbour pi * (k - 1) / n away from its own middle. For {8/3} the ratio is 0.3827
    // / 0.7071, about 0.541. Keep k below n / 2, or the result is no longer positive.
    const double pi = std::numbers::pi;
    return r * std::cos(pi * k / n) / std::cos(pi * (k - 1) / n);
}

// A rosette of the pattern: a star {n/k}, a ring of kite petals around it, the
// interlaced strap of a larger star over them, on a tile.
void starPattern(QPainter& p, int n, int k, const QPainterPath& tile, const QColor& ground,
                 const QColor& star1, const QColor& petals)
{
    const QPointF c(128, 128);
    ink(p, tile, ground, 3);
    const double R = 104;
    for (int i = 0; i < n; ++i) {
        // The extra 180 / n places each petal between two star points. With n = 8 the first petal
        // lies at -67.5, with its side corners at -90 and -45.
        const double a = -90 + 360.0 * i / n + 180.0 / n;
        const QPointF tip = polar(c, R * 0.98, a), in = polar(c, R * 0.58, a);
        const QPointF l = polar(c, R * 0.74, a - 180.0 / n), r = polar(c, R * 0.74, a + 180.0 / n);
        ink(p, polygon({in, l, tip, r}), i % 2 ? petals : tone(petals, 1.15), 1.5);
    }
    // The same 0.74 as the petals' side corners, so the strap's points meet the petals there.
    // Change both together.
    const double outer = R * 0.74;
    const QPainterPath bigStar = star(c, n, outer, innerRadius(n, k, outer), -90);
    // The wide pass under the narrow one leaves an edge of 2 on each side of the strap.
    line(p, bigStar, tone(ground, 0.5), 11);
    line(p, bigStar, Ivory, 7);
    const double mid = R * 0.46;
    ink(p, star(c, n, mid, innerRadius(n, k, mid), -90), star1, 2);
    // Turned by half a step, the core points its corners at the star's notches. Its 0.42 is below
    // the inner ratio of the four patterns drawn here, the smallest being about 0.518 for {12/5},
    // so it fits within them.
    ink(p, regular(c, n, mid * 0.42, -90 + 180.0 / n), Gold, 1.5);
    flat(p, circle(c, mid * 0.16), Ivory);
}

void khatam(QPainter& p)
{
    starPattern(p, 8, 3, rect(QRectF(16, 16, 224, 224), 14), Lapis, Turquoise, Cobalt);
}

void sixFold(QPainter& p)
{
    // The hexagon's sides are about 105.7 from the centre, just beyond the petal tips at 101.9; a
    // smaller radius would let petals stick out of the tile.
    starPattern(p, 6, 2, regular({128, 128}, 6, 122, 0), QColor(34, 110, 120), QColor(226, 180, 70),
                Turquoise);
}

void tenFold(QPainter& p)
{
    starPattern(p, 10, 4, circle({128, 128}, 120), QColor(40, 50, 90), Madder, Cobalt);
}

void twelveFold(QPainter& p)
{
    // The half step of 15 degrees turns the tile's corners towards the petal tips.
    starPattern(p, 12, 5, regular({128, 128}, 12, 122, -90 + 15), Cobalt, Gold, Turquoise);
}

// --- Tazhib: illuminated pieces, 512 x 256 ------------------------------------

void shamseh(QPainter& p)
{
    const QPointF c(256, 128);
    QVector<QPointF> rays;
    // 64 steps of 5.625 degrees make one full round, alternating between radius 124 and 104, which
    // gives 32 rays.
    for (int i = 0; i < 64; ++i)
        rays << polar(c, i % 2 ? 104 : 124, i * 5.625);
    ink(p, roundedPolygon(rays, 2), Gold, 2);
    ink(p, lobed(QRectF(c.x() - 100, c.y() - 100, 200, 200), 16, 0.08), Lapis, 2);
    ink(p, circle(c, 78), Ivory, 2);
    ink(p, rosette(c, 8, 70, 34, -90, true), Cobalt, 1.5);
    ink(p, rosette(c, 8, 52, 24, -67.5, true), Turquoise, 1.2);
    ink(p, circle(c, 22), Gold, 1.5);
    flat(p, circle(c, 8), Madder);
    // The 11.25 offset is half of the 22.5 between lobes, which puts the dots at the notches,
    // between the ivory disc at 78 and the notch depth of 92.
    for (int i = 0; i < 16; ++i)
        flat(p, circle(polar(c, 90, i * 22.5 + 11.25), 3), LightGold);
    for (double s : {-1.0, 1.0}) {
        scroll(p, c + QPointF(s * 170, -40), 22, s > 0 ? 150 : 30, s > 0, Gold);
        scroll(p, c + QPointF(s * 170, 40), 22, s > 0 ? 210 : -30, s < 0, Gold);
        palmette(p, c + QPointF(s * 220, 0), 16, Turquoise, Gold);
    }
}

void headpiece(QPainter& p)
{
    const QRectF panel(16, 96, 480, 150);
    // The crest over the panel: a pointed dome of gold on the middle.
    QPainterPath crest;
    // The crest's base at y = 100 lies below the panel's top at 96, so the panel, painted later,
    // hides the seam.
    crest.moveTo(176, 100);
    crest.cubicTo(190, 60, 236, 48, 256, 10);
    crest.cubicTo(276, 48, 322, 60, 336, 100);
    crest.closeSubpath();
    ink(p, crest, Gold, 2.5);
    QTransform in;
    // Scales about (256, 100), so the inner dome keeps its base on the same level while its tip
    // drops from y = 10 to 37.
    in.translate(256, 100);
    in.scale(0.74, 0.7);
    in.translate(-256, -100);
    ink(p, in.map(crest), Lapis, 2);
    palmette(p, {256, 70}, 16, Turquoise, Gold);
    ink(p, rect(panel, 4), Gold, 2.5);
    ink(p, rect(panel.adjusted(10, 10, -10, -10), 2), Lapis, 2);
    ink(p, ogee(panel.adjusted(70, 28, -70, -28), 50), Ivory, 2);
    line(p, ogee(panel.adjusted(78, 34, -78, -34), 44), Gold, 1.5);
    for (double s : {-1.0, 1.0}) {
        const double x = 256 + s * 205;
        palmette(p, {x, 171}, 16, Turquoise, LightGold);
        scroll(p, {256 + s * 176, 132}, 12, s > 0 ? 200 : -20, s > 0, LightGold);
        scroll(p, {256 + s * 176, 210}, 12, s > 0 ? 160 : 20, s < 0, LightGold);
        // The dots begin 120 from the middle, clear of the crest, which is 80 wide on each side.
        for (int k = 0; k < 3; ++k)
            flat(p, circle({256 + s * (120.0 + k * 24), 88}, 4), Gold);
    }
}

void toranj(QPainter& p)
{
    const QPointF c(256, 128);
    for (double s : {-1.0, 1.0}) {
        // The pendants at both ends.
        QPainterPath pendant;
        // The pendant starts 150 from the centre, within the medallion's half width of 170, so the
        // medallion painted afterwards covers the joint even at a notch (158.1).
        pendant.moveTo(c + QPointF(s * 150, -26));
        pendant.cubicTo(c + QPointF(s * 196, -30), c + QPointF(s * 220, -8), c + QPointF(s * 244, 0));
        pendant.cubicTo(c + QPointF(s * 220, 8), c + QPointF(s * 196, 30), c + QPointF(s * 150, 26));
        pendant.closeSubpath();
        ink(p, pendant, Gold, 2);
        palmette(p, c + QPointF(s * 200, 0), 12, Turquoise, Madder);
    }
    ink(p, lobed(QRectF(c.x() - 170, c.y() - 100, 340, 200), 20, 0.07), Gold, 2.5);
    ink(p, lobed(QRectF(c.x() - 156, c.y() - 88, 312, 176), 20, 0.07), Lapis, 2);
    ink(p, ellipse(c, 110, 56), Ivory, 2);
    line(p, ellipse(c, 102, 50), Gold, 1.5);
    palmette(p, c, 30, Cobalt, Gold);
    for (double s : {-1.0, 1.0}) {
        scroll(p, c + QPointF(s * 60, -18), 12, s > 0 ? 200 : -20, s > 0, Turquoise);
        scroll(p, c + QPointF(s * 60, 18), 12, s > 0 ? 160 : 20, s < 0, Turquoise);
    }
    // The dots follow an ellipse of 134 x 70, between the ivory field at 110 x 56 and the edge of
    // the blue.
    for (int i = 0; i < 24; ++i) {
        const double a = i * 15 * std::numbers::pi / 180;
        flat(p, circle(c + QPointF(134 * std::cos(a), 70 * std::sin(a)), 3), LightGold);
    }
}

void borderBand(QPainter& p)
{
    const QRectF band(4, 64, 504, 128);
    ink(p, rect(band, 4), Gold, 2.5);
    ink(p, rect(band.adjusted(8, 8, -8, -8), 2), Lapis, 2);
    for (int i = 0; i < 4; ++i) {
        // The four centres, 70, 194, 318 and 442, are evenly spaced, with the outer two equally
        // far from the canvas edges.
        const QPointF c(70 + i * 124, 128);
        if (i % 2 == 0) {
            ink(p, lobed(QRectF(c.x() - 50, c.y() - 40, 100, 80), 10, 0.1), Ivory, 1.5);
            palmette(p, c, 20, Turquoise, Gold);
        } else {
            ink(p, ogee(QRectF(c.x() - 58, c.y() - 30, 116, 60), 28), Turquoise, 1.5);
            scroll(p, c + QPointF(-18, 0), 12, 0, true, LightGold);
            scroll(p, c + QPointF(18, 0), 12, 180, false, LightGold);
        }
    }
    for (int i = 0; i < 3; ++i)
        ink(p, rotated(rect(QRectF(126 + i * 124, 120, 16, 16), 2), {134.0 + i * 124, 128}, 45), Madder, 1.2);
    beads(p, polygon({{16, 70}, {496, 70}}), 40, 2.2, LightGold);
    beads(p, polygon({{16, 186}, {496, 186}}), 40, 2.2, LightGold);
}

} // namespace

std::vector<ClipArtFamily> ornamentFamilies()
{
    // The motifs have internal linkage, so this table is how code outside reaches them. A new
    // motif needs an entry in the row whose width and height its coordinates were written for.
    return {
        {"besmellah", "besmellah", 512, 160, {cartouche, ribbonScroll, lobedCartouche, arabesquePanel}},
        {"Frames", "Frame", 480, 640, {goldFrame, dottedFrame, vineFrame, archFrame}},
        {"Iran", "Iran", 256, 256, {domeAndMinarets, iwan, floralTile, boteh}},
        {"Islamic", "Islamic", 256, 256, {khatam, sixFold, tenFold, twelveFold}},
        {"Tazhib", "Tazhib", 512, 256, {shamseh, headpiece, toranj, borderBand}},
    };
}

} // namespace tavimo::gallery
