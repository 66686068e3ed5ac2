#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Decoder of zlib streams. Inflate decodes a whole stream into a buffer of
// fixed size, without a sliding window: matches copy within the output,
// which holds all the data; nothing carries over between calls. Begin and
// Decode take the stream in steps instead, from input in pieces (a PNG's
// IDAT chunks, never joined) into a window that the caller empties between
// steps, so that no buffer as large as the data is needed.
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

    // The farthest a match reaches back, the 64 KiB variant's distances
    // included: a window keeps at least this much of the latest output.
    static constexpr std::size_t MaxDistance = 65536;
    // The longest match.
    static constexpr std::size_t MaxMatch = 258;

    // Starts a stepwise decode of the zlib stream that the pieces hold one
    // after the other. The pieces must stay alive and unchanged until the
    // decode is over.
    void Begin(std::span<const std::span<const std::uint8_t>> pieces, bool use64k = false);

    struct Step {
        InflateError error = InflateError::None;
        std::size_t pos = 0; // where the output now ends in the window
        bool ended = false;  // the final block has ended
    };
    // Decodes into `window` from `pos` on until `limit` (at most the
    // window's size) is reached, the final block ends or the data fail.
    // window[0, pos) must hold the latest output of the stream: all of it,
    // or at least its last MaxDistance bytes. A match that crosses `limit`
    // goes on at the next call. The wrapper is not checked here: the header
    // is skipped and the Adler-32 never read.
    Step Decode(std::span<std::uint8_t> window, std::size_t pos, std::size_t limit);

    // One entry of a decoding table.
    //  bits 0-7   bits the entry takes in the fast loop: the code, its extra
    //             bits, and for two literals both codes (a link: root bits)
    //  bits 8-11  the (first) code's length; for a link, the sub-table's bits
    //  bits 12-15 kind: literal, two literals, exceptional (a link, the end
    //             of the block or no code), link
    //  bits 16-31 literal byte (a second one in bits 24-31), base length or
    //             distance, code-length symbol, or sub-table offset
    using Entry = std::uint32_t;

    // RFC 1951 3.2.7: at most 19 code-length codes, 288 literal/length and
    // 32 distance codes, none longer than 15 bits.
    static constexpr int MaxCodeBits = 15;
    static constexpr int NumCodeLengthCodes = 19;
    static constexpr int NumLitLenCodes = 288;
    static constexpr int NumDistCodes = 32;

    // Root tables take the low bits at once; longer codes go on through one
    // sub-table. A literal/length root entry holds two literals where both
    // codes fit its bits. The sizes bound a table built from any complete
    // code: a sub-table of 2^d entries holds at least d + 1 codes, so the
    // worst case packs all codes into sub-tables of the largest depth.
    static constexpr int LitLenRootBits = 11;
    static constexpr int DistRootBits = 8;
    static constexpr int CodeLenRootBits = 7;
    static constexpr std::size_t LitLenTableSize = (1u << LitLenRootBits)
        + std::size_t{(NumLitLenCodes + MaxCodeBits - LitLenRootBits) / (MaxCodeBits - LitLenRootBits + 1)}
            * (1u << (MaxCodeBits - LitLenRootBits));
    static constexpr std::size_t DistTableSize = (1u << DistRootBits)
        + std::size_t{(NumDistCodes + MaxCodeBits - DistRootBits) / (MaxCodeBits - DistRootBits + 1)}
            * (1u << (MaxCodeBits - DistRootBits));
    static constexpr std::size_t CodeLenTableSize = 1u << CodeLenRootBits;

private:
    enum class TableKind { CodeLengths, LitLen, Distance };
    enum class Stage : std::uint8_t { ZlibHeader, BlockHeader, Stored, Codes, Done };

    // Reads bits least significant first (RFC 1951 3.1.1) through a 64-bit
    // buffer, from input in pieces. Bits above `count_` are zero or the
    // current piece's next bits, so a wide refill may OR in bytes that are
    // already there. Past the end of the last piece, lookups see zero bits
    // and a drop of more bits than are left fails.
    class BitReader {
    public:
        void Reset(std::span<const std::span<const std::uint8_t>> pieces);
        // Bytes left in the current piece.
        std::size_t BytesLeft() const { return static_cast<std::size_t>(end_ - p_); }
        // Bytes left in all, the buffer's whole bytes included.
        std::size_t BytesAvailable() const;
        // Leaves at least 56 bits in the buffer; needs BytesLeft() >= 8.
        void FillBitsFast()
        {
            std::uint64_t word;
            std::memcpy(&word, p_, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            buffer_ |= word << count_;
            p_ += (63 - count_) >> 3;
            count_ |= 56;
        }
        void FillBits();
        std::uint64_t Peek() const { return buffer_; }
        unsigned Count() const { return count_; }
        void DropBitsUnchecked(unsigned n)
        {
            buffer_ >>= n;
            count_ -= n;
        }
        bool DropBits(unsigned n);
        // Takes n bits (at most 32) that the buffer already holds.
        std::uint32_t TakeUnchecked(unsigned n);
        bool ReadBits(unsigned n, std::uint32_t& value);
        // RFC 1951 3.2.4: drops the bits left of the current byte.
        void AlignToByte() { DropBitsUnchecked(count_ & 7); }
        // Copies up to n bytes after AlignToByte; answers how many.
        std::size_t CopyBytes(std::uint8_t* to, std::size_t n);

    private:
        friend class cInflate; // the fast loop keeps the fields in registers
        bool NextPiece();

        const std::span<const std::uint8_t>* piece_ = nullptr;
        const std::span<const std::uint8_t>* lastPiece_ = nullptr;
        const std::uint8_t* p_ = nullptr;
        const std::uint8_t* end_ = nullptr;
        std::uint64_t buffer_ = 0;
        unsigned count_ = 0;
    };

    void InitInflateTables(bool use64k);
    InflateError DecodeBlocks();
    InflateError ReadBlockHeader();
    InflateError CopyStored();
    InflateError ReadDynamicTables();
    void BuildFixedTables();
    bool FinishPendingMatch();
    // How a run of the symbol loops stopped.
    enum class Run : std::uint8_t { Ended, Switch, Suspend };
    void DecodeFast(Run& run);
    InflateError DecodeCareful(Run& run);
    // The first output position where the fast loop may not start a symbol.
    std::size_t FastEnd() const;
    bool Roomy(std::size_t pos, std::size_t bytesLeft) const;
    // `pair` puts two literals into a root entry where both codes fit.
    static InflateError BuildHuffmanTable(std::span<const std::uint8_t> lengths, TableKind kind,
                                          std::span<Entry> table, int rootBits, bool use64k, bool pair);

    BitReader in_;
    std::span<const std::uint8_t> single_; // Inflate's one piece
    std::span<std::uint8_t> out_;
    std::size_t outPos_ = 0;
    std::size_t limit_ = 0;
    bool stepwise_ = false; // stop at limit_ rather than fail there
    bool use64k_ = false;
    Stage stage_ = Stage::Done;
    bool final_ = false;
    bool headerValid_ = false;
    std::size_t storedLeft_ = 0;
    std::size_t pendingLength_ = 0;
    std::size_t pendingDistance_ = 0;

    // Built before they are read: not cleared when a decoder is made.
    std::array<Entry, LitLenTableSize> litLen_;
    std::array<Entry, DistTableSize> dist_;
    const Entry* curLitLen_ = nullptr;
    const Entry* curDist_ = nullptr;
};

} // namespace tavimo
