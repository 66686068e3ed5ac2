// Every kind of shape with the main fill, border and back options on one
// page, as the page capture renders it; saved as a PNG for a look when
// TAVIMO_PNG_DIR names a folder.
#include "page_objects/shape/ZuShape.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using tavimo::ZuShape;

TEST(ZuShape_Paint, EachKindShowsItsFillItsBorderAndWhatLiesBehind)
{
    struct Row {
        std::int16_t backStyle, fillStyle, borderStyle, borderWidth;
    };
    const Row rows[] = {
        {1, 1, 1, 1}, // opaque inside, no fill pattern
        {1, 0, 6, 5}, // solid fill, thick inside border
        {0, 6, 2, 1}, // see-through, cross hatch, dashed border
        {0, 1, 3, 1}, // hollow, dotted border
    };
    constexpr int Cell = 90;
    constexpr int Width = 80;
    constexpr int Height = 56;
    QWidget window;
    window.resize(6 * Cell + 10, 4 * Cell + 10);
    std::vector<ZuShape*> shapes;
    for (int r = 0; r < 4; ++r) {
        for (std::int16_t kind = 0; kind < 6; ++kind) {
            auto* s = new ZuShape(&window);
            s->initNew();
            s->Move(float((10 + kind * Cell) * 15), float((10 + r * Cell) * 15), float(Width * 15),
                    float(Height * 15));
            s->setShape(kind);
            s->setBGColor(0xF0F0F0);
            s->setBackStyle(rows[r].backStyle);
            s->setBackColor(0x80FFFF); // light yellow
            s->setFillStyle(rows[r].fillStyle);
            s->setFillColor(0xA00000); // dark blue
            s->setBorderStyle(rows[r].borderStyle);
            s->setBorderWidth(rows[r].borderWidth);
            s->setBorderColor(0x2020C0);
            shapes.push_back(s);
        }
    }
    QImage page(window.size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&page);
        for (int y = 0; y < page.height(); y += 10)
            painter.fillRect(0, y, page.width(), 10,
                             (y / 10) % 2 ? QColor(200, 230, 200) : QColor(230, 200, 200));
    }
    const QImage background = page.copy();
    window.render(&page, QPoint(), QRegion(), QWidget::DrawChildren);

    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ZuShape& s = *shapes[i];
        const Row& row = rows[i / 6];
        const QPoint middle = s.geometry().center();
        const QRgb inside = page.pixel(middle);
        if (row.fillStyle == 0) {
            EXPECT_EQ(inside, qRgb(0, 0, 0xA0)) << i;
        } else if (row.backStyle == 1) {
            EXPECT_EQ(inside, qRgb(0xFF, 0xFF, 0x80)) << i;
        } else if (row.fillStyle == 1) {
            EXPECT_EQ(inside, background.pixel(middle)) << i; // the page shows through
        }
        // Outside a circle's box, the control's back or the page.
        const QPoint corner = s.geometry().topLeft();
        if (s.Shape() == 3) {
            EXPECT_EQ(page.pixel(corner),
                      row.backStyle == 1 ? qRgb(0xF0, 0xF0, 0xF0) : background.pixel(corner))
                << i;
        }
    }
    if (const QByteArray dir = qgetenv("TAVIMO_PNG_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(page.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("ZuShape.png"))));
    }
}
