// Export of a 4000 x 3000 page by file extension, each format beside the same
// work done with Qt's own writer.
#include "imaging/service/ModuleGDIPlus.h"

#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using tavimo::StdPicture;
using tavimo::ModuleGDIPlus::SavePictureByExtension;

// A page like the ones exported: white paper, a gradient band, a grid of
// coloured day cells with text.
const QImage& page()
{
    // Built on the first call and then kept, so the export and Qt's writer encode the same pixels.
    static const QImage image = [] {
        QImage img(4000, 3000, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        QLinearGradient band(0, 0, 4000, 600);
        band.setColorAt(0, QColor(30, 90, 160));
        band.setColorAt(1, QColor(220, 120, 40));
        p.fillRect(0, 0, 4000, 600, band);
        QFont font("DejaVu Sans");
        font.setPixelSize(60);
        p.setFont(font);
        // The last cell, row 5 and column 6, starts at (200 + 6 * 520, 800 + 5 * 350) = (3320,
        // 2550) and is 480 x 310, so it ends inside the 4000 x 3000 page. Its hue is 41 * 8 = 328,
        // below the 360 at which QColor::fromHsv stops accepting hues.
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col) {
                const QRect cell(200 + col * 520, 800 + row * 350, 480, 310);
                p.fillRect(cell, QColor::fromHsv((row * 7 + col) * 8, 60, 250));
                p.drawText(cell, Qt::AlignCenter, QString::number(row * 7 + col + 1));
            }
        return img;
    }();
    return image;
}

const StdPicture& pagePicture()
{
    static const StdPicture picture = StdPicture::fromImage(page(), StdPicture::Bitmap);
    return picture;
}

// The extension of name chooses the format. Each pass overwrites the same file, and the temporary
// folder goes with its contents when dir is destroyed.
void exportAs(benchmark::State& state, const char* name)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    for (auto _ : state)
        if (!SavePictureByExtension(pagePicture(), file, 85, 0, 0))
            state.SkipWithError("export failed");
}

void qtWriter(benchmark::State& state, const char* name, const char* format, int quality)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    // The page was filled with opaque white first, so dropping its alpha loses nothing. The
    // conversion stands before the loop to keep its cost out of the time measured for encoding and
    // writing.
    const QImage opaque = page().convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        QImageWriter writer(file, format);
        writer.setQuality(quality);
        if (!writer.write(opaque))
            state.SkipWithError("QImageWriter failed");
    }
}

void BM_ExportPng(benchmark::State& state) { exportAs(state, "page.png"); }
// Quality -1 asks Qt for the format's default setting.
void BM_QImageWriterPng(benchmark::State& state) { qtWriter(state, "page.png", "png", -1); }
void BM_ExportJpeg85(benchmark::State& state) { exportAs(state, "page.jpg"); }
void BM_QImageWriterJpeg85(benchmark::State& state) { qtWriter(state, "page.jpg", "jpeg", 85); }
void BM_ExportTiff(benchmark::State& state) { exportAs(state, "page.tif"); }
void BM_QImageWriterTiff(benchmark::State& state) { qtWriter(state, "page.tif", "tiff", 0); }

// Benchmarks run in the order they are registered, which puts each export directly above its Qt
// counterpart in the report.
BENCHMARK(BM_ExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageWriterPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportJpeg85)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageWriterJpeg85)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageWriterTiff)->Unit(benchmark::kMillisecond);

} // namespace
