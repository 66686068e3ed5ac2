// The own GIF reader (block walk, one-frame GIF, giflib's LZW decoder,
// colouring into premultiplied rows) against giflib's DGifSlurp with the
// same colouring, on a dithered photograph-like frame and on flat art.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cGIFparser.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int Width = 1600;
constexpr int Height = 1200;

// Makes a one-frame GIF in memory. index(x, y) gives the palette index of a pixel and is called
// row by row from left to right, an order that Photo's random noise depends on to come out the
// same each time.
Bytes Encode(const std::function<int(int, int)>& index)
{
    Bytes out;
    int error = 0;
    // giflib hands &out back as UserData. The callback has to return the number of bytes it took,
    // because any other count is treated as a failed write.
    GifFileType* gif = EGifOpen(
        &out,
        [](GifFileType* g, const GifByteType* data, int n) {
            auto* o = static_cast<Bytes*>(g->UserData);
            o->insert(o->end(), data, data + n);
            return n;
        },
        &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // The blue value wraps at 256: entry 100 becomes (100, 155, 44), since 300 - 256 = 44. Red
    // equals the index, so no two entries are alike.
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                          static_cast<GifByteType>(i * 3)};
    // The version must be set before the screen descriptor, which is written together with the
    // file's signature.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, Width, Height, 8, 0, map);
    // The frame has no colour map of its own and is not interlaced, so its indices refer to the
    // screen's map. Giflib below relies on this when it colours with SColorMap.
    EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr);
    std::vector<GifPixelType> line(Width);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(index(x, y));
        EGifPutLine(gif, line.data(), Width);
    }
    // Closing writes the GIF's trailer through the callback, so out is complete only after this
    // call. giflib made its own copy of the colour map, which leaves map to be freed here.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

const Bytes& Photo()
{
    static const Bytes b = [] {
        std::mt19937 rng(2);
        return Encode([&](int x, int y) {
            // v lies between 28 and 228 and the noise between -3 and 3, so indices stay within 25
            // to 231. At x = 0 the sine is 0 and v is 128, giving 125 to 131.
            const double v = 128 + 100 * std::sin(x * 0.01) * std::cos(y * 0.013);
            return std::clamp(static_cast<int>(v) + static_cast<int>(rng() % 7) - 3, 0, 255);
        });
    }();
    return b;
}

const Bytes& FlatArt()
{
    static const Bytes b = Encode(
        [](int x, int y) { return (x % 300 < 5 || y % 200 < 5) ? 0 : 10 + (x / 300 + y / 200) % 5; });
    return b;
}

void OwnReader(benchmark::State& state, const Bytes& file)
{
    for (auto _ : state) {
        // A new picture and parser for each pass make their set-up and release part of the
        // measured time.
        tavimo::c32bppDIB dib;
        tavimo::cGIFparser parser;
        parser.LoadStream(file, dib);
        if (dib.Handle() == 0)
            state.SkipWithError("no picture");
        benchmark::DoNotOptimize(dib.BitsPointer().data());
    }
}

void Giflib(benchmark::State& state, const Bytes& file)
{
    struct Reader {
        const Bytes* data;
        std::size_t pos;
    };
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        // The read position has to start at 0 again for each pass, since the callback moves it to
        // the end of the file.
        Reader reader{&file, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(
            &reader,
            [](GifFileType* g, GifByteType* out, int n) {
                auto* r = static_cast<Reader*>(g->UserData);
                // The copy is cut to what is left of the file, and the smaller count returned
                // tells giflib that the data has ended.
                const auto k = std::min<std::size_t>(static_cast<std::size_t>(n), r->data->size() - r->pos);
                std::memcpy(out, r->data->data() + r->pos, k);
                r->pos += k;
                return static_cast<int>(k);
            },
            &error);
        if (!gif || DGifSlurp(gif) != GIF_OK) {
            state.SkipWithError("giflib failed");
            break;
        }
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* map = gif->SColorMap;
        const std::size_t n = static_cast<std::size_t>(frame.ImageDesc.Width) * frame.ImageDesc.Height;
        // The size is the same in each pass, so this allocates in the first one and later passes
        // reuse the buffer.
        pixels.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            const GifColorType& c = map->Colors[frame.RasterBits[i]];
            // Bytes go down as blue, green, red, alpha. With alpha at 255, premultiplied and plain
            // colours are equal, so no multiplication is needed.
            pixels[i * 4] = c.Blue;
            pixels[i * 4 + 1] = c.Green;
            pixels[i * 4 + 2] = c.Red;
            pixels[i * 4 + 3] = 255;
        }
        DGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Photo() is evaluated as an argument, before the timed loop starts, so encoding the test file is
// not measured.
void BM_Own_Photo(benchmark::State& s) { OwnReader(s, Photo()); }
void BM_Giflib_Photo(benchmark::State& s) { Giflib(s, Photo()); }
void BM_Own_FlatArt(benchmark::State& s) { OwnReader(s, FlatArt()); }
void BM_Giflib_FlatArt(benchmark::State& s) { Giflib(s, FlatArt()); }

BENCHMARK(BM_Own_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Giflib_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Own_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Giflib_FlatArt)->Unit(benchmark::kMillisecond);

} // namespace
