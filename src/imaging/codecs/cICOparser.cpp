/*
 * Reads the directory of an icon or cursor file, picks the entry that best suits a wanted size and
 * depth, and decodes it into a c32bppDIB. LoadStream first has ReadDirectory collect the entries
 * and CheckEntry sort them into bitmaps and PNGs; SelectIconEntry then scores them. A PNG entry
 * goes to cPNGparser, while a bitmap entry passes through Layout, ConvertColorRows and
 * ApplyIconMasks in that order. The entry list outlives the load for the accessors, whereas the
 * source bytes are borrowed only while it runs.
 */
#include "imaging/codecs/cICOparser.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cPNGparser.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace tavimo {

namespace {

constexpr std::size_t FileHeaderBytes = 6;
constexpr std::size_t DirectoryEntryBytes = 16;
constexpr std::size_t BitmapHeaderBytes = 40;
constexpr std::uint16_t IconType = 1;
constexpr std::uint16_t CursorType = 2;
// These two markers are stored in an entry's planes field by the checks below. They are not the
// plane count from the file, which is never read.
constexpr std::uint8_t BitmapMarker = 1;
constexpr std::uint8_t PngMarker = 255;
// The letters "DR" of "IHDR", read as a little-endian 16-bit value 14 bytes
// into a PNG file, where a bitmap header has its bit count.
constexpr std::uint16_t PngChunkNameDR = 21060;
constexpr std::uint32_t SizeOfZero = 256; // a width or height byte of 0

// Bytes of a row of `width` pixels of `bits` bits, padded to 4 bytes.
std::size_t PaddedRowBytes(std::size_t bits, std::size_t width) { return (bits * width + 31) / 32 * 4; }

// A directory holds sizes in single bytes, so 256 is written as 0; 48 stays 48.
std::uint32_t EntrySize(std::uint8_t sizeByte) { return sizeByte == 0 ? SizeOfZero : sizeByte; }

} // namespace

std::string_view IcoErrorText(IcoError error)
{
    switch (error) {
    case IcoError::None:
        return "no error";
    case IcoError::TooShort:
        return "fewer than 6 bytes";
    case IcoError::BadHeader:
        return "not an icon or cursor header";
    case IcoError::DirectoryPastEnd:
        return "the directory runs past the data";
    case IcoError::EntryPastEnd:
        return "an entry's image lies outside the data";
    case IcoError::NoBitCount:
        return "an entry without a bit count";
    case IcoError::BadPngEntry:
        return "invalid PNG entry";
    case IcoError::NoEntryChosen:
        return "no usable entry";
    case IcoError::BadBitmapHeader:
        return "invalid bitmap header in an entry";
    case IcoError::UnsupportedDepth:
        return "unsupported bit depth";
    case IcoError::EntryDataTooShort:
        return "an entry's rows run past its bytes";
    case IcoError::OutOfMemory:
        return "not enough memory for the picture";
    case IcoError::PngEntryFailed:
        return "the PNG entry did not decode";
    }
    return "unknown error";
}

// Indices start at 1, and 0 or anything past the last entry gives null. The accessors below turn
// that into 0 or false, so callers may pass any index.
const cICOparser::Entry* cICOparser::At(std::int32_t Index) const
{
    if (Index < 1 || static_cast<std::size_t>(Index) > entries_.size())
        return nullptr;
    return &entries_[static_cast<std::size_t>(Index) - 1];
}

std::int32_t cICOparser::Height(std::int32_t Index) const
{
    const Entry* e = At(Index);
    return e ? static_cast<std::int32_t>(EntrySize(e->height)) : 0;
}

std::int32_t cICOparser::Width(std::int32_t Index) const
{
    const Entry* e = At(Index);
    return e ? static_cast<std::int32_t>(EntrySize(e->width)) : 0;
}

bool cICOparser::IsIconPNG(std::int32_t Index) const
{
    const Entry* e = At(Index);
    return e && e->planes == PngMarker;
}

// A result of 0 means either no such entry or an entry whose depth could not be settled;
// SelectIconEntry skips the latter.
std::int16_t cICOparser::bitDepth(std::int32_t Index) const
{
    const Entry* e = At(Index);
    return e ? static_cast<std::int16_t>(e->bitCount) : 0;
}

std::int16_t cICOparser::IconCount() const { return static_cast<std::int16_t>(entries_.size()); }

std::int32_t cICOparser::ColorCount(std::int32_t Index) const
{
    const Entry* e = At(Index);
    // Entries deeper than 8 bits are treated as having no colour table, whatever their header's
    // colour count says.
    if (!e || e->bitCount > 8 || e->bitCount == 0)
        return 0;
    const std::uint32_t full = 1u << e->bitCount;
    // A count outside 1 to the full table size is replaced by the full size. At 8 bits, 0 and 300
    // both give 256, while 16 stays 16.
    return static_cast<std::int32_t>(e->colorsUsed >= 1 && e->colorsUsed <= full ? e->colorsUsed : full);
}

std::int32_t cICOparser::ColorByteOffset(std::int32_t Index) const
{
    const Entry* e = At(Index);
    if (!e)
        return 0;
    // Colour rows start after the header and 4 bytes per table entry. With offset 22, a 40-byte
    // header and a full 4-bit table this is 22 + 40 + 64 = 126.
    return static_cast<std::int32_t>(std::size_t{e->offset} + e->headerSize
                                     + static_cast<std::size_t>(ColorCount(Index)) * 4);
}

bool cICOparser::LoadStream(std::span<const std::uint8_t> inStream, std::int32_t desiredWidth,
                            std::int32_t desiredHeight, c32bppDIB* cHost, std::int32_t icoBitDepth,
                            std::uint32_t GlobalToken)
{
    data_ = inStream;
    error_ = ReadDirectory();
    // From here true means that the directory was accepted. When no entry is chosen or a bitmap
    // entry fails, the result stays true and only error_ tells; a PNG entry replaces it with the
    // PNG reader's own answer.
    bool result = error_ == IcoError::None;
    // Without a host only the directory is read, which is enough for the size, depth and count
    // accessors.
    if (result && cHost) {
        const std::int32_t w = desiredWidth < 1 ? 32 : desiredWidth;
        const std::int32_t h = desiredHeight < 1 ? 32 : desiredHeight;
        const std::int32_t chosen = SelectIconEntry(w, h, icoBitDepth);
        if (chosen == 0) {
            error_ = IcoError::NoEntryChosen;
        } else if (const Entry& entry = entries_[static_cast<std::size_t>(chosen) - 1];
                   entry.planes == PngMarker) {
            cPNGparser png;
            // CheckEntry has confirmed that offset and length lie inside the data, which subspan
            // requires.
            result = png.LoadStream(data_.subspan(entry.offset, entry.bytes), *cHost, GlobalToken);
            // The host's handle, not the reader's return value, decides whether there is a picture
            // to mark as a PNG icon.
            if (cHost->Handle() != 0)
                cHost->SetImageType(c32bppDIB::imgPNGicon);
            else
                error_ = IcoError::PngEntryFailed;
        } else {
            // Memory may already have been set up when an error comes back, so the host is emptied
            // on failure.
            error_ = LoadBitmapEntry(entry, *cHost);
            if (error_ != IcoError::None)
                cHost->DestroyDIB();
        }
    }
    data_ = {};
    return result;
}

// The header and directory checks, then the pass over every entry.
IcoError cICOparser::ReadDirectory()
{
    // Cleared first, so that a header refused below does not leave the entries of an earlier load
    // behind.
    entries_.clear();
    if (data_.size() < FileHeaderBytes)
        return IcoError::TooShort;
    const std::uint16_t reserved = qFromLittleEndian<std::uint16_t>(data_.data());
    type_ = qFromLittleEndian<std::uint16_t>(data_.data() + 2);
    const std::uint16_t count = qFromLittleEndian<std::uint16_t>(data_.data() + 4);
    if (reserved != 0 || count < 1 || (type_ != IconType && type_ != CursorType))
        return IcoError::BadHeader;
    // The whole directory must be present before the loop reads it: three entries need 6 + 3 * 16
    // = 54 bytes.
    if (data_.size() < FileHeaderBytes + DirectoryEntryBytes * count)
        return IcoError::DirectoryPastEnd;

    // Up to 65535 lengths of 32 bits are added, which could overflow 32 bits but not 64.
    std::uint64_t imageBytes = 0;
    entries_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* d = data_.data() + FileHeaderBytes + DirectoryEntryBytes * i;
        Entry& e = entries_[i];
        e.width = d[0];
        e.height = d[1];
        e.bitCount = qFromLittleEndian<std::uint16_t>(d + 6);
        e.bytes = qFromLittleEndian<std::uint32_t>(d + 8);
        e.offset = qFromLittleEndian<std::uint32_t>(d + 12);
        imageBytes += e.bytes;
    }
    // Lengths are summed as if no two images shared bytes, so a file whose entries overlap is
    // refused when the sum exceeds its size.
    if (data_.size() < FileHeaderBytes + DirectoryEntryBytes * count + imageBytes)
        return IcoError::DirectoryPastEnd;

    IcoError result = IcoError::None;
    for (Entry& e : entries_) {
        const IcoError error = CheckEntry(e);
        // Ends the pass at once, since later steps read at the entry's offset without testing it
        // again.
        if (error == IcoError::EntryPastEnd)
            return error;
        // A PNG entry's header check decides anew; other faults stay.
        if (e.planes == PngMarker || error != IcoError::None)
            result = error;
    }
    return result;
}

// Marks the entry as bitmap or PNG and settles its bit count.
IcoError cICOparser::CheckEntry(Entry& e)
{
    e.planes = BitmapMarker;
    // The offset is tested before it is subtracted, so the difference cannot wrap. At least 16
    // bytes are needed because the bit count is read from bytes 14 and 15.
    if (e.offset > data_.size() || e.bytes > data_.size() - e.offset || e.bytes < 16)
        return IcoError::EntryPastEnd;
    const std::uint8_t* image = data_.data() + e.offset;
    const std::uint16_t headerBits = qFromLittleEndian<std::uint16_t>(image + 14);
    // The D and R are 0x44 and 0x52, which read little-endian give 0x5244, or 21060. No real
    // bitmap depth has that value, so this one field separates the two kinds.
    if (headerBits == PngChunkNameDR)
        return ReadPNGEntryHeader(e) ? IcoError::None : IcoError::BadPngEntry;
    // Only a full 40-byte header is read, and LoadBitmapEntry refuses shorter entries. The
    // header's width and height are not used; sizes come from the directory.
    if (e.bytes >= BitmapHeaderBytes) {
        e.headerSize = qFromLittleEndian<std::uint32_t>(image);
        e.compression = qFromLittleEndian<std::uint32_t>(image + 16);
        e.colorsUsed = qFromLittleEndian<std::uint32_t>(image + 32);
    }
    // The image's own header overrides the directory's bit count, which serves only when the
    // header has 0.
    if (headerBits != 0)
        e.bitCount = headerBits;
    else if (e.bitCount == 0)
        return IcoError::NoBitCount;
    return IcoError::None;
}

bool cICOparser::ReadPNGEntryHeader(Entry& e) const
{
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Set before the checks, so an entry with a damaged PNG header still counts as a PNG in
    // ReadDirectory.
    e.planes = PngMarker;
    const std::uint8_t* p = data_.data() + e.offset;
    // The reads below go as far as the colour type at byte 25, hence the minimum of 26 bytes.
    if (e.bytes < 26 || std::memcmp(p, Signature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    for (const auto& [field, size] : {std::pair{&e.width, qFromBigEndian<std::uint32_t>(p + 16)},
                                      std::pair{&e.height, qFromBigEndian<std::uint32_t>(p + 20)}}) {
        // The header's size replaces the directory's where a byte can express it, with 256 again
        // stored as 0. For a size such as 512 the directory byte stays and the bit count is
        // cleared, which makes the block below derive it from the PNG header.
        if (size == SizeOfZero)
            *field = 0;
        else if (size >= 1 && size < SizeOfZero)
            *field = static_cast<std::uint8_t>(size);
        else
            e.bitCount = 0;
    }
    // Turns sample depth and colour type into bits per pixel: 8-bit samples give 24 for type 2, 32
    // for types 4 and 6, and 8 for a palette. Samples of 16 bits count as 32 unless type 2 makes
    // them 24.
    if (e.bitCount == 0 && p[24] != 0) {
        e.bitCount = p[24] == 16 ? 32 : p[24];
        if (p[25] == 2)
            e.bitCount = 24;
        else if (p[25] == 4 || p[25] == 6)
            e.bitCount = 32;
    }
    return e.bitCount > 0;
}

// An entry at least as large as wanted in both directions, closest in size
// and depth, wins; otherwise the entry nearest in size and nearest to 32
// bits. Entries that cannot be decoded (bit count 0) are never chosen.
std::int32_t cICOparser::SelectIconEntry(std::int32_t W, std::int32_t H, std::int32_t B) const
{
    const auto count = static_cast<std::int32_t>(entries_.size());
    // Relies on at least one entry being present, which ReadDirectory guarantees by refusing a
    // count of 0. A single entry is taken whatever its size, provided it has a bit count.
    if (count < 2)
        return entries_[0].bitCount != 0 ? 1 : 0;
    std::vector<int> scores(entries_.size(), 0);
    int best = 10000;
    std::int32_t pick = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t bits = bitDepth(i);
        if (bits == 0)
            continue;
        // Missing pixels count double and negative: for a wanted width of 32, an entry 48 wide
        // gives 16 and one 24 wide gives -16.
        const int dw = Width(i) >= W ? Width(i) - W : 2 * (Width(i) - W);
        const int dh = Height(i) >= H ? Height(i) - H : 2 * (Height(i) - H);
        // An entry of 48 by 48 at 32 bits, wanted as 32 by 32 at 32, scores 16 + 16 + 0 = 32. The
        // -10000 keeps depths above 32 out of this pass and, as its absolute value is not below
        // the starting best, out of the next one too.
        const int score = bits > 32 ? -10000 : dw + dh + std::abs(B - bits);
        scores[static_cast<std::size_t>(i) - 1] = score;
        // An exact match in size and depth scores 0 and ends the search.
        if (score == 0)
            return i;
        // The strict comparison lets the earlier of two equal entries win.
        if (score > 0 && score < best) {
            best = score;
            pick = i;
        }
    }
    if (pick != 0)
        return pick;
    best = 10000;
    // Reached when no score was positive. For a wanted 48 by 48 at 32 bits, a 32 by 32 entry of
    // that depth scores -64 and a 16 by 16 one -128, so the larger wins with 64. Walking backwards
    // makes the later of two equal entries win.
    for (std::int32_t i = count; i >= 1; --i) {
        if (bitDepth(i) == 0)
            continue;
        const int score = std::abs(scores[static_cast<std::size_t>(i) - 1]) + std::abs(32 - bitDepth(i));
        if (score < best) {
            best = score;
            pick = i;
        }
    }
    return pick;
}

// The colour rows follow the header and its colour table; the AND mask ends
// the entry. False when either lies outside the entry's bytes.
bool cICOparser::Layout(const Entry& e, BitmapLayout& layout) const
{
    const std::size_t width = EntrySize(e.width);
    const std::size_t height = EntrySize(e.height);
    const std::size_t end = std::size_t{e.offset} + e.bytes;
    // The index comes from the entry's address, so e must be an element of entries_ itself and not
    // a copy.
    const auto index = static_cast<std::int32_t>(&e - entries_.data()) + 1;
    layout.tableEntries = static_cast<std::size_t>(ColorCount(index));
    layout.colorOffset = static_cast<std::size_t>(ColorByteOffset(index));
    // Rows are padded to 4 bytes: 33 pixels of 1 bit take 8 bytes, as do 64.
    layout.colorRowBytes = PaddedRowBytes(e.bitCount, width);
    layout.maskRowBytes = PaddedRowBytes(1, width);
    const std::size_t maskBytes = layout.maskRowBytes * height;
    // The offset is compared with the end before the subtraction, which therefore cannot wrap.
    if (e.headerSize < BitmapHeaderBytes || e.headerSize > e.bytes || layout.colorOffset > end
        || layout.colorRowBytes * height > end - layout.colorOffset)
        return false;
    if (e.bitCount == 32)
        return true; // the mask is not used
    if (maskBytes > e.bytes)
        return false;
    // Counted back from the end, so spare bytes between colours and mask do no harm. An entry of
    // 32 by 32 at 4 bits has 40 + 64 + 512 + 128 = 744 bytes; its colours start at 104 and its
    // mask at 744 - 128 = 616.
    layout.maskOffset = end - maskBytes;
    return true;
}

IcoError cICOparser::LoadBitmapEntry(const Entry& e, c32bppDIB& host) const
{
    // The bit count comes from the file and can be any 16-bit value, so depths the row conversion
    // cannot handle are turned away first.
    switch (e.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return IcoError::UnsupportedDepth;
    }
    if (e.bytes < BitmapHeaderBytes || e.compression != 0)
        return IcoError::BadBitmapHeader;
    BitmapLayout layout{};
    if (!Layout(e, layout))
        return IcoError::EntryDataTooShort;
    if (!host.InitializeDIB(static_cast<std::int32_t>(EntrySize(e.width)),
                            static_cast<std::int32_t>(EntrySize(e.height))))
        return IcoError::OutOfMemory;
    // Colours must be written before the masks are applied, because that step multiplies them by
    // alpha or clears them in place.
    ConvertColorRows(e, layout, host);
    ApplyIconMasks(e, layout, host);
    return IcoError::None;
}

// Colour rows, bottom row first, to B, G, R bytes; palette indices beyond
// the table give black. 16-bit pixels are 5-5-5, each field shifted left 3.
void cICOparser::ConvertColorRows(const Entry& e, const BitmapLayout& layout, c32bppDIB& host) const
{
    // The table ends where the colour rows begin, so its start is found by going back 4 bytes per
    // entry. Above 8 bits there are no entries and the pointer is not used.
    const std::uint8_t* table = data_.data() + layout.colorOffset - layout.tableEntries * 4;
    const auto width = static_cast<std::size_t>(host.Width());
    for (std::int32_t i = 0; i < host.Height(); ++i) {
        const std::uint8_t* src
            = data_.data() + layout.colorOffset + static_cast<std::size_t>(i) * layout.colorRowBytes;
        // Stored rows run in the same order as the file's, so row i goes to row i without
        // flipping.
        std::uint8_t* out = host.StoredRow(i).data();
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            switch (e.bitCount) {
            case 16: {
                const unsigned v = qFromLittleEndian<std::uint16_t>(src + x * 2);
                out[0] = static_cast<std::uint8_t>((v & 31) << 3);
                out[1] = static_cast<std::uint8_t>(((v >> 5) & 31) << 3);
                out[2] = static_cast<std::uint8_t>(((v >> 10) & 31) << 3);
                break;
            }
            case 24:
            case 32:
                // Only the three colour bytes are copied; ApplyIconMasks fills the fourth from the
                // source or the mask.
                std::memcpy(out, src + x * (e.bitCount / 8), 3);
                break;
            default: {
                const std::size_t bit = x * e.bitCount;
                // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12, so
                // byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is the index.
                const unsigned index = (src[bit / 8] >> (8 - e.bitCount - bit % 8))
                    & ((1u << e.bitCount) - 1);
                if (index < layout.tableEntries)
                    std::memcpy(out, table + index * 4, 3);
                break;
            }
            }
        }
    }
}

// 32 bits: the entry's own alpha, premultiplied (c x a \ 255); the AND mask
// is not used. Other depths: a set mask bit makes the pixel transparent.
void cICOparser::ApplyIconMasks(const Entry& e, const BitmapLayout& layout, c32bppDIB& host) const
{
    const bool cursor = type_ != IconType;
    const auto width = static_cast<std::size_t>(host.Width());
    bool anyMasked = false;
    for (std::int32_t i = 0; i < host.Height(); ++i) {
        std::uint8_t* out = host.StoredRow(i).data();
        const std::size_t row = static_cast<std::size_t>(i);
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            if (e.bitCount == 32) {
                // Alpha is read from the source because the host's fourth byte has not been
                // written yet. A colour of 200 at alpha 128 becomes 200 * 128 / 255 = 100; at 255
                // it needs no change.
                const unsigned a = data_[layout.colorOffset + row * layout.colorRowBytes + x * 4 + 3];
                if (a == 0)
                    std::memset(out, 0, 4);
                else if (a != 255)
                    for (int c = 0; c < 3; ++c)
                        out[c] = static_cast<std::uint8_t>(out[c] * a / 255);
                out[3] = static_cast<std::uint8_t>(a);
                continue;
            }
            const std::uint8_t bits = data_[layout.maskOffset + row * layout.maskRowBytes + x / 8];
            // The leftmost pixel is the highest bit: x = 10 looks at byte 1 shifted right by 5.
            if ((bits >> (7 - x % 8)) & 1) {
                std::memset(out, 0, 4);
                anyMasked = true;
            } else {
                out[3] = 255;
            }
        }
    }
    if (e.bitCount == 32) {
        host.SetImageType(cursor ? c32bppDIB::imgCursorARGB : c32bppDIB::imgIconARGB);
        // Set for each 32-bit entry without looking at the alpha values, so a fully opaque one is
        // flagged as well.
        host.SetAlpha(true);
    } else {
        host.SetImageType(cursor ? c32bppDIB::imgCursor : c32bppDIB::imgIcon);
        // At other depths the flag is set only if the mask really cleared a pixel.
        host.SetAlpha(anyMasked);
    }
}

} // namespace tavimo
