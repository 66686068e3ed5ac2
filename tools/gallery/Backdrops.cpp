// Pictures that fill a page or a large picture object: the page backgrounds
// (soft gradients and quiet patterns), the page borders of BG Template
// (flat colours, GIF) and the landscapes of Nature.
//
// A page background shows from the top-left corner at its own pixel size, so
// every one is as large as an A3 page at 96 dots per inch, which also covers
// an A4 page.
#include "Draw.h"
#include "Families.h"
#include "Output.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace tavimo::gallery {
namespace {

// 297 x 420 mm at 96 dots per inch come to 1122.5 x 1587.4 pixels, rounded up so that no strip
// stays bare.
constexpr int PageW = 1123;
constexpr int PageH = 1588;
constexpr int BackgroundQuality = 85;
constexpr int PhotoQuality = 88;

// The painter ends with this function, so the caller can open its own on the returned image; an
// image takes one painter at a time.
QImage page(const QColor& top, const QColor& bottom)
{
    QImage image = filled(PageW, PageH, top);
    QPainter p(&image);
    p.fillRect(image.rect(), vertical(QRectF(image.rect()), top, bottom));
    return image;
}

// Fades in opacity, from the given colour at c to nothing at distance r, so the disc has no
// visible rim. The painter keeps the gradient brush and no pen afterwards.
void glow(QPainter& p, QPointF c, double r, const QColor& colour)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, colour);
    g.setColorAt(1, withAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// Merges three puffs and a rounded base. It reaches 1.6 s to each side of c, 0.9 s above and 0.6 s
// below: s = 40 gives 128 x 60 pixels.
void cloud(QPainter& p, QPointF c, double s, const QColor& colour)
{
    QPainterPath shape;
    // Qt's default odd-even rule would leave holes where the ellipses overlap.
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(c + QPointF(-s * 0.9, s * 0.1), s * 0.7, s * 0.5);
    shape.addEllipse(c + QPointF(0, -s * 0.2), s * 0.9, s * 0.7);
    shape.addEllipse(c + QPointF(s * 0.9, s * 0.1), s * 0.7, s * 0.5);
    shape.addRoundedRect(QRectF(c.x() - s * 1.5, c.y(), s * 3, s * 0.6), s * 0.3, s * 0.3);
    flat(p, shape.simplified(), colour);
}

// --- Objects/Backgrounds -----------------------------------------------------

QImage skyPage()
{
    QImage image = page(QColor(176, 214, 242), QColor(244, 250, 255));
    QPainter p(&image);
    prepare(p);
    Rng rng(31);
    for (int i = 0; i < 7; ++i)
        cloud(p, {rng.range(60, PageW - 60), rng.range(60, 520)}, rng.range(50, 110),
              QColor(255, 255, 255, 120));
    return image;
}

QImage paperPage()
{
    QImage image = page(QColor(252, 248, 236), QColor(246, 238, 218));
    QPainter p(&image);
    prepare(p);
    for (int y = 40; y < PageH; y += 40)
        for (int x = 40; x < PageW; x += 40)
            flat(p, circle(QPointF(x, y), 2.2), QColor(210, 196, 160, 110));
    return image;
}

QImage meadowPage()
{
    QImage image = page(QColor(232, 246, 224), QColor(200, 230, 190));
    QPainter p(&image);
    prepare(p);
    Rng rng(37);
    for (int i = 0; i < 70; ++i) {
        const QPointF at(rng.range(0, PageW), rng.range(PageH * 0.55, PageH));
        flat(p, petal(at, rng.range(-150, -30), rng.range(40, 90), rng.range(16, 30)),
             QColor(120, 180, 110, 50));
    }
    // Drawn over the leaves in a translucent colour, so they show through. The ridge runs from 260
    // pixels above the bottom at the left to 300 at the right.
    QPainterPath hill;
    hill.moveTo(0, PageH);
    hill.lineTo(0, PageH - 260);
    hill.cubicTo(PageW * 0.3, PageH - 380, PageW * 0.7, PageH - 160, PageW, PageH - 300);
    hill.lineTo(PageW, PageH);
    flat(p, hill, QColor(150, 200, 130, 90));
    return image;
}

QImage lavenderPage()
{
    QImage image = page(QColor(240, 234, 250), QColor(222, 212, 242));
    QPainter p(&image);
    prepare(p);
    // Stripes 24 wide and 64 apart, each rising PageH over a run of PageH, so at 45 degrees. The
    // start at -PageH gives the stripe that leans into the top left corner; starting at 0 would
    // leave a bare triangle there.
    for (double x = -PageH; x < PageW; x += 64)
        flat(p, polygon({{x, double(PageH)}, {x + 24, double(PageH)}, {x + 24 + PageH, 0}, {x + PageH, 0}}),
             QColor(255, 255, 255, 60));
    return image;
}

QImage peachPage()
{
    QImage image = page(QColor(255, 236, 222), QColor(252, 214, 196));
    QPainter p(&image);
    prepare(p);
    // The radius, 842, exceeds the 561 pixels to the side edges, so about a third of the glow's
    // strength is left there and the circle never shows in full.
    glow(p, {PageW * 0.5, PageH * 0.38}, PageW * 0.75, QColor(255, 250, 240, 200));
    return image;
}

QImage mintPage()
{
    QImage image = page(QColor(236, 250, 246), QColor(214, 240, 232));
    QPainter p(&image);
    prepare(p);
    // Six waves upwards from row 1528, 46 rows apart, fading from alpha 70 to 30; adding k to the
    // angle shifts each by a radian, so their crests do not line up.
    for (int k = 0; k < 6; ++k) {
        QVector<QPointF> pts;
        const double y = PageH - 60 - k * 46;
        for (double x = -40; x <= PageW + 40; x += 40)
            pts << QPointF(x, y + 18 * std::sin(x / 120.0 + k));
        line(p, smooth(pts), QColor(120, 200, 180, 70 - k * 8), 10);
    }
    return image;
}

QImage bokehPage()
{
    QImage image = page(QColor(240, 237, 232), QColor(226, 222, 214));
    QPainter p(&image);
    prepare(p);
    Rng rng(41);
    for (int i = 0; i < 40; ++i)
        glow(p, {rng.range(0, PageW), rng.range(0, PageH)}, rng.range(40, 160), QColor(255, 255, 255, 110));
    return image;
}

QImage duskPage()
{
    QImage image = page(QColor(250, 226, 230), QColor(222, 214, 244));
    QPainter p(&image);
    prepare(p);
    Rng rng(43);
    for (int i = 0; i < 90; ++i) {
        const QPointF at(rng.range(0, PageW), rng.range(0, PageH * 0.6));
        flat(p, star(at, 4, rng.range(3, 8), 1.5, 0), QColor(255, 255, 255, 150));
    }
    return image;
}

// The .gif page: an ivory ground with a fine lattice of eight-pointed stars
// in a few flat colours.
QImage latticePage()
{
    QImage image = filled(PageW, PageH, QColor(250, 246, 234));
    QPainter p(&image);
    prepare(p);
    const double step = 120;
    const QColor lineColour(226, 208, 160);
    // Stars are centred on the grid points, so the page edge cuts the first row and column in
    // half; the extra step carries the pattern past the right and bottom edges.
    for (double y = 0; y <= PageH + step; y += step)
        for (double x = 0; x <= PageW + step; x += step) {
            // The inner radius, 0.541 x 40 = 21.65, puts the notches where lines joining every
            // third corner of an octagon cross, so the star's edges line up across it.
            line(p,
                 star({x, y}, 8, 40,
                      40 * std::cos(std::numbers::pi * 3 / 8) / std::cos(std::numbers::pi * 2 / 8)),
                 lineColour, 2.5);
            line(p,
                 rotated(rect(QRectF(x + step / 2 - 14, y + step / 2 - 14, 28, 28)),
                         {x + step / 2, y + step / 2}, 45),
                 lineColour, 2.5);
        }
    return image;
}

// --- BG Template: page borders -------------------------------------------------

const QRectF Inner(70, 70, PageW - 140, PageH - 140);

QImage floralBorder()
{
    QImage image = filled(PageW, PageH, Qt::white);
    QPainter p(&image);
    prepare(p);
    const QColor stem(96, 150, 90), rose(222, 110, 130), gold(236, 190, 90);
    const QPainterPath rim = rect(Inner.adjusted(-30, -30, 30, 30), 20);
    line(p, rim, stem, 5);
    const int leaves = 110;
    for (int i = 0; i < leaves; ++i) {
        const double t = (i + 0.5) / leaves;
        const QPointF at = rim.pointAtPercent(t);
        // angleAtPercent counts anticlockwise while the painter's y axis points down, hence the
        // minus. The leaves then lean 55 degrees to either side of the stem in turn.
        const double a = -rim.angleAtPercent(t);
        flat(p, petal(at, a + (i % 2 ? 55 : -55), 30, 13), i % 3 ? stem : tone(stem, 1.25));
    }
    // The roses follow the leaves so that they lie on top; the offset of 0.25 puts the first at
    // 1/48 of the rim rather than at its starting point.
    for (int i = 0; i < 12; ++i) {
        const QPointF at = rim.pointAtPercent((i + 0.25) / 12);
        flat(p, rosette(at, 5, 22, 21, -90, true), rose);
        flat(p, circle(at, 7), gold);
    }
    return image;
}

QImage geometricBorder()
{
    QImage image = filled(PageW, PageH, Qt::white);
    QPainter p(&image);
    prepare(p);
    const QColor navy(36, 60, 120), gold(226, 182, 80);
    QPainterPath band = rect(QRectF(20, 20, PageW - 40, PageH - 40)).subtracted(rect(Inner));
    flat(p, band, navy);
    // The centre line of the 50-pixel band: 20 + 25 = 45. Its length of 5062 pixels puts the 84
    // squares about 60 apart.
    const QPainterPath middle = rect(QRectF(45, 45, PageW - 90, PageH - 90));
    const int count = 84;
    for (int i = 0; i < count; ++i) {
        const QPointF at = middle.pointAtPercent((i + 0.5) / count);
        flat(p, rotated(rect(QRectF(at.x() - 9, at.y() - 9, 18, 18)), at, 45), gold);
    }
    line(p, rect(Inner.adjusted(-6, -6, 6, 6)), gold, 3);
    return image;
}

QImage classicBorder()
{
    QImage image = filled(PageW, PageH, QColor(255, 252, 246));
    QPainter p(&image);
    prepare(p);
    const QColor maroon(128, 40, 52);
    line(p, rect(QRectF(36, 36, PageW - 72, PageH - 72)), maroon, 8);
    line(p, rect(QRectF(56, 56, PageW - 112, PageH - 112)), maroon, 3);
    // The corner centres lie midway between the two lines at 36 and 56, and the 60-pixel square,
    // 16 to 76, hides where both turn. The smaller square repeats the ground colour and looks cut
    // out.
    for (QPointF c : {QPointF(46, 46), QPointF(PageW - 46, 46), QPointF(46, PageH - 46),
                      QPointF(PageW - 46, PageH - 46)}) {
        flat(p, rect(QRectF(c.x() - 30, c.y() - 30, 60, 60)), maroon);
        flat(p, rotated(rect(QRectF(c.x() - 14, c.y() - 14, 28, 28)), c, 45), QColor(255, 252, 246));
    }
    return image;
}

QImage wavyBorder()
{
    QImage image = filled(PageW, PageH, Qt::white);
    QPainter p(&image);
    prepare(p);
    const QColor teal(40, 150, 160), light(170, 220, 220);
    const QRectF r(44, 44, PageW - 88, PageH - 88);
    QPainterPath rim = rect(r, 30);
    QVector<QPointF> wave;
    const int n = 240;
    // Forty waves over 240 steps make 6 points a wave. The last point stops at 0.9999 of the rim,
    // a hair from the first, with d about 0 at both, so the curve closes.
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF at = rim.pointAtPercent(std::min(t, 0.9999));
        // The tangent's angle turned by 90 degrees points across the rim; d moves the point up to
        // 14 pixels to either side, within the 20 that the light band covers on each side.
        const double a = (-rim.angleAtPercent(std::min(t, 0.9999)) + 90) * std::numbers::pi / 180;
        const double d = 14 * std::sin(t * 2 * std::numbers::pi * 40);
        wave << at + QPointF(std::cos(a), std::sin(a)) * d;
    }
    line(p, rim, light, 40);
    line(p, smooth(wave), teal, 7);
    return image;
}

// --- Nature: landscapes, 640 x 480 -------------------------------------------

// A skyline of hills by midpoint displacement: y values across the width.
QVector<QPointF> ridge(Rng& rng, double width, double y, double amplitude, double roughness)
{
    QVector<double> h{y + rng.range(-amplitude, amplitude), y + rng.range(-amplitude, amplitude)};
    double spread = amplitude;
    // Each level halves the gaps: 2 points become 3, then 5, and after seven levels 129, which is
    // 5 pixels apart on a width of 640.
    for (int level = 0; level < 7; ++level) {
        QVector<double> next;
        for (int i = 0; i + 1 < h.size(); ++i) {
            next << h[i] << (h[i] + h[i + 1]) / 2 + rng.range(-spread, spread);
        }
        next << h.back();
        h = next;
        // A roughness below 1 makes the smaller bumps lower: 30 at 0.55 goes to 16.5, then 9.1.
        spread *= roughness;
    }
    QVector<QPointF> points;
    for (int i = 0; i < h.size(); ++i)
        points << QPointF(width * i / (h.size() - 1), h[i]);
    return points;
}

// Closes a skyline into an area down to bottom. The list must not be empty, since its first and
// last points are read.
QPainterPath below(const QVector<QPointF>& top, double bottom)
{
    QPainterPath path = smooth(top);
    path.lineTo(top.back().x(), bottom);
    path.lineTo(top.front().x(), bottom);
    path.closeSubpath();
    return path;
}

struct Layer {
    double y, amplitude, roughness;
    QColor top, bottom;
};

// Each layer is filled down to the image's bottom, so a later one hides the foot of the earlier:
// list them from far to near. The generator is shared, so another layer changes the shapes that
// follow.
void hills(QPainter& p, Rng& rng, const QSize& size, std::initializer_list<Layer> layers)
{
    for (const Layer& l : layers) {
        const QPainterPath area
            = below(ridge(rng, size.width(), l.y, l.amplitude, l.roughness), size.height());
        p.setPen(Qt::NoPen);
        // The gradient starts at the layer's nominal top, y - amplitude, and ends at the image's
        // bottom: y 250 and amplitude 30 give 220 to 480.
        p.setBrush(vertical(QRectF(0, l.y - l.amplitude, size.width(), size.height() - l.y + l.amplitude),
                            l.top, l.bottom));
        p.drawPath(area);
    }
}

QImage sky(const QSize& size, const QColor& top, const QColor& horizon)
{
    QImage image = filled(size.width(), size.height(), top);
    QPainter p(&image);
    p.fillRect(image.rect(), vertical(QRectF(image.rect()), top, horizon));
    return image;
}

// A pointed drop of two mirrored curves; base is the foot and h the height, and the widest part is
// about 0.3 h.
void silhouetteTree(QPainter& p, QPointF base, double h, const QColor& c)
{
    QPainterPath t;
    t.moveTo(base + QPointF(0, -h));
    t.cubicTo(base + QPointF(h * 0.22, -h * 0.6), base + QPointF(h * 0.2, -h * 0.1), base);
    t.cubicTo(base + QPointF(-h * 0.2, -h * 0.1), base + QPointF(-h * 0.22, -h * 0.6), base + QPointF(0, -h));
    flat(p, t, c);
}

const QSize Photo(640, 480);

QImage morningHills()
{
    QImage image = sky(Photo, QColor(150, 196, 236), QColor(252, 226, 196));
    QPainter p(&image);
    prepare(p);
    glow(p, {470, 170}, 120, QColor(255, 244, 200, 200));
    flat(p, circle({470, 170}, 34), QColor(255, 246, 214));
    Rng rng(51);
    hills(p, rng, Photo,
          {{250, 30, 0.55, QColor(170, 196, 210), QColor(190, 210, 214)},
           {300, 34, 0.5, QColor(130, 176, 150), QColor(150, 190, 150)},
           {350, 30, 0.5, QColor(100, 160, 100), QColor(110, 170, 96)},
           {410, 24, 0.45, QColor(76, 140, 70), QColor(66, 120, 60)}});
    for (int i = 0; i < 9; ++i)
        silhouetteTree(p, {60.0 + i * 64 + rng.range(-10, 10), 392 + rng.range(0, 20)}, rng.range(40, 70),
                       QColor(50, 100, 56));
    return image;
}

QImage mountainLake()
{
    QImage image = sky(Photo, QColor(110, 170, 230), QColor(214, 232, 246));
    QPainter p(&image);
    prepare(p);
    Rng rng(53);
    cloud(p, {160, 80}, 40, QColor(255, 255, 255, 200));
    cloud(p, {460, 110}, 30, QColor(255, 255, 255, 170));
    // Built here rather than by hills() because the same outline is needed again to cut the snow.
    const QVector<QPointF> peaks = ridge(rng, Photo.width(), 180, 80, 0.62);
    const QPainterPath mountains = below(peaks, 300);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(QRectF(0, 100, 640, 200), QColor(150, 160, 186), QColor(100, 120, 140)));
    p.drawPath(mountains);
    // Snow on what rises above a wavy snow line.
    QVector<QPointF> snowLine;
    for (double x = 0; x <= 640; x += 20)
        snowLine << QPointF(x, 156 + 9 * std::sin(x / 23.0) + 5 * std::sin(x / 7.0));
    QPainterPath snow = smooth(snowLine);
    snow.lineTo(640, 0);
    snow.lineTo(0, 0);
    snow.closeSubpath();
    // Everything above the line, cut to the mountains, leaves white on just the parts of the peaks
    // that rise over it.
    flat(p, snow.intersected(mountains), QColor(250, 252, 255, 235));
    hills(p, rng, Photo, {{262, 14, 0.5, QColor(70, 120, 84), QColor(60, 104, 70)}});
    // The hills are filled to the image's bottom, so the lake has to come after them.
    QRectF lake(0, 300, 640, 180);
    p.fillRect(lake, vertical(lake, QColor(120, 170, 206), QColor(60, 110, 160)));
    for (int i = 0; i < 40; ++i) {
        const double y = rng.range(310, 470), x = rng.range(0, 600);
        p.fillRect(QRectF(x, y, rng.range(20, 80), 2), QColor(255, 255, 255, 60));
    }
    for (int i = 0; i < 12; ++i)
        silhouetteTree(p, {20.0 + i * 54 + rng.range(-8, 8), 302}, rng.range(30, 56), QColor(40, 84, 56));
    return image;
}

QImage sunsetSea()
{
    QImage image = sky(Photo, QColor(96, 80, 150), QColor(252, 170, 100));
    QPainter p(&image);
    prepare(p);
    glow(p, {320, 300}, 220, QColor(255, 200, 120, 160));
    p.save();
    // The sun is centred on the horizon, row 300, and the clip leaves its upper half. restore()
    // lifts the clip, without which the sea would not be painted.
    p.setClipRect(QRectF(0, 0, 640, 300));
    flat(p, circle({320, 300}, 60), QColor(255, 226, 150));
    p.restore();
    const QRectF sea(0, 300, 640, 180);
    p.fillRect(sea, vertical(sea, QColor(220, 130, 110), QColor(70, 60, 110)));
    Rng rng(57);
    for (int i = 0; i < 60; ++i) {
        const double y = rng.range(304, 476);
        // The glitter widens towards the viewer: 43.6 pixels to each side at y = 304, 198.4 at
        // 476.
        const double spread = 40 + (y - 300) * 0.9;
        const double w = rng.range(16, 60);
        p.fillRect(QRectF(320 + rng.range(-spread, spread) - w / 2, y, w, 2.5), QColor(255, 214, 150, 120));
    }
    for (auto [c, s] : {std::pair{QPointF(130, 120), 34.0}, {QPointF(500, 90), 26.0}})
        cloud(p, c, s, QColor(255, 190, 170, 110));
    return image;
}

QImage nightMountains()
{
    QImage image = sky(Photo, QColor(16, 24, 60), QColor(60, 70, 120));
    QPainter p(&image);
    prepare(p);
    Rng rng(59);
    for (int i = 0; i < 160; ++i) {
        const QPointF at(rng.range(0, 640), rng.range(0, 300));
        flat(p, circle(at, rng.range(0.6, 1.8)), QColor(255, 255, 255, int(rng.range(120, 255))));
    }
    glow(p, {150, 110}, 80, QColor(230, 230, 200, 90));
    // The second disc, 26 in radius, is shifted by about 17, more than the 4 by which it is
    // smaller, so the crescent is open at the upper right.
    flat(p, circle({150, 110}, 30).subtracted(circle({164, 100}, 26)), QColor(246, 240, 210));
    hills(p, rng, Photo,
          {{250, 70, 0.6, QColor(44, 54, 96), QColor(40, 50, 90)},
           {320, 50, 0.55, QColor(30, 38, 70), QColor(26, 32, 60)},
           {400, 30, 0.5, QColor(18, 22, 44), QColor(14, 18, 36)}});
    return image;
}

QImage springMeadow()
{
    QImage image = sky(Photo, QColor(120, 184, 240), QColor(226, 240, 250));
    QPainter p(&image);
    prepare(p);
    Rng rng(61);
    cloud(p, {120, 90}, 36, QColor(255, 255, 255, 220));
    cloud(p, {420, 70}, 46, QColor(255, 255, 255, 220));
    hills(p, rng, Photo,
          {{280, 26, 0.5, QColor(150, 200, 120), QColor(140, 196, 110)},
           {340, 30, 0.5, QColor(120, 186, 90), QColor(100, 170, 80)}});
    const QColor petals[]
        = {QColor(250, 250, 250), QColor(250, 210, 60), QColor(240, 120, 150), QColor(180, 130, 230)};
    for (int i = 0; i < 260; ++i) {
        const double y = rng.range(360, 480);
        const QPointF at(rng.range(0, 640), y);
        // Nearer flowers are larger: 1.5 at y = 360, 5.5 at 480. A turn of 0 to 72 degrees covers
        // all positions of a five-petalled flower.
        const double r = 1.5 + (y - 360) / 30;
        flat(p, rosette(at, 5, r, r, rng.range(0, 72), true), petals[i % 4]);
        flat(p, circle(at, r * 0.3), QColor(250, 200, 60));
    }
    return image;
}

QImage winterHills()
{
    QImage image = sky(Photo, QColor(176, 200, 228), QColor(236, 242, 250));
    QPainter p(&image);
    prepare(p);
    Rng rng(67);
    flat(p, circle({500, 110}, 26), QColor(255, 252, 240, 220));
    hills(p, rng, Photo,
          {{260, 40, 0.55, QColor(214, 224, 238), QColor(200, 212, 230)},
           {320, 30, 0.5, QColor(236, 242, 250), QColor(210, 222, 238)},
           {390, 26, 0.5, QColor(250, 252, 255), QColor(222, 232, 246)}});
    for (int i = 0; i < 14; ++i) {
        const QPointF base(rng.range(20, 620), rng.range(330, 420));
        // Trees lower in the picture are taller: the factor runs from 0.5 at y = 330 to 1.4 at
        // 420, so h lies between 20 and 112.
        const double h = rng.range(40, 80) * (base.y() - 280) / 100;
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers start 0.28 h apart but are 0.42 h tall, so they overlap; the third ends at -1
            // + 0.56 + 0.42, just 0.02 h above the foot.
            const double top = base.y() - h + tier * h * 0.28, w = h * (0.18 + tier * 0.08);
            flat(p,
                 polygon({{base.x(), top}, {base.x() + w, top + h * 0.42}, {base.x() - w, top + h * 0.42}}),
                 QColor(50, 96, 80));
        }
    }
    // Flakes come last and so fall in front of hills and trees alike.
    for (int i = 0; i < 120; ++i)
        flat(p, circle({rng.range(0, 640), rng.range(0, 480)}, rng.range(1, 2.6)),
             QColor(255, 255, 255, 200));
    return image;
}

} // namespace

void writeBackdrops(Output& out)
{
    using Make = QImage (*)();
    // File numbers follow the array order, so moving or inserting an entry renames the files after
    // it.
    const Make backgrounds[]
        = {skyPage, paperPage, meadowPage, lavenderPage, peachPage, mintPage, bokehPage, duskPage};
    int i = 1;
    for (Make make : backgrounds)
        out.jpeg(QStringLiteral("Gallery/Objects/Backgrounds/BG (%1).jpg").arg(i++), make(),
                 BackgroundQuality, "backgrounds");
    // Number 9 is a GIF, as its key names it.
    out.gif(QStringLiteral("Gallery/Objects/Backgrounds/BG (9).gif"), latticePage(), "backgrounds");

    const Make borders[] = {floralBorder, geometricBorder, classicBorder, wavyBorder};
    i = 1;
    for (Make make : borders)
        out.gif(QStringLiteral("Gallery/BG Template/%1.GIF").arg(i++), make(), "page-borders");

    const Make photos[] = {morningHills, mountainLake, sunsetSea, nightMountains, springMeadow, winterHills};
    i = 1;
    for (Make make : photos)
        out.jpeg(QStringLiteral("Gallery/Nature/Nature (%1).jpg").arg(i++), make(), PhotoQuality, "nature");
}

} // namespace tavimo::gallery
