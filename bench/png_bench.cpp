// Loading PNG: the own reader and the loading dispatch (the imaging service
// first, as the program runs) against libpng decoding the same files to
// 8-bit B, G, R, A rows followed by a premultiplication pass, which is what
// a user of libpng needs for the same picture. Pictures: a 4000 x 3000
// photograph-like picture (smooth shading with sensor noise), flat colour
// art, the PNG conformance suite (tests/data/pngsuite) and the reference
// pictures of the BMP suite (tests/data/bmpsuite/ref), and every PNG in the
// folder that TAVIMO_BENCH_PNG_DIR names, one benchmark each.
//
// Each benchmark also reports the peak memory of one load beside the
// picture's own (width x height x 4), measured in a child process: for a
// set, that of its largest picture.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/ImagingSwitches.h"
#include "imaging/codecs/cPNGparser.h"
#include "support/PngFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG written by libpng with its default (adaptive) filters.
Bytes EncodeWithLibpng(int width, int height, bool alpha, const std::vector<std::uint8_t>& pixels)
{
    // libpng hands over the compressed file in pieces, and the write callback appends each one to
    // `out`, which it reaches through the io pointer. `pixels` must hold `height` unpadded rows of
    // R, G, B or R, G, B, A bytes.
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by a longjmp back to this point, which ends the whole run instead of
    // returning half a file.
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
        png_write_row(png, &pixels[static_cast<std::size_t>(y) * rowBytes]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes Photo(bool alpha, int W = 2400, int H = 1600)
{
    // The fixed seed makes the generator give the same sequence in every run, so the same pixels
    // are encoded each time.
    std::mt19937 rng(1);
    const int n = alpha ? 4 : 3;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * n);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * W + x) * n];
            // The product of sine and cosine lies in -1 to 1, so the shade lies in 0 to 1 and
            // changes slowly along both axes.
            const double shade = 0.5 + 0.5 * std::sin(x * 0.004) * std::cos(y * 0.006);
            // One draw per pixel gives -4 to 4, added to all three colours alike: the noise
            // changes brightness, not hue.
            const int noise = static_cast<int>(rng() % 9) - 4;
            p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(shade * 220) + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(
                std::clamp(static_cast<int>(shade * 160 + y * 0.03) + noise, 0, 255));
            // Blue grows by one every 20 columns; without noise it reaches 255 at x = 3300, so on
            // a 4000-wide picture the clamp is what keeps it from wrapping.
            p[2] = static_cast<std::uint8_t>(std::clamp(90 + x / 20 + noise, 0, 255));
            // The left half is opaque and the right half runs through alpha 0 to 255 in diagonal
            // bands, so both the skipping and the multiplying branch of Premultiply get work.
            if (alpha)
                p[3] = static_cast<std::uint8_t>(x < W / 2 ? 255 : (x + y) & 255);
        }
    return EncodeWithLibpng(W, H, alpha, px);
}

Bytes FlatArt()
{
    constexpr int W = 2400, H = 1600;
    static const std::uint8_t palette[5][3]
        = {{250, 250, 245}, {200, 30, 40}, {20, 90, 180}, {240, 200, 20}, {30, 30, 30}};
    std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Blocks of 300 x 200 step through the first four colours. At x = 950, y = 450 this is
            // (3 + 2) % 4 = 1.
            int k = ((x / 300) + (y / 200)) % 4;
            // Colour 4 is kept for lines over the blocks: 6 pixels wide every 400 columns and 4
            // high every 250 rows.
            if (x % 400 < 6 || y % 250 < 4)
                k = 4;
            std::memcpy(&px[(static_cast<std::size_t>(y) * W + x) * 3], palette[k], 3);
        }
    return EncodeWithLibpng(W, H, false, px);
}

void Premultiply(std::vector<std::uint8_t>& pixels)
{
    // Works in place on 4-byte pixels with alpha last; the order of the three colours does not
    // matter, as all are scaled alike.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255)
            continue;
        // The division rounds down: a colour of 200 at alpha 128 becomes 25600 / 255 = 100, and
        // alpha 0 clears all three colours.
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>(pixels[i + c] * a / 255);
    }
}

void DecodeWithLibpng(const Bytes& file, std::vector<std::uint8_t>& pixels)
{
    // The read cursor over the file in memory: the callback copies the next n bytes and moves
    // `pos` on, so libpng sees a stream.
    struct Reader {
        const Bytes* data;
        std::size_t pos;
    } reader{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
        std::abort();
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        std::memcpy(out, r->data->data() + r->pos, n);
        r->pos += n;
    });
    png_read_info(png, info);
    // Gives 7 for an Adam7 picture and 1 otherwise. Later passes fill in pixels between those
    // already read, so each pass must get the same row memory again.
    const int passes = png_set_interlace_handling(png);
    // Together these bring each colour type and depth to four 8-bit channels: grey and palette
    // become colour, transparency given as a chunk becomes alpha, 16 bits drop to 8, and the
    // filler adds 0xFF only where a picture has no alpha. The w * 4 row size below relies on it.
    png_set_gray_to_rgb(png);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to follow the transformations and precede the first row, since it puts them into effect
    // for the row layout.
    png_read_update_info(png, info);
    const auto w = png_get_image_width(png, info);
    const auto h = png_get_image_height(png, info);
    pixels.resize(std::size_t{w} * h * 4);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y)
            png_read_row(png, &pixels[std::size_t{y} * w * 4], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

// VmRSS or VmHWM (the high-water mark) of /proc/self/status, in MiB.
double StatusMiB(const char* field)
{
    // Stays negative if the file cannot be opened or has no such field.
    double kib = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(field);
        // The colon test keeps a field from matching a longer name that starts alike. atof skips
        // the blanks and stops before the unit: "VmRSS:   20480 kB" gives 20 MiB.
        while (std::fgets(line, sizeof line, f) != nullptr)
            if (std::strncmp(line, field, n) == 0 && line[n] == ':')
                kib = std::atof(line + n + 1);
        std::fclose(f);
    }
    return kib / 1024.0;
}

// How far one call of `load` raises the resident memory, in MiB, measured
// in a child process: the memory that the parent freed is given back and
// the high-water mark reset first, so that the peak is the call's own.
template <class Load> double PeakMiB(Load&& load)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Hands freed heap pages back to the system; otherwise the load could reuse them without
        // raising the resident size, and the peak would come out too low.
        malloc_trim(0);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            // On Linux, writing 5 here resets the peak resident size to the current one. It must
            // come before the load, or an earlier peak of the process could hide it.
            std::fputs("5", f);
            std::fclose(f);
        }
        // The child starts with the parent's pages, so only the difference from this value belongs
        // to the load.
        const double before = StatusMiB("VmRSS");
        load();
        const double peak = StatusMiB("VmHWM") - before;
        if (write(pipeEnds[1], &peak, sizeof peak) != sizeof peak)
            _exit(1);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written a second time.
        _exit(0);
    }
    // With the parent's write end closed, a child that dies before writing gives end of file at
    // the read, and the result is -1; left open, the read would wait for ever.
    close(pipeEnds[1]);
    double peak = -1;
    if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(pipeEnds[0]);
    // Reaps the child, so that no zombie is left behind for each measurement.
    waitpid(child, nullptr, 0);
    return peak;
}

std::size_t PictureBytes(const Bytes& png)
{
    // Width and height are big-endian at bytes 16 and 20 of a PNG, after the 8-byte signature and
    // the header chunk's length and type; a shorter file counts as 0.
    if (png.size() < 24)
        return 0;
    auto be32 = [&](std::size_t at) {
        return std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 | std::size_t{png[at + 2]} << 8
            | png[at + 3];
    };
    // For 4000 x 3000 this is 48,000,000 bytes, about 45.8 MiB.
    return be32(16) * be32(20) * 4;
}

// Peak memory of loading the set's largest picture, in MiB and per picture.
template <class Load> void ReportPeak(benchmark::State& state, const std::vector<Bytes>& files, Load&& load)
{
    // Only headers are compared, so nothing is decoded to choose the picture. An empty set gets no
    // counters at all.
    const auto largest = std::max_element(files.begin(), files.end(), [](const Bytes& a, const Bytes& b) {
        return PictureBytes(a) < PictureBytes(b);
    });
    if (largest == files.end())
        return;
    const double picture = double(PictureBytes(*largest)) / (1024.0 * 1024.0);
    const double peak = PeakMiB([&] { load(*largest); });
    state.counters["peak_MiB"] = peak;
    // A ratio of 1 means that the load needed no more than the finished picture; 2 means as much
    // again on top.
    state.counters["peak_per_picture"] = picture > 0 ? peak / picture : 0;
}

void OwnReader(benchmark::State& state, const std::vector<Bytes>& files)
{
    // The switches are shared by the whole process, so the old ones are kept to be put back at the
    // end.
    const auto previous = tavimo::ImagingSwitches::set(
        {.servicePresent = false, .pngOrder = tavimo::PngReaderOrder::OwnFirst});
    for (auto _ : state)
        for (const Bytes& file : files) {
            tavimo::c32bppDIB dib;
            tavimo::cPNGparser parser;
            parser.LoadStream(file, dib);
            if (dib.Handle() == 0)
                state.SkipWithError("no picture");
            benchmark::DoNotOptimize(dib.BitsPointer().data());
        }
    // Runs while the switches are still changed, so that the forked child inherits them and
    // measures the same route as the loop.
    ReportPeak(state, files, [](const Bytes& file) {
        tavimo::c32bppDIB dib;
        tavimo::cPNGparser().LoadStream(file, dib);
    });
    // Without this, a Dispatch benchmark run later would load with the service off. The loop above
    // has no early return, so an error there gets here too.
    tavimo::ImagingSwitches::set(previous);
}

void Dispatch(benchmark::State& state, const std::vector<Bytes>& files)
{
    // The copies into QByteArray are made before the loop and stay out of the timing.
    std::vector<QByteArray> arrays;
    for (const Bytes& file : files)
        arrays.emplace_back(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    for (auto _ : state)
        for (const QByteArray& bytes : arrays) {
            tavimo::c32bppDIB dib;
            if (!dib.LoadPicture_Stream(bytes))
                state.SkipWithError("no picture");
            benchmark::DoNotOptimize(dib.BitsPointer().data());
        }
    // fromRawData wraps the file's bytes without copying them, so the file's size is not added to
    // the peak; `file` outlives the call.
    ReportPeak(state, files, [](const Bytes& file) {
        tavimo::c32bppDIB dib;
        dib.LoadPicture_Stream(QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                       static_cast<qsizetype>(file.size())));
    });
}

void Libpng(benchmark::State& state, const std::vector<Bytes>& files)
{
    // Keeps its capacity from file to file, so once it has held the largest picture the timed loop
    // no longer allocates for it.
    std::vector<std::uint8_t> pixels;
    for (auto _ : state)
        for (const Bytes& file : files) {
            DecodeWithLibpng(file, pixels);
            Premultiply(pixels);
            benchmark::DoNotOptimize(pixels.data());
        }
    // A new vector here makes the pixel memory count in the peak, which a reused one would hide.
    ReportPeak(state, files, [](const Bytes& file) {
        std::vector<std::uint8_t> fresh;
        DecodeWithLibpng(file, fresh);
        Premultiply(fresh);
    });
}

const std::vector<Bytes>& PhotoRgb()
{
    // Made on first use and then shared, so all three readers get the same bytes and encoding
    // happens once, outside the timed loops. The other sets below work the same way.
    static const std::vector<Bytes> b{Photo(false, 4000, 3000)};
    return b;
}
const std::vector<Bytes>& PhotoRgba()
{
    static const std::vector<Bytes> b{Photo(true)};
    return b;
}
const std::vector<Bytes>& Flat()
{
    static const std::vector<Bytes> b{FlatArt()};
    return b;
}
// The PNG files of a folder, but for the conformance suite's broken ones
// (x*.png).
std::vector<Bytes> Folder(const QString& path)
{
    std::vector<Bytes> out;
    const QDir dir(path);
    for (const QString& name : dir.entryList({"*.png"}, QDir::Files)) {
        if (name.startsWith('x'))
            continue;
        QFile f(dir.filePath(name));
        // A file that cannot be opened is left out silently, and a missing folder gives an empty
        // set, whose benchmarks then decode nothing.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        out.emplace_back(bytes.begin(), bytes.end());
    }
    return out;
}

const std::vector<Bytes>& Suite()
{
    static const std::vector<Bytes> files = Folder(QStringLiteral(TAVIMO_SOURCE_DIR "/tests/data/pngsuite"));
    return files;
}

// Real pictures of 127 x 64 and thereabouts, as a PNG writer made them.
const std::vector<Bytes>& BmpSuiteReferences()
{
    static const std::vector<Bytes> files
        = Folder(QStringLiteral(TAVIMO_SOURCE_DIR "/tests/data/bmpsuite/ref"));
    return files;
}

// One benchmark of each reader for every PNG of the folder named by
// TAVIMO_BENCH_PNG_DIR.
const bool folderRegistered = [] {
    // Runs during static initialisation, ahead of the BENCHMARK lines further down, so these are
    // registered before main and come first in the order.
    bench::ForEachPngInFolder([](const std::string& stem, const QByteArray& bytes) {
        // The benchmarks run long after this callback has returned, so the bytes are copied to the
        // heap and the three lambdas share the pointer. It is not deleted and lives as long as the
        // process.
        auto* files = new std::vector<Bytes>{Bytes(bytes.begin(), bytes.end())};
        benchmark::RegisterBenchmark(("BM_Libpng_" + stem).c_str(), [files](benchmark::State& s) {
            Libpng(s, *files);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Own_" + stem).c_str(), [files](benchmark::State& s) {
            OwnReader(s, *files);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Dispatch_" + stem).c_str(), [files](benchmark::State& s) {
            Dispatch(s, *files);
        })->Unit(benchmark::kMillisecond);
    });
    return true;
}();

// The argument is evaluated before the reader starts its loop, so building or reading a set on
// first use is not timed.
void BM_Libpng_Photo4000x3000(benchmark::State& s) { Libpng(s, PhotoRgb()); }
void BM_Own_Photo4000x3000(benchmark::State& s) { OwnReader(s, PhotoRgb()); }
void BM_Dispatch_Photo4000x3000(benchmark::State& s) { Dispatch(s, PhotoRgb()); }
void BM_Libpng_PhotoRGBA(benchmark::State& s) { Libpng(s, PhotoRgba()); }
void BM_Own_PhotoRGBA(benchmark::State& s) { OwnReader(s, PhotoRgba()); }
void BM_Dispatch_PhotoRGBA(benchmark::State& s) { Dispatch(s, PhotoRgba()); }
void BM_Libpng_FlatArt(benchmark::State& s) { Libpng(s, Flat()); }
void BM_Own_FlatArt(benchmark::State& s) { OwnReader(s, Flat()); }
void BM_Dispatch_FlatArt(benchmark::State& s) { Dispatch(s, Flat()); }
void BM_Libpng_Suite(benchmark::State& s) { Libpng(s, Suite()); }
void BM_Own_Suite(benchmark::State& s) { OwnReader(s, Suite()); }
void BM_Dispatch_Suite(benchmark::State& s) { Dispatch(s, Suite()); }
void BM_Libpng_BmpSuiteReferences(benchmark::State& s) { Libpng(s, BmpSuiteReferences()); }
void BM_Own_BmpSuiteReferences(benchmark::State& s) { OwnReader(s, BmpSuiteReferences()); }
void BM_Dispatch_BmpSuiteReferences(benchmark::State& s) { Dispatch(s, BmpSuiteReferences()); }

// The reported names come from the functions; for each set the three readers stand side by side,
// with libpng first as the yardstick.
BENCHMARK(BM_Libpng_Photo4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_Photo4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch_Photo4000x3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng_PhotoRGBA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_PhotoRGBA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch_PhotoRGBA)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng_Suite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_Suite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch_Suite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng_BmpSuiteReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_BmpSuiteReferences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dispatch_BmpSuiteReferences)->Unit(benchmark::kMillisecond);

} // namespace
