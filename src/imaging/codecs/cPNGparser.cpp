#include "imaging/codecs/cPNGparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/ImagingSwitches.h"
#include "imaging/bitmap/PictureLimits.h"
#include "imaging/codecs/cZLIBbridge.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/codecs/PngPaeth.h"
#include "imaging/service/cGDIPlus.h"
#include "platform/core/PathResolver.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace tavimo {

namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

constexpr std::uint32_t ChunkType(const char (&name)[5])
{
    return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16)
        | (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}
constexpr std::uint32_t IHDR = ChunkType("IHDR");
constexpr std::uint32_t PLTE = ChunkType("PLTE");
constexpr std::uint32_t tRNS = ChunkType("tRNS");
constexpr std::uint32_t IDAT = ChunkType("IDAT");
constexpr std::uint32_t IEND = ChunkType("IEND");

constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFF;
constexpr std::size_t ChunkOverhead = 12; // length, type, CRC
constexpr std::size_t IhdrLength = 13;
// Each bit of DEFLATE data yields at most 516 bytes (a 258-byte match in a
// one-bit length code and a one-bit distance code), so IDAT of n bytes can
// never fill more than about 1032 x n bytes.
constexpr std::size_t MaxInflateRatio = 1032;
constexpr std::size_t InflateSlack = 1024;

enum ColorType : std::uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

// Adam7 passes 1 to 7; entry 0 is a plain image as one pass.
constexpr std::array<std::array<std::uint32_t, 4>, 8> PassTable = {{
    {0, 0, 1, 1},
    {0, 0, 8, 8},
    {0, 4, 8, 8},
    {4, 0, 8, 4},
    {0, 2, 4, 4},
    {2, 0, 4, 2},
    {0, 1, 2, 2},
    {1, 0, 2, 1},
}};

std::uint16_t BigEndian16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

bool HasSignature(std::span<const std::uint8_t> data)
{
    return data.size() >= sizeof Signature && std::memcmp(data.data(), Signature, sizeof Signature) == 0;
}

bool ValidDepthForColorType(std::uint8_t colorType, std::uint8_t depth)
{
    switch (colorType) {
    case Gray:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case Palette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case Rgb:
    case GrayAlpha:
    case Rgba:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::size_t Channels(std::uint8_t colorType)
{
    switch (colorType) {
    case Rgb:
        return 3;
    case GrayAlpha:
        return 2;
    case Rgba:
        return 4;
    default:
        return 1;
    }
}

// Undoes a row's filter in place from its byte `step` on, or from any byte
// on when x and above have the `step` bytes before them: x[-step, 0) the
// row's own, unfiltered, above[-step, 0) the previous row's.
void UnfilterOn(std::uint8_t filter, std::uint8_t* x, const std::uint8_t* above, std::size_t n,
                std::size_t step)
{
    switch (filter) {
    case 1: {
        const std::uint8_t* const left = x - step;
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + left[i]);
        break;
    }
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + above[i]);
        break;
    case 3: {
        const std::uint8_t* const left = x - step;
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + ((left[i] + above[i]) >> 1));
        break;
    }
    case 4: {
        const std::uint8_t* const left = x - step;
        const std::uint8_t* const aboveLeft = above - step;
        for (std::size_t i = 0; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + PaethPredictor(left[i], above[i], aboveLeft[i]));
        break;
    }
    default:
        break;
    }
}

// Undoes one row's filter in place; `above` is the previous row of the pass
// (zeros for the first). `step` is the filters' byte step.
void Unfilter(std::uint8_t filter, std::uint8_t* x, const std::uint8_t* above, std::size_t n,
              std::size_t step)
{
    const std::size_t lead = std::min(step, n); // no byte to the left
    switch (filter) {
    case 2:
        UnfilterOn(filter, x, above, n, step);
        return;
    case 3:
        for (std::size_t i = 0; i < lead; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + (above[i] >> 1));
        break;
    case 4:
        for (std::size_t i = 0; i < lead; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + above[i]);
        break;
    default:
        break;
    }
    if (filter == 1 || filter == 3 || filter == 4)
        UnfilterOn(filter, x + lead, above + lead, n - lead, step);
}

// The same for a pass's first row, where the row above counts as zeros.
void UnfilterFirst(std::uint8_t filter, std::uint8_t* x, std::size_t n, std::size_t step)
{
    switch (filter) {
    case 1:
    case 4: // Paeth of (left, 0, 0) is left
        for (std::size_t i = step; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + x[i - step]);
        break;
    case 3:
        for (std::size_t i = step; i < n; ++i)
            x[i] = static_cast<std::uint8_t>(x[i] + (x[i - step] >> 1));
        break;
    default: // 0, and Up over zeros
        break;
    }
}

// B, G, R, A premultiplied: c x a / 255, truncated; alpha 0 leaves zeros.
void StorePixel(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a)
{
    if (a == 255) {
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
        p[3] = 255;
    } else if (a == 0) {
        std::memset(p, 0, 4);
    } else {
        p[0] = static_cast<std::uint8_t>(b * a / 255);
        p[1] = static_cast<std::uint8_t>(g * a / 255);
        p[2] = static_cast<std::uint8_t>(r * a / 255);
        p[3] = static_cast<std::uint8_t>(a);
    }
}

} // namespace

std::string_view PngErrorText(PngError error)
{
    switch (error) {
    case PngError::None:
        return "no error";
    case PngError::NotPng:
        return "not PNG data";
    case PngError::TruncatedChunk:
        return "a chunk runs past the end of the data";
    case PngError::BadChunkLength:
        return "invalid chunk length";
    case PngError::MissingIEND:
        return "the data end before IEND";
    case PngError::BadCrc:
        return "chunk CRC does not match";
    case PngError::InvalidHeader:
        return "invalid IHDR";
    case PngError::ImageTooLarge:
        return "picture too large";
    case PngError::MissingHeader:
        return "no IHDR";
    case PngError::BadPaletteLength:
        return "PLTE length not a multiple of 3";
    case PngError::NoImageData:
        return "no IDAT";
    case PngError::ImageDataTooShort:
        return "image data too short for the picture";
    case PngError::DecompressionFailed:
        return "image data do not decompress";
    case PngError::InvalidFilterType:
        return "unknown row filter type";
    case PngError::PaletteIndexOutOfRange:
        return "palette index beyond PLTE";
    case PngError::OutOfMemory:
        return "not enough memory for the picture";
    }
    return "unknown error";
}

bool cPNGparser::LoadFile(const QString& FileName, c32bppDIB& dibClass, std::uint32_t GlobalToken)
{
    // A regular file within the size cap only: a pipe or a device is never read.
    const PathResolver::ReadResult read = PathResolver::readFile(FileName, PictureLimits::MaxFileBytes);
    if (!read.ok())
        return false;
    return LoadStream(modParsers::ByteSpan(read.bytes), dibClass, GlobalToken);
}

bool cPNGparser::LoadStream(std::span<const std::uint8_t> Stream, c32bppDIB& dibClass,
                            std::uint32_t GlobalToken)
{
    if (!HasSignature(Stream)) {
        error_ = PngError::NotPng;
        return false;
    }
    // The service only where the bitmap may use it, and held to the own
    // reader's limits: what the chunk walk refuses is refused before the
    // service allocates anything for it.
    const bool useService = dibClass.isGDIplusEnabled();
    const PngReaderOrder order = ImagingSwitches::current().pngOrder;
    auto service = [&] {
        const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(Stream.data()),
                                                        static_cast<qsizetype>(Stream.size()));
        return cGDIPlus().LoadPicture(QString(), view, dibClass, GlobalToken);
    };
    if (useService && order == PngReaderOrder::ServiceFirst) {
        error_ = Survey(Stream);
        if (error_ != PngError::None)
            return true;
        if (service())
            return true;
    }
    error_ = DecodeOwn(Stream, dibClass);
    if (error_ != PngError::None) {
        dibClass.DestroyDIB();
        if (useService && order == PngReaderOrder::OwnFirst && !IsLayoutError(error_) && service())
            error_ = PngError::None;
    }
    return true;
}

PngError cPNGparser::CheckLayout(std::span<const std::uint8_t> png, std::size_t* rowBytes,
                                 std::size_t* streamBytes)
{
    if (!HasSignature(png))
        return PngError::NotPng;
    cPNGparser parser;
    const PngError error = parser.Survey(png, rowBytes);
    if (streamBytes)
        *streamBytes = parser.idatBytes_;
    return error;
}

// The refusals that come from the chunks alone, before any decoding.
bool cPNGparser::IsLayoutError(PngError error)
{
    switch (error) {
    case PngError::TruncatedChunk:
    case PngError::BadChunkLength:
    case PngError::MissingIEND:
    case PngError::InvalidHeader:
    case PngError::ImageTooLarge:
    case PngError::MissingHeader:
    case PngError::BadPaletteLength:
    case PngError::NoImageData:
    case PngError::ImageDataTooShort:
        return true;
    default:
        return false;
    }
}

void cPNGparser::Reset()
{
    header_ = Header{};
    haveHeader_ = false;
    palette_.clear();
    paletteAlpha_ = false;
    key_ = Key{};
    idat_.clear();
    idatBytes_ = 0;
}

// The chunks' layout alone, without CRCs or decoding.
PngError cPNGparser::Survey(std::span<const std::uint8_t> png, std::size_t* expected)
{
    Reset();
    zlib_ = nullptr;
    PngError error = WalkChunks(png.subspan(sizeof Signature));
    std::size_t size = 0;
    if (error == PngError::None)
        error = CheckImageData(size);
    if (expected)
        *expected = size;
    idat_.clear();
    return error;
}

PngError cPNGparser::DecodeOwn(std::span<const std::uint8_t> png, c32bppDIB& dib)
{
    Reset();
    // Without zlib, CRCs go unchecked.
    const Raised<cZLIBbridge> zlib = cZLIBbridge::Locate();
    zlib_ = zlib.ok() ? &zlib.value() : nullptr;
    PngError error = WalkChunks(png.subspan(sizeof Signature));
    if (error == PngError::None)
        error = DecodeImageData(dib);
    zlib_ = nullptr;
    idat_.clear();
    return error;
}

// Chunks until IEND. Their order is not checked: a later IHDR, PLTE or tRNS
// replaces an earlier one, and IDAT data are gathered in file order.
PngError cPNGparser::WalkChunks(std::span<const std::uint8_t> png)
{
    std::size_t pos = 0;
    for (;;) {
        if (pos == png.size())
            return PngError::MissingIEND;
        if (png.size() - pos < 4)
            return PngError::TruncatedChunk;
        const std::uint32_t length = qFromBigEndian<std::uint32_t>(png.data() + pos);
        if (length > MaxChunkLength)
            return PngError::BadChunkLength;
        if (png.size() - pos < length + ChunkOverhead)
            return PngError::TruncatedChunk;
        const std::uint8_t* p = png.data() + pos;
        const Chunk chunk{qFromBigEndian<std::uint32_t>(p + 4),
                          {p + 8, length},
                          qFromBigEndian<std::uint32_t>(p + 8 + length),
                          {p + 4, length + 4}};
        pos += length + ChunkOverhead;
        if (chunk.type == IEND)
            return PngError::None;
        if (length == 0)
            continue;
        if (const PngError error = OnChunk(chunk); error != PngError::None)
            return error;
    }
}

PngError cPNGparser::OnChunk(const Chunk& chunk)
{
    switch (chunk.type) {
    case IHDR:
        return ReadIHDR(chunk);
    case PLTE:
        return ReadPLTE(chunk);
    case tRNS:
        ReadTRNS(chunk);
        return PngError::None;
    case IDAT:
        if (!CrcMatches(chunk))
            return PngError::BadCrc;
        idat_.push_back(chunk.data);
        idatBytes_ += chunk.data.size();
        return PngError::None;
    default:
        return PngError::None; // skipped, CRC unchecked
    }
}

// Without zlib no CRC is checked.
bool cPNGparser::CrcMatches(const Chunk& chunk) const
{
    return !zlib_ || zlib_->Crc32(chunk.crcBytes) == chunk.storedCrc;
}

PngError cPNGparser::ReadIHDR(const Chunk& chunk)
{
    if (!CrcMatches(chunk))
        return PngError::BadCrc;
    if (chunk.data.size() < IhdrLength)
        return PngError::InvalidHeader;
    const std::uint8_t* d = chunk.data.data();
    Header h;
    h.width = qFromBigEndian<std::uint32_t>(d);
    h.height = qFromBigEndian<std::uint32_t>(d + 4);
    h.depth = d[8];
    h.colorType = d[9];
    h.interlace = d[12];
    const bool methodsKnown = d[10] == 0 && d[11] == 0 && h.interlace <= 1;
    if (h.width == 0 || h.height == 0 || h.width > MaxChunkLength || h.height > MaxChunkLength
        || !methodsKnown || !ValidDepthForColorType(h.colorType, h.depth))
        return PngError::InvalidHeader;
    if (!PictureLimits::Fits(h.width, h.height))
        return PngError::ImageTooLarge;
    header_ = h;
    haveHeader_ = true;
    return PngError::None;
}

PngError cPNGparser::ReadPLTE(const Chunk& chunk)
{
    if (haveHeader_ && (header_.colorType == Gray || header_.colorType == GrayAlpha))
        return PngError::None;
    if (!CrcMatches(chunk))
        return PngError::BadCrc;
    if (chunk.data.size() % 3 != 0)
        return PngError::BadPaletteLength;
    palette_.assign(chunk.data.begin(), chunk.data.end());
    return PngError::None;
}

// A tRNS with a bad CRC or too short for its colour type is ignored.
void cPNGparser::ReadTRNS(const Chunk& chunk)
{
    if (!haveHeader_ || header_.colorType == GrayAlpha || header_.colorType == Rgba || !CrcMatches(chunk))
        return;
    const std::uint8_t* d = chunk.data.data();
    key_ = Key{};
    paletteAlpha_ = false;
    switch (header_.colorType) {
    case Gray:
        if (chunk.data.size() >= 2)
            key_ = {true, BigEndian16(d), 0, 0, 0};
        break;
    case Rgb:
        if (chunk.data.size() >= 6)
            key_ = {true, 0, BigEndian16(d), BigEndian16(d + 2), BigEndian16(d + 4)};
        break;
    case Palette:
        alphas_.fill(255);
        std::copy_n(chunk.data.begin(), std::min<std::size_t>(chunk.data.size(), alphas_.size()),
                    alphas_.begin());
        paletteAlpha_ = true;
        break;
    default:
        break;
    }
}

std::size_t cPNGparser::BitsPerPixel() const { return Channels(header_.colorType) * header_.depth; }

std::size_t cPNGparser::ByteStep() const { return BitsPerPixel() < 8 ? 1 : BitsPerPixel() / 8; }

std::size_t cPNGparser::RowBytes(std::size_t pixels) const { return (pixels * BitsPerPixel() + 7) / 8; }

std::size_t cPNGparser::PassWidth(const Pass& pass) const
{
    return header_.width / pass.colStep + (pass.colStart < header_.width % pass.colStep ? 1 : 0);
}

std::size_t cPNGparser::PassRows(const Pass& pass) const
{
    return header_.height / pass.rowStep + (pass.rowStart < header_.height % pass.rowStep ? 1 : 0);
}

// The filtered data's size. An Adam7 pass without columns has no rows in
// the data either. Widths and heights are at most PictureLimits::MaxPixels,
// so none of the sums overflows 64 bits.
bool cPNGparser::ExpectedSize(std::size_t& size) const
{
    size = 0;
    for (const Pass& pass : Passes())
        size += PassRows(pass) * (RowBytes(PassWidth(pass)) + 1);
    return size <= 0x7FFFFFFF;
}

// The passes that hold pixels, in the order of the data.
std::vector<cPNGparser::Pass> cPNGparser::Passes() const
{
    std::vector<Pass> passes;
    const std::size_t first = header_.interlace == 1 ? 1 : 0;
    const std::size_t last = header_.interlace == 1 ? 7 : 0;
    for (std::size_t p = first; p <= last; ++p) {
        const Pass pass{PassTable[p][0], PassTable[p][1], PassTable[p][2], PassTable[p][3]};
        if (PassWidth(pass) > 0 && PassRows(pass) > 0)
            passes.push_back(pass);
    }
    return passes;
}

PngError cPNGparser::CheckImageData(std::size_t& expected) const
{
    if (!haveHeader_)
        return PngError::MissingHeader;
    if (idat_.empty())
        return PngError::NoImageData;
    if (!ExpectedSize(expected))
        return PngError::ImageTooLarge;
    if (expected > idatBytes_ * MaxInflateRatio + InflateSlack)
        return PngError::ImageDataTooShort;
    return PngError::None;
}

PngError cPNGparser::DecodeImageData(c32bppDIB& dib)
{
    std::size_t expected = 0;
    if (const PngError error = CheckImageData(expected); error != PngError::None)
        return error;
    if (header_.colorType == Gray || header_.colorType == Palette)
        MakeDefaultPalette();
    // Every pixel is written before the picture is used; a failure destroys it.
    if (!dib.initializeUncleared(static_cast<std::int32_t>(header_.width),
                                 static_cast<std::int32_t>(header_.height)))
        return PngError::OutOfMemory;

    PngError error = PngError::None;
    try {
        error = InflateRows(expected, dib);
        // zlib reads one kind of stream that the own inflate refuses (a
        // literal code of a single one-bit code); no other of its refusals
        // would give rows that zlib reads.
        if (zlib_ && error == PngError::DecompressionFailed && inflateError_ == InflateError::IncompleteCode)
            error = UncompressRows(expected, dib);
    } catch (const std::bad_alloc&) {
        error = PngError::OutOfMemory;
    }
    if (error != PngError::None)
        return error;

    const bool alpha = header_.colorType == GrayAlpha || header_.colorType == Rgba || key_.present
        || paletteAlpha_;
    dib.SetAlpha(alpha);
    dib.SetImageType(c32bppDIB::imgPNG);
    return PngError::None;
}

// The own inflate, in steps: each step decodes whole rows of one pass, or
// a piece of a row longer than the window, into a window behind the last
// MaxDistance bytes of output that later matches may reach; the rows are
// unfiltered there and converted into the bitmap. The decode stops once
// every row is in: what the stream holds after them is never decoded. A
// stream that ends before the last row is refused.
PngError cPNGparser::InflateRows(std::size_t expected, c32bppDIB& dib)
{
    constexpr std::size_t History = cInflate::MaxDistance;
    // Steps of a thirty-second of the picture, between 64 KiB and 1 MiB:
    // the window stays small beside the picture, and the steps few.
    const std::size_t picture = std::size_t{header_.width} * header_.height * 4;
    const std::size_t batchBytes = std::clamp(picture / 32, std::size_t{64} << 10, std::size_t{1} << 20);
    const std::vector<Pass> passes = Passes();
    // Never more than the data: a small picture decodes in one step.
    const std::size_t windowBytes = std::min(expected, History + batchBytes);
    const std::unique_ptr<std::uint8_t[]> window(new std::uint8_t[windowBytes]);
    std::unique_ptr<std::uint8_t[]> tail;
    std::vector<std::uint8_t> previous; // the pass's latest row, unfiltered
    PieceContext context;               // for rows longer than the window
    const std::size_t step = ByteStep();

    inflateError_ = InflateError::None;
    inflate_.Begin(idat_);
    std::size_t kept = 0; // output at the window's front that matches may reach
    // Decodes the next n bytes behind the kept output and hands them to
    // `use`. Later matches reach into this output as it was decoded: it is
    // kept aside while `use` unfilters in place, and put back after.
    auto next = [&](std::size_t n, bool last, auto&& use) -> PngError {
        const std::size_t limit = kept + n;
        cInflate::Step decoded{InflateError::None, kept, false};
        while (decoded.pos < limit && !decoded.ended && decoded.error == InflateError::None)
            decoded = inflate_.Decode({window.get(), windowBytes}, decoded.pos, limit);
        inflateError_ = decoded.error;
        if (decoded.error != InflateError::None)
            return PngError::DecompressionFailed;
        if (decoded.pos < limit)
            return PngError::ImageDataTooShort;
        const std::size_t keep = std::min(limit, History);
        if (!last) {
            if (!tail)
                tail.reset(new std::uint8_t[History]);
            std::memcpy(tail.get(), window.get() + limit - keep, keep);
        }
        if (const PngError error = use(window.get() + kept); error != PngError::None)
            return error;
        if (!last) {
            std::memcpy(window.get(), tail.get(), keep);
            kept = keep;
        }
        return PngError::None;
    };

    for (std::size_t p = 0; p < passes.size(); ++p) {
        const Pass& pass = passes[p];
        const std::size_t rows = PassRows(pass);
        const std::size_t width = PassWidth(pass);
        const std::size_t rowBytes = RowBytes(width);
        const std::size_t stride = rowBytes + 1;
        const bool lastPass = p + 1 == passes.size();
        for (std::size_t j = 0; j < rows;) {
            if (stride <= windowBytes - kept) {
                const std::size_t count = std::min(rows - j, (windowBytes - kept) / stride);
                const bool last = j + count == rows && lastPass;
                const PngError error = next(count * stride, last, [&](std::uint8_t* data) {
                    const std::uint8_t* above = j == 0 ? nullptr : previous.data();
                    if (const PngError e = ConvertRows(data, count, pass, j, above, dib); e != PngError::None)
                        return e;
                    if (j + count < rows)
                        previous.assign(data + count * stride - rowBytes, data + count * stride);
                    return PngError::None;
                });
                if (error != PngError::None)
                    return error;
                j += count;
                continue;
            }
            // A row longer than the window: pieces of whole pixels, each
            // unfiltered with the bytes left of it and above it.
            std::uint8_t filter = 0;
            for (std::size_t at = 0; at < rowBytes;) {
                const std::size_t lead = at == 0 ? 1 : 0; // the filter byte
                const std::size_t n = std::min(rowBytes - at, (windowBytes - kept - lead) / step * step);
                const bool last = at + n == rowBytes && j + 1 == rows && lastPass;
                const PngError error = next(lead + n, last, [&](std::uint8_t* data) {
                    if (lead != 0)
                        filter = data[0];
                    if (filter > 4)
                        return PngError::InvalidFilterType;
                    const Piece piece{filter, data + lead, n, at, j};
                    return ConvertPiece(piece, pass, j + 1 < rows, previous, context, dib);
                });
                if (error != PngError::None)
                    return error;
                at += n;
            }
            ++j;
        }
    }
    return PngError::None;
}

// zlib's uncompress into one buffer of all the data, which must hold every row.
PngError cPNGparser::UncompressRows(std::size_t expected, c32bppDIB& dib)
{
    std::vector<std::uint8_t> joined;
    joined.reserve(idatBytes_);
    for (const auto part : idat_)
        joined.insert(joined.end(), part.begin(), part.end());
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[expected]);
    const cZLIBbridge::Outcome outcome = zlib_->Uncompress({data.get(), expected}, joined);
    if (outcome.size != expected)
        return outcome.ok() ? PngError::ImageDataTooShort : PngError::DecompressionFailed;
    std::size_t offset = 0;
    for (const Pass& pass : Passes()) {
        const std::size_t rows = PassRows(pass);
        if (const PngError error = ConvertRows(data.get() + offset, rows, pass, 0, nullptr, dib);
            error != PngError::None)
            return error;
        offset += rows * (RowBytes(PassWidth(pass)) + 1);
    }
    return PngError::None;
}

// Without PLTE, palette and gray samples index 256 black entries, the gray
// levels 255 \ (2^depth - 1) x i, or for a one-bit palette image black and white.
void cPNGparser::MakeDefaultPalette()
{
    if (header_.colorType == Palette && !palette_.empty())
        return;
    palette_.assign(256 * 3, 0);
    const unsigned levels = header_.depth < 16 ? (1u << header_.depth) - 1 : 0;
    if (header_.colorType == Gray) {
        for (unsigned i = 1; i <= levels; ++i)
            std::memset(&palette_[i * 3], static_cast<int>(255 / levels * i), 3);
    } else if (header_.depth == 1) {
        std::memset(&palette_[3], 255, 3);
    }
}

// One piece of a row longer than the window, at byte `at` of row j of the
// pass: unfiltered in place, kept as the row above the next one when
// another follows, and converted. The piece's first bytes are unfiltered
// with the `step` bytes before it, which the window's front holds as
// decoded: they are put there from `context` (the window's front is
// restored after), and the row above is read from `context` too, since
// `previous` already holds this row up to the piece.
PngError cPNGparser::ConvertPiece(const Piece& piece, const Pass& pass, bool another,
                                  std::vector<std::uint8_t>& previous, PieceContext& context,
                                  c32bppDIB& dib) const
{
    const std::size_t step = ByteStep();
    const std::size_t width = PassWidth(pass);
    const std::size_t rowBytes = RowBytes(width);
    std::uint8_t* const x = piece.data;
    const std::size_t n = piece.bytes;
    const bool above = piece.row > 0;
    if (piece.at == 0) {
        if (above)
            Unfilter(piece.filter, x, previous.data(), n, step);
        else
            UnfilterFirst(piece.filter, x, n, step);
    } else {
        std::memcpy(x - step, context.left.data(), step);
        context.above.resize(step + n);
        if (above) {
            std::memcpy(context.above.data(), context.aboveLeft.data(), step);
            std::memcpy(context.above.data() + step, previous.data() + piece.at, n);
        } else {
            std::fill(context.above.begin(), context.above.end(), std::uint8_t{0});
        }
        UnfilterOn(piece.filter, x, context.above.data() + step, n, step);
    }
    std::memcpy(context.left.data(), x + n - step, step);
    if (above)
        std::memcpy(context.aboveLeft.data(), previous.data() + piece.at + n - step, step);
    if (another) {
        previous.resize(rowBytes);
        std::memcpy(previous.data() + piece.at, x, n);
    }
    const std::size_t first = piece.at * 8 / BitsPerPixel();
    const std::size_t pixels = std::min(width - first, n * 8 / BitsPerPixel());
    const auto y = static_cast<std::uint32_t>(pass.rowStart + piece.row * pass.rowStep);
    return ConvertRow(x, static_cast<std::uint32_t>(pixels), pass, y, dib, first);
}

// Unfilters `count` rows of a pass in place, rows j, j + 1, ... of the
// pass, and converts them into the bitmap. `above` is row j - 1, unfiltered,
// or nullptr when j is the pass's first row.
PngError cPNGparser::ConvertRows(std::uint8_t* data, std::size_t count, const Pass& pass, std::size_t j,
                                 const std::uint8_t* above, c32bppDIB& dib) const
{
    const std::size_t width = PassWidth(pass);
    const std::size_t rowBytes = RowBytes(width);
    const std::size_t stride = rowBytes + 1;
    const std::size_t step = ByteStep();
    for (std::size_t r = 0; r < count; ++r) {
        std::uint8_t* row = data + r * stride;
        if (row[0] > 4)
            return PngError::InvalidFilterType;
        if (above)
            Unfilter(row[0], row + 1, above, rowBytes, step);
        else
            UnfilterFirst(row[0], row + 1, rowBytes, step);
        above = row + 1;
        const auto y = static_cast<std::uint32_t>(pass.rowStart + (j + r) * pass.rowStep);
        if (const PngError error = ConvertRow(row + 1, static_cast<std::uint32_t>(width), pass, y, dib);
            error != PngError::None)
            return error;
    }
    return PngError::None;
}

// Pass pixel k of the row lands at column colStart + k x colStep of image
// row y. Sixteen-bit samples give their high byte; tRNS keys compare the
// full samples.
PngError cPNGparser::ConvertRow(const std::uint8_t* row, std::uint32_t count, const Pass& pass,
                                std::uint32_t y, c32bppDIB& dib, std::size_t firstPixel) const
{
    std::uint8_t* out = dib.Row(static_cast<std::int32_t>(y)).data()
        + (pass.colStart + firstPixel * std::size_t{pass.colStep}) * 4;
    const std::size_t outStep = std::size_t{pass.colStep} * 4;
    const std::uint8_t type = header_.colorType;
    const std::uint8_t depth = header_.depth;

    if (depth == 16) {
        const std::size_t channels = Channels(type);
        for (std::uint32_t k = 0; k < count; ++k, out += outStep, row += channels * 2) {
            switch (type) {
            case Gray: {
                const bool keyed = key_.present && BigEndian16(row) == key_.gray;
                StorePixel(out, row[0], row[0], row[0], keyed ? 0 : 255);
                break;
            }
            case Rgb: {
                const bool keyed = key_.present && BigEndian16(row) == key_.red
                    && BigEndian16(row + 2) == key_.green && BigEndian16(row + 4) == key_.blue;
                StorePixel(out, row[0], row[2], row[4], keyed ? 0 : 255);
                break;
            }
            case GrayAlpha:
                StorePixel(out, row[0], row[0], row[0], row[2]);
                break;
            default:
                StorePixel(out, row[0], row[2], row[4], row[6]);
                break;
            }
        }
        return PngError::None;
    }

    switch (type) {
    case Rgb:
        for (std::uint32_t k = 0; k < count; ++k, out += outStep, row += 3) {
            const bool keyed = key_.present && row[0] == key_.red && row[1] == key_.green
                && row[2] == key_.blue;
            StorePixel(out, row[0], row[1], row[2], keyed ? 0 : 255);
        }
        return PngError::None;
    case GrayAlpha:
        for (std::uint32_t k = 0; k < count; ++k, out += outStep, row += 2)
            StorePixel(out, row[0], row[0], row[0], row[1]);
        return PngError::None;
    case Rgba:
        for (std::uint32_t k = 0; k < count; ++k, out += outStep, row += 4)
            StorePixel(out, row[0], row[1], row[2], row[3]);
        return PngError::None;
    default:
        break;
    }

    // Gray and palette samples of 1, 2, 4 or 8 bits, packed from the most
    // significant bit.
    const unsigned mask = (1u << depth) - 1;
    for (std::uint32_t k = 0; k < count; ++k, out += outStep) {
        const std::size_t bit = std::size_t{k} * depth;
        const unsigned sample = (row[bit / 8] >> (8 - depth - bit % 8)) & mask;
        const std::size_t entry = std::size_t{sample} * 3;
        if (entry + 2 >= palette_.size())
            return PngError::PaletteIndexOutOfRange;
        const std::uint8_t* c = &palette_[entry];
        if (type == Palette)
            StorePixel(out, c[0], c[1], c[2], paletteAlpha_ ? alphas_[sample] : 255);
        else
            StorePixel(out, c[0], c[1], c[2], key_.present && sample == key_.gray ? 0 : 255);
    }
    return PngError::None;
}

} // namespace tavimo
