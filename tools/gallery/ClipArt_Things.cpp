// Cars, buildings, clocks, computers, houses, toys, phones, music and
// sports, drawn on 256 x 256.
#include "ClipArt.h"
#include "Draw.h"

#include <cmath>

namespace tavimo::gallery {
namespace {

// These colours are shared across the sections below. Gold, for instance, paints the alarm bells,
// the pocket watch, the door knobs, the drum cords, the trophy and the medal, so changing it here
// changes all of those drawings.
const QColor Dark(52, 56, 68);
const QColor Glass(170, 214, 240);
const QColor White(255, 255, 255);
const QColor Gold(236, 186, 60);

void windowPane(QPainter& p, const QRectF& r, double radius = 3)
{
    // The glass goes down first and a translucent slanted band is laid over it as the shine. Both
    // are sized from r, so the pane can have different proportions from one caller to the next.
    ink(p, rect(r, radius), Glass, 2.5);
    // The band leans left on its way down. On a pane 40 wide it covers x offsets 6 to 18 at the
    // top and -4 to 8 at the bottom.
    QPainterPath shine = polygon(
        {r.topLeft() + QPointF(r.width() * 0.15, 0), r.topLeft() + QPointF(r.width() * 0.45, 0),
         r.bottomLeft() + QPointF(r.width() * 0.2, 0), r.bottomLeft() + QPointF(-r.width() * 0.1, 0)});
    // The lower left corner of the band lies outside the pane, so it is clipped to the same
    // rounded shape as the glass. Without the restore, the clip would stay on the painter and cut
    // off whatever the caller draws next.
    p.save();
    p.setClipPath(rect(r, radius));
    flat(p, shine, QColor(255, 255, 255, 90));
    p.restore();
}

// --- Car ------------------------------------------------------------------

void wheel(QPainter& p, QPointF c, double r)
{
    // Tyre, rim and hub are concentric and scale with r: a radius of 24 gives a rim of 12 and a
    // hub of about 3.8. They must be painted from large to small, as each disc covers the middle
    // of the one before.
    ink(p, circle(c, r), Dark, 3);
    ink(p, circle(c, r * 0.5), QColor(200, 204, 212), 2);
    flat(p, circle(c, r * 0.16), Dark);
}

// Painted back to front: shadow, body, panes and trim, then wheels. The wheel centres at y 172 sit
// just under the body's lower edge at 170, so the wheels have to come last to cover that edge and
// look set into the car.
void sedan(QPainter& p)
{
    const QColor red(222, 60, 60);
    groundShadow(p, QRectF(20, 186, 216, 24));
    QPainterPath body;
    body.moveTo(22, 170);
    body.lineTo(22, 140);
    body.quadTo(24, 124, 48, 120);
    body.lineTo(78, 116);
    body.quadTo(96, 82, 126, 80);
    body.lineTo(160, 80);
    body.quadTo(184, 82, 198, 116);
    body.lineTo(222, 122);
    body.quadTo(236, 128, 236, 148);
    body.lineTo(236, 170);
    body.closeSubpath();
    ink(p, body, red);
    windowPane(p, QRectF(94, 90, 40, 26), 4);
    windowPane(p, QRectF(142, 90, 40, 26), 4);
    // The crease stops 2 units inside the body's sides at x 22 and 236, so it does not poke
    // through the outline.
    line(p, polygon({{24, 146}, {234, 146}}), tone(red, 0.7), 2);
    ink(p, rect(QRectF(214, 130, 20, 10), 4), QColor(255, 226, 120), 2);
    ink(p, rect(QRectF(22, 132, 12, 10), 3), QColor(255, 140, 120), 2);
    ink(p, rect(QRectF(120, 128, 14, 5), 2), tone(red, 0.8), 1.5);
    wheel(p, {74, 172}, 24);
    wheel(p, {190, 172}, 24);
}

void compact(QPainter& p)
{
    const QColor yellow(250, 196, 52);
    groundShadow(p, QRectF(30, 188, 200, 22));
    QPainterPath body;
    body.moveTo(34, 172);
    body.lineTo(34, 106);
    body.quadTo(36, 70, 80, 68);
    body.lineTo(144, 68);
    body.quadTo(166, 70, 184, 110);
    body.lineTo(212, 118);
    body.quadTo(228, 124, 228, 146);
    body.lineTo(228, 172);
    body.closeSubpath();
    ink(p, body, yellow);
    windowPane(p, QRectF(50, 80, 44, 34), 6);
    // The front pane has a sloping edge that follows the windscreen, which windowPane() cannot
    // draw because it takes a rectangle. This pane therefore has no shine band.
    QPainterPath front = polygon({{104, 80}, {142, 80}, {168, 114}, {104, 114}});
    ink(p, front, Glass, 2.5);
    ink(p, rect(QRectF(210, 128, 16, 10), 4), QColor(255, 240, 180), 2);
    line(p, polygon({{100, 118}, {100, 168}}), tone(yellow, 0.7), 2);
    ink(p, rect(QRectF(108, 126, 14, 5), 2), tone(yellow, 0.8), 1.5);
    wheel(p, {78, 174}, 22);
    wheel(p, {188, 174}, 22);
}

void bus(QPainter& p)
{
    const QColor blue(60, 130, 210);
    groundShadow(p, QRectF(16, 192, 226, 22));
    QPainterPath body = rect(QRectF(16, 62, 224, 116), 18);
    ink(p, body, blue);
    flat(p, rect(QRectF(18, 140, 220, 12)), QColor(255, 255, 255, 150));
    // Panes 36 wide at a pitch of 44 leave gaps of 8. They start at x 28, 72, 116 and 160, so the
    // last ends at 196 and leaves room for the taller pane at 206.
    for (int i = 0; i < 4; ++i)
        windowPane(p, QRectF(28 + i * 44, 76, 36, 40), 4);
    windowPane(p, QRectF(206, 76, 24, 56), 4);
    ink(p, rect(QRectF(226, 150, 12, 10), 3), QColor(255, 226, 120), 2);
    wheel(p, {62, 178}, 22);
    wheel(p, {190, 178}, 22);
}

void vintage(QPainter& p)
{
    const QColor green(60, 140, 100), cream(246, 234, 204);
    groundShadow(p, QRectF(18, 188, 222, 22));
    // The fender is a wide, low shape that lies behind everything else on the car. The body and
    // then the cabin are painted over it, so it shows around the lower edge.
    QPainterPath fender;
    fender.moveTo(20, 176);
    fender.quadTo(36, 128, 80, 132);
    fender.lineTo(178, 132);
    fender.quadTo(226, 128, 238, 176);
    fender.closeSubpath();
    ink(p, fender, tone(green, 0.8));
    QPainterPath body = roundedPolygon({{50, 146}, {58, 108}, {190, 108}, {214, 146}}, 8);
    ink(p, body, green);
    // The cabin reaches down to y 112 while the body starts at 108. The overlap of 4 closes the
    // joint, and painting the cabin second keeps its lower edge visible.
    QPainterPath cabin = roundedPolygon({{58, 112}, {70, 56}, {156, 56}, {166, 112}}, 8);
    ink(p, cabin, cream);
    windowPane(p, QRectF(76, 66, 36, 38), 4);
    windowPane(p, QRectF(118, 66, 38, 38), 4);
    line(p, polygon({{176, 112}, {186, 94}}), QColor(120, 120, 130), 3);
    ink(p, rect(QRectF(36, 150, 184, 8), 3), QColor(200, 204, 214), 2);
    ink(p, rect(QRectF(226, 160, 18, 8), 3), QColor(200, 204, 214), 2);
    ink(p, rect(QRectF(12, 160, 18, 8), 3), QColor(200, 204, 214), 2);
    ink(p, circle({216, 122}, 9), QColor(255, 226, 120), 2);
    wheel(p, {72, 176}, 24);
    wheel(p, {188, 176}, 24);
}

// --- Civic ----------------------------------------------------------------

void windowsGrid(QPainter& p, const QRectF& r, int cols, int rows, const QColor& lit)
{
    // The rectangle is split into equal cells, and each window takes the middle 60 percent of its
    // cell's width and 55 percent of its height. With cols or rows at zero the loops do not run
    // and nothing is drawn. The yellow windows follow a fixed rule, so the picture is the same on
    // each run: (i * 7 + j * 3) % 5 is zero exactly when i and j are equal modulo 5, which gives
    // diagonals such as (0,0), (1,1), (0,5).
    const double w = r.width() / cols, h = r.height() / rows;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            flat(p, rect(QRectF(r.x() + i * w + w * 0.2, r.y() + j * h + h * 0.2, w * 0.6, h * 0.55), 1.5),
                 (i * 7 + j * 3) % 5 == 0 ? QColor(255, 232, 150) : lit);
}

void skyline(QPainter& p)
{
    // The sun is painted before the buildings so that they can stand in front of it.
    ink(p, circle({180, 80}, 40), QColor(252, 188, 90), 0);
    struct B {
        double x, w, top;
        QColor c;
    };
    // Each building starts 4 to 6 units before the previous one ends, for example 20 + 44 = 64
    // against 60. There is no gap between neighbours, and the array order decides which one stands
    // in front.
    const B bs[] = {{20, 44, 110, QColor(120, 146, 186)},  {60, 40, 60, QColor(84, 112, 160)},
                    {96, 50, 96, QColor(102, 130, 176)},   {142, 36, 40, QColor(70, 96, 146)},
                    {174, 44, 118, QColor(118, 142, 184)}, {212, 26, 86, QColor(92, 118, 166)}};
    for (const B& b : bs) {
        // Only the top varies. The height is 222 - top, which puts all the buildings on the same
        // base line at y 222.
        ink(p, rect(QRectF(b.x, b.top, b.w, 222 - b.top), 2), b.c, 2.5);
        // The grid keeps a margin of 4 at the sides and 8 above and below, and its size follows
        // the building. The first one, 44 wide and 112 high, gets int(3.67) = 3 columns and
        // int(6.2) = 6 rows.
        windowsGrid(p, QRectF(b.x + 4, b.top + 8, b.w - 8, 222 - b.top - 16), int(b.w / 12),
                    int((222 - b.top) / 18), tone(b.c, 1.35));
    }
    // The spire belongs to the building at x 142: it is centred on 160, rises from that roof at y
    // 40 and repeats its colour, so these values must change together.
    ink(p, polygon({{156, 40}, {160, 14}, {164, 40}}), QColor(70, 96, 146), 2);
    // The ground strip starts at y 220, 2 units above the base line, and is painted last to hide
    // the lower edges of the buildings.
    ink(p, rect(QRectF(10, 220, 236, 12), 3), QColor(96, 110, 130), 2);
}

void hall(QPainter& p)
{
    const QColor stone(232, 218, 190);
    ink(p, polygon({{22, 92}, {128, 36}, {234, 92}}), tone(stone, 0.95));
    ink(p, polygon({{70, 84}, {128, 54}, {186, 84}}), tone(stone, 0.85), 2);
    ink(p, rect(QRectF(28, 92, 200, 16), 2), stone);
    for (int i = 0; i < 6; ++i) {
        const double x = 38 + i * 36;
        // The shaft runs from y 110 to 192. The two blocks painted after it, at 108 to 114 and 190
        // to 196, cover both of its ends and the ends of the grooves.
        ink(p, rect(QRectF(x, 110, 20, 82)), tone(stone, 1.05), 2.5);
        for (double dx : {6.0, 12.0})
            line(p, polygon({{x + dx, 114}, {x + dx, 188}}), tone(stone, 0.8), 1.5);
        ink(p, rect(QRectF(x - 4, 108, 28, 6), 1), stone, 2);
        ink(p, rect(QRectF(x - 4, 190, 28, 6), 1), stone, 2);
    }
    ink(p, rect(QRectF(20, 196, 216, 12), 2), tone(stone, 0.92));
    ink(p, rect(QRectF(10, 208, 236, 14), 2), tone(stone, 0.86));
}

void tower(QPainter& p)
{
    const QColor brick(204, 120, 84), roof(72, 96, 140);
    ink(p, rect(QRectF(86, 80, 84, 150), 2), brick);
    // The 140.0 must stay a floating point literal. Inside braces, turning a non-constant int into
    // the double coordinate of a point is a narrowing conversion and does not compile.
    for (int j = 0; j < 6; ++j)
        line(p, polygon({{88, 140.0 + j * 15}, {168, 140.0 + j * 15}}), tone(brick, 0.8), 1.5);
    ink(p, polygon({{78, 82}, {128, 14}, {178, 82}}), roof);
    // This beam spans y 76 to 86 and hides the joint between the top of the brickwork at 80 and
    // the foot of the roof at 82.
    ink(p, rect(QRectF(80, 76, 96, 10), 2), tone(brick, 0.85), 2);
    ink(p, circle({128, 112}, 24), QColor(250, 246, 232));
    // Twelve marks, 30 degrees apart, run from radius 18 to 21 and so stay inside the dial of
    // radius 24.
    for (int h = 0; h < 12; ++h)
        line(p, polygon({polar({128, 112}, 18, h * 30), polar({128, 112}, 21, h * 30)}), Dark, 2);
    line(p, polygon({{128, 112}, polar({128, 112}, 14, -60)}), Dark, 3);
    line(p, polygon({{128, 112}, polar({128, 112}, 18, -160)}), Dark, 2.5);
    QPainterPath door;
    door.moveTo(112, 230);
    door.lineTo(112, 196);
    // Qt measures arc angles counter-clockwise from three o'clock. Starting at 180 with a sweep of
    // -180 goes from the left side (112, 196) over the top to the right side (144, 196). A
    // positive sweep would bend the arch downwards.
    door.arcTo(QRectF(112, 180, 32, 32), 180, -180);
    door.lineTo(144, 230);
    door.closeSubpath();
    ink(p, door, QColor(110, 70, 50), 2.5);
}

void bridge(QPainter& p)
{
    const QColor stone(190, 170, 140), water(90, 160, 210);
    // The water is painted before the stonework so that it shows through the arches.
    QPainterPath w = rect(QRectF(8, 170, 240, 60), 8);
    ink(p, w, water, 2);
    for (int k = 0; k < 3; ++k) {
        // Eleven points, 22 apart, alternate 3 units above and below the row's middle line, and
        // smooth() turns the zigzag into a wave. The middle lines are at y 192, 204 and 216.
        QVector<QPointF> wave;
        for (int i = 0; i <= 10; ++i)
            wave << QPointF(20 + i * 22, 192 + k * 12 + (i % 2 ? 3 : -3));
        line(p, smooth(wave), tone(water, 1.35), 2.5);
    }
    QPainterPath deck;
    deck.addRect(QRectF(8, 96, 240, 22));
    QPainterPath body;
    body.addRect(QRectF(8, 96, 240, 90));
    // The ellipses reach down to y 228, well past the bottom of the stone at 186, so each cut is
    // open at the foot instead of leaving a closed hole. They are 60 wide at a pitch of 76, which
    // leaves piers of 16 between them.
    for (int i = 0; i < 3; ++i) {
        QPainterPath arch;
        arch.addEllipse(QRectF(22 + i * 76, 128, 60, 100));
        body = body.subtracted(arch);
    }
    ink(p, body, stone);
    // Thirteen posts at a pitch of 19.4 run from x 10 to 242.8. The rail is painted after them and
    // covers their tops, which start at y 76 while the rail ends at 80.
    for (int i = 0; i <= 12; ++i)
        ink(p, rect(QRectF(10 + i * 19.4, 76, 6, 20)), tone(stone, 0.9), 1.5);
    ink(p, rect(QRectF(6, 72, 244, 8), 2), tone(stone, 0.85), 2);
}

// --- Clock ----------------------------------------------------------------

void hands(QPainter& p, QPointF c, double r, double hourDeg, double minuteDeg, const QColor& colour)
{
    // Lengths and line widths are fractions of r: for r = 90 the hour hand is 45 long and the
    // minute hand about 70. Both angles are in degrees with -90 pointing to twelve. They are
    // independent, so the caller has to add the hour hand's own advance between hours. The disc at
    // the end covers the point where the two lines meet.
    line(p, polygon({c, polar(c, r * 0.5, hourDeg)}), colour, r * 0.08);
    line(p, polygon({c, polar(c, r * 0.78, minuteDeg)}), colour, r * 0.055);
    flat(p, circle(c, r * 0.07), colour);
}

void face(QPainter& p, QPointF c, double r, bool numerals)
{
    ink(p, circle(c, r), QColor(252, 250, 244), 2.5);
    // One mark per minute, 6 degrees apart, with every fifth one longer and thicker. Despite its
    // name, numerals draws no digits: it switches on the 48 minute marks, and without it just the
    // 12 hour marks remain.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        if (!numerals && !hour)
            continue;
        line(p, polygon({polar(c, r * (hour ? 0.8 : 0.88), i * 6), polar(c, r * 0.93, i * 6)}), Dark,
             hour ? r * 0.05 : r * 0.02);
    }
}

void wallClock(QPainter& p)
{
    const QPointF c(128, 128);
    ink(p, circle(c, 108), QColor(216, 72, 72), 3);
    face(p, c, 90, true);
    // Ten o'clock is 10 * 30 - 90 = 210, the same direction as -150, and ten minutes move the hour
    // hand on by 5 degrees. The minute hand is at 10 * 6 - 90 = -30.
    hands(p, c, 90, -150 + 5, -30, Dark); // ten past ten
    // The red disc of radius 4 lies on the hub that hands() drew with radius 90 * 0.07 = 6.3,
    // which leaves a dark ring around it.
    flat(p, circle(c, 4), QColor(216, 72, 72));
}

void alarmClock(QPainter& p)
{
    const QColor body(70, 150, 200);
    const QPointF c(128, 136);
    // s is -1 for the left side and 1 for the right. It mirrors the positions and also the tilt,
    // since s * 36 turns the two bells in opposite directions. The bells come before the body,
    // which then covers their lower edges.
    for (double s : {-1.0, 1.0}) {
        ink(p, rotated(ellipse(c + QPointF(s * 58, -84), 34, 24), c + QPointF(s * 58, -84), s * 36), Gold);
        line(p, polygon({c + QPointF(s * 56, 76), c + QPointF(s * 76, 104)}), Dark, 8);
    }
    ink(p, rect(QRectF(120, 22, 16, 18), 3), Gold, 2);
    ink(p, circle(c, 90), body);
    face(p, c, 72, false);
    hands(p, c, 72, -90 + 210, -90, Dark); // seven o'clock
    // The third, red hand stands 72 degrees past twelve, which is 72 / 30 = 2.4 hours on the dial.
    // It is drawn after hands() and so crosses over the hub.
    line(p, polygon({c, polar(c, 60, -90 + 72)}), QColor(220, 70, 70), 2.5);
}

void squareClock(QPainter& p)
{
    const QPointF c(128, 128);
    ink(p, rect(QRectF(24, 24, 208, 208), 40), QColor(60, 66, 80), 3);
    ink(p, rect(QRectF(40, 40, 176, 176), 28), QColor(248, 246, 240), 2);
    // The dots need no -90 offset: in steps of 30 degrees the set is the same wherever it starts,
    // and the multiples of three still fall on three, six, nine and twelve, where the dots are
    // larger and orange.
    for (int i = 0; i < 12; ++i)
        flat(p, circle(polar(c, 70, i * 30), i % 3 == 0 ? 7 : 4), i % 3 == 0 ? QColor(236, 120, 60) : Dark);
    // The radius passed is 80, not the ring's 70. It makes the minute hand 80 * 0.78 = 62.4 long,
    // just short of the large dots, whose inner edge is at 63.
    hands(p, c, 80, -90 + 60, -90 + 240, Dark); // two forty
}

void pocketWatch(QPainter& p)
{
    const QPointF c(128, 142);
    // The chain curve itself is not painted. It is a guide along which the links are placed, and
    // it starts behind the crown and ring that are drawn later.
    QPainterPath chain;
    chain.moveTo(128, 40);
    chain.cubicTo(170, 10, 226, 30, 230, 90);
    for (int i = 0; i <= 12; ++i) {
        // Dividing by 12.0 matters: with integer division the first twelve of the thirteen links
        // would all land on the start of the curve.
        const QPointF at = chain.pointAtPercent(i / 12.0);
        line(p, ellipse(at, 5, 4), tone(Gold, 0.7), 2.5);
    }
    ink(p, rect(QRectF(116, 34, 24, 18), 5), Gold, 2.5);
    ink(p, circle({128, 30}, 9), Gold, 2.5);
    ink(p, circle(c, 92), Gold);
    line(p, circle(c, 84), tone(Gold, 0.75), 2);
    face(p, c, 76, true);
    // The small dial goes on after the face and before the main hands, so that they pass over it.
    // Its lower edge is 53 from the centre, clear of the hour marks, which begin at 76 * 0.8 =
    // 60.8.
    flat(p, circle(c + QPointF(0, 40), 13), QColor(236, 232, 222));
    line(p, circle(c + QPointF(0, 40), 13), tone(Dark, 1.5), 1.5);
    line(p, polygon({c + QPointF(0, 40), c + QPointF(6, 32)}), Dark, 2);
    hands(p, c, 76, -150 + 4, -42, Dark); // ten past ten
}

// --- Computer -------------------------------------------------------------

void wallpaper(QPainter& p, const QRectF& r)
{
    // The scene is laid out in fractions of r, so it fits both the monitor's 192 x 122 screen and
    // the laptop's 148 x 100 one. The clip holds it inside r, and the restore gives the caller
    // back its own clip.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, vertical(r, QColor(110, 180, 240), QColor(200, 230, 250)));
    QPainterPath hill;
    hill.moveTo(r.left(), r.bottom());
    hill.lineTo(r.left(), r.top() + r.height() * 0.7);
    hill.quadTo(r.center().x() - r.width() * 0.1, r.top() + r.height() * 0.35, r.right(),
                r.top() + r.height() * 0.72);
    hill.lineTo(r.right(), r.bottom());
    flat(p, hill, QColor(110, 180, 100));
    // The radius depends on the height alone, which keeps the sun round whatever the proportions
    // of the screen.
    flat(p, circle(QPointF(r.right() - r.width() * 0.22, r.top() + r.height() * 0.28), r.height() * 0.13),
         QColor(255, 226, 120));
    p.restore();
}

void monitor(QPainter& p)
{
    // The neck starts at y 186, behind the case, which ends at 190. It is painted before the case
    // so that its top edge disappears.
    ink(p, polygon({{108, 186}, {148, 186}, {156, 216}, {100, 216}}), QColor(170, 176, 188));
    ink(p, rect(QRectF(70, 214, 116, 14), 6), QColor(150, 156, 170));
    ink(p, rect(QRectF(20, 40, 216, 150), 12), QColor(64, 70, 84));
    wallpaper(p, QRectF(32, 52, 192, 122));
    // The frame line is drawn after the wallpaper, which would otherwise cover its inner half.
    line(p, rect(QRectF(32, 52, 192, 122)), QColor(40, 44, 54), 2);
    flat(p, circle({128, 182}, 3), QColor(120, 220, 140));
}

void laptop(QPainter& p)
{
    ink(p, rect(QRectF(44, 40, 168, 120), 10), QColor(86, 92, 108));
    wallpaper(p, QRectF(54, 50, 148, 100));
    QPainterPath base = roundedPolygon({{44, 162}, {212, 162}, {246, 214}, {10, 214}}, 6);
    ink(p, base, QColor(190, 196, 208));
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 11 - row; ++k) {
            // The rows follow the slanted sides of the base, which move out 34 units over a height
            // of 52, or about 0.65 per unit. The growing inset cancels most of that, so the rows
            // stay about 146 wide. Row 0 runs from 55.1 to 200.9.
            const double y = 168 + row * 11, inset = 8 + (row + 1) * 7.0;
            const double x0 = 44 - (y - 162) * 0.65 + inset, x1 = 212 + (y - 162) * 0.65 - inset;
            // The rows hold 11, 10 and 9 keys over nearly the same width, so the keys widen
            // towards the front: a cell is about 13.3 wide in the first row and 16.3 in the last.
            const double w = (x1 - x0) / (11 - row);
            flat(p, rect(QRectF(x0 + k * w + 1.5, y, w - 3, 8), 1.5), QColor(120, 126, 140));
        }
    ink(p, rect(QRectF(104, 202, 48, 8), 3), QColor(170, 176, 190), 1.5);
}

void keyboard(QPainter& p)
{
    ink(p, rect(QRectF(12, 80, 232, 104), 12), QColor(96, 104, 122));
    const double keyW = 17, gap = 3;
    for (int row = 0; row < 4; ++row) {
        // Each row is shifted 6 units further right than the one above, giving the staggered look
        // of a real keyboard.
        const double offset = row * 6;
        for (int k = 0; k < 12; ++k) {
            const double x = 22 + offset + k * (keyW + gap);
            // Twelve is just an upper limit. The row ends at the first key that would pass x 236,
            // so the first three rows get ten keys. In the last row the shift of 18 puts key 9 at
            // 220 to 237, and it is dropped.
            if (x + keyW > 236)
                break;
            // In the last row, positions 3 to 8 become one space bar. It is drawn once, at
            // position 3, with a width of 6 * 20 - 3 = 117: six key pitches without the final gap.
            // The other five positions are skipped.
            if (row == 3 && k > 2 && k < 9) {
                if (k == 3)
                    ink(p, rect(QRectF(x, 92 + row * 22, 6 * (keyW + gap) - gap, 18), 3),
                        QColor(232, 236, 242), 1.5);
                continue;
            }
            ink(p, rect(QRectF(x, 92 + row * 22, keyW, 18), 3), QColor(232, 236, 242), 1.5);
        }
    }
}

void mouse(QPainter& p)
{
    // The cable begins at y 62, inside the body that starts at 60, and is painted first so that
    // the body hides its end.
    QPainterPath cable;
    cable.moveTo(128, 62);
    cable.cubicTo(128, 30, 180, 40, 200, 14);
    line(p, cable, QColor(90, 96, 110), 5);
    QPainterPath body;
    // The corner radius of 58 is half the width of 116, so the top and bottom become full half
    // circles. Change the two together.
    body.addRoundedRect(QRectF(70, 60, 116, 176), 58, 58);
    ink(p, body, QColor(232, 236, 242));
    line(p, polygon({{128, 62}, {128, 130}}), QColor(150, 156, 170), 2.5);
    line(p, polygon({{72, 130}, {184, 130}}), QColor(150, 156, 170), 2.5);
    ink(p, rect(QRectF(120, 84, 16, 30), 8), QColor(90, 96, 110), 2);
    gloss(p, QRectF(86, 140, 40, 80), 120);
}

// --- HOUSE ----------------------------------------------------------------

void door(QPainter& p, const QRectF& r, const QColor& c)
{
    ink(p, rect(r, 4), c, 2.5);
    // The knob sits 22 percent of the width in from the right edge, at half height. For a door
    // spanning x 112 to 146 that is x 138.5.
    flat(p, circle(QPointF(r.right() - r.width() * 0.22, r.center().y()), 3), Gold);
}

void crossWindow(QPainter& p, const QRectF& r)
{
    windowPane(p, r, 3);
    // The bars are drawn after windowPane() so that the shine does not run across them.
    line(p, polygon({{r.center().x(), r.top()}, {r.center().x(), r.bottom()}}), White, 3);
    line(p, polygon({{r.left(), r.center().y()}, {r.right(), r.center().y()}}), White, 3);
}

void simpleHouse(QPainter& p)
{
    groundShadow(p, QRectF(30, 222, 196, 20));
    ink(p, rect(QRectF(50, 110, 156, 118), 2), QColor(250, 232, 196));
    // The roof reaches y 116 and the wall starts at 110. Painted second, the roof covers the
    // wall's top edge and overhangs it by 22 on both sides.
    ink(p, roundedPolygon({{28, 116}, {128, 34}, {228, 116}}, 8), QColor(214, 78, 68));
    door(p, QRectF(112, 164, 34, 64), QColor(140, 90, 60));
    crossWindow(p, QRectF(64, 134, 36, 34));
    crossWindow(p, QRectF(158, 134, 36, 34));
    ink(p, circle({128, 86}, 12), Glass, 2.5);
}

void cottage(QPainter& p)
{
    groundShadow(p, QRectF(20, 222, 216, 20));
    ink(p, rect(QRectF(36, 120, 184, 108), 2), QColor(236, 210, 160));
    QPainterPath roof = roundedPolygon({{18, 128}, {70, 62}, {186, 62}, {238, 128}}, 6);
    ink(p, roof, QColor(120, 96, 78));
    p.save();
    // The lines run from x 10 to 246, wider than the roof at any height, and the clip trims them
    // to its sloping sides. It has to be lifted before the chimney and smoke, which rise above the
    // roof.
    p.setClipPath(roof);
    for (int k = 0; k < 4; ++k)
        line(p, polygon({{10, 116.0 - k * 14}, {246, 116.0 - k * 14}}), QColor(96, 74, 58), 2);
    p.restore();
    // The chimney stands on the roof, its smoke drifting off to the right.
    ink(p, rect(QRectF(164, 40, 22, 40), 2), QColor(170, 100, 80));
    ink(p, rect(QRectF(160, 36, 30, 8), 2), QColor(150, 88, 70), 2);
    // The three puffs move right and up while they grow, with radii 7, 9.5 and 12. The last is
    // centred at (212, 14), so its top at y 2 still fits the canvas.
    for (int k = 0; k < 3; ++k)
        ink(p, circle({184.0 + k * 14, 26.0 - k * 6}, 7.0 + k * 2.5), QColor(226, 230, 236), 1.5);
    door(p, QRectF(58, 162, 38, 66), QColor(70, 120, 90));
    crossWindow(p, QRectF(120, 150, 40, 36));
    crossWindow(p, QRectF(172, 150, 32, 36));
    // The bushes are centred on y 228, the foot of the wall, so they break up that straight line.
    for (double x : {112.0, 150.0, 190.0})
        ink(p, circle({x, 228}, 10), QColor(100, 170, 90), 2);
}

void townhouse(QPainter& p)
{
    const QColor wall(110, 150, 200);
    groundShadow(p, QRectF(50, 226, 156, 18));
    ink(p, rect(QRectF(62, 52, 132, 178), 2), wall);
    ink(p, roundedPolygon({{52, 58}, {128, 14}, {204, 58}}, 6), QColor(70, 80, 100));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            // The columns cover x 78 to 118 and 138 to 178, symmetric about the middle at 128. The
            // lower row, with its sills, ends at y 172 and leaves 10 units above the door.
            const QRectF w(78 + col * 60, 70 + row * 56, 40, 40);
            crossWindow(p, w);
            ink(p, rect(QRectF(w.left() - 4, w.bottom(), w.width() + 8, 6), 2), White, 1.5);
        }
    door(p, QRectF(108, 182, 40, 48), QColor(200, 70, 70));
    ink(p, rect(QRectF(100, 226, 56, 6), 2), QColor(200, 200, 206), 1.5);
}

void cabin(QPainter& p)
{
    const QColor log(166, 108, 64);
    groundShadow(p, QRectF(24, 222, 208, 20));
    // The green triangle is the roof. The smaller log gable is painted over it, leaving the roof
    // visible as a border along the slopes.
    ink(p, roundedPolygon({{14, 150}, {128, 30}, {242, 150}}, 8), QColor(90, 120, 80));
    QPainterPath gable = polygon({{44, 150}, {128, 62}, {212, 150}});
    ink(p, gable, log);
    ink(p, rect(QRectF(44, 150, 168, 78), 2), log);
    // The log lines are drawn over the whole wall and the door afterwards, so the door covers the
    // parts that cross it.
    for (int k = 0; k < 5; ++k)
        line(p, polygon({{46, 164.0 + k * 14}, {210, 164.0 + k * 14}}), tone(log, 0.75), 2);
    door(p, QRectF(110, 172, 36, 56), QColor(110, 70, 44));
    ink(p, circle({128, 118}, 16), Glass, 2.5);
    line(p, polygon({{112, 118}, {144, 118}}), White, 3);
}

// --- Kids -----------------------------------------------------------------

void kite(QPainter& p)
{
    const QPointF top(110, 24), right(180, 96), bottom(110, 172), left(40, 96), c(110, 96);
    const QColor colours[]
        = {QColor(232, 80, 80), QColor(250, 200, 60), QColor(70, 150, 220), QColor(90, 190, 110)};
    const QPointF corners[] = {top, right, bottom, left};
    // Four triangles share the centre and take neighbouring corners in order. The % 4 closes the
    // ring: the last one joins left back to top.
    for (int i = 0; i < 4; ++i)
        ink(p, polygon({c, corners[i], corners[(i + 1) % 4]}), colours[i], 2.5);
    QPainterPath tail;
    tail.moveTo(bottom);
    tail.cubicTo(120, 210, 160, 190, 170, 236);
    line(p, tail, Dark, 2.5);
    for (double t : {0.3, 0.6, 0.9}) {
        const QPointF at = tail.pointAtPercent(t);
        // A bow is two triangles whose tips meet on the tail. The colour index int(t * 3) gives 0,
        // 1 and 2 for t = 0.3, 0.6 and 0.9, so the bows are red, yellow and blue.
        ink(p, polygon({at, at + QPointF(-12, -8), at + QPointF(-12, 8)}), colours[int(t * 3) % 4], 1.5);
        ink(p, polygon({at, at + QPointF(12, -8), at + QPointF(12, 8)}), colours[int(t * 3) % 4], 1.5);
    }
    QPainterPath string;
    string.moveTo(c);
    string.quadTo(200, 160, 240, 250);
    line(p, string, QColor(120, 120, 130), 1.5);
}

void blocks(QPainter& p)
{
    // Three cubes drawn from their three visible faces, each face with a shape.
    auto cube = [&](QPointF base, double s, const QColor& c, int mark) {
        // base is the front corner of the top face, not the foot of the cube. From there the edges
        // go s sideways and s / 2 up, and the sides drop by s. With base (84, 170) and s = 54, b
        // is (138, 143), d is (30, 143), top is (84, 116) and the lowest corner is at y 224.
        const QPointF a = base, b = base + QPointF(s, -s * 0.5), d = base + QPointF(-s, -s * 0.5),
                      top = base + QPointF(0, -s);
        const QPointF dn(0, s);
        ink(p, polygon({d, a, a + dn, d + dn}), tone(c, 0.92), 2.5);
        ink(p, polygon({a, b, b + dn, a + dn}), tone(c, 0.78), 2.5);
        ink(p, polygon({top, b, a, d}), tone(c, 1.12), 2.5);
        // The average of the four corners of the left face is its centre. For the first cube that
        // is (57, 183.5).
        const QPointF fc = (d + a + a + dn + d + dn) / 4;
        QPainterPath shape = mark == 0 ? star(fc, 5, s * 0.32, s * 0.14)
            : mark == 1 ? heart(QRectF(fc.x() - s * 0.28, fc.y() - s * 0.24, s * 0.56, s * 0.5))
                        : circle(fc, s * 0.26);
        // The mark must lean with the left face, whose edges fall half a unit per unit to the
        // right, hence the shear of 0.5. QTransform applies the last call to a point first: fc
        // moves to the origin, the shear is applied, and fc moves back. Without the two
        // translations the mark would slide off the face.
        QTransform shear;
        shear.translate(fc.x(), fc.y());
        shear.shear(0, 0.5);
        shear.translate(-fc.x(), -fc.y());
        flat(p, shear.map(shape), White);
    };
    cube({84, 170}, 54, QColor(230, 90, 90), 0);
    cube({178, 178}, 50, QColor(80, 160, 220), 1);
    // The yellow cube rests on the other two and overlaps both, so it has to be drawn last.
    cube({130, 106}, 50, QColor(250, 196, 60), 2);
}

void teddy(QPainter& p)
{
    const QColor fur(196, 140, 90), muzzle(236, 204, 160);
    groundShadow(p, QRectF(54, 224, 148, 20));
    // Ears, arms and legs are drawn in pairs, mirrored by s. They come before the body and head,
    // which cover their inner ends and make them look attached.
    for (double s : {-1.0, 1.0}) {
        ink(p, circle({128 + s * 46, 44}, 22), fur);
        flat(p, circle({128 + s * 46, 44}, 11), muzzle);
        ink(p, ellipse({128 + s * 64, 148}, 20, 34), fur);
        ink(p, ellipse({128 + s * 40, 214}, 28, 20), fur);
        flat(p, ellipse({128 + s * 40, 216}, 16, 11), muzzle);
    }
    ink(p, ellipse({128, 166}, 56, 62), fur);
    flat(p, ellipse({128, 174}, 32, 38), muzzle);
    ink(p, circle({128, 84}, 50), fur);
    ink(p, ellipse({128, 102}, 22, 17), muzzle, 2);
    flat(p, ellipse({128, 94}, 8, 6), Dark);
    QPainterPath m;
    m.moveTo(128, 100);
    m.lineTo(128, 108);
    // The second moveTo() starts a separate stroke, so the line under the nose and the smile are
    // not joined.
    m.moveTo(120, 110);
    m.quadTo(128, 116, 136, 110);
    line(p, m, Dark, 2.5);
    flat(p, circle({110, 74}, 6), Dark);
    flat(p, circle({146, 74}, 6), Dark);
    ink(p, polygon({{104, 128}, {128, 138}, {104, 148}}), QColor(220, 70, 90), 2);
    ink(p, polygon({{152, 128}, {128, 138}, {152, 148}}), QColor(220, 70, 90), 2);
    ink(p, circle({128, 138}, 6), QColor(220, 70, 90), 2);
}

void sailboat(QPainter& p)
{
    const QColor water(90, 170, 220);
    // The sea is built here but painted last, so that it laps over the bottom of the hull, which
    // reaches y 214.
    QPainterPath sea;
    sea.moveTo(8, 206);
    for (int i = 0; i < 6; ++i)
        sea.quadTo(28 + i * 40, 194, 48 + i * 40, 206);
    sea.lineTo(248, 240);
    sea.lineTo(8, 240);
    sea.closeSubpath();
    line(p, polygon({{128, 34}, {128, 176}}), QColor(130, 90, 60), 5);
    ink(p, polygon({{134, 36}, {134, 164}, {214, 164}}), QColor(250, 250, 250));
    ink(p, polygon({{122, 56}, {122, 164}, {56, 164}}), QColor(100, 170, 230));
    ink(p, polygon({{132, 30}, {160, 38}, {132, 46}}), QColor(232, 80, 80), 2);
    QPainterPath hull = roundedPolygon({{34, 172}, {222, 172}, {190, 214}, {66, 214}}, 8);
    ink(p, hull, QColor(226, 70, 70));
    flat(p, rect(QRectF(46, 180, 164, 6)), QColor(255, 255, 255, 170));
    ink(p, sea, water, 2.5);
}

// --- mobile ---------------------------------------------------------------

QRectF phoneBody(QPainter& p, const QColor& c)
{
    // Draws the case and the slot at the top, then returns the screen rectangle without painting
    // it. The caller has to fill it before adding content. The screen is 96 wide and leaves 8
    // units of case on either side.
    const QRectF body(72, 18, 112, 220);
    ink(p, rect(body, 20), c);
    ink(p, rect(QRectF(112, 26, 32, 6), 3), tone(c, 0.7), 0);
    return QRectF(80, 40, 96, 176);
}

void smartphone(QPainter& p)
{
    const QRectF screen = phoneBody(p, QColor(50, 54, 66));
    p.fillRect(screen, vertical(screen, QColor(120, 100, 220), QColor(90, 180, 230)));
    const QColor icons[] = {QColor(250, 120, 100), QColor(250, 200, 80),  QColor(120, 210, 140),
                            QColor(250, 250, 250), QColor(110, 170, 250), QColor(240, 120, 190)};
    // Twelve icons share six colours. The index wraps after two rows, so the third and fourth rows
    // repeat the first and second.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            ink(p, rect(QRectF(screen.left() + 10 + col * 30, screen.top() + 14 + row * 34, 20, 20), 6),
                icons[(row * 3 + col) % 6], 1.5);
    flat(p, rect(QRectF(screen.left() + 8, screen.bottom() - 24, screen.width() - 16, 18), 9),
         QColor(255, 255, 255, 90));
}

void chatPhone(QPainter& p)
{
    const QRectF screen = phoneBody(p, QColor(230, 234, 240));
    p.fillRect(screen, QColor(244, 247, 250));
    line(p, rect(screen), QColor(200, 206, 214), 1.5);
    const struct {
        double y, w;
        bool mine;
    } bubbles[] = {{56, 60, false}, {88, 50, true}, {120, 70, false}, {160, 56, true}};
    for (const auto& b : bubbles) {
        // Own messages are aligned to the right edge of the screen and the others to the left,
        // both with a margin of 8. The bubble 50 wide therefore starts at 176 - 8 - 50 = 118, the
        // others' at 88.
        const double x = b.mine ? screen.right() - 8 - b.w : screen.left() + 8;
        ink(p, rect(QRectF(x, b.y, b.w, 24), 10), b.mine ? QColor(90, 180, 120) : QColor(110, 160, 230), 1.5);
        for (int k = 0; k < 3; ++k)
            flat(p, circle(QPointF(x + b.w / 2 + (k - 1) * 10, b.y + 12), 2.6), White);
    }
}

void keypadPhone(QPainter& p)
{
    const QColor body(214, 70, 70);
    // This phone has its own case and a smaller display, so it does not go through phoneBody().
    ink(p, rect(QRectF(76, 18, 104, 220), 26), body);
    ink(p, rect(QRectF(90, 40, 76, 64), 6), QColor(190, 226, 200), 2.5);
    flat(p, rect(QRectF(96, 48, 32, 6), 2), QColor(70, 110, 80));
    flat(p, rect(QRectF(96, 60, 52, 6), 2), QColor(70, 110, 80));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            ink(p, rect(QRectF(92 + col * 26, 120 + row * 26, 20, 18), 7), QColor(246, 240, 236), 1.5);
}

void calendarPhone(QPainter& p)
{
    const QRectF screen = phoneBody(p, QColor(60, 120, 190));
    p.fillRect(screen, White);
    flat(p, rect(QRectF(screen.left(), screen.top(), screen.width(), 30)), QColor(230, 86, 76));
    for (double x : {screen.left() + 26, screen.right() - 26})
        ink(p, rect(QRectF(x - 4, screen.top() - 6, 8, 18), 4), QColor(200, 204, 212), 1.5);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            const QRectF cell(screen.left() + 8 + col * 17, screen.top() + 42 + row * 22, 12, 12);
            // The marked day is a fixed cell, not taken from the system date, so the picture does
            // not change. Its test comes before the one for the tinted last column.
            const bool today = row == 2 && col == 3;
            flat(p, rect(cell, 3),
                 today ? QColor(230, 86, 76) : (col == 4 ? QColor(250, 200, 190) : QColor(214, 222, 232)));
        }
}

// --- Music ----------------------------------------------------------------

void notes(QPainter& p)
{
    const QColor c(70, 80, 150);
    QPainterPath beam = polygon({{96, 50}, {206, 26}, {206, 48}, {96, 72}});
    ink(p, beam, c);
    // The stems start inside the slanted beam, at y 60 and 36, and end behind the note heads,
    // which are painted afterwards. Moving one note means moving its stem and head together.
    ink(p, rect(QRectF(88, 60, 10, 130), 3), c, 0);
    ink(p, rect(QRectF(198, 36, 10, 130), 3), c, 0);
    ink(p, rotated(ellipse({74, 192}, 26, 18), {74, 192}, -22), c);
    ink(p, rotated(ellipse({184, 168}, 26, 18), {184, 168}, -22), c);
}

void guitar(QPainter& p)
{
    const QColor wood(214, 140, 70);
    p.save();
    // The guitar is drawn upright and turned 35 degrees clockwise about the canvas centre. The
    // upright headstock begins at y -6, above the canvas, but the rotation brings (128, -6) to
    // about (205, 18), which is visible.
    p.translate(128, 128);
    p.rotate(35);
    p.translate(-128, -128);
    ink(p, rect(QRectF(118, 8, 20, 120), 3), QColor(110, 70, 44));
    ink(p, rect(QRectF(112, -6, 32, 28), 6), QColor(90, 56, 34));
    // The 0.0 in the pegs' y coordinate makes the sum a double, since an int there would be a
    // narrowing conversion inside the braces.
    for (int k = 0; k < 3; ++k)
        for (double s : {-1.0, 1.0})
            flat(p, circle({128 + s * 20, 0.0 + k * 8}, 3.5), QColor(220, 220, 226));
    QPainterPath body;
    // The two ellipses overlap. Under Qt's default odd-even rule the shared area would count as
    // outside and leave a hole. The winding rule keeps it filled, and simplified() merges both
    // into one outline with no seam across the waist.
    body.setFillRule(Qt::WindingFill);
    body.addEllipse(QPointF(128, 150), 46, 40);
    body.addEllipse(QPointF(128, 204), 60, 52);
    ink(p, body.simplified(), wood);
    ink(p, circle({128, 164}, 18), QColor(70, 44, 30), 2);
    ink(p, rect(QRectF(108, 206, 40, 10), 3), QColor(90, 56, 34), 2);
    for (int k = 0; k < 4; ++k)
        line(p, polygon({{122.0 + k * 4, 10}, {122.0 + k * 4, 210}}), QColor(240, 236, 226), 1.2);
    p.restore();
}

void drum(QPainter& p)
{
    const QColor shell(220, 70, 70);
    QPainterPath side;
    side.moveTo(40, 100);
    side.lineTo(40, 196);
    // Starting at 180 with a positive sweep, the arc runs counter-clockwise from the left side at
    // (40, 196) through the bottom to the right side at (216, 196), giving the drum its rounded
    // foot.
    side.arcTo(QRectF(40, 172, 176, 48), 180, 180);
    side.lineTo(216, 100);
    side.closeSubpath();
    ink(p, side, shell);
    // Four V shapes, each 44 wide, fill the shell exactly: 40 + 4 * 44 = 216.
    for (int k = 0; k < 4; ++k) {
        const double x0 = 40 + k * 44, x1 = x0 + 22;
        line(p, polygon({{x0, 112}, {x1, 196}}), Gold, 3);
        line(p, polygon({{x1, 196}, {x0 + 44, 112}}), Gold, 3);
    }
    // The skin is painted after the shell and the cords, and covers the straight top edge of the
    // shell at y 100.
    ink(p, ellipse({128, 100}, 88, 24), QColor(246, 242, 232));
    line(p, ellipse({128, 100}, 88, 24), QColor(200, 200, 206), 5);
    for (double s : {-1.0, 1.0}) {
        QPainterPath stick;
        stick.moveTo(128 + s * 20, 86);
        stick.lineTo(128 + s * 90, 18);
        line(p, stick, QColor(200, 150, 100), 8);
        flat(p, circle({128 + s * 20, 86}, 7), QColor(230, 200, 160));
    }
}

void headphones(QPainter& p)
{
    const QColor band(60, 66, 84), cup(80, 170, 200);
    QPainterPath arc;
    arc.moveTo(52, 150);
    arc.cubicTo(40, 40, 216, 40, 204, 150);
    // stroked() turns the curve into a closed shape 18 wide, so the band can be filled and
    // outlined like any other shape.
    ink(p, stroked(arc, 18), band, 2.5);
    for (double s : {-1.0, 1.0}) {
        // The cups are centred at 128 - 76 = 52 and 128 + 76 = 204, the two ends of the arc, and
        // hide them. The dark pads sit 16 units closer to the middle.
        ink(p, rect(QRectF(128 + s * 76 - 22, 124, 44, 92), 20), cup);
        ink(p, rect(QRectF(128 + s * 76 - 10 - s * 16, 134, 20, 72), 10), band, 2);
    }
}

// --- Sports ---------------------------------------------------------------

void soccer(QPainter& p)
{
    const QPointF c(128, 128);
    const double r = 104;
    groundShadow(p, QRectF(40, 226, 176, 18));
    QPainterPath ball = circle(c, r);
    ink(p, ball, QColor(250, 250, 250));
    p.save();
    // The outer pentagons extend to about 118 from the centre while the ball's radius is 104, so
    // the clip cuts them at the rim.
    p.setClipPath(ball);
    // The central pentagon, the five beyond its corners, and the seams of
    // the hexagons between them.
    const QColor seam(120, 124, 136);
    flat(p, regular(c, 5, 32, -90), Dark);
    QPolygonF outer[5];
    for (int i = 0; i < 5; ++i) {
        const double a = -90 + i * 72;
        const QPointF centre = polar(c, 92, a);
        // The corners are computed again here because the seams need the points themselves.
        // Starting at a + 180 makes corner 0 the one that faces the ball's centre.
        for (int k = 0; k < 5; ++k)
            outer[i] << polar(centre, 32, a + 180 + k * 72);
        flat(p, regular(centre, 5, 32, a + 180), Dark);
        // This seam joins a corner of the central pentagon, at radius 32, to the facing corner of
        // the outer one, at 92 - 32 = 60.
        line(p, polygon({polar(c, 32, a), outer[i][0]}), seam, 3);
    }
    for (int i = 0; i < 5; ++i) {
        const QPolygonF &a = outer[i], &b = outer[(i + 1) % 5];
        QPointF from = a[0], to = b[0];
        double best = 1e9;
        // All 25 corner pairs of two neighbouring pentagons are compared and the closest pair gets
        // the seam. These are the corners beside the inward ones, about 47 apart. The search
        // avoids hard-coding their indices, and the start value 1e9 is larger than any distance
        // here.
        for (QPointF u : a)
            for (QPointF v : b)
                if (const double d = std::hypot(u.x() - v.x(), u.y() - v.y()); d < best) {
                    best = d;
                    from = u;
                    to = v;
                }
        line(p, polygon({from, to}), seam, 3);
    }
    p.restore();
    // The rim is drawn again after the clip is lifted: the pentagons have covered parts of it, and
    // inside the clip the outer half of the line would be lost.
    line(p, ball, QColor(90, 94, 106), 3);
    gloss(p, QRectF(60, 40, 90, 60), 110);
}

void basketball(QPainter& p)
{
    const QPointF c(128, 128);
    groundShadow(p, QRectF(40, 226, 176, 18));
    QPainterPath ball = circle(c, 104);
    ink(p, ball, QColor(238, 130, 50));
    p.save();
    p.setClipPath(ball);
    const QColor seam(90, 50, 30);
    line(p, polygon({{24, 128}, {232, 128}}), seam, 4);
    line(p, polygon({{128, 24}, {128, 232}}), seam, 4);
    QPainterPath l;
    l.moveTo(60, 30);
    // The curve bulges towards the middle and reaches x 85 at half height. Its ends lie outside
    // the ball, so the clip ends the seam at the rim. The other side is its mirror image about x
    // 128.
    l.quadTo(110, 128, 60, 226);
    line(p, l, seam, 4);
    line(p, mirroredX(l, 128), seam, 4);
    p.restore();
    gloss(p, QRectF(60, 40, 90, 60), 80);
}

void trophy(QPainter& p)
{
    // The handles come before the cup, so that the cup covers their upper ends, which start inside
    // it.
    for (double s : {-1.0, 1.0}) {
        QPainterPath handle;
        handle.moveTo(128 + s * 58, 56);
        handle.cubicTo(128 + s * 110, 56, 128 + s * 104, 128, 128 + s * 44, 130);
        ink(p, stroked(handle, 12), Gold, 2.5);
    }
    QPainterPath cup;
    cup.moveTo(62, 36);
    cup.lineTo(194, 36);
    cup.cubicTo(194, 120, 168, 150, 128, 152);
    cup.cubicTo(88, 150, 62, 120, 62, 36);
    ink(p, cup, Gold);
    gloss(p, QRectF(80, 44, 30, 90), 110);
    // Stem, foot and plinth overlap by 2 to 4 units, each painted over the one above, so no gap
    // shows between them.
    ink(p, rect(QRectF(116, 150, 24, 40)), tone(Gold, 0.9));
    ink(p, rect(QRectF(84, 186, 88, 16), 4), tone(Gold, 0.95));
    ink(p, rect(QRectF(70, 200, 116, 36), 6), QColor(110, 76, 54));
    ink(p, rect(QRectF(100, 210, 56, 16), 3), QColor(236, 226, 200), 2);
    flat(p, star({128, 84}, 5, 26, 11), QColor(255, 246, 200));
}

void medal(QPainter& p)
{
    ink(p, polygon({{70, 14}, {110, 14}, {150, 120}, {110, 120}}), QColor(60, 110, 200));
    // The red ribbon mirrors the blue one about x 128 and is painted second, so it lies on top
    // where they cross. The disc comes next and hides the lower ends of both.
    ink(p, polygon({{186, 14}, {146, 14}, {106, 120}, {146, 120}}), QColor(220, 70, 70));
    ink(p, circle({128, 168}, 70), Gold);
    line(p, circle({128, 168}, 56), tone(Gold, 0.72), 3);
    ink(p, star({128, 170}, 5, 40, 17), tone(Gold, 1.15), 2.5);
}

} // namespace

// The drawing functions are in the unnamed namespace and leave this file through this list, so a
// new one has to be entered here to be used. The 256 x 256 in each entry has to match the
// coordinates, which are fixed numbers and do not adapt to another size.
std::vector<ClipArtFamily> thingFamilies()
{
    return {
        {"Car", "Car", 256, 256, {sedan, compact, bus, vintage}},
        {"Civic", "Civic", 256, 256, {skyline, hall, tower, bridge}},
        {"Clock", "Clock", 256, 256, {wallClock, alarmClock, squareClock, pocketWatch}},
        {"computer", "Computer", 256, 256, {monitor, laptop, keyboard, mouse}},
        {"HOUSE", "HOUSE", 256, 256, {simpleHouse, cottage, townhouse, cabin}},
        {"Kids", "Kids", 256, 256, {kite, blocks, teddy, sailboat}},
        {"mobile", "mobile", 256, 256, {smartphone, chatPhone, keypadPhone, calendarPhone}},
        {"Music", "Music", 256, 256, {notes, guitar, drum, headphones}},
        {"Sports", "Sports", 256, 256, {soccer, basketball, trophy, medal}},
    };
}

} // namespace tavimo::gallery
