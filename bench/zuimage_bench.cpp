// Repainting an unchanged picture control of 800 x 600 on a page, painted
// from its render cache, at opacity 100, 70 and 30, with and without a drop
// shadow and rotation, beside one plain QPainter::drawImage of the control's
// cached bitmap onto the same page (the least a repaint of the cached picture
// can cost). All draws are timed alternately in one loop, so all see the same
// load; "ratio" is the repaint's time over the plain draw's, "ratio_2" over
// two plain draws (the picture and a stand-in of the shadow layer),
// "ratio_qt" over one draw of the cached bitmap with the painter's own
// opacity (Qt's composite of an opacity, not the same pixels), "ratio_faded"
// over one plain draw of a bitmap that holds the picture's pixels with the
// opacity in them (what any one-pass repaint must at least do). A new
// opacity on every repaint (a fade's step) and building the caches are
// measured on their own.
#include "page_objects/picture/ZuImage.h"

#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

using tavimo::ZuImage;
using Clock = std::chrono::steady_clock;

constexpr int ControlWidth = 800;
constexpr int ControlHeight = 600;
constexpr QPoint ControlAt(100, 100);
constexpr QSize PageSize(1000, 800);
constexpr QPoint ShadowOffset(8, 8);

// A photo-like opaque picture, larger than the control so that it is scaled
// into the cache.
QImage picture()
{
    QImage image(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb((x * 255 / image.width() + (y % 13) * 7) & 0xFF, ((x ^ y) / 5 + 40) & 0xFF,
                          255 - y * 255 / image.height());
    }
    return image;
}

// A control on a page widget, in user mode with AutoRedraw on, so that it
// paints from its render cache.
struct Scene {
    Scene(int rotation, bool shadow, int opacity)
    {
        page.resize(PageSize);
        control = new ZuImage(&page);
        control->initNew();
        control->setAutoSize(false);
        control->setAutoRedraw(true);
        control->Move(ControlAt.x() * 15, ControlAt.y() * 15, ControlWidth * 15, ControlHeight * 15);
        control->LoadImage_FromHandle(picture());
        if (rotation != 0) {
            control->setRotateEnabled(true);
            control->setRotation(rotation);
        }
        if (shadow) {
            control->setShadowDepth(5);
            control->OffsetShadow(ShadowOffset.x(), ShadowOffset.y());
            control->setShadowEnabled(true);
        }
        control->setOpacity(opacity);
    }

    bool ready(bool shadow) const
    {
        return control->hasRenderCache() && control->hasShadowImage() == shadow
            && control->size() == QSize(ControlWidth, ControlHeight);
    }

    // The control painted without shadow over nothing: at full opacity its
    // render cache as it draws it, at another the pixels it lays over the page.
    QImage paintedAlone(int opacity) const
    {
        Scene alone(control->RotateEnabled() ? control->Rotation() : 0, false, opacity);
        QImage painted(ControlWidth, ControlHeight, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        alone.control->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
        return painted;
    }

    void repaintOnto(QImage& target) const
    {
        control->render(&target, ControlAt, QRegion(), QWidget::RenderFlags());
    }

    QWidget page;
    ZuImage* control = nullptr;
};

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Arguments: opacity, shadow (0, 1), rotation in degrees (0: RotateEnabled off).
void BM_ZuImageRepaint(benchmark::State& state)
{
    const auto opacity = static_cast<int>(state.range(0));
    const bool shadow = state.range(1) != 0;
    const auto rotation = static_cast<int>(state.range(2));
    Scene scene(rotation, shadow, opacity);
    if (!scene.ready(shadow)) {
        state.SkipWithError("caches were not built");
        return;
    }
    const QImage cached = scene.paintedAlone(100);
    const QImage faded = scene.paintedAlone(opacity);
    QImage page(PageSize, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    double repaints = 0;
    double plainDraws = 0;
    double doubleDraws = 0;
    double qtOpacityDraws = 0;
    double fadedDraws = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        scene.repaintOnto(page);
        benchmark::DoNotOptimize(page.constBits());
        const double repaint = since(start);
        state.SetIterationTime(repaint);
        repaints += repaint;

        start = Clock::now();
        {
            QPainter painter(&page);
            painter.drawImage(ControlAt, cached);
        }
        benchmark::DoNotOptimize(page.constBits());
        const double plain = since(start);
        plainDraws += plain;

        start = Clock::now();
        {
            QPainter painter(&page);
            painter.drawImage(ControlAt + ShadowOffset, cached);
            painter.drawImage(ControlAt, cached);
        }
        benchmark::DoNotOptimize(page.constBits());
        doubleDraws += since(start);

        start = Clock::now();
        {
            QPainter painter(&page);
            painter.setOpacity(opacity / 100.0);
            painter.drawImage(ControlAt, cached);
        }
        benchmark::DoNotOptimize(page.constBits());
        qtOpacityDraws += since(start);

        start = Clock::now();
        {
            QPainter painter(&page);
            painter.drawImage(ControlAt, faded);
        }
        benchmark::DoNotOptimize(page.constBits());
        fadedDraws += since(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = benchmark::Counter(plainDraws / n * 1e3);
    state.counters["ratio"] = benchmark::Counter(repaints / plainDraws);
    state.counters["ratio_2"] = benchmark::Counter(repaints / doubleDraws);
    state.counters["ratio_qt"] = benchmark::Counter(repaints / qtOpacityDraws);
    state.counters["ratio_faded"] = benchmark::Counter(repaints / fadedDraws);
}

void repaintArguments(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"opacity", "shadow", "turn"});
    for (int rotation : {0, 30})
        for (int shadow : {0, 1})
            for (int opacity : {100, 70, 30})
                b->Args({opacity, shadow, rotation});
}

// A fade: every repaint at a new opacity, the picture turned with a shadow.
void BM_ZuImageRepaintNewOpacity(benchmark::State& state)
{
    Scene scene(30, true, 70);
    if (!scene.ready(true)) {
        state.SkipWithError("caches were not built");
        return;
    }
    QImage page(PageSize, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    int opacity = 70;
    for (auto _ : state) {
        opacity = opacity == 70 ? 71 : 70;
        scene.control->setOpacity(opacity);
        scene.repaintOnto(page);
        benchmark::DoNotOptimize(page.constBits());
    }
}

// A new angle rebuilds the render cache, the shadow image and the hit area.
void BM_ZuImageBuildCaches(benchmark::State& state)
{
    Scene scene(30, true, 70);
    int angle = 30;
    for (auto _ : state) {
        angle = angle == 30 ? 31 : 30;
        scene.control->setRotation(angle);
        benchmark::DoNotOptimize(scene.control->hasRenderCache());
    }
}

BENCHMARK(BM_ZuImageRepaint)->Apply(repaintArguments)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZuImageRepaintNewOpacity)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZuImageBuildCaches)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
