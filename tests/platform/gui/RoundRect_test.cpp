/*
 * Checks rounded rectangles in two ways: as a list of insets, one for each row, and as pixels
 * drawn into an image. For the drawing, the region built from the same rectangle and ellipse is
 * the reference: pixels outside it stay white, those on its edge take the outline colour and the
 * others the fill colour.
 */
#include "platform/gui/RoundRect.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tavimo;

TEST(RoundRect, CornersCutFewerPixelsRowByRowAndSmallEllipsesStillRoundTheCorner)
{
    struct Case {
        int ellipse;
        std::vector<int> top; // insets of the first rows; the rest are 0
    };
    // Ellipses up to 2 cut nothing, 3 cuts one pixel from the first row, and 10 cuts 3, 2 and 1
    // from the first three.
    const Case cases[] = {
        {0, {0}}, {1, {0}}, {2, {0}}, {3, {1, 0}}, {5, {1, 0, 0}}, {10, {3, 2, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ellipse);
        const std::vector<int> insets = RoundRect::rowInsets(30, 20, c.ellipse, c.ellipse);
        // Stops at a wrong row count, because the loops below index up to row 19.
        ASSERT_EQ(insets.size(), 20u);
        for (std::size_t r = 0; r < c.top.size(); ++r) {
            EXPECT_EQ(insets[r], c.top[r]) << "row " << r;
            EXPECT_EQ(insets[19 - r], c.top[r]) << "row " << 19 - r; // the bottom mirrors the top
        }
        // The rows between the two corner bands are not inset. For ellipse 10, with six listed
        // rows, these are rows 6 to 13.
        for (std::size_t r = c.top.size(); r < 20 - c.top.size(); ++r)
            EXPECT_EQ(insets[r], 0);
    }
    // An ellipse larger than the rectangle is taken at the rectangle's size.
    EXPECT_EQ(RoundRect::rowInsets(6, 4, 50, 50), RoundRect::rowInsets(6, 4, 6, 4));
    EXPECT_TRUE(RoundRect::rowInsets(0, 5, 3, 3).empty());
    EXPECT_TRUE(RoundRect::region(QRect(0, 0, 0, 5), 3, 3).isEmpty());
}

TEST(RoundRect, TheOutlineRunsAlongTheEdgeOfTheRegionAndTheFillCoversTheRegion)
{
    for (const int ellipse : {3, 4, 5, 10, 18}) {
        SCOPED_TRACE(ellipse);
        // Covers x 2 to 41 and y 3 to 27, which leaves a white margin on every side where stray
        // pixels would show.
        const QRect rect(2, 3, 40, 25);
        const QRegion region = RoundRect::region(rect, ellipse, ellipse);
        QImage image(50, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        RoundRect::draw(image, rect, ellipse, ellipse, qRgb(255, 0, 0), qRgb(0, 0, 255));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                const bool inside = region.contains(QPoint(x, y));
                // An edge pixel has at least one of its four direct neighbours outside the region.
                // A missing diagonal neighbour alone does not count, so the outline may step
                // diagonally around a corner.
                const bool edge = inside
                    && (!region.contains(QPoint(x - 1, y)) || !region.contains(QPoint(x + 1, y))
                        || !region.contains(QPoint(x, y - 1)) || !region.contains(QPoint(x, y + 1)));
                if (!inside)
                    ASSERT_EQ(p, qRgb(255, 255, 255)) << x << "," << y;
                else if (edge)
                    ASSERT_EQ(p, qRgb(255, 0, 0)) << x << "," << y;
                else
                    ASSERT_EQ(p, qRgb(0, 0, 255)) << x << "," << y;
            }
        }
        // Rounding takes pixels only near the corners, so the region still reaches all four sides.
        EXPECT_TRUE(region.boundingRect() == rect);
    }
}
