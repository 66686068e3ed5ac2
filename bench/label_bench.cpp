// A special text with an outline, a shadow of depth 10 and a gradient back:
// repainting it unchanged beside one plain QPainter::drawImage of a picture
// of its size (the least a repaint of the finished picture can cost: with a
// painter already open, and with one opened for it as a paint event does), and
// painting it anew after a change (a new text colour: every layer is drawn
// again) beside drawing its text, gradient and border once with plain
// QPainter calls on an image of the same size.
//
// The outline radius is the argument: 1, 3, 150 (the largest the effects
// dialog offers) with the control sized to its text, and 32767 (the largest
// the radius can hold) on a control of the radius-150 size.
#include "page_objects/special_text/Label.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/StdFont.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using tavimo::Label;

constexpr std::int32_t LargestRadius = 32767;
constexpr std::int32_t DialogRadius = 150;

struct Scene {
    explicit Scene(std::int32_t radius)
    {
        tavimo::FontSubstitutes::install();
        window.resize(2000, 2000);
        control = new Label(&window);
        control->initNew();
        control->setText(QStringLiteral("Wall calendar 1405"));
        control->Font()->setSize(36.0);
        control->setTransparent(false);
        control->setBackColorStyle(1);
        control->setGradientBackColorStyle(0);
        control->setGradientBackColorStart(0xF0D0A0);
        control->setGradientBackColorEnd(0x603010);
        control->setShadow(true);
        control->setShadowStyle(3);
        control->setShadowDepth(10);
        control->setShadowColorStart(0x202020);
        control->setShadowColorEnd(0xD0D0D0);
        control->setForeColor(0x0000C0);
        control->setOutlineColor(0xFFFFFF);
        control->setBorderStyle(2);
        if (radius == LargestRadius) {
            // Sized as for the dialog's largest radius, then the radius grows.
            control->setBorderSize(DialogRadius);
            control->setAutoSize(false);
        }
        control->setBorderSize(radius);
    }

    QWidget window;
    Label* control = nullptr;
};

void setCounters(benchmark::State& state, const Label& control)
{
    state.counters["width"] = control.width();
    state.counters["height"] = control.height();
}

void BM_LabelRepaint_Unchanged(benchmark::State& state)
{
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    QImage page(scene.control->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.control->render(&page, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(page.constBits());
    }
    setCounters(state, *scene.control);
}

// The anchor: a painter already open on the page, one drawImage.
void BM_QPainter_DrawImage(benchmark::State& state)
{
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    const QImage picture = scene.control->surface().Picture();
    QImage page(picture.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&page);
    for (auto _ : state) {
        painter.drawImage(0, 0, picture);
        benchmark::DoNotOptimize(page.constBits());
    }
    setCounters(state, *scene.control);
}

// The same with the painter opened for each repaint, as a paint event does.
void BM_QPainter_DrawImage_OwnPainter(benchmark::State& state)
{
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    const QImage picture = scene.control->surface().Picture();
    QImage page(picture.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&page);
        painter.drawImage(0, 0, picture);
        benchmark::DoNotOptimize(page.constBits());
    }
    setCounters(state, *scene.control);
}

void BM_LabelRepaint_AfterChange(benchmark::State& state)
{
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    bool flip = false;
    for (auto _ : state) {
        scene.control->setForeColor(flip ? 0x0000C0 : 0x00C000);
        flip = !flip;
        benchmark::DoNotOptimize(scene.control->surface().Picture().constBits());
    }
    setCounters(state, *scene.control);
}

// The anchor: the same text, gradient and border drawn once with plain
// QPainter calls, the painter open and the gradient built beforehand.
void BM_QPainter_TextGradientBorder(benchmark::State& state)
{
    Scene scene(static_cast<std::int32_t>(state.range(0)));
    const QSize size = scene.control->size();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor(0xA0, 0xD0, 0xF0));
    gradient.setColorAt(1, QColor(0x10, 0x30, 0x60));
    QFont font = scene.control->Font()->toQFont();
    QPainter painter(&image);
    painter.setFont(font);
    const QRect inset = image.rect().adjusted(4, 4, -4, -4);
    for (auto _ : state) {
        painter.fillRect(image.rect(), gradient);
        painter.setPen(QColor(0xC0, 0, 0));
        painter.drawText(inset, Qt::AlignLeft | Qt::AlignTop, scene.control->Text());
        painter.setPen(Qt::black);
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
        benchmark::DoNotOptimize(image.constBits());
    }
    setCounters(state, *scene.control);
}

void radii(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(3)->Arg(DialogRadius)->Arg(LargestRadius); }

BENCHMARK(BM_LabelRepaint_Unchanged)->Apply(radii);
BENCHMARK(BM_QPainter_DrawImage)->Apply(radii);
BENCHMARK(BM_QPainter_DrawImage_OwnPainter)->Apply(radii);
BENCHMARK(BM_LabelRepaint_AfterChange)->Apply(radii);
BENCHMARK(BM_QPainter_TextGradientBorder)->Apply(radii);

} // namespace
