#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace test {

// One image of an icon or cursor file, with the directory fields that
// describe it.
struct IcoImage {
    std::vector<std::uint8_t> data;
    std::uint8_t widthByte = 0;  // 0 means 256
    std::uint8_t heightByte = 0;
    std::uint16_t directoryBitCount = 0;
};

inline void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An ICO (type 1) or CUR (type 2) file of the images, in order.
inline std::vector<std::uint8_t> BuildIco(const std::vector<IcoImage>& images, std::uint16_t type = 1)
{
    std::vector<std::uint8_t> out;
    PutLittle(out, 0, 2);
    PutLittle(out, type, 2);
    PutLittle(out, static_cast<std::uint32_t>(images.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IcoImage& img : images) {
        out.insert(out.end(), {img.widthByte, img.heightByte, 0, 0});
        PutLittle(out, 1, 2);
        PutLittle(out, img.directoryBitCount, 2);
        PutLittle(out, static_cast<std::uint32_t>(img.data.size()), 4);
        PutLittle(out, offset, 4);
        offset += static_cast<std::uint32_t>(img.data.size());
    }
    for (const IcoImage& img : images)
        out.insert(out.end(), img.data.begin(), img.data.end());
    return out;
}

// A bitmap entry: 40-byte header (height counting colour and mask rows), a
// colour table of `palette` entries (B, G, R, 0 as 0x00RRGGBB values), the
// colour rows bottom-up and the AND mask. `pixel(x, y)` (y from the top) is a
// palette index for 1 to 8 bits, else 0xAARRGGBB (16 bits: 0x0RRGGBB of
// 5-bit fields as 0x7FFF-packed value).
struct BitmapPlan {
    int width = 16;
    int height = 16;
    int bits = 32;
    std::vector<std::uint32_t> palette;
    std::uint32_t colorsUsed = 0; // written into the header
    std::function<std::uint32_t(int, int)> pixel;
    std::function<bool(int, int)> masked = [](int, int) { return false; };
};

inline std::vector<std::uint8_t> BitmapEntry(const BitmapPlan& s)
{
    std::vector<std::uint8_t> out;
    PutLittle(out, 40, 4);
    PutLittle(out, static_cast<std::uint32_t>(s.width), 4);
    PutLittle(out, static_cast<std::uint32_t>(s.height * 2), 4);
    PutLittle(out, 1, 2);
    PutLittle(out, static_cast<std::uint32_t>(s.bits), 2);
    PutLittle(out, 0, 4); // BI_RGB
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, s.colorsUsed, 4);
    PutLittle(out, 0, 4);
    for (std::uint32_t c : s.palette)
        PutLittle(out, c & 0xFFFFFF, 4);
    const std::size_t rowBytes = static_cast<std::size_t>((s.bits * s.width + 31) / 32 * 4);
    for (int y = s.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t v = s.pixel(x, y);
            const auto xs = static_cast<std::size_t>(x);
            switch (s.bits) {
            case 32: for (int i = 0; i < 4; ++i) row[xs * 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i)); break;
            case 24: for (int i = 0; i < 3; ++i) row[xs * 3 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i)); break;
            case 16: row[xs * 2] = static_cast<std::uint8_t>(v); row[xs * 2 + 1] = static_cast<std::uint8_t>(v >> 8); break;
            default: {
                const std::size_t bit = xs * static_cast<std::size_t>(s.bits);
                row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - s.bits - static_cast<int>(bit % 8)));
            }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    const std::size_t maskRow = static_cast<std::size_t>((s.width + 31) / 32 * 4);
    for (int y = s.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < s.width; ++x)
            if (s.masked(x, y))
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

inline IcoImage BitmapImage(const BitmapPlan& s)
{
    return {BitmapEntry(s), static_cast<std::uint8_t>(s.width & 0xFF), static_cast<std::uint8_t>(s.height & 0xFF),
            static_cast<std::uint16_t>(s.bits)};
}

} // namespace test
