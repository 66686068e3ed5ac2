/*
 * Builds vector shapes as painter paths, derives their shades from a base colour and paints them
 * with the caller's QPainter. Builders such as petal, star and spiral only return a path; ink,
 * flat and line then put a path on the canvas. Angles are in degrees and grow clockwise on screen,
 * because y points down in Qt. The painting helpers save and restore the painter, so its pen,
 * brush and transform survive a call, while the hints from prepare stay set.
 */
#include "Draw.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavimo::gallery {

// Only the addition changes state_; the mixing works on a copy, so the n-th result depends on the
// seed and n alone. Adding or removing a draw therefore shifts all later numbers of that
// generator.
std::uint64_t Rng::next()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly. The largest result is 1 - 2^-53, so 1.0 is
// never returned.
double Rng::unit() { return double(next() >> 11) / double(1ULL << 53); }

double Rng::range(double low, double high) { return low + (high - low) * unit(); }

QColor hsl(double h, double s, double l, int alpha)
{
    // fmod keeps the sign, so -30 stays -30 and needs the added turn to become 330; 750 becomes
    // 30.
    h = std::fmod(h, 360.0);
    if (h < 0)
        h += 360.0;
    return QColor::fromHslF(float(h / 360.0), float(std::clamp(s, 0.0, 1.0)), float(std::clamp(l, 0.0, 1.0)),
                            float(alpha / 255.0));
}

QColor tone(const QColor& c, double factor)
{
    if (factor >= 1.0)
        return mix(c, QColor(255, 255, 255, c.alpha()), std::min(1.0, factor - 1.0));
    return mix(c, QColor(0, 0, 0, c.alpha()), std::min(1.0, 1.0 - factor));
}

// Interpolates alpha like the other channels. t is not clamped, so callers keep it within 0..1;
// tone does so with std::min.
QColor mix(const QColor& a, const QColor& b, double t)
{
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor withAlpha(const QColor& c, int alpha)
{
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

QImage transparent(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be filled before anything is painted over
    // it.
    image.fill(Qt::transparent);
    return image;
}

QImage filled(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

void prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

QBrush vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    // The gradient is fixed to the coordinates of r, not to the shape filled later; beyond r the
    // end colours simply continue.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return QBrush(g);
}

void ink(QPainter& p, const QPainterPath& path, const QColor& fill, double outline)
{
    const QRectF box = path.boundingRect();
    p.save();
    p.setBrush(vertical(box, tone(fill, 1.18), tone(fill, 0.94)));
    if (outline > 0) {
        QPen pen(tone(fill, 0.62), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
    } else {
        // A pen of width 0 would still draw a hairline in Qt, so having no outline needs NoPen.
        p.setPen(Qt::NoPen);
    }
    p.drawPath(path);
    p.restore();
}

void flat(QPainter& p, const QPainterPath& path, const QColor& fill)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void line(QPainter& p, const QPainterPath& path, const QColor& colour, double width)
{
    p.save();
    // Without this the painter's current brush would fill the path, even an open one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

void gloss(QPainter& p, const QRectF& r, int alpha)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(255, 255, 255, alpha));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
    p.restore();
}

void groundShadow(QPainter& p, const QRectF& r)
{
    p.save();
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(0, 0, 0, 60));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The gradient is a circle as wide as r, squashed about its centre to the height of r. For r
    // of 100 by 20 the radius is 50 and the scale 0.2. The width must not be zero.
    p.translate(r.center());
    p.scale(1.0, r.height() / r.width());
    p.translate(-r.center());
    p.drawEllipse(r.center(), r.width() / 2, r.width() / 2);
    p.restore();
}

QPointF polar(QPointF c, double r, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

QPainterPath spiral(QPointF c, double r0, double r1, double a0Degrees, double a1Degrees)
{
    QVector<QPointF> points;
    // One step per 12 degrees, but at least 8: two full turns give 60 steps and 61 points, while
    // 30 degrees still gets 8 steps.
    const int steps = std::max(8, int(std::abs(a1Degrees - a0Degrees) / 12));
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        points << polar(c, r0 + (r1 - r0) * t, a0Degrees + (a1Degrees - a0Degrees) * t);
    }
    return smooth(points);
}

QPainterPath smooth(const QVector<QPointF>& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.front());
    const int n = int(points.size());
    for (int i = 0; i + 1 < n; ++i) {
        // Each segment becomes a cubic Bezier whose handles are a sixth of the distance between
        // the neighbours on either side. At the ends the missing neighbour is replaced by the end
        // point itself. For (0,0), (6,0), (12,6) the first segment gets the handles (1,0) and
        // (4,-1).
        const QPointF p0 = points[std::max(0, i - 1)], p1 = points[i], p2 = points[i + 1],
                      p3 = points[std::min(n - 1, i + 2)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    return path;
}

QPainterPath stroked(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The raw stroke outline can overlap itself at bends; simplified() merges it, so that an
    // outline drawn later shows no inner edges.
    return stroker.createStroke(path).simplified();
}

QPainterPath circle(QPointF c, double r) { return ellipse(c, r, r); }

QPainterPath ellipse(QPointF c, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    return path;
}

QPainterPath rect(const QRectF& r, double radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    // Closing adds the edge from the last point to the first, joined like the other corners.
    path.closeSubpath();
    return path;
}

QPainterPath regular(QPointF c, int sides, double r, double rotationDegrees)
{
    QPolygonF poly;
    for (int i = 0; i < sides; ++i)
        poly << polar(c, r, rotationDegrees + 360.0 * i / sides);
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

// Outer and inner corners alternate, 180 / points degrees apart. Five points from -90 put the
// first tip at the top, the next inner corner at -54 and the next tip at -18.
QPainterPath star(QPointF c, int points, double outer, double inner, double rotationDegrees)
{
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i)
        poly << polar(c, i % 2 == 0 ? outer : inner, rotationDegrees + 180.0 * i / points);
    QPainterPath path;
    path.addPolygon(poly);
    path.closeSubpath();
    return path;
}

QPainterPath heart(const QRectF& r)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    QPainterPath path;
    // Runs from the notch over the right lobe to the tip, then back up the left side as its mirror
    // image. Some control points lie outside r, but the curves stay inside it.
    path.moveTo(x + w * 0.5, y + h * 0.28);
    path.cubicTo(x + w * 0.5, y + h * 0.02, x + w * 0.96, y - h * 0.04, x + w * 0.99, y + h * 0.3);
    path.cubicTo(x + w * 1.02, y + h * 0.58, x + w * 0.7, y + h * 0.74, x + w * 0.5, y + h);
    path.cubicTo(x + w * 0.3, y + h * 0.74, x - w * 0.02, y + h * 0.58, x + w * 0.01, y + h * 0.3);
    path.cubicTo(x + w * 0.04, y - h * 0.04, x + w * 0.5, y + h * 0.02, x + w * 0.5, y + h * 0.28);
    path.closeSubpath();
    return path;
}

namespace {

// A shape drawn from the origin along +x, moved to base and turned.
QPainterPath placed(const QPainterPath& path, QPointF base, double angleDegrees)
{
    QTransform t;
    // The step added last acts first: the shape turns about its base at the origin, then moves.
    // Swapping the two would swing the base away from its place.
    t.translate(base.x(), base.y());
    t.rotate(angleDegrees);
    return t.map(path);
}

} // namespace

// The control points lie 0.62 of the width off the axis, but the curve reaches only three quarters
// of that, so a width of 20 gives a petal 18.6 wide.
QPainterPath petal(QPointF base, double angleDegrees, double length, double width)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(length * 0.3, -width * 0.62, length * 0.7, -width * 0.62, length, 0);
    path.cubicTo(length * 0.7, width * 0.62, length * 0.3, width * 0.62, 0, 0);
    path.closeSubpath();
    return placed(path, base, angleDegrees);
}

QPainterPath roundPetal(QPointF base, double angleDegrees, double length, double width)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(length * 0.15, -width * 0.45, length * 0.55, -width * 0.62, length * 0.86, -width * 0.42);
    path.cubicTo(length * 1.04, -width * 0.26, length * 1.04, width * 0.26, length * 0.86, width * 0.42);
    path.cubicTo(length * 0.55, width * 0.62, length * 0.15, width * 0.45, 0, 0);
    path.closeSubpath();
    return placed(path, base, angleDegrees);
}

QPainterPath rosette(QPointF c, int petals, double length, double width, double rotationDegrees, bool rounded)
{
    QPainterPath path;
    // Neighbouring petals may overlap. The default odd-even rule would leave holes there; winding
    // fills them, as all petals run in the same direction.
    path.setFillRule(Qt::WindingFill);
    for (int i = 0; i < petals; ++i) {
        const double a = rotationDegrees + 360.0 * i / petals;
        path.addPath(rounded ? roundPetal(c, a, length, width) : petal(c, a, length, width));
    }
    return path;
}

// Cuts each corner at `radius` along both edges and bridges the gap with a curve that uses the
// corner as its control point. Fewer than three points give an empty path.
QPainterPath roundedPolygon(const QVector<QPointF>& points, double radius)
{
    QPainterPath path;
    const int n = int(points.size());
    if (n < 3)
        return path;
    auto toward = [](QPointF from, QPointF to, double d) {
        const QPointF v = to - from;
        const double len = std::hypot(v.x(), v.y());
        // A cut goes no further than half the edge, so cuts from both ends cannot cross: radius 8
        // on an edge of 10 cuts at 5. Coinciding points return unchanged, which avoids dividing by
        // zero.
        return len <= 0 ? from : from + v * (std::min(d, len / 2) / len);
    };
    for (int i = 0; i < n; ++i) {
        const QPointF prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        const QPointF a = toward(cur, prev, radius), b = toward(cur, next, radius);
        if (i == 0)
            path.moveTo(a);
        else
            path.lineTo(a);
        path.quadTo(cur, b);
    }
    path.closeSubpath();
    return path;
}

QPainterPath rotated(const QPainterPath& path, QPointF centre, double degrees)
{
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(degrees);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

QPainterPath mirroredX(const QPainterPath& path, double axisX)
{
    // Maps x to 2 * axisX - x, so with the axis at 50 a point at 30 lands on 70. This also
    // reverses the path's direction, which matters under a winding fill.
    QTransform t(-1, 0, 0, 1, 2 * axisX, 0);
    return t.map(path);
}

} // namespace tavimo::gallery
