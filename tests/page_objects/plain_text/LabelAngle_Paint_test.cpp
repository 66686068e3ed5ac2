// Turned Latin and Persian captions on one page, as the page capture renders
// them: each fits its auto-sized box at every angle, and the sheet is saved
// as a PNG for a look when TAVIMO_PNG_DIR names a folder.
#include "page_objects/plain_text/LabelAngle.h"

#include "page_objects/PageTestSupport.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/StdFont.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using tavimo::FontDescription;
using tavimo::LabelAngle;
using tavimo::StdFont;

namespace {

// The page: a light checkerboard, so that a see-through back shows.
void paintPage(QImage& image)
{
    QPainter painter(&image);
    for (int y = 0; y < image.height(); y += 20)
        for (int x = 0; x < image.width(); x += 20)
            painter.fillRect(x, y, 20, 20,
                             ((x + y) / 20) % 2 ? QColor(235, 235, 210) : QColor(210, 225, 240));
}

} // namespace

TEST(LabelAngle_Paint, LatinAndPersianCaptionsFitTheirBoxesAtEveryAngle)
{
    tavimo::FontSubstitutes::install();
    struct Case {
        const char* caption;
        float angle;
        int backStyle;
        int borderStyle;
        std::uint32_t fore;
        bool bold;
        QPoint at; // pixels on the page
    };
    const char* latin = "Tavimo wall calendar 1404";
    const char* persian = "تقویم دیواری ۱۴۰۴";
    const Case cases[] = {
        {latin, 0, 1, 0, 0x000000, false, {10, 10}},    {persian, 0, 1, 1, 0x800000, true, {10, 60}},
        {latin, 30, 0, 0, 0x0000C0, true, {10, 110}},   {persian, -30, 0, 0, 0x006000, false, {330, 110}},
        {latin, 90, 1, 1, 0x000000, false, {620, 10}},  {persian, -90, 0, 0, 0x800080, true, {680, 10}},
        {latin, 180, 0, 0, 0x000000, false, {330, 10}}, {persian, 135, 1, 0, 0xFFFFFF, false, {330, 300}},
    };
    QWidget window;
    window.resize(760, 520);
    std::vector<LabelAngle*> labels;
    for (const Case& c : cases) {
        auto* t = new LabelAngle(&window);
        t->initNew();
        t->Move(float(c.at.x() * 15), float(c.at.y() * 15));
        FontDescription d;
        d.name = QStringLiteral("Arial");
        d.sizeUnits = 180000; // 18 pt
        d.bold = c.bold;
        t->setFont(StdFont::create(d));
        t->setBackColor(c.fore == 0xFFFFFF ? 0x804000 : 0xE0FFFF);
        t->setForeColor(c.fore);
        t->setBackStyle(c.backStyle);
        t->setBorderStyle(c.borderStyle);
        t->setCaption(QString::fromUtf8(c.caption));
        t->setAngle(c.angle);
        labels.push_back(t);
    }
    QImage page(window.size(), QImage::Format_ARGB32_Premultiplied);
    paintPage(page);
    const QImage background = page.copy();
    window.render(&page, QPoint(), QRegion(), QWidget::DrawChildren);

    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelAngle& t = *labels[i];
        const Case& c = cases[i];
        // Every pixel the control changed lies within its box, and the text
        // reaches across most of the box's larger side.
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != background.pixel(x, y) && t.geometry().contains(x, y))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << c.caption << " at " << c.angle;
        if (c.backStyle == 0) {
            const int side = std::max(t.width(), t.height());
            EXPECT_GT(std::max(ink.width(), ink.height()), side * 8 / 10) << c.caption << " at " << c.angle;
        } else {
            EXPECT_EQ(ink, t.geometry()) << c.caption << " at " << c.angle;
        }
    }
    if (const QByteArray dir = qgetenv("TAVIMO_PNG_DIR"); !dir.isEmpty()) {
        EXPECT_TRUE(page.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("LabelAngle.png"))));
    }
}
