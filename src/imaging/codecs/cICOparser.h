#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class QImage;

namespace tavimo {

class c32bppDIB;

// Why icon or cursor data gave no picture.
enum class IcoError : std::uint8_t {
    None,
    TooShort,          // fewer than 6 bytes
    BadHeader,         // reserved field not 0, no entries, or a type other than 1 and 2
    DirectoryPastEnd,  // the directory or the images it promises run past the data
    EntryPastEnd,      // an entry's image lies outside the data
    NoBitCount,        // an entry with a bit count neither in its header nor in the directory
    BadPngEntry,       // a PNG entry without signature and IHDR, or of an odd size
    NoEntryChosen,     // no usable entry
    BadBitmapHeader,   // a bitmap entry whose header is too short or compressed
    UnsupportedDepth,  // a bitmap entry of a depth other than 1, 4, 8, 16, 24, 32
    EntryDataTooShort, // colour rows or mask beyond the entry's own bytes
    OutOfMemory,       // the picture's memory could not be had
    PngEntryFailed,    // the PNG reader gave no picture for a PNG entry
};

std::string_view IcoErrorText(IcoError error);

// Reads icon (ICO) and cursor (CUR) files in memory: checks the directory,
// picks the entry that best fits a wanted size and depth, and decodes it,
// PNG entries through cPNGparser and bitmap entries with their AND mask
// here. Every read of an entry stays within that entry's own bytes.
class cICOparser {
public:
    // Entries are counted from 1; an index outside 1 ... IconCount() gives 0.
    std::int32_t Height(std::int32_t Index) const; // 256 for a height byte of 0
    std::int32_t Width(std::int32_t Index) const;  // 256 for a width byte of 0
    bool IsIconPNG(std::int32_t Index) const;
    std::int16_t bitDepth(std::int32_t Index) const; // 0: the entry cannot be used
    std::int16_t IconCount() const;
    // Colour-table entries of a bitmap entry (0 above 8 bits): the header's
    // count when it gives one within 2^bits, else 2^bits.
    std::int32_t ColorCount(std::int32_t Index) const;
    // Where the entry's colour rows start, from the start of the file.
    std::int32_t ColorByteOffset(std::int32_t Index) const;

    // True when the data are a valid icon or cursor file (for a PNG entry,
    // the PNG reader's answer instead). Without a host only the directory is
    // read. With one, the entry closest to desiredWidth x desiredHeight
    // (below 1: 32) and icoBitDepth is decoded into it; a bitmap entry that
    // cannot be decoded leaves the host without image while the answer stays
    // True. LastError() tells why no picture came.
    bool LoadStream(std::span<const std::uint8_t> inStream, std::int32_t desiredWidth,
                    std::int32_t desiredHeight, c32bppDIB* cHost, std::int32_t icoBitDepth = 32,
                    std::uint32_t GlobalToken = 0);

    // An icon or cursor picture object into the host. Its pixels arrive with
    // the mask already applied as alpha, so the platform's colour and mask
    // bitmaps need no round trip: straight alpha is premultiplied, and the
    // image becomes a 32-bit icon (8) or cursor (12) entry. A picture without
    // any visible pixel keeps the mask-based type, icon (3) or cursor (5).
    // False for a null picture or when the host's image cannot be made.
    bool ConvertstdPicTo32bpp(const QImage& Handle, c32bppDIB& cHost, bool isCursor = false) const;

    IcoError LastError() const { return error_; }

private:
    struct Entry {
        std::uint8_t width = 0;  // 0 means 256
        std::uint8_t height = 0; // 0 means 256
        std::uint8_t planes = 1; // marker: 1 bitmap, 255 PNG
        std::uint16_t bitCount = 0;
        std::uint32_t bytes = 0;
        std::uint32_t offset = 0;
        // From a bitmap entry's own header, read during the entry pass.
        std::uint32_t headerSize = 0;
        std::uint32_t colorsUsed = 0;
        std::uint32_t compression = 0;
    };
    struct BitmapLayout {
        std::size_t tableEntries;
        std::size_t colorOffset; // from the start of the file
        std::size_t colorRowBytes;
        std::size_t maskOffset;
        std::size_t maskRowBytes;
    };

    IcoError ReadDirectory();
    IcoError CheckEntry(Entry& entry);
    bool ReadPNGEntryHeader(Entry& entry) const;
    std::int32_t SelectIconEntry(std::int32_t w, std::int32_t h, std::int32_t bits) const;
    IcoError LoadBitmapEntry(const Entry& entry, c32bppDIB& host) const;
    bool Layout(const Entry& entry, BitmapLayout& layout) const;
    void ConvertColorRows(const Entry& entry, const BitmapLayout& layout, c32bppDIB& host) const;
    void ApplyIconMasks(const Entry& entry, const BitmapLayout& layout, c32bppDIB& host) const;
    const Entry* At(std::int32_t Index) const;

    std::span<const std::uint8_t> data_; // for the length of one LoadStream
    std::uint16_t type_ = 0;
    std::vector<Entry> entries_;
    IcoError error_ = IcoError::None;
};

} // namespace tavimo
