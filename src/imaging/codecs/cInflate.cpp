#include "imaging/codecs/cInflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavimo {

namespace {

// RFC 1951 3.2.5: length and distance symbol tables. Distance
// symbols 30 and 31 never occur in RFC 1951 data; they decode with the 64 KiB
// variant's bases instead of failing.
constexpr std::uint16_t LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t LengthExtra[29]
    = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t DistBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
                                        49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
                                        2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::uint8_t DistExtra[32] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,  4,  4,  5,  5,  6,  6,
                                        7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
// RFC 1951 3.2.7: the order in which code-length code lengths are sent.
constexpr std::uint8_t CodeLengthOrder[cInflate::NumCodeLengthCodes]
    = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int EndOfBlockSymbol = 256;
constexpr int FirstLengthSymbol = 257;
constexpr int NumLengthSymbols = 29;

// RFC 1950 2.2: CM 8 (deflate), window at most 2^15, FCHECK makes the two
// header bytes a multiple of 31, FDICT (a preset dictionary) unsupported.

bool IsValidZlibHeader(std::uint8_t cmf, std::uint8_t flg)
{
    const bool deflate = (cmf & 0x0F) == 8 && (cmf >> 4) <= 7;
    const bool check = ((cmf << 8) | flg) % 31 == 0;
    const bool noDictionary = (flg & 0x20) == 0;
    return deflate && check && noDictionary;
}

// RFC 1950 2.2: Adler-32 over the uncompressed data. 5552 is the most bytes
// that can be summed before the 32-bit sums must be reduced modulo 65521.
constexpr std::uint32_t AdlerBase = 65521;
constexpr std::size_t AdlerMaxRun = 5552;

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] std::uint64_t SumLanes(const __m256i& v)
{
    std::uint32_t lanes[8];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), v);
    std::uint64_t s = 0;
    for (const std::uint32_t lane : lanes)
        s += lane;
    return s;
}

// Thirty-two bytes a step where the processor has AVX2: a gains their sum;
// b gains 32 a (a as the step found it) plus the bytes weighted 32 down to
// 1. Takes whole steps only; answers the bytes taken.
[[gnu::target("avx2")]] std::size_t Adler32Wide(std::uint32_t& a, std::uint32_t& b, const std::uint8_t* p,
                                                std::size_t n)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17,
                                             16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i ones = _mm256_set1_epi16(1);
    std::size_t taken = 0;
    while (n - taken >= 32) {
        const std::size_t steps = std::min(n - taken, AdlerMaxRun) / 32;
        __m256i sums = zero;
        __m256i earlier = zero;
        __m256i weighted = zero;
        for (std::size_t i = 0; i < steps; ++i, p += 32) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            earlier = _mm256_add_epi32(earlier, sums);
            sums = _mm256_add_epi32(sums, _mm256_sad_epu8(bytes, zero));
            weighted
                = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(bytes, weights), ones));
        }
        const std::uint64_t b64
            = b + 32 * std::uint64_t{steps} * a + 32 * SumLanes(earlier) + SumLanes(weighted);
        a = static_cast<std::uint32_t>((a + SumLanes(sums)) % AdlerBase);
        b = static_cast<std::uint32_t>(b64 % AdlerBase);
        taken += steps * 32;
    }
    return taken;
}
#endif

std::uint32_t Adler32(std::span<const std::uint8_t> data)
{
    constexpr std::uint32_t Base = AdlerBase;
    constexpr std::size_t MaxRun = AdlerMaxRun;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    const std::uint8_t* p = data.data();
    std::size_t left = data.size();
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) {
        const std::size_t taken = Adler32Wide(a, b, p, left);
        p += taken;
        left -= taken;
    }
#endif
#if defined(__SSE2__)
    // Sixteen bytes a step: a gains their sum; b gains 16 a (a as the step
    // found it) plus the bytes weighted 16 down to 1.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsFirst = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLast = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    auto sum = [](const __m128i& v) {
        std::uint32_t lanes[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), v);
        return std::uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    };
    while (left >= 16) {
        const std::size_t steps = std::min(left, MaxRun) / 16;
        left -= steps * 16;
        __m128i sums = zero;    // of the bytes so far
        __m128i earlier = zero; // of `sums` as each step found it
        __m128i weighted = zero;
        for (std::size_t i = 0; i < steps; ++i, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            earlier = _mm_add_epi32(earlier, sums);
            sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsFirst));
            weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsLast));
        }
        const std::uint64_t b64 = b + 16 * std::uint64_t{steps} * a + 16 * sum(earlier) + sum(weighted);
        a = static_cast<std::uint32_t>((a + sum(sums)) % Base);
        b = static_cast<std::uint32_t>(b64 % Base);
    }
#endif
    while (left > 0) {
        std::size_t run = left < MaxRun ? left : MaxRun;
        left -= run;
        for (; run >= 4; run -= 4, p += 4) {
            a += p[0];
            b += a;
            a += p[1];
            b += a;
            a += p[2];
            b += a;
            a += p[3];
            b += a;
        }
        for (; run > 0; --run) {
            a += *p++;
            b += a;
        }
        a %= Base;
        b %= Base;
    }
    return (b << 16) | a;
}

// Decoding table entries; see cInflate::Entry for the layout.
using Entry = cInflate::Entry;
constexpr Entry LiteralFlag = 0x8000;
constexpr Entry DoubleFlag = 0x4000;      // with LiteralFlag: two literals
constexpr Entry ExceptionalFlag = 0x2000; // a link, the end of the block, or no code
constexpr Entry LinkFlag = 0x1000;        // with ExceptionalFlag

constexpr Entry MakeLiteral(std::uint32_t literal, std::uint32_t length)
{
    return (literal << 16) | LiteralFlag | (length << 8) | length;
}
// A value with extra bits: base length or distance, or a code-length symbol.
constexpr Entry MakeValue(std::uint32_t base, std::uint32_t extra, std::uint32_t length)
{
    return (base << 16) | (length << 8) | (length + extra);
}
constexpr Entry MakeLink(std::uint32_t offset, std::uint32_t subBits, std::uint32_t rootBits)
{
    return (offset << 16) | ExceptionalFlag | LinkFlag | (subBits << 8) | rootBits;
}
constexpr Entry MakeEndOfBlock(std::uint32_t length)
{
    return (1u << 16) | ExceptionalFlag | (length << 8) | length;
}
constexpr Entry InvalidEntry = ExceptionalFlag;

constexpr unsigned EntryBits(Entry e) { return e & 0xFF; }
constexpr unsigned EntryCodeLength(Entry e) { return (e >> 8) & 0xF; }
constexpr unsigned EntryExtra(Entry e) { return EntryBits(e) - EntryCodeLength(e); }
constexpr unsigned EntryValue(Entry e) { return e >> 16; }
constexpr bool IsLiteral(Entry e) { return (e & LiteralFlag) != 0; }
constexpr bool IsExceptional(Entry e) { return (e & ExceptionalFlag) != 0; }
constexpr bool IsLink(Entry e) { return (e & LinkFlag) != 0; }
constexpr bool IsEndOfBlock(Entry e) { return IsExceptional(e) && !IsLink(e) && EntryValue(e) == 1; }

// The low n bits of value (n at most 16) in reverse order.
std::uint32_t ReverseBits(std::uint32_t value, int n)
{
    static constexpr auto reversedBytes = [] {
        std::array<std::uint8_t, 256> table{};
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned i = 0; i < 8; ++i)
                table[b] |= static_cast<std::uint8_t>(((b >> i) & 1) << (7 - i));
        return table;
    }();
    const std::uint32_t reversed16 = (std::uint32_t{reversedBytes[value & 0xFF]} << 8)
        | reversedBytes[(value >> 8) & 0xFF];
    return reversed16 >> (16 - n);
}

void Copy16(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 16); }
void Copy8(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 8); }
void Copy4(std::uint8_t* dst, const std::uint8_t* src) { std::memcpy(dst, src, 4); }

// A match longer than its distance of 2 to 7: lay down the pattern bytewise
// until a whole number of periods spans eight bytes, then copy from that far
// back in steps of eight.
void CopyShortPeriod(std::uint8_t* dst, std::size_t distance, std::size_t length)
{
    const std::uint8_t* src = dst - distance;
    std::size_t period = distance;
    while (period < 8)
        period += distance;
    const std::size_t lead = period - distance;
    if (length < lead + 8) {
        for (std::size_t i = 0; i < length; ++i)
            dst[i] = src[i];
        return;
    }
    for (std::size_t i = 0; i < lead; ++i)
        dst[i] = src[i];
    dst += lead;
    src = dst - period;
    length -= lead;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8)
        Copy8(dst + i, src + i);
    if (i < length)
        Copy8(dst + length - 8, src + length - 8);
}

// Copies a match of `length` bytes from `distance` bytes back (distance >= 1,
// within the output). Writes exactly [dst, dst + length), nothing past it, and
// repeats the bytes of an overlapping match as RFC 1951 3.2.3 requires: the
// wide steps never read a byte that they have still to write.
[[gnu::always_inline]] inline void CopyMatch(std::uint8_t* dst, std::size_t distance, std::size_t length)
{
    const std::uint8_t* src = dst - distance;
    if (length <= 16 && distance >= length) { // apart: overlapping moves
        if (length >= 4) {
            // Four moves of four cover any length from 4 to 16 exactly.
            const std::size_t second = length >= 8 ? 4 : length - 4;
            const std::size_t third = length >= 8 ? length - 8 : 0;
            Copy4(dst, src);
            Copy4(dst + second, src + second);
            Copy4(dst + third, src + third);
            Copy4(dst + length - 4, src + length - 4);
        } else {
            for (std::size_t i = 0; i < length; ++i)
                dst[i] = src[i];
        }
        return;
    }
    // From here on the match is longer than 16 bytes or longer than its distance.
    if (distance >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= length; i += 16)
            Copy16(dst + i, src + i);
        if (i < length)
            Copy16(dst + length - 16, src + length - 16);
    } else if (distance >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= length; i += 8)
            Copy8(dst + i, src + i);
        if (i < length)
            Copy8(dst + length - 8, src + length - 8);
    } else if (distance == 1) {
        std::memset(dst, *src, length);
    } else {
        CopyShortPeriod(dst, distance, length);
    }
}

// Pairing literals costs a pass over the root table: worth it for a block
// that may fill at least this much output.
constexpr std::size_t PairingRoom = 16384;

// Where two literal codes fit the root bits together, one entry gives
// both: the first code's entry, and the second read from the bits after it.
// The entries are visited downwards, so the one read for the second code
// (at a lower index, or the entry itself) still holds a single symbol.
void PairLiterals(std::span<cInflate::Entry> root, int rootBits)
{
    // Without branches: which entries pair follows the data, and guessing
    // it costs more than working out both answers.
    const auto bits = static_cast<unsigned>(rootBits);
    for (std::size_t i = root.size(); i-- > 0;) {
        const cInflate::Entry first = root[i];
        const unsigned len = EntryBits(first);
        const cInflate::Entry second = root[i >> len];
        const unsigned both = len + EntryBits(second);
        const bool pairs = IsLiteral(first) & IsLiteral(second) & (both <= bits);
        const cInflate::Entry paired = (first & ~cInflate::Entry{0xFF}) | DoubleFlag
            | (EntryValue(second) << 24) | both;
        root[i] = first ^ ((first ^ paired) & (cInflate::Entry{0} - static_cast<cInflate::Entry>(pairs)));
    }
}

} // namespace

std::string_view InflateErrorText(InflateError error)
{
    switch (error) {
    case InflateError::None:
        return "no error";
    case InflateError::TruncatedInput:
        return "the stream ends inside a block";
    case InflateError::StoredLengthMismatch:
        return "stored block length does not match its complement";
    case InflateError::InvalidBlockType:
        return "invalid block type";
    case InflateError::OversubscribedCode:
        return "over-subscribed Huffman code";
    case InflateError::IncompleteCode:
        return "incomplete Huffman code";
    case InflateError::RepeatWithoutPrevious:
        return "length repeat with no previous length";
    case InflateError::RepeatPastEnd:
        return "length repeat past the end of the lengths";
    case InflateError::MissingEndOfBlock:
        return "no code for the end of a block";
    case InflateError::InvalidCode:
        return "bit pattern matches no code";
    case InflateError::OutputOverflow:
        return "data longer than the output buffer";
    case InflateError::DistanceTooFar:
        return "distance reaches before the start of the output";
    case InflateError::BadZlibHeader:
        return "invalid zlib header";
    case InflateError::MissingAdler32:
        return "the stream ends before its Adler-32";
    case InflateError::BadAdler32:
        return "Adler-32 does not match the data";
    }
    return "unknown error";
}

void cInflate::BitReader::Reset(std::span<const std::span<const std::uint8_t>> pieces)
{
    piece_ = pieces.data();
    lastPiece_ = pieces.empty() ? pieces.data() : pieces.data() + pieces.size() - 1;
    p_ = end_ = nullptr;
    if (!pieces.empty()) {
        p_ = pieces.front().data();
        end_ = p_ + pieces.front().size();
    }
    buffer_ = 0;
    count_ = 0;
}

bool cInflate::BitReader::NextPiece()
{
    while (piece_ != lastPiece_) {
        ++piece_;
        p_ = piece_->data();
        end_ = p_ + piece_->size();
        if (p_ != end_)
            return true;
    }
    return false;
}

std::size_t cInflate::BitReader::BytesAvailable() const
{
    std::size_t n = count_ / 8 + BytesLeft();
    for (const auto* piece = piece_; piece != lastPiece_;)
        n += (++piece)->size();
    return n;
}

void cInflate::BitReader::FillBits()
{
    if (BytesLeft() >= 8) {
        FillBitsFast();
        return;
    }
    // Bytes one at a time, across pieces: the bits above count_ may be the
    // old piece's and must not mix with the next one's.
    if (count_ < 64)
        buffer_ &= (std::uint64_t{1} << count_) - 1;
    while (count_ < 56 && (p_ != end_ || NextPiece())) {
        buffer_ |= static_cast<std::uint64_t>(*p_++) << count_;
        count_ += 8;
    }
}

bool cInflate::BitReader::DropBits(unsigned n)
{
    if (n > count_)
        return false;
    DropBitsUnchecked(n);
    return true;
}

std::uint32_t cInflate::BitReader::TakeUnchecked(unsigned n)
{
    const auto value = static_cast<std::uint32_t>(buffer_ & ((std::uint64_t{1} << n) - 1));
    DropBitsUnchecked(n);
    return value;
}

bool cInflate::BitReader::ReadBits(unsigned n, std::uint32_t& value)
{
    if (count_ < n)
        FillBits();
    if (count_ < n)
        return false;
    value = TakeUnchecked(n);
    return true;
}

std::size_t cInflate::BitReader::CopyBytes(std::uint8_t* to, std::size_t n)
{
    std::size_t done = 0;
    for (; done < n && count_ >= 8; ++done)
        to[done] = static_cast<std::uint8_t>(TakeUnchecked(8));
    if (done == n)
        return done;
    buffer_ = 0; // the buffered bits ahead of p_ are copied past now
    count_ = 0;
    while (done < n && (p_ != end_ || NextPiece())) {
        const std::size_t take = std::min(n - done, BytesLeft());
        std::memcpy(to + done, p_, take);
        p_ += take;
        done += take;
    }
    return done;
}

namespace {

cInflate::Entry Lookup(const cInflate::Entry* table, std::uint64_t bits, int rootBits)
{
    cInflate::Entry e = table[bits & ((1u << rootBits) - 1)];
    if (IsLink(e))
        e = table[EntryValue(e) + ((bits >> rootBits) & ((1u << EntryCodeLength(e)) - 1))];
    return e;
}

// The extra bits of a value entry, from the bits the entry's code began at.
std::uint32_t ExtraBits(std::uint64_t bits, cInflate::Entry e)
{
    return static_cast<std::uint32_t>((bits & ((std::uint64_t{1} << EntryBits(e)) - 1))
                                      >> EntryCodeLength(e));
}

} // namespace

cInflate::Result cInflate::Inflate(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                   bool use64k)
{
    single_ = input;
    in_.Reset({&single_, 1});
    InitInflateTables(use64k);
    out_ = output;
    limit_ = output.size();
    stepwise_ = false;
    if (const InflateError error = DecodeBlocks(); error != InflateError::None)
        return {error, outPos_};
    if (!headerValid_)
        return {InflateError::BadZlibHeader, outPos_};

    // RFC 1950 2.2: ADLER32, most significant byte first, after the data.
    in_.AlignToByte();
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t byte = 0;
        if (!in_.ReadBits(8, byte))
            return {InflateError::MissingAdler32, outPos_};
        stored = (stored << 8) | byte;
    }
    if (stored != Adler32(out_.first(outPos_)))
        return {InflateError::BadAdler32, outPos_};
    return {InflateError::None, outPos_};
}

void cInflate::Begin(std::span<const std::span<const std::uint8_t>> pieces, bool use64k)
{
    in_.Reset(pieces);
    InitInflateTables(use64k);
    stepwise_ = true;
}

cInflate::Step cInflate::Decode(std::span<std::uint8_t> window, std::size_t pos, std::size_t limit)
{
    out_ = window;
    outPos_ = pos;
    limit_ = std::min(limit, window.size());
    const InflateError error = stage_ == Stage::Done ? InflateError::None : DecodeBlocks();
    return {error, outPos_, error == InflateError::None && stage_ == Stage::Done};
}

// Nothing carries over from an earlier decode.
void cInflate::InitInflateTables(bool use64k)
{
    outPos_ = 0;
    use64k_ = use64k;
    curLitLen_ = nullptr;
    curDist_ = nullptr;
    stage_ = Stage::ZlibHeader;
    final_ = false;
    headerValid_ = false;
    storedLeft_ = 0;
    pendingLength_ = 0;
    pendingDistance_ = 0;
}

// RFC 1951 3.2.3: blocks until one with BFINAL set has ended. Answers None
// also when a stepwise decode stops at its limit (the stage is not Done).
InflateError cInflate::DecodeBlocks()
{
    for (;;) {
        InflateError error = InflateError::None;
        switch (stage_) {
        case Stage::ZlibHeader: {
            // The body is decoded even under a wrong header; Inflate reports it after.
            std::uint32_t cmf = 0;
            std::uint32_t flg = 0;
            if (!in_.ReadBits(8, cmf) || !in_.ReadBits(8, flg))
                return InflateError::TruncatedInput;
            headerValid_ = IsValidZlibHeader(static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg));
            stage_ = Stage::BlockHeader;
            continue;
        }
        case Stage::BlockHeader:
            error = ReadBlockHeader();
            break;
        case Stage::Stored:
            error = CopyStored();
            break;
        case Stage::Codes: {
            if (!FinishPendingMatch())
                return InflateError::None; // stopped at the limit
            // The fast loop runs while input and room allow; the careful one
            // near the end of a piece or of the room, until the fast one can
            // take over again.
            Run run = Run::Switch;
            while (error == InflateError::None && run == Run::Switch) {
                DecodeFast(run);
                if (run == Run::Switch)
                    error = DecodeCareful(run);
            }
            if (error == InflateError::None && run == Run::Suspend)
                return InflateError::None; // stopped at the limit
            if (error == InflateError::None)
                stage_ = final_ ? Stage::Done : Stage::BlockHeader;
            break;
        }
        case Stage::Done:
            return InflateError::None;
        }
        if (error != InflateError::None)
            return error;
        if (stage_ == Stage::Stored && storedLeft_ > 0 && outPos_ == limit_)
            return InflateError::None; // stopped at the limit
    }
}

InflateError cInflate::ReadBlockHeader()
{
    std::uint32_t isFinal = 0;
    std::uint32_t type = 0;
    if (!in_.ReadBits(1, isFinal) || !in_.ReadBits(2, type))
        return InflateError::TruncatedInput;
    final_ = isFinal != 0;
    switch (type) {
    case 0: {
        // RFC 1951 3.2.4: LEN, NLEN (its one's complement), then LEN raw bytes.
        in_.AlignToByte();
        std::uint32_t len = 0;
        std::uint32_t nlen = 0;
        if (!in_.ReadBits(16, len) || !in_.ReadBits(16, nlen))
            return InflateError::TruncatedInput;
        if (len != (nlen ^ 0xFFFF))
            return InflateError::StoredLengthMismatch;
        if (!stepwise_) {
            if (in_.BytesAvailable() < len)
                return InflateError::TruncatedInput;
            if (len > limit_ - outPos_)
                return InflateError::OutputOverflow;
        }
        storedLeft_ = len;
        stage_ = Stage::Stored;
        return InflateError::None;
    }
    case 1:
        BuildFixedTables();
        stage_ = Stage::Codes;
        return InflateError::None;
    case 2:
        if (const InflateError error = ReadDynamicTables(); error != InflateError::None)
            return error;
        stage_ = Stage::Codes;
        return InflateError::None;
    default:
        return InflateError::InvalidBlockType;
    }
}

// The stored bytes that fit before the limit.
InflateError cInflate::CopyStored()
{
    const std::size_t take = std::min(storedLeft_, limit_ - outPos_);
    const std::size_t got = in_.CopyBytes(out_.data() + outPos_, take);
    outPos_ += got;
    storedLeft_ -= got;
    if (got < take)
        return InflateError::TruncatedInput;
    if (storedLeft_ == 0)
        stage_ = final_ ? Stage::Done : Stage::BlockHeader;
    return InflateError::None;
}

// The rest of a match that crossed the limit; false while it still does.
bool cInflate::FinishPendingMatch()
{
    if (pendingLength_ == 0)
        return true;
    const std::size_t n = std::min(pendingLength_, limit_ - outPos_);
    CopyMatch(out_.data() + outPos_, pendingDistance_, n);
    outPos_ += n;
    pendingLength_ -= n;
    return pendingLength_ == 0;
}

// RFC 1951 3.2.6: the fixed code, built once for the process in both
// variants (they differ in symbol 285).
void cInflate::BuildFixedTables()
{
    struct Fixed {
        std::array<Entry, LitLenTableSize> litLen;
        std::array<Entry, DistTableSize> dist;
    };
    static const std::array<Fixed, 2> fixed = [] {
        std::array<Fixed, 2> tables;
        std::array<std::uint8_t, NumLitLenCodes> lengths{};
        std::fill(lengths.begin(), lengths.begin() + 144, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
        std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
        std::fill(lengths.begin() + 280, lengths.end(), 8);
        std::array<std::uint8_t, NumDistCodes> distLengths;
        distLengths.fill(5);
        for (const bool use64k : {false, true}) {
            Fixed& f = tables[use64k ? 1 : 0];
            BuildHuffmanTable(lengths, TableKind::LitLen, f.litLen, LitLenRootBits, use64k, false);
            BuildHuffmanTable(distLengths, TableKind::Distance, f.dist, DistRootBits, use64k, false);
        }
        return tables;
    }();
    curLitLen_ = fixed[use64k_ ? 1 : 0].litLen.data();
    curDist_ = fixed[use64k_ ? 1 : 0].dist.data();
}

// RFC 1951 3.2.7: HLIT, HDIST, HCLEN, the code-length code, then the code
// lengths of both trees in one run-length coded list.
InflateError cInflate::ReadDynamicTables()
{
    std::uint32_t hlit = 0;
    std::uint32_t hdist = 0;
    std::uint32_t hclen = 0;
    if (!in_.ReadBits(5, hlit) || !in_.ReadBits(5, hdist) || !in_.ReadBits(4, hclen))
        return InflateError::TruncatedInput;

    std::array<std::uint8_t, NumCodeLengthCodes> codeLengthLengths{};
    for (std::uint32_t i = 0; i < hclen + 4; ++i) {
        std::uint32_t len = 0;
        if (!in_.ReadBits(3, len))
            return InflateError::TruncatedInput;
        codeLengthLengths[CodeLengthOrder[i]] = static_cast<std::uint8_t>(len);
    }
    std::array<Entry, CodeLenTableSize> codeLengthTable;
    if (const InflateError error = BuildHuffmanTable(codeLengthLengths, TableKind::CodeLengths,
                                                     codeLengthTable, CodeLenRootBits, use64k_, false);
        error != InflateError::None)
        return error;

    const std::size_t numLitLen = hlit + FirstLengthSymbol;
    const std::size_t total = numLitLen + hdist + 1;
    std::array<std::uint8_t, NumLitLenCodes + NumDistCodes> lengths{};
    for (std::size_t n = 0; n < total;) {
        in_.FillBits();
        const Entry e = Lookup(codeLengthTable.data(), in_.Peek(), CodeLenRootBits);
        if (!in_.DropBits(EntryCodeLength(e)))
            return InflateError::TruncatedInput;
        const unsigned symbol = EntryValue(e);
        if (symbol < 16) {
            lengths[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint32_t repeat = 0;
        std::uint8_t value = 0;
        bool ok = false;
        if (symbol == 16) {
            if (n == 0)
                return InflateError::RepeatWithoutPrevious;
            value = lengths[n - 1];
            ok = in_.ReadBits(2, repeat);
            repeat += 3;
        } else if (symbol == 17) {
            ok = in_.ReadBits(3, repeat);
            repeat += 3;
        } else {
            ok = in_.ReadBits(7, repeat);
            repeat += 11;
        }
        if (!ok)
            return InflateError::TruncatedInput;
        if (repeat > total - n)
            return InflateError::RepeatPastEnd;
        std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(n), repeat, value);
        n += repeat;
    }

    const std::span<const std::uint8_t> all(lengths.data(), total);
    if (const InflateError error = BuildHuffmanTable(all.first(numLitLen), TableKind::LitLen, litLen_,
                                                     LitLenRootBits, use64k_,
                                                     limit_ - outPos_ >= PairingRoom);
        error != InflateError::None)
        return error;
    if (const InflateError error
        = BuildHuffmanTable(all.subspan(numLitLen), TableKind::Distance, dist_, DistRootBits, use64k_, false);
        error != InflateError::None)
        return error;
    curLitLen_ = litLen_.data();
    curDist_ = dist_.data();
    return InflateError::None;
}

// Builds a table of canonical codes (RFC 1951 3.2.2) from code lengths. Codes
// up to rootBits long fill every root entry whose low bits are the code, bit
// reversed; longer codes sit in one sub-table per root prefix, sized as
// zlib's inflate_table does so that the prefix's codes fill it exactly.
InflateError cInflate::BuildHuffmanTable(std::span<const std::uint8_t> lengths, TableKind kind,
                                         std::span<Entry> table, int rootBits, bool use64k, bool pair)
{
    std::array<int, MaxCodeBits + 1> count{};
    for (const std::uint8_t len : lengths)
        ++count[len];
    count[0] = 0;
    int maxLen = 0;
    int numCodes = 0;
    for (int len = 1; len <= MaxCodeBits; ++len) {
        if (count[len] > 0)
            maxLen = len;
        numCodes += count[len];
    }

    // Kraft: `left` counts the unused codes of each length.
    int left = 1;
    for (int len = 1; len <= maxLen; ++len) {
        left = 2 * left - count[len];
        if (left < 0)
            return InflateError::OversubscribedCode;
    }
    // RFC 1951 3.2.7 allows one distance code of one bit, or none at all.
    const bool incompleteAllowed = kind == TableKind::Distance
        && (numCodes == 0 || (numCodes == 1 && count[1] == 1));
    if (left > 0 && !incompleteAllowed)
        return InflateError::IncompleteCode;
    if (kind == TableKind::LitLen && lengths[EndOfBlockSymbol] == 0)
        return InflateError::MissingEndOfBlock;

    // Symbols sorted by code length, then by symbol: canonical order.
    std::array<int, MaxCodeBits + 2> offset{};
    for (int len = 1; len <= MaxCodeBits; ++len)
        offset[len + 1] = offset[len] + count[len];
    std::array<std::uint16_t, NumLitLenCodes + NumDistCodes> sorted;
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0)
            sorted[static_cast<std::size_t>(offset[lengths[s]]++)] = static_cast<std::uint16_t>(s);

    const std::size_t rootSize = std::size_t{1} << rootBits;

    auto symbolEntry = [&](unsigned s, unsigned len) -> Entry {
        if (kind != TableKind::LitLen) {
            if (kind == TableKind::Distance)
                return MakeValue(DistBase[s], DistExtra[s], len);
            return MakeValue(s, 0, len);
        }
        if (s < EndOfBlockSymbol)
            return MakeLiteral(s, len);
        if (s == EndOfBlockSymbol)
            return MakeEndOfBlock(len);
        const unsigned i = s - FirstLengthSymbol;
        if (i >= NumLengthSymbols)
            return MakeValue(0, 0, len); // 286, 287: length 0
        if (use64k && i == NumLengthSymbols - 1)
            return MakeValue(3, 16, len);
        return MakeValue(LengthBase[i], LengthExtra[i], len);
    };

    std::array<int, MaxCodeBits + 1> remaining = count;
    std::array<std::uint32_t, MaxCodeBits + 1> nextCode{};
    for (int len = 2; len <= MaxCodeBits; ++len)
        nextCode[len] = (nextCode[len - 1] + count[len - 1]) << 1;

    // The root is built as a table of the shortest codes' length and
    // doubled at each longer length: a code shorter than the table's bits
    // fills every entry whose low bits are its own. Entries that no code
    // fills (an incomplete code's) match none.
    int builtBits = 0; // the root so far has 2^builtBits entries
    auto growRoot = [&](int bits) {
        if (builtBits == 0) {
            builtBits = bits;
            if (left > 0)
                std::fill_n(table.begin(), std::size_t{1} << bits, InvalidEntry);
        }
        for (; builtBits < bits; ++builtBits)
            std::copy_n(table.begin(), std::size_t{1} << builtBits,
                        table.begin() + (std::ptrdiff_t{1} << builtBits));
    };

    std::size_t used = rootSize;
    std::size_t currentPrefix = rootSize; // none yet
    std::size_t subBase = 0;
    int subBits = 0;
    for (int i = 0; i < numCodes; ++i) {
        const unsigned s = sorted[static_cast<std::size_t>(i)];
        const int len = lengths[s];
        const std::uint32_t reversed = ReverseBits(nextCode[len]++, len);
        const Entry entry = symbolEntry(s, static_cast<unsigned>(len));
        growRoot(std::min(len, rootBits));
        if (len <= rootBits) {
            table[reversed] = entry;
        } else {
            const std::size_t prefix = reversed & (rootSize - 1);
            if (prefix != currentPrefix) {
                subBits = len - rootBits;
                int free = 1 << subBits;
                while (subBits + rootBits < maxLen) {
                    free -= remaining[static_cast<std::size_t>(subBits + rootBits)];
                    if (free <= 0)
                        break;
                    ++subBits;
                    free <<= 1;
                }
                subBase = used;
                used += std::size_t{1} << subBits;
                if (used > table.size())
                    return InflateError::OversubscribedCode; // unreachable for a complete code
                table[prefix] = MakeLink(static_cast<std::uint32_t>(subBase),
                                         static_cast<std::uint32_t>(subBits),
                                         static_cast<std::uint32_t>(rootBits));
                currentPrefix = prefix;
            }
            const std::size_t step = std::size_t{1} << (len - rootBits);
            for (std::size_t j = reversed >> rootBits; j < (std::size_t{1} << subBits); j += step)
                table[subBase + j] = entry;
        }
        --remaining[static_cast<std::size_t>(len)];
    }
    growRoot(rootBits);
    if (pair)
        PairLiterals(table.first(rootSize), rootBits);
    return InflateError::None;
}

// RFC 1951 3.2.5: literal/length symbols until the end of the block, in two
// loops. The fast one runs while the current piece holds FastInputMargin
// more bytes and the room ahead a longest match, so it needs no check of
// input or room: every refill leaves
// 56 bits, enough for a length code with its extra bits and a distance code
// with its extra bits (15 + 5 + 15 + 14), or three entries of literals. It
// leaves a symbol that fails (no code, a distance before the output) to the
// careful loop, which gives its error, and stops with Switch when input or
// room run short; the careful loop then goes on until the fast one can run
// again (Switch), the block ends, or a stepwise decode reaches its limit
// (Suspend).
namespace {
constexpr std::size_t FastInputMargin = 16;
constexpr std::uint64_t LitLenMask = (1u << cInflate::LitLenRootBits) - 1;
constexpr std::uint64_t DistMask = (1u << cInflate::DistRootBits) - 1;
} // namespace

// Where the fast loop may start a symbol: no match crosses the limit.
std::size_t cInflate::FastEnd() const { return limit_ < MaxMatch + 1 ? 0 : limit_ - MaxMatch + 1; }

bool cInflate::Roomy(std::size_t pos, std::size_t bytesLeft) const
{
    return bytesLeft >= FastInputMargin && pos < FastEnd();
}

void cInflate::DecodeFast(Run& run)
{
    run = Run::Switch;
    std::uint8_t* const out = out_.data();
    std::size_t pos = outPos_;
    // Locals, so that the bit buffer stays in registers: writes through
    // `out` could otherwise alias it.
    const std::uint8_t* p = in_.p_;
    std::uint64_t buffer = in_.buffer_;
    unsigned count = in_.count_;
    const Entry* const litLen = curLitLen_;
    const Entry* const dist = curDist_;
    const std::size_t fastEnd = FastEnd();

    // At least 56 bits in the buffer; the bits above `count` are the next
    // bytes' or zero, so they may be ORed in again.
    auto refill = [&] {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        buffer |= word << count;
        p += (63 - count) >> 3;
        count |= 56;
    };
    auto drop = [&](unsigned n) {
        buffer >>= n;
        count -= n;
    };

    // Each symbol's entry is looked up before the refill that follows the
    // one before it: the refill only adds bits above those the lookup reads,
    // so the two need not wait for each other.
    auto more = [&] { return pos < fastEnd && in_.end_ - p >= static_cast<std::ptrdiff_t>(FastInputMargin); };
    if (more()) {
        refill();
        Entry e = litLen[buffer & LitLenMask];
        for (;;) {
            // Where the symbol begins, for one left to the careful loop.
            const std::uint8_t* const startP = p;
            const std::uint64_t startBuffer = buffer;
            const unsigned startCount = count;
            auto leave = [&] {
                p = startP;
                buffer = startBuffer;
                count = startCount;
            };

            if (IsLiteral(e)) {
                // Three entries of one or two literals at most, 3 x 11 bits,
                // and the next entry from the 23 bits left at least. The
                // second literal's byte is written first, so that a single
                // one overwrites it and nothing past the literals is touched.
                for (int n = 0; n < 3 && IsLiteral(e); ++n) {
                    drop(EntryBits(e));
                    const std::size_t two = (e >> 14) & 1;
                    out[pos + two] = static_cast<std::uint8_t>(e >> 24);
                    out[pos] = static_cast<std::uint8_t>(e >> 16);
                    pos += 1 + two;
                    e = litLen[buffer & LitLenMask];
                }
                if (!more())
                    break;
                refill();
                continue;
            }
            if (IsExceptional(e)) {
                if (IsLink(e))
                    e = litLen[EntryValue(e)
                               + ((buffer >> LitLenRootBits) & ((1u << EntryCodeLength(e)) - 1))];
                if (IsLiteral(e)) {
                    drop(EntryBits(e));
                    out[pos++] = static_cast<std::uint8_t>(e >> 16);
                    if (!more())
                        break;
                    refill();
                    e = litLen[buffer & LitLenMask];
                    continue;
                }
                if (IsEndOfBlock(e)) {
                    drop(EntryBits(e));
                    run = Run::Ended;
                    break;
                }
                if (IsExceptional(e)) {
                    leave();
                    break;
                }
            }
            std::uint64_t bits = buffer;
            drop(EntryBits(e));
            const std::size_t length = EntryValue(e) + ExtraBits(bits, e);
            // The 64 KiB variant's lengths reach past the room that the loop
            // keeps, and their 16 extra bits may need a refill.
            if (length > MaxMatch) {
                leave();
                break;
            }
            if (EntryBits(e) > 56 - (MaxCodeBits + 14))
                refill();
            Entry d = dist[buffer & DistMask];
            if (IsExceptional(d)) {
                if (IsLink(d))
                    d = dist[EntryValue(d) + ((buffer >> DistRootBits) & ((1u << EntryCodeLength(d)) - 1))];
                if (IsExceptional(d)) {
                    leave();
                    break;
                }
            }
            bits = buffer;
            drop(EntryBits(d));
            const std::size_t distance = EntryValue(d) + ExtraBits(bits, d);
            if (distance > pos) {
                leave();
                break;
            }
            CopyMatch(out + pos, distance, length);
            pos += length;
            if (!more())
                break;
            refill();
            e = litLen[buffer & LitLenMask];
        }
    }
    in_.p_ = p;
    in_.buffer_ = buffer;
    in_.count_ = count;
    outPos_ = pos;
}

InflateError cInflate::DecodeCareful(Run& run)
{
    std::uint8_t* const out = out_.data();
    const std::size_t limit = limit_;
    std::size_t pos = outPos_;
    BitReader in = in_;
    InflateError error = InflateError::None;
    run = Run::Switch;

    for (bool first = true;; first = false) {
        if (stepwise_ && pos == limit) {
            run = Run::Suspend;
            break;
        }
        if (!first && Roomy(pos, in.BytesLeft()))
            break; // Switch
        in.FillBits();
        Entry e = Lookup(curLitLen_, in.Peek(), LitLenRootBits);
        // Two literals in one entry are taken one at a time here.
        if (!in.DropBits(EntryCodeLength(e))) {
            error = InflateError::TruncatedInput;
            break;
        }
        if (IsLiteral(e)) {
            if (pos == limit) {
                error = InflateError::OutputOverflow;
                break;
            }
            out[pos++] = static_cast<std::uint8_t>(e >> 16);
            continue;
        }
        if (IsEndOfBlock(e)) {
            run = Run::Ended;
            break;
        }
        if (IsExceptional(e)) {
            error = InflateError::InvalidCode;
            break;
        }

        std::size_t length = EntryValue(e);
        const unsigned lengthExtra = EntryExtra(e);
        if (in.Count() < lengthExtra)
            in.FillBits();
        if (in.Count() < lengthExtra) {
            error = InflateError::TruncatedInput;
            break;
        }
        length += in.TakeUnchecked(lengthExtra);

        in.FillBits();
        e = Lookup(curDist_, in.Peek(), DistRootBits);
        if (!in.DropBits(EntryCodeLength(e))) {
            error = InflateError::TruncatedInput;
            break;
        }
        if (IsExceptional(e)) {
            error = InflateError::InvalidCode;
            break;
        }
        const unsigned distExtra = EntryExtra(e);
        if (in.Count() < distExtra) {
            error = InflateError::TruncatedInput;
            break;
        }
        const std::size_t distance = EntryValue(e) + in.TakeUnchecked(distExtra);
        if (distance > pos) {
            error = InflateError::DistanceTooFar;
            break;
        }
        if (length > limit - pos) {
            if (!stepwise_) {
                error = InflateError::OutputOverflow;
                break;
            }
            // The rest follows at the next step.
            pendingLength_ = length - (limit - pos);
            pendingDistance_ = distance;
            length = limit - pos;
        }
        CopyMatch(out + pos, distance, length);
        pos += length;
    }
    in_ = in;
    outPos_ = pos;
    return error;
}
} // namespace tavimo
