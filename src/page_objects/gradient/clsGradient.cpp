#include "page_objects/gradient/clsGradient.h"

#include "platform/gui/Plotter.h"

#include "platform/gui/SystemColors.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavimo {

namespace {

// Degrees into 0 <= a < 360. a - floor(a / 360) * 360 can land on 360
// itself for a tiny negative Single; that is 0.
float reduceDegrees(double degrees)
{
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0.0)
        reduced += 360.0;
    const auto single = static_cast<float>(reduced);
    return single >= 360.0f ? 0.0f : single;
}

int nearestInt(float value) { return static_cast<int>(std::nearbyint(value)); }

QRgb opaque(std::uint32_t bgr)
{
    return qRgb(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                static_cast<int>((bgr >> 16) & 0xFFu));
}

// The three bytes of a colour, blue, green and red as the ramp keeps them.
struct Channels {
    int channel[3];
};

Channels channelsOf(std::uint32_t bgr)
{
    return {{static_cast<int>((bgr >> 16) & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
             static_cast<int>(bgr & 0xFFu)}};
}

} // namespace

void clsGradient::setAngle(float degrees)
{
    if (std::isfinite(degrees))
        angle_ = reduceDegrees(degrees);
}

bool clsGradient::Draw(QImage& target)
{
    // The properties keep the translated colours.
    if (SystemColors::isSystemColor(color1_))
        color1_ = SystemColors::translate(color1_);
    if (SystemColors::isSystemColor(color2_))
        color2_ = SystemColors::translate(color2_);
    if (target.isNull() || target.width() <= 1 || target.height() <= 1)
        return false;
    return PaintAngledLines(target, target.width(), target.height()) > 0;
}

std::vector<std::uint32_t> clsGradient::BuildLineRamp(std::uint32_t colour1, std::uint32_t colour2, int n)
{
    std::vector<std::uint32_t> ramp;
    if (n <= 0)
        return ramp;
    const Channels from = channelsOf(colour1);
    const Channels to = channelsOf(colour2);
    float step[3];
    for (int c = 0; c < 3; ++c)
        step[c] = static_cast<float>(
            SafeDivide(to.channel[c] - from.channel[c], static_cast<double>(static_cast<float>(n))));
    ramp.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        int value[3];
        for (int c = 0; c < 3; ++c) {
            const float offset = step[c] * static_cast<float>(i);
            value[c] = std::clamp(from.channel[c] + nearestInt(offset), 0, 255);
        }
        ramp.push_back(static_cast<std::uint32_t>(value[0]) << 16 | static_cast<std::uint32_t>(value[1]) << 8
                       | static_cast<std::uint32_t>(value[2]));
    }
    return ramp;
}

QPointF clsGradient::RotatePoint(QPointF centre, QPointF point, float degrees)
{
    const float e = degrees * 0.017453292519943278f;
    const auto dx = static_cast<float>(point.x() - centre.x());
    const auto dy = static_cast<float>(point.y() - centre.y());
    const double c = std::cos(static_cast<double>(e));
    const double s = std::sin(static_cast<double>(e));
    const auto x = static_cast<float>(centre.x() + (dx * c + dy * s));
    const auto y = static_cast<float>(centre.y() - (dx * s - dy * c));
    return {x, y};
}

clsGradient::Sweep clsGradient::FirstLine(int width, int height) const
{
    const auto W = static_cast<float>(width);
    const auto H = static_cast<float>(height);
    // The first line runs through the centre, perpendicular to the
    // gradient's direction, and is longer than the surface's diagonal.
    const QPointF centre(std::floor(width / 2.0), std::floor(height / 2.0));
    const float L = std::max(W, H);
    const float m = (std::sqrt(L * L + L * L) + 2.0f) / 2.0f;
    const float turn = reduceDegrees(static_cast<double>(angle_) + 90.0);
    const QPointF p0 = RotatePoint(centre, QPointF(centre.x() - m, centre.y()), turn);
    const QPointF p1 = RotatePoint(centre, QPointF(centre.x() + m, centre.y()), turn);

    // Move the line just outside one edge, then step it across the surface
    // along its minor direction, so that neighbouring lines leave no gaps.
    const bool steep = std::fabs(p0.x() - p1.x()) <= std::fabs(p0.y() - p1.y());
    const auto x0 = static_cast<float>(p0.x());
    const auto y0 = static_cast<float>(p0.y());
    const auto x1 = static_cast<float>(p1.x());
    const auto y1 = static_cast<float>(p1.y());
    const bool rightward = angle_ <= 90.0f || angle_ > 270.0f;
    const bool upward = angle_ <= 180.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    QPoint step;
    if (steep) {
        shiftX = rightward ? -std::max(x0, x1) : W - std::min(x0, x1);
        step = QPoint(rightward ? 1 : -1, 0);
    } else {
        shiftY = upward ? H - std::min(y0, y1) : -std::max(y0, y1);
        step = QPoint(0, upward ? -1 : 1);
    }
    return {QPoint(nearestInt(x0 + shiftX), nearestInt(y0 + shiftY)),
            QPoint(nearestInt(x1 + shiftX), nearestInt(y1 + shiftY)), step};
}

int clsGradient::PaintAngledLines(QImage& target, int width, int height) const
{
    const Sweep sweep = FirstLine(width, height);
    const auto pastFarEdge = [&](QPoint p) {
        if (sweep.step.x() == 1)
            return p.x() >= width;
        if (sweep.step.x() == -1)
            return p.x() < 1;
        if (sweep.step.y() == -1)
            return p.y() < 1;
        return p.y() >= height;
    };
    // Line ends, two per line. Each round adds one end, so the test of the
    // last two ends alternates between a whole line and the start of one
    // with the end of the one before: the sweep may stop on an odd count.
    std::vector<QPoint> ends{sweep.start0, sweep.start1};
    // Both ends move one pixel towards the far edge per line, so the sweep
    // ends within the distance the shift put them from it; the bound only
    // guards against a geometry that never gets there.
    const std::size_t bound = 4 * (static_cast<std::size_t>(width) + static_cast<std::size_t>(height)) + 16;
    ends.reserve(bound);
    while (!(pastFarEdge(ends[ends.size() - 1]) && pastFarEdge(ends[ends.size() - 2])) && ends.size() < bound)
        ends.push_back(ends[ends.size() - 2] + sweep.step);

    const auto count = static_cast<int>(ends.size());
    const int rampSize = static_cast<int>(std::nearbyint(count / 2.0));
    const std::vector<std::uint32_t> ramp = BuildLineRamp(color1_, color2_, rampSize);
    int i = 0;
    for (; i <= count - 2; i += 2)
        Plotter::line(target, ends[static_cast<std::size_t>(i)], ends[static_cast<std::size_t>(i) + 1],
                      opaque(ramp[static_cast<std::size_t>(i / 2)]));
    return i;
}

} // namespace tavimo
