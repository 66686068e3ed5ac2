/*
 * Turns a 32-bit image into a palette of at most 256 colours and one index byte per pixel.
 * quantize first counts distinct colours; if they fit the limit, they become the palette
 * unchanged. Otherwise medianCut gathers the colours into weighted entries, cut divides these into
 * boxes, and buildPalette averages each box and refines the result. Sorting reorders the entries
 * on the way, so each carries a key that leads from a pixel back to its palette index.
 */
#include "imaging/codecs/ColorQuantizer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace tavimo::ColorQuantizer {
namespace {

// 0x00RRGGBB of a pixel stored as B, G, R, x.
uint32_t rgbAt(const uchar* pixel) { return uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0]; }

template <typename Visit> void forEachPixel(const QImage& image, Visit&& visit)
{
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < w; ++x)
            visit(y, x, rgbAt(row + std::size_t(x) * 4));
    }
}

// The distinct colours of a picture with their pixel counts, as long as
// there are at most `limit`: an open-addressed table kept at most a quarter
// full. Positions follow the order of first appearance.
class ColourTable {
public:
    // The slot count is a power of two so that mask_ can stand in for a modulo: a limit of 256
    // gives 1024 slots, 65536 gives 262144. Free slots always remain, which is what ends the
    // probing in find.
    explicit ColourTable(std::size_t limit) : limit_(limit)
    {
        std::size_t slotCount = 4;
        while (slotCount < limit * 4)
            slotCount *= 2;
        slots_.assign(slotCount, kEmpty);
        position_.resize(slotCount);
        mask_ = slotCount - 1;
    }

    // False once the picture holds more colours than the limit.
    bool add(uint32_t rgb)
    {
        const std::size_t slot = find(rgb);
        if (slots_[slot] == rgb) {
            ++counts_[position_[slot]];
            return true;
        }
        // Only a new colour is tested against the limit, so a picture with exactly limit_ colours
        // still passes.
        if (colours_.size() == limit_)
            return false;
        slots_[slot] = rgb;
        position_[slot] = uint32_t(colours_.size());
        colours_.push_back(rgb);
        counts_.push_back(1);
        return true;
    }

    // The position of a colour that was added.
    uint32_t positionOf(uint32_t rgb) const { return position_[find(rgb)]; }
    const std::vector<uint32_t>& colours() const { return colours_; }
    const std::vector<uint64_t>& counts() const { return counts_; }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu; // never a 24-bit colour

    // Answers the slot that holds the colour or, if it is absent, the empty slot where add may put
    // it. Collisions move on to the next slot and wrap at the end of the table.
    std::size_t find(uint32_t rgb) const
    {
        std::size_t slot = std::size_t(rgb * 2654435761u) & mask_;
        while (slots_[slot] != kEmpty && slots_[slot] != rgb)
            slot = (slot + 1) & mask_;
        return slot;
    }

    std::size_t limit_;
    std::size_t mask_ = 0;
    std::vector<uint32_t> slots_;
    std::vector<uint32_t> position_;
    std::vector<uint32_t> colours_;
    std::vector<uint64_t> counts_;
};

// Stops at the first colour beyond the limit. The table then covers only part of the picture, so
// its counts must not be used after a false.
bool collect(const QImage& image, ColourTable& table)
{
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (!table.add(rgbAt(row + std::size_t(x) * 4)))
                return false;
    }
    return true;
}

QRgb toQRgb(uint32_t rgb) { return qRgb(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)); }

// Needs a table that collect filled completely from the same image, with a limit of at most 256 so
// that each position fits in a byte.
IndexedPicture exactPalette(const QImage& image, const ColourTable& table)
{
    IndexedPicture out{image.width(), image.height(), {}, {}};
    for (uint32_t rgb : table.colours())
        out.palette.push_back(toQRgb(rgb));
    out.indices.resize(std::size_t(out.width) * std::size_t(out.height));
    forEachPixel(image, [&](int y, int x, uint32_t rgb) {
        out.indices[std::size_t(y) * std::size_t(out.width) + std::size_t(x)]
            = uint8_t(table.positionOf(rgb));
    });
    return out;
}

// Median cut works on the distinct colours while there are at most
// kMaxExactColours of them, else on a histogram of 6 bits a channel whose
// bins keep the exact sums of their colours, so palette entries are true
// averages either way.
constexpr std::size_t kMaxExactColours = 65536;
constexpr int kBinBits = 6;
constexpr std::size_t kBins = std::size_t(1) << (3 * kBinBits);

// Packs the top 6 bits of each channel into 18 bits. For 0xFF8040 the channels become 63, 32 and
// 16, giving 63 * 4096 + 32 * 64 + 16 = 260112.
std::size_t binOf(uint32_t rgb)
{
    constexpr int drop = 8 - kBinBits;
    const uint32_t r = (rgb >> 16) >> drop, g = (rgb >> 8 & 0xFF) >> drop, b = (rgb & 0xFF) >> drop;
    return std::size_t(r << (2 * kBinBits) | g << kBinBits | b);
}

// One colour or bin, weighted by its pixels. The count must be above zero before mean is called,
// as it is the divisor.
struct Entry {
    std::array<uint64_t, 3> sum{}; // r, g, b
    uint64_t count = 0;
    std::size_t key = 0; // the colour's position, or its bin
    double mean(int channel) const { return double(sum[std::size_t(channel)]) / double(count); }
};

// A half-open range of the shared entry vector, which holds only as long as entries are not moved
// across its borders.
struct Box {
    std::size_t begin = 0, end = 0;
    double error = 0; // summed squared distance of the entries to the box mean
    int widest = 0;   // channel of the largest spread
};

// Gets the squared error without a second pass, as the sum of n * m * m less the square of the sum
// of n * m over the total. Two single pixels of 10 and 20 give 500 - 900 / 2 = 50, which is 25 +
// 25 around the mean 15. The range must not be empty.
Box measure(const std::vector<Entry>& entries, std::size_t begin, std::size_t end)
{
    Box box{begin, end, 0, 0};
    double total = 0;
    std::array<double, 3> s{}, sq{};
    for (std::size_t i = begin; i < end; ++i) {
        const double n = double(entries[i].count);
        total += n;
        for (int c = 0; c < 3; ++c) {
            const double m = entries[i].mean(c);
            s[std::size_t(c)] += n * m;
            sq[std::size_t(c)] += n * m * m;
        }
    }
    double widestSpread = -1;
    for (int c = 0; c < 3; ++c) {
        const double spread = sq[std::size_t(c)] - s[std::size_t(c)] * s[std::size_t(c)] / total;
        box.error += spread;
        if (spread > widestSpread) {
            widestSpread = spread;
            box.widest = c;
        }
    }
    return box;
}

// Splits at the weighted median of the widest channel; both halves keep at
// least one entry.
std::pair<Box, Box> split(std::vector<Entry>& entries, const Box& box)
{
    const int c = box.widest;
    // Only this box's own range is sorted, so the ranges of the other boxes stay valid.
    std::sort(entries.begin() + std::ptrdiff_t(box.begin), entries.begin() + std::ptrdiff_t(box.end),
              [c](const Entry& a, const Entry& b) { return a.mean(c) < b.mean(c); });
    uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i)
        total += entries[i].count;
    uint64_t running = 0;
    std::size_t cut = box.begin + 1;
    // The last entry is never passed, which leaves it for the upper half even when it outweighs
    // the rest: counts 1, 1 and 6 are cut after the second entry.
    for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
        running += entries[i].count;
        cut = i + 1;
        if (running * 2 >= total)
            break;
    }
    return {measure(entries, box.begin, cut), measure(entries, cut, box.end)};
}

// Splits the box with the largest error until maxColors is reached. Boxes with a single entry or
// no error are passed over, so the result may be shorter than asked. entries must not be empty.
std::vector<Box> cut(std::vector<Entry>& entries, std::size_t maxColors)
{
    std::vector<Box> boxes{measure(entries, 0, entries.size())};
    while (boxes.size() < maxColors) {
        auto worst = boxes.end();
        for (auto it = boxes.begin(); it != boxes.end(); ++it)
            if (it->end - it->begin >= 2 && it->error > 0
                && (worst == boxes.end() || it->error > worst->error))
                worst = it;
        if (worst == boxes.end())
            break;
        auto [low, high] = split(entries, *worst);
        *worst = low;
        // Must follow the assignment through worst, since push_back may reallocate the vector and
        // invalidate that iterator.
        boxes.push_back(high);
    }
    return boxes;
}

QRgb averageOf(const std::vector<Entry>& entries, const Box& box)
{
    std::array<uint64_t, 3> sum{};
    uint64_t count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (std::size_t c = 0; c < 3; ++c)
            sum[c] += entries[i].sum[c];
        count += entries[i].count;
    }
    // Adding half the count rounds to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    auto channel = [&](std::size_t c) { return int((sum[c] + count / 2) / count); };
    return qRgb(channel(0), channel(1), channel(2));
}

uint8_t nearest(const std::vector<QRgb>& palette, const Entry& entry)
{
    double best = std::numeric_limits<double>::max();
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double dr = entry.mean(0) - qRed(palette[i]);
        const double dg = entry.mean(1) - qGreen(palette[i]);
        const double db = entry.mean(2) - qBlue(palette[i]);
        const double d = dr * dr + dg * dg + db * db;
        // The strict comparison gives a tie to the lower index.
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    return uint8_t(bestIndex);
}

// Median cut, then refinement passes that move each palette colour to the
// average of the entries nearest to it. Answers each entry's palette index.
std::vector<uint8_t> buildPalette(std::vector<Entry>& entries, std::size_t maxColors,
                                  std::vector<QRgb>& palette)
{
    for (const Box& box : cut(entries, maxColors))
        palette.push_back(averageOf(entries, box));
    std::vector<uint8_t> assigned(entries.size());
    constexpr int kRefinements = 2;
    // Assigns three times and moves the palette twice. The return sits between the two steps so
    // that the indices belong to the final palette, not to the one before the last move.
    for (int pass = 0;; ++pass) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            assigned[i] = nearest(palette, entries[i]);
        if (pass == kRefinements)
            return assigned;
        std::vector<Entry> sums(palette.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry& s = sums[assigned[i]];
            for (std::size_t c = 0; c < 3; ++c)
                s.sum[c] += entries[i].sum[c];
            s.count += entries[i].count;
        }
        // A palette colour that no entry chose keeps its value, because averaging it would divide
        // by zero. The others are averaged as boxes of one entry each.
        for (std::size_t p = 0; p < palette.size(); ++p)
            if (sums[p].count != 0)
                palette[p] = averageOf(sums, Box{p, p + 1});
    }
}

Entry entryOf(uint32_t rgb, uint64_t count, std::size_t key)
{
    Entry e;
    e.sum = {(rgb >> 16) * count, (rgb >> 8 & 0xFF) * count, (rgb & 0xFF) * count};
    e.count = count;
    e.key = key;
    return e;
}

// Entries keyed by their bin.
std::vector<Entry> binnedEntries(const QImage& image)
{
    // One entry for each of the 262144 bins. The empty ones are dropped below, as their mean would
    // divide by zero.
    std::vector<Entry> histogram(kBins);
    forEachPixel(image, [&](int, int, uint32_t rgb) {
        Entry& e = histogram[binOf(rgb)];
        e.sum[0] += rgb >> 16;
        e.sum[1] += rgb >> 8 & 0xFF;
        e.sum[2] += rgb & 0xFF;
        ++e.count;
    });
    std::vector<Entry> entries;
    for (std::size_t bin = 0; bin < kBins; ++bin)
        if (histogram[bin].count != 0) {
            histogram[bin].key = bin;
            entries.push_back(histogram[bin]);
        }
    return entries;
}

IndexedPicture medianCut(const QImage& image, std::size_t maxColors)
{
    ColourTable exact(kMaxExactColours);
    const bool isExact = collect(image, exact);
    std::vector<Entry> entries;
    if (isExact) {
        for (std::size_t i = 0; i < exact.colours().size(); ++i)
            entries.push_back(entryOf(exact.colours()[i], exact.counts()[i], i));
    } else {
        entries = binnedEntries(image);
    }

    IndexedPicture out{image.width(), image.height(), {}, {}};
    const std::vector<uint8_t> assigned = buildPalette(entries, maxColors, out.palette);
    // Undoes the reordering by cut: the table is indexed by key, not by place in entries, and is
    // sized for colour positions or for bins.
    std::vector<uint8_t> indexOfKey(isExact ? exact.colours().size() : kBins, 0);
    for (std::size_t i = 0; i < entries.size(); ++i)
        indexOfKey[entries[i].key] = assigned[i];
    out.indices.resize(std::size_t(out.width) * std::size_t(out.height));
    forEachPixel(image, [&](int y, int x, uint32_t rgb) {
        // Must form the key just as the entries did. In the binned case all colours of one bin
        // share a palette index.
        const std::size_t key = isExact ? exact.positionOf(rgb) : binOf(rgb);
        out.indices[std::size_t(y) * std::size_t(out.width) + std::size_t(x)] = indexOfKey[key];
    });
    return out;
}

} // namespace

IndexedPicture quantize(const QImage& opaque, std::size_t maxColors)
{
    if (opaque.isNull() || opaque.depth() != 32)
        return {};
    // The upper bound keeps palette indices within one byte.
    maxColors = std::clamp<std::size_t>(maxColors, 2, 256);
    ColourTable colours(maxColors);
    if (collect(opaque, colours))
        return exactPalette(opaque, colours);
    return medianCut(opaque, maxColors);
}

} // namespace tavimo::ColorQuantizer
