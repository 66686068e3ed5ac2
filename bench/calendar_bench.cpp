// A month calendar as the page editor makes one (header-row style, gaps 40 and
// 15, 12-point days, an 18-point bold title): a repaint of the unchanged
// calendar, and a month change (fill, layout, bands refresh and the repaint),
// each beside the floor of drawing the same texts (the 42 texts of the first
// six rows of day cells and the seven weekday names) once with
// QPainter::drawText onto a page of the same size, fonts and colours set
// only when they change.
#include "page_objects/calendar/PCalendar.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using tavimo::PCalendar;

struct Scene {
    Scene()
    {
        tavimo::FontSubstitutes::install();
        window.resize(800, 600);
        calendar = new PCalendar(&window);
        calendar->initNew();
        calendar->setShowTemplate(0);
        calendar->setFaselehTop(15);
        calendar->setFaselehLeft(40);
        calendar->setForeColorShamsi(0xFF0000);
        calendar->setForeColorJom(0x0000FF);
        calendar->setForeColorNumber(0xFF0000);
        calendar->setForeColorWord(0xFF0000);
        calendar->Font()->setSize(12.0);
        calendar->FontShamsiMonth()->setSize(18.0);
        calendar->FontShamsiMonth()->setBold(true);
        calendar->setShamsiMonthStyle(1);
        calendar->setstyle(0);
        calendar->setTemplate(QStringLiteral("1"));
        calendar->setYearChange(QStringLiteral("2024"));
        calendar->setMontchChange(QStringLiteral("3"));
        calendar->Refresh();
        calendar->setAutoSizeCalendar(QStringLiteral("1"));
        page = QImage(calendar->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void repaint()
    {
        page.fill(Qt::white);
        calendar->render(&page, QPoint(), QRegion(calendar->rect()), QWidget::DrawChildren);
        benchmark::DoNotOptimize(page.constBits());
    }

    QWidget window;
    PCalendar* calendar = nullptr;
    QImage page;
};

void BM_CalendarRepaint_Unchanged(benchmark::State& state)
{
    Scene scene;
    scene.repaint();
    for (auto _ : state)
        scene.repaint();
}
BENCHMARK(BM_CalendarRepaint_Unchanged);

void BM_CalendarMonthChange(benchmark::State& state)
{
    Scene scene;
    bool april = false;
    for (auto _ : state) {
        april = !april;
        scene.calendar->setMontchChange(april ? QStringLiteral("4") : QStringLiteral("3"));
        scene.repaint();
    }
}
BENCHMARK(BM_CalendarMonthChange);

// The same texts at the same places, drawn straight with QPainter.
void BM_CalendarTexts_DrawTextFloor(benchmark::State& state)
{
    Scene scene;
    struct Text {
        QString text;
        QPointF baseline;
        QColor colour;
        bool name;
    };
    std::vector<Text> texts;
    const QFont dayFont = scene.calendar->dateLabel(0).font()->toQFont();
    const QFont nameFont = scene.calendar->lbl(0).font()->toQFont();
    const auto add = [&](const tavimo::CalendarLabel& label, const QFont& font, bool name) {
        const QFontMetrics metrics(font, &scene.page);
        texts.push_back({label.text(), QPointF(std::nearbyint(label.left()), label.top() + metrics.ascent()),
                         tavimo::SystemColors::toQColor(label.foreColor()), name});
    };
    for (int i = 0; i < 42; ++i)
        add(scene.calendar->dateLabel(i), dayFont, false);
    for (int i = 0; i < 7; ++i)
        add(scene.calendar->lbl(i), nameFont, true);
    for (auto _ : state) {
        scene.page.fill(Qt::white);
        QPainter painter(&scene.page);
        painter.setFont(dayFont);
        bool names = false;
        QColor pen;
        for (const Text& t : texts) {
            if (t.name != names) {
                painter.setFont(nameFont);
                names = true;
            }
            if (t.colour != pen) {
                painter.setPen(t.colour);
                pen = t.colour;
            }
            painter.drawText(t.baseline, t.text);
        }
        painter.end();
        benchmark::DoNotOptimize(scene.page.constBits());
    }
}
BENCHMARK(BM_CalendarTexts_DrawTextFloor);

} // namespace
