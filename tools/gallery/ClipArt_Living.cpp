// Animals, flowers, trees and floral flourishes, drawn on 256 x 256.
#include "ClipArt.h"
#include "Draw.h"

#include <cmath>

namespace tavimo::gallery {
namespace {

// Also used for the cat's mouth and the butterfly's antennae, so a new value changes more than the
// eyes.
const QColor Eye(40, 36, 48);
const QColor White(255, 255, 255);

// The highlight is sized and shifted by 0.35 of r, so it scales with the eye and stays inside it:
// at r = 8 it has radius 2.8 and sits 2.8 px left and up. Both eyes shift it the same way, as if
// lit by one lamp.
void eyes(QPainter& p, QPointF left, QPointF right, double r)
{
    for (QPointF c : {left, right}) {
        flat(p, circle(c, r), Eye);
        flat(p, circle(c + QPointF(-r * 0.35, -r * 0.35), r * 0.35), White);
    }
}

// --- Animal ---------------------------------------------------------------

void cat(QPainter& p)
{
    const QColor fur(238, 150, 62), light(252, 222, 178), pink(240, 150, 160);
    groundShadow(p, QRectF(58, 218, 150, 22));
    QPainterPath tail;
    tail.moveTo(172, 212);
    tail.cubicTo(228, 214, 236, 156, 204, 134);
    ink(p, stroked(tail, 18), fur);
    ink(p, ellipse({128, 168}, 56, 58), fur);
    flat(p, ellipse({128, 184}, 30, 38), light);
    for (double x : {104.0, 152.0})
        ink(p, ellipse({x, 220}, 18, 10), light, 2.5);
    // The ears come before the head so that the head hides their lower edges: the base corners
    // (80, 92) and (126, 64) both lie inside the head's ellipse.
    ink(p, polygon({{80, 92}, {86, 30}, {126, 64}}), fur);
    ink(p, polygon({{176, 92}, {170, 30}, {130, 64}}), fur);
    flat(p, polygon({{90, 78}, {93, 46}, {114, 64}}), pink);
    flat(p, polygon({{166, 78}, {163, 46}, {142, 64}}), pink);
    ink(p, ellipse({128, 98}, 54, 48), fur);
    for (double dx : {-1.0, 1.0}) {
        QPainterPath stripe;
        stripe.moveTo(128 + dx * 10, 54);
        stripe.quadTo(128 + dx * 14, 66, 128 + dx * 8, 76);
        line(p, stripe, tone(fur, 0.7), 4);
    }
    flat(p, ellipse({128, 118}, 26, 18), light);
    eyes(p, {108, 96}, {148, 96}, 8);
    flat(p, polygon({{121, 110}, {135, 110}, {128, 118}}), pink);
    // One path makes both halves of the mouth. They share the control point (128, 132) and meet at
    // (128, 118), which is also the lower tip of the nose.
    QPainterPath mouth;
    mouth.moveTo(118, 124);
    mouth.quadTo(128, 132, 128, 118);
    mouth.quadTo(128, 132, 138, 124);
    line(p, mouth, Eye, 2.5);
    // s picks the side and dy the upper or lower whisker. The larger factor at the outer end makes
    // them fan out: the upper one runs from y 116 to 103.2, the lower from 120 to 120.8.
    for (double s : {-1.0, 1.0})
        for (double dy : {-4.0, 4.0}) {
            QPainterPath w;
            w.moveTo(128 + s * 24, 118 + dy * 0.5);
            w.lineTo(128 + s * 56, 112 + dy * 2.2);
            line(p, w, tone(fur, 0.5), 2);
        }
}

void owl(QPainter& p)
{
    const QColor brown(150, 104, 70), chest(236, 214, 176), amber(246, 180, 40);
    QPainterPath branch;
    branch.moveTo(26, 214);
    branch.cubicTo(90, 204, 170, 222, 234, 208);
    ink(p, stroked(branch, 14), QColor(122, 84, 52));
    ink(p, petal({212, 210}, -30, 34, 16), QColor(110, 170, 80), 2);
    QPainterPath body;
    body.moveTo(128, 42);
    body.cubicTo(200, 42, 204, 120, 196, 160);
    body.cubicTo(188, 204, 156, 214, 128, 214);
    body.cubicTo(100, 214, 68, 204, 60, 160);
    body.cubicTo(52, 120, 56, 42, 128, 42);
    ink(p, polygon({{70, 62}, {74, 26}, {104, 50}}), brown);
    ink(p, polygon({{186, 62}, {182, 26}, {152, 50}}), brown);
    ink(p, body, brown);
    QPainterPath belly = ellipse({128, 162}, 44, 46);
    flat(p, belly, chest);
    // The start value of k staggers the rows: rows 0 and 2 take k = -2, 0, 2 and row 1 takes -1,
    // 1. Marks thus sit at x 104, 128, 152 and, a row lower, at 116 and 140.
    for (int row = 0; row < 3; ++row)
        for (int k = -2 + (row % 2); k <= 2; k += 2) {
            QPainterPath v;
            const QPointF c(128 + k * 12, 140 + row * 18);
            v.moveTo(c + QPointF(-7, 0));
            v.quadTo(c + QPointF(0, 8), c + QPointF(7, 0));
            line(p, v, tone(chest, 0.72), 2.5);
        }
    for (double s : {-1.0, 1.0}) {
        QPainterPath wing = rotated(ellipse({128 + s * 66, 150}, 20, 46), {128 + s * 66, 150}, s * 12);
        ink(p, wing, tone(brown, 0.86));
    }
    for (double x : {98.0, 158.0}) {
        ink(p, circle({x, 96}, 30), QColor(250, 244, 230));
        flat(p, circle({x, 98}, 17), amber);
        flat(p, circle({x, 98}, 9), Eye);
        flat(p, circle({x - 4, 93}, 4), White);
    }
    ink(p, polygon({{118, 118}, {138, 118}, {128, 140}}), QColor(244, 160, 48), 2);
    // The toes come last because they must lie over both the body and the branch.
    for (double x : {110.0, 146.0})
        for (int t = -1; t <= 1; ++t)
            ink(p, ellipse({x + t * 7, 212}, 4, 7), QColor(244, 160, 48), 1.5);
}

void fish(QPainter& p)
{
    const QColor blue(58, 150, 214), fin(246, 170, 60);
    ink(p, roundedPolygon({{176, 128}, {236, 80}, {222, 128}, {236, 176}}, 8), fin);
    ink(p, polygon({{112, 74}, {150, 50}, {166, 88}}), fin);
    ink(p, polygon({{118, 180}, {144, 206}, {154, 172}}), fin);
    QPainterPath body;
    body.moveTo(30, 128);
    body.cubicTo(56, 64, 150, 56, 190, 128);
    body.cubicTo(150, 200, 56, 192, 30, 128);
    ink(p, body, blue);
    // The stripes run from y 60 to 196, past the edge of the body, and the clip trims them to it.
    // It has to be restored before the bubbles, which lie outside the body and would vanish.
    p.save();
    p.setClipPath(body);
    for (double x : {96.0, 124.0, 152.0}) {
        QPainterPath stripe;
        stripe.moveTo(x, 60);
        stripe.quadTo(x - 14, 128, x, 196);
        line(p, stripe, tone(blue, 1.35), 8);
    }
    p.restore();
    ink(p, petal({104, 140}, 150, 30, 16), fin, 2);
    // The fish is seen from the side, so both points are the same and the second eye lands exactly
    // on the first.
    eyes(p, {66, 118}, {66, 118}, 9);
    QPainterPath smile;
    smile.moveTo(40, 140);
    smile.quadTo(50, 146, 58, 140);
    line(p, smile, tone(blue, 0.5), 2.5);
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces that follow could not supply one.
    for (auto [c, r] : {std::pair{QPointF(40, 70), 9.0}, {QPointF(56, 44), 6.0}, {QPointF(34, 28), 4.0}})
        line(p, circle(c, r), QColor(120, 190, 236), 2.5);
}

void butterfly(QPainter& p)
{
    const QColor upper(150, 92, 200), lower(240, 120, 160), dot(255, 236, 150);
    // Every x is written as 128 plus s times an offset, so the two passes mirror each other about
    // x = 128. The body and head are painted after the loop to cover the wing seam and the roots
    // of the antennae.
    for (double s : {-1.0, 1.0}) {
        QPainterPath up;
        up.moveTo(128, 118);
        up.cubicTo(128 + s * 40, 40, 128 + s * 116, 20, 128 + s * 112, 76);
        up.cubicTo(128 + s * 108, 118, 128 + s * 60, 128, 128, 126);
        ink(p, up, upper);
        QPainterPath down;
        down.moveTo(128, 130);
        down.cubicTo(128 + s * 70, 128, 128 + s * 100, 170, 128 + s * 80, 204);
        down.cubicTo(128 + s * 60, 232, 128 + s * 20, 190, 128, 138);
        ink(p, down, lower);
        flat(p, circle({128 + s * 78, 74}, 14), dot);
        flat(p, circle({128 + s * 52, 62}, 7), tone(dot, 1.1));
        flat(p, circle({128 + s * 64, 176}, 10), tone(dot, 1.1));
        QPainterPath antenna;
        antenna.moveTo(128 + s * 3, 84);
        antenna.cubicTo(128 + s * 8, 60, 128 + s * 22, 44, 128 + s * 34, 40);
        line(p, antenna, Eye, 3);
        flat(p, circle({128 + s * 35, 40}, 5), Eye);
    }
    ink(p, ellipse({128, 140}, 10, 52), QColor(70, 60, 80), 2);
    flat(p, circle({128, 86}, 12), QColor(70, 60, 80));
}

// --- Flower ---------------------------------------------------------------

void stem(QPainter& p, QPointF top, QPointF bottom, double bend)
{
    QPainterPath s;
    s.moveTo(bottom);
    s.quadTo(QPointF(top.x() + bend, (top.y() + bottom.y()) / 2), top);
    ink(p, stroked(s, 9), QColor(86, 160, 72), 2);
}

void daisy(QPainter& p)
{
    const QColor leaf(96, 172, 80);
    stem(p, {128, 120}, {128, 246}, -18);
    ink(p, petal({120, 204}, -150, 56, 24), leaf, 2.5);
    ink(p, petal({124, 180}, -30, 50, 22), leaf, 2.5);
    ink(p, rosette({128, 104}, 16, 84, 24, -90, true), QColor(252, 252, 246), 2.5);
    ink(p, circle({128, 104}, 30), QColor(250, 196, 40));
    Rng rng(7);
    for (int i = 0; i < 26; ++i) {
        // The square root spreads the grains evenly over the disc; a plain factor would crowd them
        // at the centre. A draw of 0.25 gives radius 11, half of 22, and that inner disc holds a
        // quarter of the area.
        const QPointF d = polar({128, 104}, std::sqrt(rng.unit()) * 22, rng.range(0, 360));
        flat(p, circle(d, 2.2), QColor(214, 140, 20));
    }
}

void tulip(QPainter& p)
{
    const QColor red(230, 64, 84), leaf(90, 168, 84);
    stem(p, {128, 120}, {128, 246}, 10);
    QPainterPath l1;
    l1.moveTo(126, 240);
    l1.cubicTo(84, 220, 64, 170, 72, 128);
    l1.cubicTo(102, 160, 118, 200, 126, 240);
    ink(p, l1, leaf, 2.5);
    // The mirror axis is x = 130, not the leaf's own base at 126, so the second leaf starts at 134
    // and the pair stands on either side of the stem's foot.
    ink(p, mirroredX(l1, 130), tone(leaf, 0.9), 2.5);
    // The outline zigzags through three petal tips and then closes as a cup. Its lowest point,
    // (128, 140), is also where the front petal ends, so both layers share one base.
    QPainterPath back;
    back.moveTo(84, 64);
    back.lineTo(106, 84);
    back.lineTo(128, 40);
    back.lineTo(150, 84);
    back.lineTo(172, 64);
    back.cubicTo(178, 120, 160, 140, 128, 140);
    back.cubicTo(96, 140, 78, 120, 84, 64);
    ink(p, back, tone(red, 0.86));
    QPainterPath front;
    front.moveTo(128, 56);
    front.cubicTo(160, 80, 158, 130, 128, 140);
    front.cubicTo(98, 130, 96, 80, 128, 56);
    ink(p, front, red);
    gloss(p, QRectF(112, 70, 16, 40), 90);
}

void rose(QPainter& p)
{
    const QColor pink(228, 84, 120), leaf(80, 150, 78);
    stem(p, {128, 140}, {132, 246}, 14);
    ink(p, petal({134, 206}, -20, 56, 28), leaf, 2.5);
    ink(p, petal({130, 186}, -160, 50, 26), tone(leaf, 0.9), 2.5);
    // The layers go from the largest to the smallest, since a later, larger one would cover those
    // before it, and they get lighter towards the centre. The second ring starts at -54 instead of
    // -90, half of the 72 degree step, so its petals fall between those of the first.
    const QPointF c(128, 104);
    ink(p, rosette(c, 5, 74, 70, -90, true), tone(pink, 0.9));
    ink(p, rosette(c, 5, 56, 56, -54, true), pink);
    ink(p, rosette(c, 4, 38, 40, -70, true), tone(pink, 1.12));
    ink(p, circle(c, 18), tone(pink, 1.2));
    line(p, spiral(c, 2, 16, 0, 420), tone(pink, 0.62), 3);
}

void sunflower(QPainter& p)
{
    const QColor yellow(250, 192, 30);
    stem(p, {128, 130}, {128, 246}, -10);
    ink(p, petal({126, 214}, -160, 56, 30), QColor(92, 162, 70), 2.5);
    const QPointF c(128, 104);
    // With 18 petals the step is 20 degrees, so starting at -80 rather than -90 turns this ring by
    // half a step. Its longer, darker petals show in the gaps of the ring painted over it.
    ink(p, rosette(c, 18, 90, 22, -80, false), tone(yellow, 0.86), 2.5);
    ink(p, rosette(c, 18, 82, 20, -90, false), yellow, 2.5);
    ink(p, circle(c, 40), QColor(122, 74, 36));
    for (int i = 1; i < 90; ++i) {
        // A sunflower's own spiral: the golden angle.
        const double r = 3.6 * std::sqrt(double(i));
        flat(p, circle(polar(c, r, i * 137.508), 2.1), QColor(84, 48, 22));
    }
}

// --- Tree -----------------------------------------------------------------

void trunk(QPainter& p, double x, double top, double bottom, double width)
{
    QPainterPath t;
    t.moveTo(x - width / 2, bottom);
    t.quadTo(x - width * 0.3, (top + bottom) / 2, x - width * 0.32, top);
    t.lineTo(x + width * 0.32, top);
    t.quadTo(x + width * 0.3, (top + bottom) / 2, x + width / 2, bottom);
    t.closeSubpath();
    ink(p, t, QColor(140, 94, 58));
}

void roundTree(QPainter& p)
{
    const QColor green(84, 168, 72);
    groundShadow(p, QRectF(60, 226, 136, 20));
    trunk(p, 128, 130, 236, 34);
    QPainterPath crown;
    // Under the default odd-even rule, places covered by two circles would become holes. Winding
    // fill counts them as inside, and simplified() then merges the circles into one outline
    // without inner arcs.
    crown.setFillRule(Qt::WindingFill);
    for (auto [x, y, r] : {std::tuple{128.0, 70.0, 50.0},
                           {84.0, 104.0, 44.0},
                           {172.0, 104.0, 44.0},
                           {106.0, 140.0, 40.0},
                           {150.0, 140.0, 40.0},
                           {128.0, 112.0, 50.0}})
        crown.addEllipse(QPointF(x, y), r, r);
    ink(p, crown.simplified(), green);
    gloss(p, QRectF(92, 34, 60, 40), 60);
    for (QPointF a :
         {QPointF(96, 96), QPointF(154, 84), QPointF(128, 140), QPointF(176, 124), QPointF(80, 132)})
        ink(p, circle(a, 8), QColor(230, 70, 60), 2);
}

void pine(QPainter& p)
{
    const QColor green(40, 130, 90);
    groundShadow(p, QRectF(66, 228, 124, 18));
    trunk(p, 128, 200, 240, 24);
    for (int tier = 0; tier < 3; ++tier) {
        // w is half the width of a tier. Each tier starts 38 px above the bottom of the one before
        // and is painted over it: the first spans y 20 to 110, the second 72 to 162, the third 124
        // to 214.
        const double top = 20 + tier * 52, w = 62 + tier * 22, bottom = top + 90;
        ink(p, roundedPolygon({{128, top}, {128 + w, bottom}, {128 - w, bottom}}, 10),
            tone(green, 1.0 - tier * 0.05));
    }
    for (QPointF s : {QPointF(112, 92), QPointF(150, 136), QPointF(104, 180), QPointF(160, 190)})
        flat(p, circle(s, 4), QColor(255, 255, 255, 150));
}

void palm(QPainter& p)
{
    const QColor leaf(70, 164, 92), bark(176, 128, 78);
    groundShadow(p, QRectF(70, 228, 120, 18));
    QPainterPath t;
    t.moveTo(120, 236);
    t.cubicTo(124, 184, 150, 130, 142, 92);
    ink(p, stroked(t, 18), bark);
    // The rings follow the trunk's lean by a fixed 2.2 px per step and are not computed from its
    // curve, so if the curve moves, these numbers must move too.
    for (int k = 0; k < 7; ++k) {
        const double y = 220 - k * 19;
        QPainterPath ring;
        ring.moveTo(122 + k * 2.2 - 8, y);
        ring.lineTo(122 + k * 2.2 + 9, y - 3);
        line(p, ring, tone(bark, 0.7), 2.5);
    }
    const QPointF top(142, 90);
    // Fronds that point steeply upwards (-135, -100 and -65) are cut to 76: the crown sits at y
    // 90, and at -100 degrees a length of 96 would run off the top of the canvas. Only the one at
    // 10 degrees gets the darker tone.
    for (double a : {-170.0, -135.0, -100.0, -65.0, -25.0, 10.0, 160.0})
        ink(p, petal(top, a, a < -60 && a > -140 ? 76 : 96, 30), a > 0 && a < 90 ? tone(leaf, 0.85) : leaf,
            2.5);
    for (QPointF c : {QPointF(134, 104), QPointF(150, 106), QPointF(142, 114)})
        ink(p, circle(c, 8), QColor(120, 80, 44), 2);
}

void cypress(QPainter& p)
{
    const QColor green(46, 120, 84);
    groundShadow(p, QRectF(82, 230, 92, 16));
    trunk(p, 128, 214, 240, 18);
    QPainterPath body;
    body.moveTo(132, 14);
    body.cubicTo(150, 40, 182, 110, 176, 170);
    body.cubicTo(172, 206, 150, 222, 128, 222);
    body.cubicTo(106, 222, 84, 206, 80, 170);
    body.cubicTo(76, 110, 110, 60, 132, 14);
    ink(p, body, green);
    // The strokes keep a fixed span from x 96 to 166 while the tree narrows at both ends, so the
    // body serves as the clip to stop them spilling out.
    p.save();
    p.setClipPath(body);
    for (int k = 0; k < 6; ++k) {
        QPainterPath s;
        const double y = 70 + k * 26;
        s.moveTo(96, y + 16);
        s.quadTo(128, y - 6, 166, y + 12);
        line(p, s, tone(green, 1.3), 4);
    }
    p.restore();
}

// --- Floral ---------------------------------------------------------------

const QColor FloralGreen(64, 130, 104);
const QColor FloralRose(212, 92, 110);
const QColor FloralGold(214, 168, 70);

// t is a fraction of the path's length, from 0 to 1. Qt measures path angles counter-clockwise,
// while the drawing angles here run clockwise with y pointing down, hence the minus. side is 1 or
// -1 and turns the leaf 50 degrees off the branch: on a branch running right, 1 points it down and
// -1 up.
void leafAt(QPainter& p, const QPainterPath& along, double t, double side, double length)
{
    const QPointF at = along.pointAtPercent(t);
    const double a = -along.angleAtPercent(t);
    ink(p, petal(at, a + side * 50, length, length * 0.45), FloralGreen, 2);
}

// Everything is a share of r, so a blossom keeps its proportions at any size: r = 26 gives petals
// 23.4 wide and a heart of 7.28.
void blossom(QPainter& p, QPointF c, double r)
{
    ink(p, rosette(c, 5, r, r * 0.9, -90, true), FloralRose, 2);
    ink(p, circle(c, r * 0.28), FloralGold, 1.5);
}

void cornerFlourish(QPainter& p)
{
    // The arm is laid out once along the top edge, and the second pass swaps x and y to run it
    // down the left edge: the small blossom at (140, 46) comes again at (46, 140).
    for (int s = 0; s < 2; ++s) {
        QTransform t = s == 0 ? QTransform() : QTransform(0, 1, 1, 0, 0, 0); // mirror across the diagonal
        QPainterPath arm;
        arm.moveTo(22, 22);
        arm.cubicTo(90, 10, 150, 30, 186, 40);
        QPainterPath curl = spiral({200, 58}, 22, 4, -120, 200);
        ink(p, stroked(t.map(arm), 6), FloralGreen, 1.5);
        ink(p, stroked(t.map(curl), 5), FloralGreen, 1.5);
        const QPainterPath mapped = t.map(arm);
        // Mirroring swaps left and right along the path, so the side must change sign in the
        // second pass for the leaves to match. Within an arm the leaf at 0.3 takes one side, those
        // at 0.55 and 0.8 the other.
        for (double u : {0.3, 0.55, 0.8})
            leafAt(p, mapped, u, (s == 0 ? 1 : -1) * (u < 0.5 ? 1 : -1), 30);
        QPainterPath inner;
        inner.moveTo(30, 30);
        inner.cubicTo(70, 40, 90, 70, 96, 100);
        ink(p, stroked(t.map(inner), 4), FloralGreen, 1.5);
        ink(p, stroked(t.map(spiral({84, 110}, 14, 3, -20, 300)), 3.5), FloralGreen, 1.2);
        blossom(p, t.map(QPointF(140, 46)), 14);
    }
    // This blossom sits on the diagonal and belongs to both halves, so it is painted once, after
    // them, over the place where they meet.
    blossom(p, {40, 40}, 26);
}

void divider(QPainter& p)
{
    const QPointF c(128, 128);
    for (double s : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(c + QPointF(s * 16, 0));
        arm.cubicTo(c + QPointF(s * 50, -26), c + QPointF(s * 80, 20), c + QPointF(s * 104, -4));
        ink(p, stroked(arm, 5), FloralGreen, 1.5);
        // Offsets mirror by multiplying with s, but angles do not: the mirror of an angle a is 180
        // - a. So -90 becomes 270 and 240 becomes -60 here, and the petals below pair -60 with
        // -120 and 40 with 140. Change both values of a pair together.
        ink(p, stroked(spiral(c + QPointF(s * 104, 10), 13, 3, s > 0 ? -90 : 270, s > 0 ? 240 : -60), 4),
            FloralGreen, 1.2);
        QPainterPath low;
        low.moveTo(c + QPointF(s * 16, 6));
        low.cubicTo(c + QPointF(s * 40, 36), c + QPointF(s * 60, 30), c + QPointF(s * 70, 18));
        ink(p, stroked(low, 3.5), FloralGreen, 1.2);
        ink(p, petal(c + QPointF(s * 44, -14), s > 0 ? -60 : -120, 28, 13), FloralGreen, 2);
        ink(p, petal(c + QPointF(s * 74, 2), s > 0 ? 40 : 140, 24, 11), FloralGreen, 2);
        ink(p, circle(c + QPointF(s * 62, -24), 5), FloralGold, 1.5);
    }
    // The square turned by 45 degrees reaches about 17 px to each side, less its rounding, and so
    // meets the arms, which start 16 px from the centre.
    ink(p, rotated(rect(QRectF(c.x() - 12, c.y() - 12, 24, 24), 3), c, 45), FloralGold, 2);
    blossom(p, c + QPointF(0, -2), 12);
}

void wreath(QPainter& p)
{
    const QPointF c(128, 128);
    const double r = 92;
    QPainterPath ring = circle(c, r);
    line(p, ring, tone(FloralGreen, 0.8), 5);
    for (int i = 0; i < 22; ++i) {
        const double a = i * 360.0 / 22;
        const QPointF at = polar(c, r, a);
        // a + 90 is the direction along the ring. This leaf turns 38 degrees inwards from it; the
        // next one's sum is a + 412, the same as a + 52, which is 38 degrees outwards. At a = 0
        // the pair points to 128 and 52.
        ink(p, petal(at, a + 90 + 38, 30, 13), i % 2 ? FloralGreen : tone(FloralGreen, 1.15), 2);
        ink(p, petal(at, a + 90 + 142 + 180, 26, 11), tone(FloralGreen, 0.9), 2);
    }
    for (int i = 0; i < 6; ++i)
        ink(p, circle(polar(c, r + 2, i * 60 + 30), 6), FloralRose, 1.5);
    // The bow is tied over the ring's lowest point, y = 128 + 92 = 220, and over the berry at 90
    // degrees, so it follows both. Its coordinates are fixed and do not move with c or r.
    QPainterPath bow;
    bow.moveTo(128, 212);
    bow.cubicTo(96, 188, 88, 232, 128, 218);
    bow.cubicTo(168, 232, 160, 188, 128, 212);
    ink(p, bow, FloralRose, 2);
    ink(p, polygon({{124, 218}, {110, 246}, {122, 240}}), FloralRose, 2);
    ink(p, polygon({{132, 218}, {146, 246}, {134, 240}}), FloralRose, 2);
}

void spray(QPainter& p)
{
    QPainterPath stems[3];
    const QPointF base(128, 236);
    const QPointF tops[3] = {{72, 74}, {130, 40}, {188, 84}};
    for (int i = 0; i < 3; ++i) {
        stems[i].moveTo(base);
        // The last term pulls the outer stems' control points 10 px towards the middle, to x 110
        // and 148, so the stems rise close together before they spread. The middle stem gets no
        // shift.
        stems[i].quadTo(QPointF((base.x() + tops[i].x()) / 2 + (i - 1) * -10, 150), tops[i]);
        ink(p, stroked(stems[i], 4), FloralGreen, 1.2);
        for (double u : {0.35, 0.6})
            leafAt(p, stems[i], u, (i % 2 ? 1 : -1) * (u < 0.5 ? 1 : -1), 30);
    }
    blossom(p, tops[0], 22);
    blossom(p, tops[1], 26);
    blossom(p, tops[2], 20);
    for (QPointF b : {QPointF(100, 104), QPointF(160, 110)})
        ink(p, ellipse(b, 7, 10), tone(FloralRose, 1.2), 1.5);
    // The tie must come after the stems to cover them. At about y 200 they lie between x 119 and
    // 138, within its span of 114 to 142.
    QPainterPath tie = rect(QRectF(114, 196, 28, 12), 4);
    ink(p, tie, FloralGold, 2);
}

} // namespace

// A drawing's place in its list sets its file number: cat is "Animal (1).png". Add new ones at the
// end, or the later files change their names. The drawings use absolute coordinates made for 256 x
// 256, so the size here cannot change without them.
std::vector<ClipArtFamily> livingFamilies()
{
    return {
        {"Animal", "Animal", 256, 256, {cat, owl, fish, butterfly}},
        {"Flower", "Flower", 256, 256, {daisy, tulip, rose, sunflower}},
        {"Tree", "Tree", 256, 256, {roundTree, pine, palm, cypress}},
        {"Floral", "Floral", 256, 256, {cornerFlourish, divider, wreath, spray}},
    };
}

} // namespace tavimo::gallery
