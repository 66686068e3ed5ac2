/*
 * Generates sample data and compresses it with zlib. Generators that need noise seed their own
 * std::mt19937 with a constant and use its raw output, so one sample does not depend on another or
 * on the order of calls. The corpus function collects the samples under names, with one byte and
 * no bytes as the edge cases. A test can pass an item's data to the compressor with the level and
 * strategy it wants.
 */
#pragma once

#include <zlib.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

// Data of the kinds a zlib stream carries, generated deterministically.
struct CorpusItem {
    std::string name;
    std::vector<std::uint8_t> data;
};

inline std::vector<std::uint8_t> TextSample(std::size_t size)
{
    static const char* words[] = {"calendar ", "month ",  "the ",   "of ",     "picture ",
                                  "page ",     "Sunday ", "print ", "wall\n",  "holiday, ",
                                  "and ",      "a ",      "day ",   "week. ",  "year "};
    std::mt19937 rng(7);
    std::vector<std::uint8_t> out;
    while (out.size() < size) {
        const std::string w = words[rng() % std::size(words)];
        out.insert(out.end(), w.begin(), w.end());
    }
    // Whole words are added, so the last one may pass size and is cut here.
    out.resize(size);
    return out;
}

// Records of little-endian integers and floats, like a binary file.
inline std::vector<std::uint8_t> BinarySample(std::size_t size)
{
    std::mt19937 rng(11);
    std::vector<std::uint8_t> out;
    for (std::uint32_t i = 0; out.size() < size; ++i) {
        const std::uint32_t id = i * 3 + 1000;
        const float value = static_cast<float>(std::sin(i * 0.1) * 100.0);
        std::uint8_t rec[16] = {};
        std::memcpy(rec, &id, 4);
        std::memcpy(rec + 4, &value, 4);
        rec[8] = static_cast<std::uint8_t>(rng() % 4);
        out.insert(out.end(), rec, rec + 16);
    }
    out.resize(size);
    return out;
}

// PNG-style rows: a filter byte, then RGBA pixels of a smooth, noisy picture.
inline std::vector<std::uint8_t> PixelRowsSample(int width, int height)
{
    std::mt19937 rng(3);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
        // Runs through PNG's filter types 0 to 4, but the pixel bytes are not filtered. A row
        // takes 1 + 4 * width bytes, so 160 x 120 gives 641 * 120 = 76920.
        out.push_back(static_cast<std::uint8_t>(y % 5));
        for (int x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(x + y + rng() % 8));
            out.push_back(static_cast<std::uint8_t>(x * 2 + rng() % 4));
            out.push_back(static_cast<std::uint8_t>(128 + 100 * std::sin((x + y) * 0.05)));
            out.push_back(x < width / 2 ? 255 : static_cast<std::uint8_t>(y));
        }
    }
    return out;
}

inline std::vector<std::uint8_t> RandomSample(std::size_t size)
{
    std::mt19937 rng(5);
    std::vector<std::uint8_t> out(size);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(rng());
    return out;
}

// Long runs and short periods: distances 1 to 7 and very long matches.
inline std::vector<std::uint8_t> RepetitiveSample(std::size_t size)
{
    std::vector<std::uint8_t> out;
    // Periods run from 1 to 7 and start again, with up to 700 bytes each: 700 times A, then ABAB,
    // then ABCABC. Reaching size may end a run early.
    for (int period = 1; out.size() < size; period = period % 7 + 1)
        for (int i = 0; i < 700 && out.size() < size; ++i)
            out.push_back(static_cast<std::uint8_t>('A' + i % period));
    return out;
}

inline std::vector<CorpusItem> DeflateCorpus()
{
    return {
        {"text", TextSample(80000)},
        {"binary", BinarySample(60000)},
        {"pixels", PixelRowsSample(160, 120)},
        {"random", RandomSample(40000)},
        {"repetitive", RepetitiveSample(60000)},
        {"tiny", {'x'}},
        {"empty", {}},
    };
}

// zlib's own compressor at a level and strategy.
inline std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data, int level,
                                              int strategy)
{
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, 15, 8, strategy) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound needs the initialized stream and gives room for one call with Z_FINISH, so any
    // result but Z_STREAM_END is an error.
    std::vector<std::uint8_t> out(deflateBound(&zs, data.size()));
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    // total_out is read before deflateEnd, which comes before the check so that a failure also
    // frees the stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

} // namespace test
