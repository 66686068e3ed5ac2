/*
 * Builds DEFLATE and zlib streams piece by piece and leaves their validity to the caller. Values
 * go into a growing byte vector from the least significant bit up, while Huffman codes reach it
 * one bit at a time. For a dynamic block, write the header with two codes first, then the symbols
 * with the same two codes, and 256 as the end. The zlib wrapper takes the finished bytes, so it
 * comes last.
 */
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace test {

// Writes DEFLATE streams bit by bit (RFC 1951), so that tests can build
// exactly the malformed data they need. Huffman codes are canonical codes
// from code lengths; a code is written most significant bit first.
class DeflateBitWriter {
public:
    void Bits(std::uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            // A byte is added only when its first bit arrives, so 8 bits leave no empty byte
            // behind. On an empty writer, Bits(5, 3) gives 0x05, and Bits(1, 1) then makes it
            // 0x0D.
            if (bitPos_ == 0)
                bytes_.push_back(0);
            bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1) << bitPos_);
            bitPos_ = (bitPos_ + 1) & 7;
        }
    }

    void AlignToByte() { bitPos_ = 0; }

    void Byte(std::uint8_t b)
    {
        AlignToByte();
        bytes_.push_back(b);
    }

    void BlockHeader(bool isFinal, int type)
    {
        Bits(isFinal ? 1 : 0, 1);
        Bits(static_cast<std::uint32_t>(type), 2);
    }

    void Stored(bool isFinal, const std::vector<std::uint8_t>& data)
    {
        BlockHeader(isFinal, 0);
        AlignToByte();
        const auto len = static_cast<std::uint16_t>(data.size());
        StoredHeader(len, static_cast<std::uint16_t>(~len));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }

    // Takes both fields as given, so a test can pass an nlen that is not the complement of len.
    // Stored passes the true pair: 5 bytes give 05 00 FA FF.
    void StoredHeader(std::uint16_t len, std::uint16_t nlen)
    {
        Byte(len & 0xFF);
        Byte(len >> 8);
        Byte(nlen & 0xFF);
        Byte(nlen >> 8);
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int bitPos_ = 0;
};

// Canonical Huffman code of a list of code lengths (RFC 1951 3.2.2).
class HuffmanCode {
public:
    explicit HuffmanCode(std::vector<int> lengths)
        : lengths_(std::move(lengths)), codes_(lengths_.size())
    {
        int count[16] = {};
        // Lengths index the array directly, so they must lie in 0 to 15.
        for (int len : lengths_)
            ++count[len];
        count[0] = 0;
        std::uint32_t next[16] = {};
        // The first code of a length follows the last one of the length before, shifted left by
        // one. Lengths {2, 1, 3, 3} give first codes 0, 2 and 6, so the symbols get 10, 0, 110 and
        // 111.
        for (int len = 2; len < 16; ++len)
            next[len] = (next[len - 1] + static_cast<std::uint32_t>(count[len - 1])) << 1;
        for (std::size_t s = 0; s < lengths_.size(); ++s)
            if (lengths_[s] != 0)
                codes_[s] = next[lengths_[s]]++;
    }

    static HuffmanCode FixedLitLen()
    {
        std::vector<int> l(288);
        for (int s = 0; s < 288; ++s)
            l[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        return HuffmanCode(l);
    }
    static HuffmanCode FixedDist() { return HuffmanCode(std::vector<int>(32, 5)); }

    void Write(DeflateBitWriter& w, int symbol) const
    {
        const auto s = static_cast<std::size_t>(symbol);
        if (lengths_.at(s) == 0)
            throw std::logic_error("symbol without a code");
        for (int i = lengths_[s] - 1; i >= 0; --i)
            w.Bits((codes_[s] >> i) & 1, 1);
    }

    const std::vector<int>& Lengths() const { return lengths_; }

private:
    std::vector<int> lengths_;
    std::vector<std::uint32_t> codes_;
};

// Writes lengths and distances with their extra bits (RFC 1951 3.2.5).
inline void WriteLength(DeflateBitWriter& w, const HuffmanCode& litLen, int length)
{
    static const int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // Finds the last base not above length, which must be at least 3. Length 20 stops at base 19,
    // i = 12: symbol 269, then 20 - 19 = 1 in 2 extra bits. Length 258 has its own symbol, 285.
    int i = 28;
    while (base[i] > length)
        --i;
    litLen.Write(w, 257 + i);
    w.Bits(static_cast<std::uint32_t>(length - base[i]), extra[i]);
}

inline void WriteDistance(DeflateBitWriter& w, const HuffmanCode& dist, int distance)
{
    static const int base[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    int i = 29;
    while (base[i] > distance)
        --i;
    dist.Write(w, i);
    // From symbol 4 on, each pair of symbols has one more extra bit than the pair before. Distance
    // 100 gives symbol 13 (base 97) and the value 3 in 5 bits.
    w.Bits(static_cast<std::uint32_t>(distance - base[i]), i < 4 ? 0 : (i - 2) / 2);
}

// The header of a dynamic block. The code-length code is complete and has a
// code for every symbol: 0 to 15 in 5 bits, 16 in 2, 17 and 18 in 3; each
// code length is written as a plain symbol.
inline HuffmanCode CodeLengthCode()
{
    std::vector<int> l(19, 5);
    l[16] = 2;
    l[17] = 3;
    l[18] = 3;
    return HuffmanCode(l);
}

inline void WriteCodeLengthCodeLengths(DeflateBitWriter& w, const HuffmanCode& clc)
{
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.Bits(19 - 4, 4);
    for (int s : order)
        w.Bits(static_cast<std::uint32_t>(clc.Lengths()[static_cast<std::size_t>(s)]), 3);
}

inline void DynamicHeader(DeflateBitWriter& w, bool isFinal, const HuffmanCode& litLen,
                          const HuffmanCode& dist)
{
    w.BlockHeader(isFinal, 2);
    // Counts are stored less their minimum, so litLen needs at least 257 lengths and dist at least
    // 1. The fixed codes' 288 and 32 lengths both give 31, the most that 5 bits hold.
    w.Bits(static_cast<std::uint32_t>(litLen.Lengths().size() - 257), 5);
    w.Bits(static_cast<std::uint32_t>(dist.Lengths().size() - 1), 5);
    const HuffmanCode clc = CodeLengthCode();
    WriteCodeLengthCodeLengths(w, clc);
    for (int len : litLen.Lengths())
        clc.Write(w, len);
    for (int len : dist.Lengths())
        clc.Write(w, len);
}

// Wraps raw DEFLATE data in the zlib format (RFC 1950) with the Adler-32 of
// `plain`.
inline std::vector<std::uint8_t> ZlibWrap(const std::vector<std::uint8_t>& deflate,
                                          const std::vector<std::uint8_t>& plain)
{
    std::vector<std::uint8_t> out = {0x78, 0x9C};
    out.insert(out.end(), deflate.begin(), deflate.end());
    const uLong adler = adler32(adler32(0, nullptr, 0), plain.data(), static_cast<uInt>(plain.size()));
    // The checksum goes out with its high byte first, unlike the length fields of a stored block.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

} // namespace test
