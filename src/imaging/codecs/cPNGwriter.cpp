#include "imaging/codecs/cPNGwriter.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cZLIBbridge.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/codecs/PngPaeth.h"

#include <QFileDevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace tavimo {

namespace {

constexpr char Signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
constexpr std::size_t MaxPaletteEntries = 256;

enum ColorType : std::uint8_t { Gray = 0, Rgb = 2, Palette = 3, Rgba = 6 };

// One pixel of the bitmap: B, G, R, A premultiplied.
struct Pixel {
    std::uint8_t b, g, r, a;
};

Pixel PixelAt(std::span<const std::uint8_t> row, std::size_t x)
{
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// The pixel read as a signed 32-bit number, B lowest: the palette list's order.
std::int32_t PixelValue(const Pixel& p)
{
    return static_cast<std::int32_t>(std::uint32_t{p.b} | (std::uint32_t{p.g} << 8)
                                     | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.a} << 24));
}

Pixel FromValue(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

template <class Visit> void ForEachPixel(const c32bppDIB& dib, Visit visit)
{
    const auto width = static_cast<std::size_t>(dib.Width());
    for (std::int32_t y = 0; y < dib.Height(); ++y) {
        const std::span<const std::uint8_t> row = dib.Row(y);
        for (std::size_t x = 0; x < width; ++x)
            visit(PixelAt(row, x));
    }
}

// PNG filter types.
enum FilterType : std::uint8_t { FilterNone, FilterSub, FilterUp, FilterAverage, FilterPaeth };
constexpr unsigned AdaptiveChoice = 6;

// A row of samples and the row above it (null on the first row, whose upper
// neighbours count as 0); step is the bytes of one pixel.
struct RowPair {
    const std::uint8_t* row;
    const std::uint8_t* above;
    std::size_t bytes;
    std::size_t step;
};

// The filter's prediction of byte i from its left (a), upper (b) and
// upper-left (c) neighbours, 0 ... 255.
int Prediction(std::uint8_t type, const RowPair& r, std::size_t i)
{
    const int a = i >= r.step ? r.row[i - r.step] : 0;
    const int b = r.above ? r.above[i] : 0;
    const int c = r.above && i >= r.step ? r.above[i - r.step] : 0;
    switch (type) {
    case FilterSub:
        return a;
    case FilterUp:
        return b;
    case FilterAverage:
        return (a + b) / 2;
    case FilterPaeth:
        return PaethPredictor(a, b, c);
    default:
        return 0;
    }
}

void AppendFiltered(const RowPair& r, std::uint8_t type, std::vector<std::uint8_t>& out)
{
    out.push_back(type);
    for (std::size_t i = 0; i < r.bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(r.row[i] - Prediction(type, r, i)));
}

// The sum of |byte - prediction| over the row, unwrapped (for None the sum
// of the bytes); nothing as soon as it passes `limit`.
std::optional<std::size_t> FilterCost(const RowPair& r, std::uint8_t type, std::size_t limit)
{
    std::size_t sum = 0;
    for (std::size_t i = 0; i < r.bytes; ++i) {
        sum += static_cast<std::size_t>(std::abs(r.row[i] - Prediction(type, r, i)));
        if (sum > limit)
            return std::nullopt;
    }
    return sum;
}

// The cheapest filter of the row; a later filter wins a tie, and a cost of 0
// counts as 1 so that it can still be tied. None stays when every filter
// costs more than 254 a byte. Up, Average and Paeth are not tried on the
// first row.
std::uint8_t AdaptiveFilter(const RowPair& r)
{
    std::uint8_t best = FilterNone;
    std::size_t bestCost = r.bytes * 254;
    const std::uint8_t last = r.above ? FilterPaeth : FilterSub;
    for (std::uint8_t type = FilterNone; type <= last; ++type)
        if (const std::optional<std::size_t> cost = FilterCost(r, type, bestCost)) {
            best = type;
            bestCost = std::max<std::size_t>(*cost, 1);
        }
    return best;
}

// Choice 0 (and anything above 6): None for palette and gray, Paeth for RGB
// and RGBA; 1 ... 5 a fixed filter; 6 adaptive.
std::uint8_t ChooseFilter(const RowPair& r, std::uint8_t colorType, unsigned choice)
{
    if (choice == AdaptiveChoice)
        return AdaptiveFilter(r);
    if (choice >= 1 && choice <= 5)
        return static_cast<std::uint8_t>(choice - 1);
    return colorType == Rgb || colorType == Rgba ? FilterPaeth : FilterNone;
}

} // namespace

std::string_view PngWriteErrorText(PngWriteError error)
{
    switch (error) {
    case PngWriteError::None:
        return "no error";
    case PngWriteError::NoImage:
        return "no picture to write";
    case PngWriteError::ZlibUnavailable:
        return "zlib is not available";
    case PngWriteError::NotPremultiplied:
        return "a colour byte exceeds its alpha";
    case PngWriteError::CompressionFailed:
        return "compression failed";
    case PngWriteError::WriteFailed:
        return "the file could not be written";
    }
    return "unknown error";
}

// ceil(p x 255 / a): the smallest c with c x a \ 255 = p. It is at most 255
// because p <= a, and c x a \ 255 cannot overshoot p because the next
// multiple of a above p x 255 lies within a of it.
std::uint8_t cPNGwriter::Unpremultiply(std::uint8_t premultiplied, std::uint8_t alpha)
{
    return static_cast<std::uint8_t>((unsigned{premultiplied} * 255 + alpha - 1) / alpha);
}

bool cPNGwriter::WritePNG(const c32bppDIB& cHost, const QString& FileName, QByteArray& outStream)
{
    outStream.clear();
    error_ = PngWriteError::None;
    if (cHost.Handle() == 0) {
        error_ = PngWriteError::NoImage;
        return false;
    }
    const Raised<cZLIBbridge> zlib = cZLIBbridge::Locate();
    if (!zlib.ok()) {
        error_ = PngWriteError::ZlibUnavailable;
        return false;
    }
    QByteArray png;
    error_ = Encode(cHost, zlib.value(), png);
    if (error_ == PngWriteError::None && !FileName.isEmpty()) {
        const std::unique_ptr<QFileDevice> file = modParsers::OpenFileHandle(FileName, false);
        if (!file || file->write(png) != png.size() || !modParsers::CommitFileHandle(*file))
            error_ = PngWriteError::WriteFailed;
        return error_ == PngWriteError::None;
    }
    if (error_ == PngWriteError::None)
        outStream = std::move(png);
    return error_ == PngWriteError::None;
}

PngWriteError cPNGwriter::Encode(const c32bppDIB& dib, const cZLIBbridge& zlib, QByteArray& png) const
{
    Form form;
    if (!TryPaletteOrGray(dib, form))
        if (const PngWriteError error = TrueColor(dib, form); error != PngWriteError::None)
            return error;

    const auto width = static_cast<std::size_t>(dib.Width());
    const auto height = static_cast<std::size_t>(dib.Height());
    const std::optional<Bytes> packed = Compress(Filter(form, width, height, filterChoice_), zlib);
    if (!packed)
        return PngWriteError::CompressionFailed;
    // Before PLTE: the background colour may add a palette entry.
    const std::optional<Bytes> background = BackgroundData(form);

    png.append(Signature, sizeof Signature);
    Bytes ihdr;
    for (const std::size_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            ihdr.push_back(static_cast<std::uint8_t>(v >> shift));
    ihdr.insert(ihdr.end(), {8, form.colorType, 0, 0, 0});
    AppendChunk(png, "IHDR", ihdr, zlib);
    AppendTexts(png, 0, 2, zlib); // Title, Author
    if (form.colorType == Palette)
        AppendChunk(png, "PLTE", form.plte, zlib);
    if (background)
        AppendChunk(png, "bKGD", *background, zlib);
    if (!form.trns.empty())
        AppendChunk(png, "tRNS", form.trns, zlib);
    AppendChunk(png, "IDAT", *packed, zlib);
    if ((chunkFlags_ & FlagTime) != 0)
        AppendChunk(png, "tIME", TimeData(), zlib);
    AppendTexts(png, 2, TimeSlot, zlib); // Description ... Comment
    AppendCustomTexts(png, zlib);
    AppendChunk(png, "IEND", {}, zlib);
    return PngWriteError::None;
}

// zlib's compress2 at level 9 (or compress) into n + 1% + 12 bytes, rounded
// half to even; nothing when zlib fails.
std::optional<cPNGwriter::Bytes> cPNGwriter::Compress(const Bytes& data, const cZLIBbridge& zlib)
{
    const double n = static_cast<double>(data.size());
    Bytes packed(static_cast<std::size_t>(std::nearbyint(n + n * 0.01 + 12)));
    const cZLIBbridge::Outcome outcome = zlib.Compress(packed, data);
    if (!outcome.ok())
        return std::nullopt;
    packed.resize(outcome.size);
    return packed;
}

// Palette or gray form when at most 256 distinct pixels occur; False gives
// up (more colours, or a pixel that is not premultiplied).
bool cPNGwriter::TryPaletteOrGray(const c32bppDIB& dib, Form& form)
{
    std::vector<std::int32_t> values;
    values.reserve(MaxPaletteEntries);
    bool tooMany = false;
    ForEachPixel(dib, [&](const Pixel& p) {
        if (tooMany)
            return;
        const std::int32_t v = PixelValue(p);
        const auto it = std::lower_bound(values.begin(), values.end(), v);
        if (it != values.end() && *it == v)
            return;
        if (values.size() == MaxPaletteEntries)
            tooMany = true;
        else
            values.insert(it, v);
    });
    if (tooMany)
        return false;

    const bool useAlpha = dib.Alpha();
    auto alphaOf = [&](const Pixel& p) -> std::uint8_t { return useAlpha ? p.a : 255; };
    std::size_t nonOpaque = 0;
    bool partlyTransparent = false;
    bool allGray = true;
    for (const std::int32_t v : values) {
        const Pixel p = FromValue(v);
        const std::uint8_t a = alphaOf(p);
        if (a != 255)
            ++nonOpaque;
        if (a != 255 && a != 0)
            partlyTransparent = true;
        if (p.b > a || p.g > a || p.r > a)
            return false;
        allGray = allGray && p.b == p.g && p.g == p.r;
    }

    // Gray: one fully transparent colour at most, keyed by a free level.
    if (nonOpaque <= 1 && !partlyTransparent && allGray) {
        form.colorType = Gray;
        int keyLevel = -1;
        if (useAlpha) {
            std::array<bool, 256> used{};
            for (const std::int32_t v : values) {
                const Pixel p = FromValue(v);
                if (p.b != 0)
                    used[p.b] = true;
                else if (alphaOf(p) != 0)
                    used[0] = true;
            }
            for (std::size_t level = 0; level < values.size() && keyLevel < 0; ++level)
                if (!used[level])
                    keyLevel = static_cast<int>(level);
        }
        form.samples.reserve(static_cast<std::size_t>(dib.Width()) * static_cast<std::size_t>(dib.Height()));
        ForEachPixel(dib, [&](const Pixel& p) {
            form.samples.push_back(alphaOf(p) != 0 ? p.b : static_cast<std::uint8_t>(std::max(keyLevel, 0)));
        });
        if (keyLevel >= 0)
            form.trns = {0, static_cast<std::uint8_t>(keyLevel)};
        return true;
    }

    // Palette: the non-opaque colours first, in list order; the opaque ones
    // from the last entry downwards.
    form.colorType = Palette;
    std::vector<std::uint8_t> indexOf(values.size());
    std::size_t front = 0;
    std::size_t back = values.size();
    for (std::size_t i = 0; i < values.size(); ++i)
        indexOf[i] = static_cast<std::uint8_t>(alphaOf(FromValue(values[i])) != 255 ? front++ : --back);
    form.plte.assign(values.size() * 3, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Pixel p = FromValue(values[i]);
        const std::uint8_t a = alphaOf(p);
        std::uint8_t* entry = &form.plte[std::size_t{indexOf[i]} * 3];
        if (a == 255) {
            entry[0] = p.r;
            entry[1] = p.g;
            entry[2] = p.b;
        } else if (a != 0) {
            entry[0] = Unpremultiply(p.r, a);
            entry[1] = Unpremultiply(p.g, a);
            entry[2] = Unpremultiply(p.b, a);
        }
        if (a != 255) {
            form.trns.resize(nonOpaque);
            form.trns[indexOf[i]] = a;
        }
    }
    form.samples.reserve(static_cast<std::size_t>(dib.Width()) * static_cast<std::size_t>(dib.Height()));
    ForEachPixel(dib, [&](const Pixel& p) {
        const auto it = std::lower_bound(values.begin(), values.end(), PixelValue(p));
        form.samples.push_back(indexOf[static_cast<std::size_t>(it - values.begin())]);
    });
    return true;
}

// RGB (with a gray key colour for fully transparent pixels where a channel
// leaves a value unused) or RGBA.
PngWriteError cPNGwriter::TrueColor(const c32bppDIB& dib, Form& form)
{
    const bool useAlpha = dib.Alpha();
    bool keyable = useAlpha;
    bool premultiplied = true;
    ForEachPixel(dib, [&](const Pixel& p) {
        if (p.b > p.a || p.g > p.a || p.r > p.a)
            premultiplied = false;
        if (p.a != 255 && !(p.a == 0 && p.b == 0 && p.g == 0 && p.r == 0))
            keyable = false;
    });
    if (useAlpha && !premultiplied)
        return PngWriteError::NotPremultiplied;

    int key = -1;
    if (keyable) {
        for (int channel = 0; channel < 3 && key < 0; ++channel) {
            std::array<bool, 256> seen{};
            ForEachPixel(dib, [&](const Pixel& p) {
                if (p.a != 0)
                    seen[channel == 0 ? p.b : channel == 1 ? p.g : p.r] = true;
            });
            const auto unused = std::find(seen.begin(), seen.end(), false);
            if (unused != seen.end())
                key = static_cast<int>(unused - seen.begin());
        }
    }

    const std::size_t pixels = static_cast<std::size_t>(dib.Width()) * static_cast<std::size_t>(dib.Height());
    if (useAlpha && key < 0) {
        form.colorType = Rgba;
        form.bytesPerPixel = 4;
        form.samples.reserve(pixels * 4);
        ForEachPixel(dib, [&](const Pixel& p) {
            if (p.a == 255)
                form.samples.insert(form.samples.end(), {p.r, p.g, p.b, 255});
            else if (p.a == 0)
                form.samples.insert(form.samples.end(), {0, 0, 0, 0});
            else
                form.samples.insert(
                    form.samples.end(),
                    {Unpremultiply(p.r, p.a), Unpremultiply(p.g, p.a), Unpremultiply(p.b, p.a), p.a});
        });
        return PngWriteError::None;
    }
    form.colorType = Rgb;
    form.bytesPerPixel = 3;
    const auto k = static_cast<std::uint8_t>(std::max(key, 0));
    if (key >= 0)
        form.trns = {0, k, 0, k, 0, k};
    form.samples.reserve(pixels * 3);
    ForEachPixel(dib, [&](const Pixel& p) {
        if (useAlpha && p.a == 0)
            form.samples.insert(form.samples.end(), {k, k, k});
        else
            form.samples.insert(form.samples.end(), {p.r, p.g, p.b});
    });
    return PngWriteError::None;
}

// Rows behind their filter byte, each filtered as the choice says.
cPNGwriter::Bytes cPNGwriter::Filter(const Form& form, std::size_t width, std::size_t height, unsigned choice)
{
    const std::size_t rowBytes = width * form.bytesPerPixel;
    Bytes out;
    out.reserve(height * (rowBytes + 1));
    for (std::size_t y = 0; y < height; ++y) {
        const RowPair rows{&form.samples[y * rowBytes], y > 0 ? &form.samples[(y - 1) * rowBytes] : nullptr,
                           rowBytes, form.bytesPerPixel};
        AppendFiltered(rows, ChooseFilter(rows, form.colorType, choice), out);
    }
    return out;
}

} // namespace tavimo
