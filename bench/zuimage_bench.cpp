// Repainting a picture control that shows a 1000 x 1000 picture turned,
// half transparent and with a drop shadow, once its render cache and shadow
// image are built, beside one plain QPainter::drawImage of a bitmap of the
// same size (the least a repaint of the cached picture can cost), and two of
// them (picture and shadow layer). Building the caches is measured on its own.
#include "page_objects/picture/ZuImage.h"

#include <QPainter>
#include <QRadialGradient>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using tavimo::ZuImage;

constexpr int Side = 1000;
constexpr int Rotation = 30;
constexpr int Opacity = 70;

// A photo-like opaque picture.
QImage picture()
{
    QImage image(Side, Side, QImage::Format_RGB32);
    QPainter painter(&image);
    QRadialGradient glow(Side / 2.0, Side / 2.0, Side / 1.4);
    glow.setColorAt(0, QColor(250, 220, 120));
    glow.setColorAt(1, QColor(30, 60, 140));
    painter.fillRect(image.rect(), glow);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect((i * 97) % Side, (i * 53) % Side, 60, 30), QColor((i * 40) % 256, 90, 160));
    return image;
}

struct Scene {
    Scene()
    {
        control = new ZuImage(&window);
        control->initNew();
        control->setAutoSize(false);
        control->Move(0, 0, Side * 15, Side * 15);
        control->setAutoRedraw(true);
        control->setShadowEnabled(true);
        control->setShadowDepth(5);
        control->OffsetShadow(8, 8);
        control->setRotateEnabled(true);
        control->setRotation(Rotation);
        control->setOpacity(Opacity);
        control->LoadImage_FromHandle(picture());
    }

    QWidget window;
    ZuImage* control = nullptr;
};

void BM_ZuImageRepaint_Cached(benchmark::State& state)
{
    Scene scene;
    if (!scene.control->hasRenderCache() || !scene.control->hasShadowImage()) {
        state.SkipWithError("caches were not built");
        return;
    }
    QImage page(Side, Side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        scene.control->render(&page, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(page.constBits());
    }
}

// The turned picture at the client size, as the render cache holds it.
QImage cachedBitmap()
{
    QImage cached(Side, Side, QImage::Format_ARGB32_Premultiplied);
    cached.fill(Qt::transparent);
    QPainter painter(&cached);
    painter.translate(Side / 2.0, Side / 2.0);
    painter.rotate(Rotation);
    painter.drawImage(QRectF(-353, -353, 707, 707), picture());
    return cached;
}

// layers: 1 the picture alone, 2 a shadow-sized layer beneath it as well.
void BM_PlainDrawImage(benchmark::State& state)
{
    const QImage cached = cachedBitmap();
    const bool withShadowLayer = state.range(0) == 2;
    QImage page(Side, Side, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.fill(Qt::white);
        QPainter painter(&page);
        if (withShadowLayer) {
            painter.setOpacity(0.35);
            painter.drawImage(QPoint(3, 3), cached);
        }
        painter.setOpacity(Opacity / 100.0);
        painter.drawImage(QPoint(0, 0), cached);
        painter.end();
        benchmark::DoNotOptimize(page.constBits());
    }
}

// A new angle rebuilds the render cache, the shadow image and the hit area.
void BM_ZuImageBuildCaches(benchmark::State& state)
{
    Scene scene;
    int angle = Rotation;
    for (auto _ : state) {
        angle = angle == Rotation ? Rotation + 1 : Rotation;
        scene.control->setRotation(angle);
        benchmark::DoNotOptimize(scene.control->hasRenderCache());
    }
}

BENCHMARK(BM_ZuImageRepaint_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDrawImage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZuImageBuildCaches)->Unit(benchmark::kMillisecond);

} // namespace
