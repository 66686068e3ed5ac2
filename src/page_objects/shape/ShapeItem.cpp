/*
 * Keeps a shape's properties within their ranges, draws the shape and tells whether a point falls
 * on it. The setters only store values; asking for a repaint is left to the holder. Painting and
 * hit testing both start from outlineRect(), which fits the shape into its box, and outlinePath(),
 * which turns that rectangle into a path pulled in by an inset. The two must go on using the same
 * inset rule, or the border that takes the mouse drifts away from the border that is drawn.
 */
#include "page_objects/shape/ShapeItem.h"

#include "platform/gui/SystemColors.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <optional>

namespace tavimo {

namespace {

// Both ends are included.
bool within(std::int16_t value, int low, int high) { return value >= low && value <= high; }

// How a draw mode combines the pen with the surface; none for the mode that
// leaves the surface alone. Modes 1 and 16 paint black and white over
// whatever lies beneath and are drawn as copies in those colours.
std::optional<QPainter::CompositionMode> compositionFor(std::int16_t mode)
{
    // The RasterOp modes work bit by bit, so a pixel painted twice in one pass is combined twice:
    // under mode 7 the second painting in the same colour brings the earlier value back.
    switch (mode) {
    case 2:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3:
        return QPainter::RasterOp_NotSourceAndDestination;
    case 4:
        return QPainter::RasterOp_NotSource;
    case 5:
        return QPainter::RasterOp_SourceAndNotDestination;
    case 6:
        return QPainter::RasterOp_NotDestination;
    case 7:
        return QPainter::RasterOp_SourceXorDestination;
    case 8:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9:
        return QPainter::RasterOp_SourceAndDestination;
    case 10:
        return QPainter::RasterOp_NotSourceXorDestination;
    // With no mode to return, paint() leaves before it touches the painter.
    case 11:
        return std::nullopt;
    case 12:
        return QPainter::RasterOp_NotSourceOrDestination;
    case 14:
        return QPainter::RasterOp_SourceOrNotDestination;
    case 15:
        return QPainter::RasterOp_SourceOrDestination;
    default: // 1, 13 and 16
        return QPainter::CompositionMode_SourceOver;
    }
}

// The style is used as an index without a check. setFillStyle() lets only 0 to 7 through, which is
// what keeps the lookup inside the table.
Qt::BrushStyle fillPattern(std::int16_t style)
{
    // The order is that of the fill style numbers, so 4 gives the upward diagonal and 5 the
    // downward one. A new style needs its entry here and a higher LastFillStyle.
    static constexpr Qt::BrushStyle patterns[] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
    };
    return patterns[style];
}

Qt::PenStyle penStyle(std::int16_t style, int width)
{
    // Tested before the style, so a dash style with a width of 3 still gives a solid line.
    if (width > 1)
        return Qt::SolidLine;
    switch (style) {
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    // Styles 1 and 6 both end here; they differ in the inset paint() chooses, not in the pen's
    // pattern.
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// Relies on the kinds being numbered without gaps from Rectangle (0) to RoundedSquare (5).
bool ShapeItem::setShape(std::int16_t kind)
{
    if (!within(kind, Rectangle, RoundedSquare))
        return false;
    shape_ = kind;
    return true;
}

bool ShapeItem::setBackStyle(std::int16_t style)
{
    if (!within(style, 0, 1))
        return false;
    backStyle_ = style;
    return true;
}

bool ShapeItem::setBorderStyle(std::int16_t style)
{
    if (!within(style, 0, LastBorderStyle))
        return false;
    borderStyle_ = style;
    return true;
}

// Zero is refused too, since Qt takes a pen of width 0 as a cosmetic line, one pixel wide under
// any scaling.
bool ShapeItem::setBorderWidth(std::int16_t pixels)
{
    if (!within(pixels, 1, MaxBorderWidth))
        return false;
    borderWidth_ = pixels;
    return true;
}

bool ShapeItem::setDrawMode(std::int16_t mode)
{
    if (!within(mode, 1, 16))
        return false;
    drawMode_ = mode;
    return true;
}

bool ShapeItem::setFillStyle(std::int16_t style)
{
    if (!within(style, 0, LastFillStyle))
        return false;
    fillStyle_ = style;
    return true;
}

// A square kind in a box of 101 by 40 gets a side of 40 at (30, 0), with 30 pixels free on the
// left and 31 on the right.
QRect ShapeItem::outlineRect() const
{
    const QRect box(QPoint(0, 0), size_);
    if (shape_ != Square && shape_ != Circle && shape_ != RoundedSquare)
        return box;
    const int side = std::min(size_.width(), size_.height());
    return {(size_.width() - side) / 2, (size_.height() - side) / 2, side, side};
}

// The outline inset by `inset` pixels on every side.
static QPainterPath outlinePath(std::int16_t kind, const QRect& rect, double inset)
{
    const QRectF r = QRectF(rect).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    // A thick inside border can use up the whole rectangle: 10 by 10 with a width of 12 has an
    // inset of 6 and a remaining width of -2. The path is then empty and no border is drawn.
    if (r.width() <= 0 || r.height() <= 0)
        return path;
    switch (kind) {
    case ShapeItem::Oval:
    case ShapeItem::Circle:
        path.addEllipse(r);
        break;
    case ShapeItem::RoundedRectangle:
    case ShapeItem::RoundedSquare: {
        // An eighth of the shorter side, less the inset, so that the inset curve keeps the same
        // centre as the outer one. For 80 by 40 and an inset of 0.5 that is 5 - 0.5 = 4.5. A
        // larger inset stops at 0, which gives square corners.
        const double radius = std::max(0.0, std::min(rect.width(), rect.height()) / 8.0 - inset);
        path.addRoundedRect(r, radius, radius);
        break;
    }
    default:
        path.addRect(r);
        break;
    }
    return path;
}

QPainterPath ShapeItem::outline() const { return outlinePath(shape_, outlineRect(), 0.0); }

// The order is back, fill, border, each over the one before. The painter's state is saved and
// restored around it, so the caller's pen, brush and mode survive.
void ShapeItem::paint(QPainter& painter) const
{
    const std::optional<QPainter::CompositionMode> mode = compositionFor(drawMode_);
    const QRect rect = outlineRect();
    if (!mode || rect.isEmpty())
        return;
    // Modes 1 and 16 override the back, fill and border colours alike.
    const auto colourOf = [this](std::uint32_t oleColor) {
        if (drawMode_ == 1)
            return QColor(Qt::black);
        if (drawMode_ == 16)
            return QColor(Qt::white);
        return SystemColors::toQColor(oleColor);
    };
    painter.save();
    // Straight edges lie on whole pixels; curves are smoothed, except where
    // bits are combined, which is exact only on whole pixels.
    const bool curved = shape_ != Rectangle && shape_ != Square;
    painter.setRenderHint(QPainter::Antialiasing, curved && *mode == QPainter::CompositionMode_SourceOver);
    painter.setCompositionMode(*mode);
    // Keeps the gaps of hatched fills and dashed borders open, so the back colour or the surface
    // shows through.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::NoPen);
    const QPainterPath inside = outline();
    if (backStyle_ == 1)
        painter.fillPath(inside, colourOf(backColor_));
    if (fillStyle_ != 1)
        painter.fillPath(inside, QBrush(colourOf(fillColor_), fillPattern(fillStyle_)));
    if (borderStyle_ != 0) {
        const int width = borderWidth_;
        // Inside solid keeps the whole border within the outline; the other
        // styles centre it on the outline's edge pixels.
        const double inset = borderStyle_ == LastBorderStyle ? width / 2.0 : 0.5;
        QPen pen(colourOf(borderColor_), width, penStyle(borderStyle_, width), Qt::SquareCap,
                 curved ? Qt::RoundJoin : Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // With a width of 4, inside solid has an inset of 2 and covers the edge to 4 pixels in.
        // The other styles have an inset of 0.5 and reach from 1.5 pixels outside the edge to 2.5
        // inside.
        painter.drawPath(outlinePath(shape_, rect, inset));
    }
    painter.restore();
}

// Tries the inside first, if it is painted at all, and then the border as an area of its own. A
// hollow shape is therefore hit on its border only, and without a border nowhere.
bool ShapeItem::contains(const QPointF& point) const
{
    if (paintsInside() && outline().contains(point))
        return true;
    if (borderStyle_ == 0)
        return false;
    const int width = borderWidth_;
    // Must stay equal to the inset in paint().
    const double inset = borderStyle_ == LastBorderStyle ? width / 2.0 : 0.5;
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setCapStyle(Qt::SquareCap);
    // The stroker is given no dash pattern, so the gaps of a dashed or dotted border count as
    // border.
    return stroker.createStroke(outlinePath(shape_, outlineRect(), inset)).contains(point);
}

} // namespace tavimo
