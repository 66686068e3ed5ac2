#pragma once

#include <zlib.h>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

inline void PutBigEndian32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Four bytes that, appended to `prefix`, make the CRC-32 of the whole equal
// `target`. The CRC is affine in the appended bits, so the bytes follow from
// a 32 x 32 system over GF(2).
inline std::array<std::uint8_t, 4> CrcForcingSuffix(const Bytes& prefix, std::uint32_t target)
{
    auto crcWith = [&](std::uint32_t x) {
        Bytes b = prefix;
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
        return Crc32(b);
    };
    const std::uint32_t base = crcWith(0);
    // Column i: the change in CRC from bit i of the suffix.
    std::array<std::uint32_t, 32> column{};
    for (int i = 0; i < 32; ++i)
        column[static_cast<std::size_t>(i)] = crcWith(1u << i) ^ base;
    // Solve sum(x_i * column_i) = target ^ base by elimination on rows.
    std::array<std::uint64_t, 32> rows{}; // low 32 bits: coefficients, bit 32: right side
    const std::uint32_t rhs = target ^ base;
    for (int r = 0; r < 32; ++r) {
        std::uint64_t row = 0;
        for (int i = 0; i < 32; ++i)
            if ((column[static_cast<std::size_t>(i)] >> r) & 1)
                row |= std::uint64_t{1} << i;
        rows[static_cast<std::size_t>(r)] = row | (std::uint64_t{(rhs >> r) & 1} << 32);
    }
    for (int c = 0, r = 0; c < 32; ++c) {
        int pivot = r;
        while (pivot < 32 && !((rows[static_cast<std::size_t>(pivot)] >> c) & 1))
            ++pivot;
        if (pivot == 32)
            continue;
        std::swap(rows[static_cast<std::size_t>(pivot)], rows[static_cast<std::size_t>(r)]);
        for (int k = 0; k < 32; ++k)
            if (k != r && ((rows[static_cast<std::size_t>(k)] >> c) & 1))
                rows[static_cast<std::size_t>(k)] ^= rows[static_cast<std::size_t>(r)];
        ++r;
    }
    std::uint32_t x = 0;
    for (int r = 0; r < 32; ++r) {
        const std::uint64_t row = rows[static_cast<std::size_t>(r)];
        const std::uint32_t coeffs = static_cast<std::uint32_t>(row);
        if (coeffs != 0 && ((row >> 32) & 1))
            x |= coeffs & (~coeffs + 1); // the row's pivot bit
    }
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8),
            static_cast<std::uint8_t>(x >> 16), static_cast<std::uint8_t>(x >> 24)};
}

inline Bytes ZlibPack(const Bytes& data)
{
    uLongf size = compressBound(data.size());
    Bytes out(size);
    compress2(out.data(), &size, data.data(), data.size(), 9);
    out.resize(size);
    return out;
}

// Builds PNG files chunk by chunk, with correct CRCs unless told otherwise.
class PngBuilder {
public:
    PngBuilder() : bytes_{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A} {}

    PngBuilder& Chunk(const std::string& type, const Bytes& data,
                      std::optional<std::uint32_t> crc = std::nullopt)
    {
        PutBigEndian32(bytes_, static_cast<std::uint32_t>(data.size()));
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        bytes_.insert(bytes_.end(), typed.begin(), typed.end());
        PutBigEndian32(bytes_, crc.value_or(Crc32(typed)));
        return *this;
    }

    PngBuilder& IHDR(std::uint32_t width, std::uint32_t height, int depth, int colorType,
                     int interlace = 0)
    {
        Bytes d;
        PutBigEndian32(d, width);
        PutBigEndian32(d, height);
        d.insert(d.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colorType), 0, 0,
                           static_cast<std::uint8_t>(interlace)});
        return Chunk("IHDR", d);
    }

    // IDAT of the filtered rows, compressed by zlib.
    PngBuilder& IDAT(const Bytes& filteredRows) { return Chunk("IDAT", ZlibPack(filteredRows)); }
    PngBuilder& IEND() { return Chunk("IEND", {}); }

    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};

// Filtered image data (filter type 0 on every row) of 8- or 16-bit samples,
// plain or in Adam7 passes. `pixel` writes the bytes of pixel (x, y).
inline Bytes RawRows(std::uint32_t width, std::uint32_t height, std::size_t bytesPerPixel,
                     bool interlaced,
                     const std::function<void(std::uint32_t, std::uint32_t, std::uint8_t*)>& pixel)
{
    static const std::uint32_t passes[8][4] = {{0, 0, 1, 1}, {0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4},
                                               {0, 2, 4, 4}, {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};
    Bytes out;
    for (int p = interlaced ? 1 : 0; p <= (interlaced ? 7 : 0); ++p) {
        const auto [rowStart, colStart, rowStep, colStep] = passes[p];
        if (colStart >= width || rowStart >= height)
            continue;
        for (std::uint32_t y = rowStart; y < height; y += rowStep) {
            out.push_back(0);
            for (std::uint32_t x = colStart; x < width; x += colStep) {
                const std::size_t at = out.size();
                out.resize(at + bytesPerPixel);
                pixel(x, y, &out[at]);
            }
        }
    }
    return out;
}

inline QByteArray ToQByteArray(const Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

} // namespace test
