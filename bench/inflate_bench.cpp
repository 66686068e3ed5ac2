// Own inflate against zlib's uncompress and libdeflate (the fastest public
// whole-buffer inflater) on IDAT data of these kinds: a photograph-like
// picture of smooth shading with faint noise (its data mostly short
// matches), one with the grain of a real photograph (mostly literals), flat
// colour art (large areas of one colour with hard edges), the IDAT streams
// of the PNG files in tests/data (the conformance suite and the BMP suite's
// reference pictures, 218 small streams), and one benchmark for each PNG in
// the folder that TAVIMO_BENCH_PNG_DIR names.
#include "imaging/codecs/cInflate.h"
#include "support/PngFolder.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A row is 2400 * 3 = 7200 bytes plus its filter byte, so each picture comes to 7201 * 1600 =
// 11,521,600 bytes before compression.
constexpr int Width = 2400;
constexpr int Height = 1600;

// Predicts a byte from its neighbours to the left (a), above (b) and above left (c), taking the
// one closest to a + b - c. Ties go to a, then b, and PNG fixes that order. For a = 10, b = 20, c
// = 10 the estimate is 20, the distances are 10, 0 and 10, and b is returned.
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
    // The row above the first one counts as zeros, as PNG filtering prescribes.
    Bytes prev(rowBytes, 0);
    Bytes row(rowBytes);
    Bytes out;
    out.reserve((rowBytes + 1) * Height);
    for (int y = 0; y < Height; ++y) {
        // pixel must set all three bytes of its sample, because row still holds older data after
        // the swap below. The calls go from left to right and top to bottom, so a generator
        // drawing random numbers gives the same picture on each run.
        for (int x = 0; x < Width; ++x)
            pixel(x, y, &row[static_cast<std::size_t>(x) * 3]);
        // 4 is PNG's number for the Paeth filter.
        out.push_back(4);
        // The left neighbour is three bytes back, the same channel of the previous pixel, and
        // counts as 0 for the first pixel. The difference is kept modulo 256: a sample of 3
        // predicted as 5 is stored as 254.
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= 3 ? row[i - 3] : 0;
            const int c = i >= 3 ? prev[i - 3] : 0;
            out.push_back(static_cast<std::uint8_t>(row[i] - Paeth(a, prev[i], c)));
        }
        // prev takes over the unfiltered row, since prediction works on samples and not on the
        // differences written to out. Swapping avoids a copy.
        std::swap(prev, row);
    }
    return out;
}

Bytes PhotoRows()
{
    std::mt19937 rng(1);
    return FilteredRows([&](int x, int y, std::uint8_t* p) {
        const double shade = 0.5 + 0.5 * std::sin(x * 0.004) * std::cos(y * 0.006);
        // One deviation from -4 to 4 is shared by the three channels of a pixel. At (0, 0) shade
        // is 0.5, so the pixel is (110, 80, 90) plus that deviation.
        const int noise = static_cast<int>(rng() % 9) - 4;
        // Where shade comes near 0 the noise can push red below zero. Without the clamp, -4 would
        // wrap to 252 and leave a bright speck in a dark area.
        p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(shade * 220) + noise, 0, 255));
        p[1]
            = static_cast<std::uint8_t>(std::clamp(static_cast<int>(shade * 160 + y * 0.03) + noise, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(90 + x * 0.05) + noise, 0, 255));
    });
}

// Grain as a photograph has it: every sample off by a rounded normal
// deviate of 6 levels, so that few runs repeat.
Bytes GrainyPhotoRows()
{
    std::mt19937 rng(2);
    // The seed is fixed, but the standard leaves the algorithm of normal_distribution open, so
    // another standard library may give other samples and a stream of another size.
    std::normal_distribution<double> grain(0.0, 6.0);
    return FilteredRows([&](int x, int y, std::uint8_t* p) {
        const double shade = 0.5 + 0.5 * std::sin(x * 0.003 + y * 0.001) * std::cos(y * 0.005);
        const double base[3] = {shade * 200 + 30, shade * 150 + y * 0.02 + 40, 80 + x * 0.04};
        // Each channel draws its own deviate, unlike PhotoRows, where the three share one. A
        // normal deviate has no bound, hence the clamp.
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(
                std::clamp(static_cast<int>(std::lround(base[c] + grain(rng))), 0, 255));
    });
}

Bytes FlatArtRows()
{
    static const std::uint8_t palette[6][3]
        = {{250, 250, 245}, {200, 30, 40}, {20, 90, 180}, {240, 200, 20}, {30, 30, 30}, {60, 160, 80}};
    return FilteredRows([](int x, int y, std::uint8_t* p) {
        // Later tests override earlier ones: blocks of 300 x 200, then a disc of radius 400 around
        // the centre, then the lines. Pixel (1300, 810) has block colour (4 + 4) % 6 = 2, but lies
        // 100 and 10 from the centre, and 10,100 is below 160,000, so it becomes 3. It is on no
        // line and stays 3.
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
    // size goes in as the worst case for this much input and comes back as the length written. The
    // resize below cuts the buffer to that, so decoders are given no bytes after the stream.
    uLongf size = compressBound(data.size());
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), data.size(), 6) != Z_OK)
        throw std::runtime_error("compress2");
    out.resize(size);
    return out;
}

// A zlib stream and the bytes it unpacks to. The loops below use the size of plain for their
// output buffers and for the throughput, without comparing its contents.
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

const Sample& GrainyPhoto()
{
    static const Sample s = [] {
        Bytes plain = GrainyPhotoRows();
        return Sample{plain, Compress(plain)};
    }();
    return s;
}

// The joined IDAT data of a PNG file, with its decompressed size.
bool IdatStream(const QByteArray& png, Sample& sample)
{
    Bytes stream;
    // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, so 12 bytes besides the data: a first chunk with 13 data bytes at 8
    // puts the next at 8 + 13 + 12 = 33. Checksums are not looked at.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(png.constData() + at);
        const std::size_t length = std::size_t{p[0]} << 24 | std::size_t{p[1]} << 16 | std::size_t{p[2]} << 8
            | p[3];
        // The loop condition keeps the right side from going negative, so the cast cannot turn it
        // into a huge number. A chunk reaching past the end of the file is refused before its data
        // is touched.
        if (length > static_cast<std::size_t>(png.size() - at - 12))
            return false;
        // PNG lets a writer split one zlib stream over several IDAT chunks at any byte, so the
        // pieces must be joined in file order before decoding.
        if (std::memcmp(p + 4, "IDAT", 4) == 0)
            stream.insert(stream.end(), p + 8, p + 8 + length);
        at += static_cast<qsizetype>(length + 12);
    }
    // zlib's own answer for the size: the buffer each decoder gets.
    z_stream zs{};
    inflateInit(&zs);
    zs.next_in = stream.data();
    zs.avail_in = static_cast<uInt>(stream.size());
    Bytes plain(1 << 16);
    int rc = Z_OK;
    while (rc == Z_OK) {
        // A full buffer is doubled, from 65,536 to 131,072 bytes and so on. Growing may move it,
        // so next_out is worked out afresh from total_out before each call.
        if (zs.total_out == plain.size())
            plain.resize(plain.size() * 2);
        zs.next_out = plain.data() + zs.total_out;
        zs.avail_out = static_cast<uInt>(plain.size() - zs.total_out);
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    plain.resize(zs.total_out);
    inflateEnd(&zs);
    // Input that is cut short, or a file without IDAT data, ends the loop with Z_BUF_ERROR and is
    // refused here. sample is left untouched in that case.
    if (rc != Z_STREAM_END)
        return false;
    sample = {std::move(plain), std::move(stream)};
    return true;
}

std::vector<Sample> FolderStreams(const QString& path)
{
    std::vector<Sample> out;
    const QDir dir(path);
    for (const QString& name : dir.entryList({"*.png"}, QDir::Files)) {
        QFile f(dir.filePath(name));
        Sample s;
        // In the PNG conformance suite a leading x marks the deliberately corrupt files, which no
        // decoder should be timed on. Files that cannot be opened or unpacked are passed over too,
        // and a folder that does not exist gives an empty set.
        if (!name.startsWith('x') && f.open(QIODevice::ReadOnly) && IdatStream(f.readAll(), s))
            out.push_back(std::move(s));
    }
    return out;
}

const std::vector<Sample>& RealPngData()
{
    static const std::vector<Sample> samples = [] {
        // TAVIMO_SOURCE_DIR must be defined as a string literal, because it is joined to the path
        // at compile time.
        std::vector<Sample> all = FolderStreams(QStringLiteral(TAVIMO_SOURCE_DIR "/tests/data/pngsuite"));
        for (Sample& s : FolderStreams(QStringLiteral(TAVIMO_SOURCE_DIR "/tests/data/bmpsuite/ref")))
            all.push_back(std::move(s));
        return all;
    }();
    return samples;
}

std::size_t PlainBytes(const std::vector<Sample>& samples)
{
    std::size_t n = 0;
    for (const Sample& s : samples)
        n += s.plain.size();
    return n;
}

void OwnInflate(benchmark::State& state, const std::vector<Sample>& samples)
{
    // Output buffers are allocated once, at the exact unpacked size, so the loop measures decoding
    // and not allocation. Buffer i belongs to sample i.
    std::vector<Bytes> outs;
    for (const Sample& s : samples)
        outs.emplace_back(s.plain.size());
    // One decoder serves all streams and passes, so constructing it is not part of the time.
    tavimo::cInflate decoder;
    for (auto _ : state)
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto r = decoder.Inflate(outs[i], samples[i].stream);
            if (r.error != tavimo::InflateError::None)
                state.SkipWithError("inflate failed");
            benchmark::DoNotOptimize(outs[i].data());
        }
    // Throughput counts unpacked bytes, the same for all three decoders on a given set, so their
    // rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PlainBytes(samples)));
}

void ZlibUncompress(benchmark::State& state, const std::vector<Sample>& samples)
{
    std::vector<Bytes> outs;
    for (const Sample& s : samples)
        outs.emplace_back(s.plain.size());
    for (auto _ : state)
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // uncompress reads the buffer's capacity from size and overwrites it with the length
            // produced, so it has to be set again before each call.
            uLongf size = outs[i].size();
            if (uncompress(outs[i].data(), &size, samples[i].stream.data(), samples[i].stream.size()) != Z_OK)
                state.SkipWithError("uncompress failed");
            benchmark::DoNotOptimize(outs[i].data());
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PlainBytes(samples)));
}

void Libdeflate(benchmark::State& state, const std::vector<Sample>& samples)
{
    std::vector<Bytes> outs;
    for (const Sample& s : samples)
        outs.emplace_back(s.plain.size());
    // The decompressor can be reused from stream to stream. It is allocated before the loop and
    // released after it, outside the measured time.
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state)
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::size_t size = 0;
            // This is the variant that expects the zlib header and checksum, which Compress and
            // IDAT data both have. Because it is given a place for the actual size, libdeflate
            // does not treat output shorter than the buffer as an error.
            if (libdeflate_zlib_decompress(d, samples[i].stream.data(), samples[i].stream.size(),
                                           outs[i].data(), outs[i].size(), &size)
                != LIBDEFLATE_SUCCESS)
                state.SkipWithError("libdeflate failed");
            benchmark::DoNotOptimize(outs[i].data());
        }
    libdeflate_free_decompressor(d);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PlainBytes(samples)));
}

// Each picture kind as a set of one stream.
template <const Sample& (*Make)()> const std::vector<Sample>& One()
{
    // Each Make has its own instantiation and so its own static set, which the three decoders
    // share. The sample is copied into it on first use.
    static const std::vector<Sample> set{Make()};
    return set;
}

// One benchmark of each decoder for the IDAT data of every PNG in the
// folder that TAVIMO_BENCH_PNG_DIR names.
const bool folderRegistered = [] {
    // This runs while the program's static objects are initialised, before main, so these
    // benchmarks are registered in time to be run. They also come ahead of the ones registered
    // further down.
    bench::ForEachPngInFolder([](const std::string& stem, const QByteArray& bytes) {
        // The registered lambdas run long after this one has returned and hold just the pointer,
        // so the sample lives on the heap and is kept until the program ends.
        auto* sample = new std::vector<Sample>(1);
        if (!IdatStream(bytes, sample->front()))
            return;
        benchmark::RegisterBenchmark(("BM_Libdeflate_" + stem).c_str(), [sample](benchmark::State& s) {
            Libdeflate(s, *sample);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OwnInflate_" + stem).c_str(), [sample](benchmark::State& s) {
            OwnInflate(s, *sample);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ZlibUncompress_" + stem).c_str(), [sample](benchmark::State& s) {
            ZlibUncompress(s, *sample);
        })->Unit(benchmark::kMillisecond);
    });
    return true;
}();

// One<Photo>() is evaluated before Libdeflate is entered, so making and compressing the picture on
// first use stays outside the timed loop.
void BM_Libdeflate_Photo(benchmark::State& state) { Libdeflate(state, One<Photo>()); }
void BM_OwnInflate_Photo(benchmark::State& state) { OwnInflate(state, One<Photo>()); }
void BM_ZlibUncompress_Photo(benchmark::State& state) { ZlibUncompress(state, One<Photo>()); }
void BM_Libdeflate_GrainyPhoto(benchmark::State& state) { Libdeflate(state, One<GrainyPhoto>()); }
void BM_OwnInflate_GrainyPhoto(benchmark::State& state) { OwnInflate(state, One<GrainyPhoto>()); }
void BM_ZlibUncompress_GrainyPhoto(benchmark::State& state) { ZlibUncompress(state, One<GrainyPhoto>()); }
void BM_Libdeflate_FlatArt(benchmark::State& state) { Libdeflate(state, One<FlatArt>()); }
void BM_OwnInflate_FlatArt(benchmark::State& state) { OwnInflate(state, One<FlatArt>()); }
void BM_ZlibUncompress_FlatArt(benchmark::State& state) { ZlibUncompress(state, One<FlatArt>()); }
void BM_Libdeflate_RealPngData(benchmark::State& state) { Libdeflate(state, RealPngData()); }
void BM_OwnInflate_RealPngData(benchmark::State& state) { OwnInflate(state, RealPngData()); }
void BM_ZlibUncompress_RealPngData(benchmark::State& state) { ZlibUncompress(state, RealPngData()); }

// The three decoders are registered side by side for each kind of data, so their lines stand
// together in the report.
BENCHMARK(BM_Libdeflate_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnInflate_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_Photo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libdeflate_GrainyPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnInflate_GrainyPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_GrainyPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libdeflate_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnInflate_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_FlatArt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libdeflate_RealPngData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnInflate_RealPngData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress_RealPngData)->Unit(benchmark::kMillisecond);

} // namespace
