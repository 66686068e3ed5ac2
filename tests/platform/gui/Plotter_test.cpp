// Lines that leave out their end point, frames with exclusive right and
// bottom edges, and clipping.
#include "platform/gui/Plotter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Plotter = tavimo::Plotter;

namespace {

constexpr QRgb Ink = 0xFF000000;

// Collects points row by row, left to right, so expected lists must use that order whatever
// direction a line was drawn in.
std::vector<QPoint> inked(const QImage& image)
{
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Ink)
                points.emplace_back(x, y);
    return points;
}

QImage blank()
{
    // Points that fit have x from 0 to 5 and y from 0 to 4; the clipping cases depend on this
    // size.
    QImage image(6, 5, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(Plotter, LinesLeaveOutTheirEndPoint)
{
    struct Case {
        QPoint from, to;
        std::vector<QPoint> points;
    };
    // Direction decides which end is missing: from (4,1) to (1,1) keeps x = 4 and drops x = 1.
    // From (0,4) to (4,2), x = 1 falls at y = 3.5 and goes to 3, away from the starting row 4.
    const Case cases[] = {
        {{1, 1}, {4, 1}, {{1, 1}, {2, 1}, {3, 1}}},
        {{4, 1}, {1, 1}, {{2, 1}, {3, 1}, {4, 1}}},
        {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {{2, 3}, {2, 0}, {{2, 1}, {2, 2}, {2, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        // Halfway steps round away from the start (listed by rows).
        {{0, 4}, {4, 2}, {{3, 2}, {1, 3}, {2, 3}, {0, 4}}},
        {{1, 1}, {1, 1}, {}},
        // Clipped: only the part on the image is drawn.
        {{-3, 2}, {9, 2}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {{-100000, -100000}, {-99990, -99990}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y());
        QImage image = blank();
        Plotter::line(image, c.from, c.to, Ink);
        EXPECT_EQ(inked(image), c.points);
    }
}

TEST(Plotter, FramesExcludeTheirRightAndBottomEdges)
{
    QImage image = blank();
    // Edges 1 and 4 cover pixels 1 to 3, leaving only (2,2) unpainted inside.
    Plotter::frame(image, 1, 1, 4, 4, Ink);
    EXPECT_EQ(inked(image),
              (std::vector<QPoint>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    QImage empty = blank();
    // Equal left and right edges enclose no pixels, so nothing is drawn; the point below lies just
    // past the last column.
    Plotter::frame(empty, 3, 3, 3, 5, Ink);
    Plotter::point(empty, {6, 0}, Ink);
    EXPECT_TRUE(inked(empty).empty());
}

} // namespace
