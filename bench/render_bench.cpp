// Drawing a 2000 x 1500 picture with opacity, rotation and a drop shadow onto
// a surface through the bitmap's routes, beside the same work done with Qt's
// own painter and its drop-shadow effect.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/DrawSurface.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QRadialGradient>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using tavimo::c32bppDIB;
using tavimo::DrawSurface;

constexpr int PictureWidth = 2000;
constexpr int PictureHeight = 1500;
// Turned by 30 degrees the picture spans 2000 * 0.866 + 1500 * 0.5 = 2482 across and 2299 down.
// Half of 2482 plus the shadow's offset of 12 is 1253, which leaves 47 pixels to the edge for the
// blur.
constexpr int SurfaceSide = 2600; // holds the turned picture and its shadow
constexpr float Angle = 30.0f;
// In percent, as Render takes it; Qt gets it divided by 100.
constexpr int Opacity = 70;
constexpr int ShadowDepth = 5;
// All three channels are equal, so the colour reads the same in either byte order.
constexpr std::uint32_t ShadowColour = 0x404040;

// A photo-like picture with a soft transparent edge, premultiplied.
const QImage& picture()
{
    static const QImage image = [] {
        QImage img(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The radius is 1250, exactly the distance from the centre to a corner. Colour is opaque
        // out to 875 and fades to nothing at the corners; the middle of the top and bottom edges,
        // 730 from the centre, stays opaque.
        QRadialGradient glow(PictureWidth / 2.0, PictureHeight / 2.0, PictureWidth / 1.6);
        glow.setColorAt(0, QColor(240, 200, 80));
        glow.setColorAt(0.7, QColor(40, 110, 190));
        glow.setColorAt(1, QColor(40, 110, 190, 0));
        p.setBrush(glow);
        p.setPen(Qt::NoPen);
        // Leaves a margin of 20 fully transparent pixels on each side.
        p.drawRoundedRect(img.rect().adjusted(20, 20, -20, -20), 120, 120);
        return img;
    }();
    return image;
}

// The picture in a bitmap; imagingService picks the routes as the program
// runs (the service on) or the own pixel routes (the service off).
std::unique_ptr<c32bppDIB> pictureDib(bool imagingService)
{
    auto dib = std::make_unique<c32bppDIB>();
    dib->isGDIplusEnabled(imagingService);
    dib->HighQualityInterpolation(true);
    dib->InitializeDIB(PictureWidth, PictureHeight);
    const QImage& source = picture();
    // Copied row by row, 8000 bytes each, so neither side's row stride matters. Both hold 32-bit
    // premultiplied pixels, and no conversion is needed.
    for (int y = 0; y < PictureHeight; ++y)
        std::memcpy(dib->Row(y).data(), source.constScanLine(y), std::size_t(PictureWidth) * 4);
    // The pixels were written straight into the rows, so the bitmap is told separately that they
    // carry alpha and are premultiplied.
    dib->SetAlpha(true);
    dib->SetImageType(c32bppDIB::imgBmpPARGB);
    return dib;
}

QImage blankSurface()
{
    QImage target(SurfaceSide, SurfaceSide, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    return target;
}

void drawWithBitmap(benchmark::State& state, bool imagingService, bool rotate, bool shadow)
{
    // Filling the bitmap and the surface stays outside the timing. The target is not cleared
    // between iterations: each one draws over the last, with the same amount of work.
    auto dib = pictureDib(imagingService);
    QImage target = blankSurface();
    DrawSurface surface(&target);
    const int centre = SurfaceSide / 2;
    for (auto _ : state) {
        if (shadow) {
            // The shadow is made anew in each iteration, so its blur is part of the measured time.
            const auto cast = dib->CreateDropShadow(ShadowDepth, ShadowColour);
            // The shadow is a bitmap of its own and needs the same switch, or picture and shadow
            // could take different routes.
            cast->isGDIplusEnabled(imagingService);
            // Drawn before the picture so as to lie beneath it, 12 pixels right and down, at 50 %
            // opacity.
            cast->Render(&surface, centre + 12, centre + 12, 0, 0, 0, 0, 0, 0, 50, true, true, nullptr, -1, 0,
                         rotate ? Angle : 0.0f, true);
        }
        dib->Render(&surface, centre, centre, 0, 0, 0, 0, 0, 0, Opacity, true, true, nullptr, -1, 0,
                    rotate ? Angle : 0.0f, true);
        benchmark::DoNotOptimize(target.constBits());
    }
}

// Qt's own way: the painter's opacity and transform, and the drop-shadow
// effect of its graphics scene for the shadow.
void drawWithQt(benchmark::State& state, bool rotate, bool shadow)
{
    QImage target = blankSurface();
    const QPixmap pixmap = QPixmap::fromImage(picture());
    QGraphicsScene scene;
    auto* item = scene.addPixmap(pixmap);
    // The item's opacity covers the picture and its shadow: the shadow's
    // colour carries the rest of its 50 %.
    auto* effect = new QGraphicsDropShadowEffect;
    // A depth of 5 gives a radius of 11.
    effect->setBlurRadius(2 * ShadowDepth + 1);
    // The alpha is 255 * 50 / 70 = 182; times the item's 0.7 this comes to 0.4996, the 50 % used
    // for the bitmap's shadow.
    effect->setColor(QColor(0x40, 0x40, 0x40, 255 * 50 / Opacity));
    effect->setOffset(12, 12);
    // The item takes ownership of the effect, as the scene does of the item, so neither is deleted
    // here.
    item->setGraphicsEffect(effect);
    item->setOpacity(Opacity / 100.0);
    // Puts the picture's centre on the scene's origin, which makes it turn about its centre.
    item->setOffset(-PictureWidth / 2.0, -PictureHeight / 2.0);
    item->setTransformationMode(Qt::SmoothTransformation);
    const QRectF sceneArea(-SurfaceSide / 2.0, -SurfaceSide / 2.0, SurfaceSide, SurfaceSide);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Translating first puts the origin at the surface's centre, so the rotation that follows
        // turns about that point.
        painter.translate(SurfaceSide / 2.0, SurfaceSide / 2.0);
        if (rotate)
            painter.rotate(Angle);
        if (shadow) {
            // Source and target areas are equal, so the scene is drawn unscaled.
            scene.render(&painter, sceneArea, sceneArea);
        } else {
            // Set only on this branch: in the scene the item already carries the opacity, and both
            // together would give 0.49.
            painter.setOpacity(Opacity / 100.0);
            painter.drawImage(QPointF(-PictureWidth / 2.0, -PictureHeight / 2.0), picture());
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

// Each effect is timed three ways: ProgramRoute has the imaging service on, OwnPixels has it off,
// and QPainter is Qt's yardstick. The flags after the service switch are rotation, then shadow.
void BM_Opacity_ProgramRoute(benchmark::State& s) { drawWithBitmap(s, true, false, false); }
void BM_Opacity_OwnPixels(benchmark::State& s) { drawWithBitmap(s, false, false, false); }
void BM_Opacity_QPainter(benchmark::State& s) { drawWithQt(s, false, false); }
void BM_Rotation_ProgramRoute(benchmark::State& s) { drawWithBitmap(s, true, true, false); }
void BM_Rotation_OwnPixels(benchmark::State& s) { drawWithBitmap(s, false, true, false); }
void BM_Rotation_QPainter(benchmark::State& s) { drawWithQt(s, true, false); }
void BM_ShadowRotationOpacity_ProgramRoute(benchmark::State& s) { drawWithBitmap(s, true, true, true); }
void BM_ShadowRotationOpacity_OwnPixels(benchmark::State& s) { drawWithBitmap(s, false, true, true); }
void BM_ShadowRotationOpacity_QPainter(benchmark::State& s) { drawWithQt(s, true, true); }

// Grouped by effect, so the three ways of doing the same work are reported together.
BENCHMARK(BM_Opacity_ProgramRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Opacity_OwnPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Opacity_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotation_ProgramRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotation_OwnPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotation_QPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowRotationOpacity_ProgramRoute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowRotationOpacity_OwnPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowRotationOpacity_QPainter)->Unit(benchmark::kMillisecond);

} // namespace
