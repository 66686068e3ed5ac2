/*
 * Checks a GIF's block structure before decoding its first frame with giflib. LoadStream tests the
 * signature and calls ParseGIF, which has WalkBlocks fill a Frame with offsets into the source,
 * checks the picture's size against the available data, and passes a rebuilt single-frame GIF to
 * DrawGIF. Colours are still taken from the source bytes, so data_ must stay set until DrawGIF
 * returns. The span is borrowed from the caller for one load and dropped at its end.
 */
#include "imaging/codecs/cGIFparser.h"

#include "imaging/bitmap/c32bppDIB.h"

#include <QtEndian>

#include <gif_lib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace tavimo {

namespace {

constexpr std::size_t SignatureBytes = 6;
constexpr std::size_t ScreenDescriptorEnd = 13; // signature, screen size, packed, background, aspect
constexpr std::size_t ImageDescriptorBytes = 10;
constexpr std::size_t GraphicControlBytes = 8;
constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr std::uint8_t Trailer = 0x3B;
constexpr std::uint8_t ApplicationLabel = 0xFF;
constexpr std::uint8_t GraphicControlLabel = 0xF9;
constexpr std::uint8_t TablePresent = 0x80;
// An LZW code of b bits stands for fewer than 2^b pixels (no string is
// longer than the table is large), so 12-bit codes give the most pixels a
// bit: a byte of image data gives fewer than 8 * 4096 / 12 < 2731 pixels.
constexpr std::uint64_t MaxPixelsPerDataByte = 2731;

// The low three bits n stand for 2 << n entries: 0 gives 2 and 7 gives 256.
std::size_t TableEntries(std::uint8_t packed) { return std::size_t{2} << (packed & 7); }

bool HasSignature(std::span<const std::uint8_t> data)
{
    if (data.size() < SignatureBytes)
        return false;
    char text[SignatureBytes];
    // Lower-casing a copy makes the comparison accept letters of either case.
    for (std::size_t i = 0; i < SignatureBytes; ++i)
        text[i] = static_cast<char>(std::tolower(data[i]));
    return std::memcmp(text, "gif89a", SignatureBytes) == 0
        || std::memcmp(text, "gif87a", SignatureBytes) == 0;
}

// giflib reads the one-frame GIF from memory through this.
struct MemoryReader {
    // Borrowed, so the vector must outlive the giflib handle that reads through this struct.
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted)
{
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    // Because n is capped at the remainder, pos never passes the end and the subtraction cannot
    // wrap. At the end of the data giflib gets a smaller count than it wanted, which it takes as a
    // read failure.
    const std::size_t n = std::min(static_cast<std::size_t>(wanted), r->bytes->size() - r->pos);
    std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};

// Rows of an interlaced frame in the order they are stored (GIF89a appendix E).
std::vector<std::int32_t> RowOrder(std::int32_t height, bool interlaced)
{
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (std::int32_t y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // Four passes cover each row once. For a height of 10 the order is 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9. In small images a pass may add nothing, as its start already lies past
    // the last row.
    static constexpr std::int32_t Start[4] = {0, 4, 2, 1};
    static constexpr std::int32_t Step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (std::int32_t y = Start[pass]; y < height; y += Step[pass])
            order.push_back(y);
    return order;
}

} // namespace

std::string_view GifErrorText(GifError error)
{
    switch (error) {
    case GifError::None:
        return "no error";
    case GifError::NotGif:
        return "not GIF data";
    case GifError::Truncated:
        return "a block runs past the end of the data";
    case GifError::NoImage:
        return "no image in the data";
    case GifError::NoColorTable:
        return "no colour table";
    case GifError::EmptyImage:
        return "empty image";
    case GifError::ImageTooLarge:
        return "picture too large";
    case GifError::ImageDataTooShort:
        return "image data too short for the picture";
    case GifError::DecodeFailed:
        return "the image data do not decode";
    case GifError::OutOfMemory:
        return "not enough memory for the picture";
    }
    return "unknown error";
}

bool cGIFparser::IsGif(std::span<const std::uint8_t> data) { return HasSignature(data); }

bool cGIFparser::LoadStream(std::span<const std::uint8_t> inStream, c32bppDIB& cHost)
{
    data_ = inStream;
    bool result = true;
    if (!HasSignature(data_)) {
        error_ = GifError::NotGif;
        result = false;
    } else {
        error_ = ParseGIF(cHost);
        // ParseGIF reports a missing colour table before DrawGIF has touched the host, so the host
        // still has its earlier content here. Other errors may come after rows have been written,
        // so the host is emptied, while the result stays true because the data were a GIF.
        if (error_ == GifError::NoColorTable)
            result = false;
        else if (error_ != GifError::None)
            cHost.DestroyDIB();
    }
    data_ = {};
    return result;
}

GifError cGIFparser::ParseGIF(c32bppDIB& host)
{
    if (data_.size() < ScreenDescriptorEnd)
        return GifError::Truncated;
    const std::uint8_t packed = data_[10];
    // A packed byte of 0x87 announces a table of 256 entries, which puts headerEnd_ at 13 + 768 =
    // 781. Without the flag the blocks start right at 13.
    globalColors_ = packed & TablePresent ? TableEntries(packed) : 0;
    headerEnd_ = ScreenDescriptorEnd + 3 * globalColors_;
    if (headerEnd_ > data_.size())
        return GifError::Truncated;

    Frame frame;
    if (const GifError error = WalkBlocks(headerEnd_, frame); error != GifError::None)
        return error;
    // Width and height sit 5 and 7 bytes into the image descriptor. WalkBlocks succeeds only when
    // all 10 descriptor bytes are present, so these reads stay inside the data.
    const std::uint64_t width = qFromLittleEndian<std::uint16_t>(&data_[frame.start + 5]);
    const std::uint64_t height = qFromLittleEndian<std::uint16_t>(&data_[frame.start + 7]);
    if (width == 0 || height == 0)
        return GifError::EmptyImage;
    // Without a colour table the platform's loader reads the GIF, at the
    // size of its logical screen: that too must be one the data can fill.
    std::uint64_t pixels = width * height;
    if (frame.colors == 0)
        pixels = std::max<std::uint64_t>(pixels,
                                         std::uint64_t(qFromLittleEndian<std::uint16_t>(&data_[6]))
                                             * qFromLittleEndian<std::uint16_t>(&data_[8]));
    // Both size tests come before any pixel memory is requested, so a tiny file cannot cause a
    // huge allocation by its header alone.
    if (pixels > c32bppDIB::MaxPixelBytes / 4)
        return GifError::ImageTooLarge;
    // A frame of 1000 by 1000 pixels needs at least 367 bytes, since 366 * 2731 is 999,546. The
    // byte count includes the descriptor and any local table, so the test errs on the side of
    // accepting.
    if (pixels > (frame.end - frame.start) * MaxPixelsPerDataByte)
        return GifError::ImageDataTooShort;
    // Reported only after the size checks, because this answer sends the data on to another
    // loader.
    if (frame.colors == 0)
        return GifError::NoColorTable;
    // The temporary vector lives until DrawGIF returns, which is as long as giflib reads from it.
    return DrawGIF(OneFrameGif(frame), frame, host);
}

// From the end of the header: zero bytes are stepped over, extensions
// skipped (the last graphic control extension counts), and the walk ends at
// the first image descriptor or at any other byte.
GifError cGIFparser::WalkBlocks(std::size_t pos, Frame& frame) const
{
    const std::size_t size = data_.size();
    for (;;) {
        if (pos >= size)
            return GifError::Truncated;
        const std::uint8_t b = data_[pos];
        if (b == 0) {
            ++pos;
        } else if (b == ExtensionIntroducer) {
            if (pos + 1 >= size)
                return GifError::Truncated;
            const std::uint8_t label = data_[pos + 1];
            if (label == GraphicControlLabel) {
                if (size - pos < GraphicControlBytes)
                    return GifError::Truncated;
                // Bit 0 of the packed byte says whether the index at offset 6 counts. A later
                // control extension without that bit sets the index back to -1, cancelling an
                // earlier one.
                frame.transparentIndex = data_[pos + 3] & 1 ? data_[pos + 6] : -1;
                frame.controlAt = pos;
                frame.hasControl = true;
                pos += GraphicControlBytes;
                continue;
            }
            pos += 2;
            // The application block's length byte and its contents are stepped over here, so a
            // length of 0 does not end the chain that SkipSubBlocks then follows.
            if (label == ApplicationLabel) {
                if (pos >= size)
                    return GifError::Truncated;
                pos += 1 + std::size_t{data_[pos]};
            }
            if (const GifError error = SkipSubBlocks(pos); error != GifError::None)
                return error;
        } else if (b == ImageSeparator) {
            if (size - pos < ImageDescriptorBytes)
                return GifError::Truncated;
            frame.start = pos;
            const std::uint8_t packed = data_[pos + 9];
            std::size_t p = pos + ImageDescriptorBytes;
            // A local table replaces the global one for this frame. Without either, colors becomes
            // 0, which ParseGIF reads as no colour table.
            if (packed & TablePresent) {
                frame.colors = TableEntries(packed);
                frame.tableAt = p;
                p += 3 * frame.colors;
            } else {
                frame.colors = globalColors_;
                frame.tableAt = ScreenDescriptorEnd;
            }
            // A local table running past the data leaves p beyond the end. SkipSubBlocks tests the
            // position before it reads, so that case gives Truncated.
            ++p; // LZW minimum code size
            if (const GifError error = SkipSubBlocks(p); error != GifError::None)
                return error;
            frame.end = p;
            return frame.end - frame.start < 4 ? GifError::EmptyImage : GifError::None;
        } else {
            return GifError::NoImage;
        }
    }
}

// A chain of sub-blocks: a size byte n and n bytes, until a size of 0.
GifError cGIFparser::SkipSubBlocks(std::size_t& pos) const
{
    for (;;) {
        if (pos >= data_.size())
            return GifError::Truncated;
        // The jump by n may land past the end; the test at the top of the loop catches it. On
        // success pos stands just after the terminating zero and is at most the data size.
        const std::size_t n = data_[pos++];
        if (n == 0)
            return GifError::None;
        pos += n;
    }
}

// Header and global table, the graphic control extension that counts, the
// image placed at 0, 0, and the trailer; the screen takes the image's size.
std::vector<std::uint8_t> cGIFparser::OneFrameGif(const Frame& frame) const
{
    const std::uint8_t* d = data_.data();
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a'};
    // These four bytes are the image's width and height, reused as the logical screen size.
    gif.insert(gif.end(), d + frame.start + 5, d + frame.start + 9);
    // Copies the packed byte, background, aspect and global table together, so the table size
    // announced in the packed byte still matches the table that follows.
    gif.insert(gif.end(), d + 10, d + headerEnd_);
    if (frame.hasControl)
        gif.insert(gif.end(), d + frame.controlAt, d + frame.controlAt + GraphicControlBytes);
    const std::size_t image = gif.size();
    gif.insert(gif.end(), d + frame.start, d + frame.end);
    // Clears the left and top fields, the four bytes after the separator. The frame then fits its
    // screen exactly, whatever its place on the original one.
    std::fill_n(gif.begin() + static_cast<std::ptrdiff_t>(image) + 1, 4, std::uint8_t{0});
    gif.push_back(Trailer);
    return gif;
}

// Decodes the one-frame GIF's indices and colours them from the frame's
// table: the transparent index stays all zero, an index past the table is
// opaque black.
GifError cGIFparser::DrawGIF(const std::vector<std::uint8_t>& gif, const Frame& frame, c32bppDIB& host) const
{
    // Declared before the file handle so that it is destroyed after it; giflib keeps a pointer to
    // this reader.
    MemoryReader reader{&gif, 0};
    int status = 0;
    const std::unique_ptr<GifFileType, GifCloser> file(DGifOpen(&reader, ReadFromMemory, &status));
    if (!file)
        return GifError::DecodeFailed;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != IMAGE_DESC_RECORD_TYPE;) {
        if (DGifGetRecordType(file.get(), &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            return GifError::DecodeFailed;
        // An extension has to be read through to its last sub-block, or the next record type would
        // be taken from the middle of its data.
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(file.get(), &code, &block) == GIF_ERROR)
                return GifError::DecodeFailed;
            while (block)
                if (DGifGetExtensionNext(file.get(), &block) == GIF_ERROR)
                    return GifError::DecodeFailed;
        }
    }
    if (DGifGetImageDesc(file.get()) == GIF_ERROR)
        return GifError::DecodeFailed;

    const std::int32_t width = file->Image.Width;
    const std::int32_t height = file->Image.Height;
    if (!host.InitializeDIB(width, height))
        return GifError::OutOfMemory;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    const std::uint8_t* table = data_.data() + frame.tableAt;
    // giflib delivers lines in the order they are stored, and RowOrder gives the picture row each
    // belongs to. If a line fails, the rows already written are discarded by LoadStream.
    for (const std::int32_t y : RowOrder(height, file->Image.Interlace)) {
        if (DGifGetLine(file.get(), line.data(), width) == GIF_ERROR)
            return GifError::DecodeFailed;
        std::uint8_t* out = host.Row(y).data();
        for (std::size_t x = 0; x < line.size(); ++x, out += 4) {
            const int index = line[x];
            // An index of -1, meaning no transparency, never matches, as decoded indices are not
            // negative.
            if (index == frame.transparentIndex)
                continue;
            if (static_cast<std::size_t>(index) < frame.colors) {
                const std::uint8_t* rgb = table + 3 * static_cast<std::size_t>(index);
                // The GIF table holds red, green, blue; the host's pixels are blue, green, red.
                out[0] = rgb[2];
                out[1] = rgb[1];
                out[2] = rgb[0];
            }
            out[3] = 255;
        }
    }
    // The flag follows the presence of a transparent index, even when no pixel uses it.
    host.SetAlpha(frame.transparentIndex >= 0);
    host.SetImageType(c32bppDIB::imgGIF);
    return GifError::None;
}

} // namespace tavimo
