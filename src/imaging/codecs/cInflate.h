#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavimo {

// Why a zlib stream (RFC 1950 wrapper around RFC 1951 data) did not decode.
enum class InflateError : std::uint8_t {
    None,
    // RFC 1951 data
    TruncatedInput,        // the stream ends inside a block
    StoredLengthMismatch,  // LEN is not the complement of NLEN (3.2.4)
    InvalidBlockType,      // BTYPE 3 (3.2.3)
    OversubscribedCode,    // more codes of some length than the tree holds
    IncompleteCode,        // a tree with unused bit patterns (3.2.7)
    RepeatWithoutPrevious, // code-length symbol 16 first in the list
    RepeatPastEnd,         // a repeat runs past HLIT + HDIST + 258 lengths
    MissingEndOfBlock,     // the literal/length tree has no code for 256
    InvalidCode,           // a bit pattern that no code of the tree matches
    OutputOverflow,        // the data do not fit the caller's buffer
    DistanceTooFar,        // a match reaches before the start of the output
    // RFC 1950 wrapper: the data decoded, the wrapper around them is wrong
    BadZlibHeader,  // CM, CINFO or FCHECK wrong, or a preset dictionary
    MissingAdler32, // the stream ends before its Adler-32
    BadAdler32,     // the Adler-32 does not match the data
};

std::string_view InflateErrorText(InflateError error);

// True for the wrapper faults: every byte of the data was decoded.
constexpr bool IsWrapperFault(InflateError error)
{
    return error == InflateError::BadZlibHeader || error == InflateError::MissingAdler32
        || error == InflateError::BadAdler32;
}

// Decoder of whole zlib streams into a buffer of fixed size, without a
// sliding window: matches copy within the output, which holds all the data.
// One decode runs per call; nothing carries over between calls.
class cInflate {
public:
    struct Result {
        InflateError error = InflateError::None;
        std::size_t written = 0; // bytes of output produced, also on failure
    };

    // Decodes the zlib stream in `input` into `output`. Bytes of `output` past
    // `written` are left as they were; bytes after the stream are ignored.
    // The body is decoded even when the header is wrong (it starts at byte 2,
    // no preset dictionary), so a caller that trusts the data over their
    // wrapper can accept the wrapper faults. `use64k` switches on the 64 KiB
    // variant's length rule (symbol 285 takes 16 extra bits plus 3).
    Result Inflate(std::span<std::uint8_t> output, std::span<const std::uint8_t> input, bool use64k = false);

    // One entry of a decoding table.
    //  bits 0-7   code length to drop (a link: the root table's bits)
    //  bits 8-12  extra bits after the code; for a link, the sub-table's bits
    //  bits 13-15 kind
    //  bits 16-31 literal byte, base length or distance, or sub-table offset
    using Entry = std::uint32_t;

    // RFC 1951 3.2.7: at most 19 code-length codes, 288 literal/length and
    // 32 distance codes, none longer than 15 bits.
    static constexpr int MaxCodeBits = 15;
    static constexpr int NumCodeLengthCodes = 19;
    static constexpr int NumLitLenCodes = 288;
    static constexpr int NumDistCodes = 32;

    // Root tables take the low bits at once; longer codes go on through one
    // sub-table. The sizes bound a table built from any complete code.
    static constexpr int LitLenRootBits = 10;
    static constexpr int DistRootBits = 8;
    static constexpr int CodeLenRootBits = 7;
    // A sub-table of 2^d entries holds at least d + 1 codes, so the worst
    // case packs all codes into sub-tables of the largest depth.
    static constexpr std::size_t LitLenTableSize = (1u << LitLenRootBits)
        + NumLitLenCodes / (MaxCodeBits - LitLenRootBits + 1) * (1u << (MaxCodeBits - LitLenRootBits));
    static constexpr std::size_t DistTableSize = (1u << DistRootBits)
        + NumDistCodes / (MaxCodeBits - DistRootBits + 1) * (1u << (MaxCodeBits - DistRootBits));
    static constexpr std::size_t CodeLenTableSize = 1u << CodeLenRootBits;

private:
    enum class TableKind { CodeLengths, LitLen, Distance };
    class BitReader;

    void InitInflateTables(std::span<std::uint8_t> output, bool use64k);
    InflateError DecodeBlocks(BitReader& in);
    InflateError CopyStored(BitReader& in);
    InflateError ReadDynamicTables(BitReader& in);
    void BuildFixedTables();
    template <bool Fast> InflateError DecodeHuffman(BitReader& in, bool& ended);
    InflateError BuildHuffmanTable(std::span<const std::uint8_t> lengths, TableKind kind,
                                   std::span<Entry> table, int rootBits);

    std::span<std::uint8_t> out_;
    std::size_t outPos_ = 0;
    bool use64k_ = false;
    bool fixedBuilt_ = false;

    std::array<Entry, LitLenTableSize> litLen_{};
    std::array<Entry, DistTableSize> dist_{};
    std::array<Entry, LitLenTableSize> fixedLitLen_{};
    std::array<Entry, DistTableSize> fixedDist_{};
    const Entry* curLitLen_ = nullptr;
    const Entry* curDist_ = nullptr;
};

} // namespace tavimo
