#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <initializer_list>

#include <QVector>

// Drawing primitives shared by every picture of the gallery. The look is
// flat vector art: each shape is filled with its colour, a little lighter at
// the top, and outlined in a darker shade of the same colour.
namespace tavimo::gallery {

// A seeded generator of our own, so that every run draws the same pictures.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) { }
    std::uint64_t next();
    double unit();                         // [0, 1)
    double range(double low, double high); // [low, high)

private:
    std::uint64_t state_;
};

// h in degrees, s and l in 0..1.
QColor hsl(double h, double s, double l, int alpha = 255);
// factor above 1 lightens towards white, below 1 darkens towards black.
QColor tone(const QColor& c, double factor);
QColor mix(const QColor& a, const QColor& b, double t);
QColor withAlpha(const QColor& c, int alpha);

// A transparent ARGB image (premultiplied) and a painter with antialiasing.
QImage transparent(int width, int height);
QImage filled(int width, int height, const QColor& colour);
void prepare(QPainter& p);

// The house style: gradient fill and an outline in a darker tone.
void ink(QPainter& p, const QPainterPath& path, const QColor& fill, double outline = 3.0);
// A flat fill without outline.
void flat(QPainter& p, const QPainterPath& path, const QColor& fill);
// An outline only.
void line(QPainter& p, const QPainterPath& path, const QColor& colour, double width);
// A soft glossy highlight: a white ellipse at low opacity.
void gloss(QPainter& p, const QRectF& r, int alpha = 70);
// A faint shadow ellipse under a standing object.
void groundShadow(QPainter& p, const QRectF& r);

QPainterPath circle(QPointF c, double r);
QPainterPath ellipse(QPointF c, double rx, double ry);
QPainterPath rect(const QRectF& r, double radius = 0);
QPainterPath polygon(std::initializer_list<QPointF> points);
QPainterPath regular(QPointF c, int sides, double r, double rotationDegrees = -90);
QPainterPath star(QPointF c, int points, double outer, double inner, double rotationDegrees = -90);
// A heart fitted in r, its point at the bottom.
QPainterPath heart(const QRectF& r);
// A leaf or petal from `base` towards `angleDegrees`, pointed at both ends.
QPainterPath petal(QPointF base, double angleDegrees, double length, double width);
// A rounded petal (a teardrop) from base.
QPainterPath roundPetal(QPointF base, double angleDegrees, double length, double width);
// n petals around c.
QPainterPath rosette(QPointF c, int petals, double length, double width, double rotationDegrees = -90,
                     bool rounded = true);
// A polygon with rounded corners through the points.
QPainterPath roundedPolygon(const QVector<QPointF>& points, double radius);
QPainterPath rotated(const QPainterPath& path, QPointF centre, double degrees);
QPainterPath mirroredX(const QPainterPath& path, double axisX);

QPointF polar(QPointF c, double r, double degrees);

// A spiral arm around c from radius r0 at angle a0 to radius r1 at angle a1
// (degrees; a1 < a0 turns the other way), as a smooth open path.
QPainterPath spiral(QPointF c, double r0, double r1, double a0Degrees, double a1Degrees);
// A smooth open path through the points (Catmull-Rom).
QPainterPath smooth(const QVector<QPointF>& points);
// A stroked open path turned into an area of the given width.
QPainterPath stroked(const QPainterPath& path, double width);

// A linear gradient brush from top colour to bottom colour over r.
QBrush vertical(const QRectF& r, const QColor& top, const QColor& bottom);

} // namespace tavimo::gallery
