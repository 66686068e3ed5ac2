// Own inflate against zlib's uncompress and libdeflate (the fastest public
// whole-buffer inflater) on the IDAT data of two kinds of
// picture: a photograph-like one (smooth shading with sensor noise) and flat
// colour art (large areas of one colour with hard edges).
#include "imaging/codecs/cInflate.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int Width = 2400;
constexpr int Height = 1600;

std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// RGB rows, each Paeth-filtered behind its filter byte, as a PNG writer would.
template <class Pixel> Bytes FilteredRows(Pixel pixel)
{
    const std::size_t rowBytes = std::size_t{Width} * 3;
    Bytes prev(rowBytes, 0);
    Bytes row(rowBytes);
    Bytes out;
    out.reserve((rowBytes + 1) * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            pixel(x, y, &row[static_cast<std::size_t>(x) * 3]);
        out.push_back(4);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= 3 ? row[i - 3] : 0;
            const int c = i >= 3 ? prev[i - 3] : 0;
            out.push_back(static_cast<std::uint8_t>(row[i] - Paeth(a, prev[i], c)));
        }
        std::swap(prev, row);
    }
    return out;
}

Bytes PhotoRows()
{
    std::mt19937 rng(1);
    return FilteredRows([&](int x, int y, std::uint8_t* p) {
        const double shade = 0.5 + 0.5 * std::sin(x * 0.004) * std::cos(y * 0.006);
        const int noise = static_cast<int>(rng() % 9) - 4;
        p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(shade * 220) + noise, 0, 255));
        p[1]
            = static_cast<std::uint8_t>(std::clamp(static_cast<int>(shade * 160 + y * 0.03) + noise, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(90 + x * 0.05) + noise, 0, 255));
    });
}

Bytes FlatArtRows()
{
    static const std::uint8_t palette[6][3]
        = {{250, 250, 245}, {200, 30, 40}, {20, 90, 180}, {240, 200, 20}, {30, 30, 30}, {60, 160, 80}};
    return FilteredRows([](int x, int y, std::uint8_t* p) {
        int k = ((x / 300) + (y / 200)) % 6;
        if ((x - 1200) * (x - 1200) + (y - 800) * (y - 800) < 400 * 400)
            k = 3;
        if (x % 400 < 6 || y % 250 < 4)
            k = 4;
        p[0] = palette[k][0];
        p[1] = palette[k][1];
        p[2] = palette[k][2];
    });
}

Bytes Compress(const Bytes& data)
{
    uLongf size = compressBound(data.size());
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), data.size(), 6) != Z_OK)
        throw std::runtime_error("compress2");
    out.resize(size);
    return out;
}

struct Sample {
    Bytes plain;
    Bytes stream;
};

const Sample& Photo()
{
    static const Sample s = [] {
        Bytes plain = PhotoRows();
        return Sample{plain, Compress(plain)};
    }();
    return s;
}

const Sample& FlatArt()
{
    static const Sample s = [] {
        Bytes plain = FlatArtRows();
        return Sample{plain, Compress(plain)};
    }();
    return s;
}

void OwnInflate(benchmark::State& state, const Sample& sample)
{
    Bytes out(sample.plain.size());
    tavimo::cInflate decoder;
    for (auto _ : state) {
        const auto r = decoder.Inflate(out, sample.stream);
        if (r.error != tavimo::InflateError::None)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.plain.size()));
}

void ZlibUncompress(benchmark::State& state, const Sample& sample)
{
    Bytes out(sample.plain.size());
    for (auto _ : state) {
        uLongf size = out.size();
        if (uncompress(out.data(), &size, sample.stream.data(), sample.stream.size()) != Z_OK)
            state.SkipWithError("uncompress failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.plain.size()));
}

void Libdeflate(benchmark::State& state, const Sample& sample)
{
    Bytes out(sample.plain.size());
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        std::size_t size = 0;
        if (libdeflate_zlib_decompress(d, sample.stream.data(), sample.stream.size(), out.data(), out.size(),
                                       &size)
            != LIBDEFLATE_SUCCESS)
            state.SkipWithError("libdeflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_decompressor(d);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.plain.size()));
}

void BM_Libdeflate_Photo(benchmark::State& state) { Libdeflate(state, Photo()); }
void BM_Libdeflate_FlatArt(benchmark::State& state) { Libdeflate(state, FlatArt()); }
BENCHMARK(BM_Libdeflate_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libdeflate_FlatArt)->Unit(benchmark::kMillisecond);

void BM_OwnInflate_Photo(benchmark::State& state) { OwnInflate(state, Photo()); }
void BM_ZlibUncompress_Photo(benchmark::State& state) { ZlibUncompress(state, Photo()); }
void BM_OwnInflate_FlatArt(benchmark::State& state) { OwnInflate(state, FlatArt()); }
void BM_ZlibUncompress_FlatArt(benchmark::State& state) { ZlibUncompress(state, FlatArt()); }

BENCHMARK(BM_OwnInflate_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnInflate_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_FlatArt)->Unit(benchmark::kMillisecond);

} // namespace
