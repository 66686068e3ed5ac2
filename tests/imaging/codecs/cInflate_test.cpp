/*
 * Checks cInflate against zlib, which both compresses the valid streams and judges the damaged
 * ones. The input is a corpus packed with many settings, cut and bit-flipped copies of it, and
 * streams written bit by bit for one condition each. Decoding goes either through Inflate, which
 * fills one buffer in a single call, or through Begin followed by repeated Decode calls over a
 * sliding window whose history the caller keeps. The hand-built streams also record where the two
 * decoders differ, as on distance symbol 30.
 */
#include "imaging/codecs/cInflate.h"

#include "imaging/fixtures/DeflateBitWriter.h"
#include "imaging/fixtures/DeflateCorpus.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

using tavimo::cInflate;
using tavimo::InflateError;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct ZlibOutcome {
    bool ok = false;
    std::string message; // zlib's reason, empty when it gives none
    Bytes output;
};

// The oracle: zlib's inflate into a buffer of `capacity` bytes.
ZlibOutcome ZlibInflate(const Bytes& input, std::size_t capacity)
{
    ZlibOutcome result;
    // The extra byte keeps data() from being null at capacity 0. It is never offered to zlib, as
    // avail_out below is the plain capacity.
    result.output.assign(capacity + 1, 0); // zlib refuses a null output pointer
    z_stream zs{};
    inflateInit(&zs);
    // zlib declares next_in without const unless told otherwise, but inflate only reads from it.
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    zs.next_out = result.output.data();
    zs.avail_out = static_cast<uInt>(capacity);
    // Z_FINISH asks for the whole stream in one call. Z_STREAM_END comes only after the checksum
    // has matched; cut input or a full buffer ends in another code and leaves no message.
    const int rc = inflate(&zs, Z_FINISH);
    result.ok = rc == Z_STREAM_END;
    if (zs.msg)
        result.message = zs.msg;
    // Trims the buffer to what zlib wrote, so it can be compared directly with the decoder's
    // output.
    result.output.resize(zs.total_out);
    inflateEnd(&zs);
    return result;
}

// The size of `output` is the decoder's limit and is not changed here, so callers set it first and
// read the number of valid bytes from the result's `written`.
cInflate::Result OwnInflate(const Bytes& input, Bytes& output, bool use64k = false)
{
    cInflate decoder;
    return decoder.Inflate(output, input, use64k);
}

struct Setting {
    int level;
    int strategy;
};

// Ten levels with the default strategy and four more strategies at level 6, 14 settings in all.
// Level 0 stores the data uncompressed and Z_FIXED keeps to the fixed codes, so the decoder meets
// each block type.
std::vector<Setting> AllSettings()
{
    std::vector<Setting> settings;
    for (int level = 0; level <= 9; ++level)
        settings.push_back({level, Z_DEFAULT_STRATEGY});
    for (int strategy : {Z_FIXED, Z_RLE, Z_HUFFMAN_ONLY, Z_FILTERED})
        settings.push_back({6, strategy});
    return settings;
}

TEST(cInflate, DecodesWhatZlibCompressedAtEveryLevelAndStrategy)
{
    for (const test::CorpusItem& item : test::DeflateCorpus()) {
        for (const Setting s : AllSettings()) {
            SCOPED_TRACE(item.name + " level " + std::to_string(s.level) + " strategy "
                         + std::to_string(s.strategy));
            const Bytes stream = test::ZlibCompress(item.data, s.level, s.strategy);
            // Exactly as large as the data, so the decoder has to manage without spare room at the
            // end.
            Bytes out(item.data.size());
            const cInflate::Result r = OwnInflate(stream, out);
            EXPECT_EQ(r.error, InflateError::None) << tavimo::InflateErrorText(r.error);
            EXPECT_EQ(r.written, item.data.size());
            EXPECT_TRUE(out == item.data);
        }
    }
}

// Stepwise: the stream cut into pieces of every size from 1 byte up and
// decoded through a window that keeps only the history a match may reach,
// at small and uneven limits, gives the same bytes as a whole decode.
TEST(cInflate, StepwiseDecodingThroughASmallWindowGivesTheWholeOutput)
{
    // The fixed seed makes a failure repeat with the same pieces and limits. One generator serves
    // all items in turn, so adding or skipping an item changes the cuts of those after it.
    std::mt19937 rng(7);
    for (const test::CorpusItem& item : test::DeflateCorpus()) {
        for (const Setting s : {Setting{0, Z_DEFAULT_STRATEGY}, Setting{1, Z_DEFAULT_STRATEGY},
                                Setting{9, Z_DEFAULT_STRATEGY}, Setting{6, Z_FIXED}, Setting{6, Z_RLE}}) {
            SCOPED_TRACE(item.name + " level " + std::to_string(s.level));
            const Bytes stream = test::ZlibCompress(item.data, s.level, s.strategy);
            std::vector<std::span<const std::uint8_t>> pieces;
            for (std::size_t at = 0; at < stream.size();) {
                // Pieces have 1 to 40 bytes, so codes, extra bits and the checksum can fall across
                // a boundary. The spans point into `stream`, which has to stay unchanged until
                // decoding ends.
                const std::size_t n = std::min<std::size_t>(stream.size() - at, 1 + rng() % 40);
                pieces.emplace_back(stream.data() + at, n);
                at += n;
            }
            cInflate decoder;
            decoder.Begin(pieces);
            // At the top of the loop pos is at most MaxDistance + 100, and a step asks for at most
            // 600 bytes more, so 700 beyond the history is always enough.
            Bytes window(cInflate::MaxDistance + 700);
            Bytes out;
            std::size_t pos = 0;
            cInflate::Step step;
            do {
                // Leaves room for 1 to 600 bytes. A small limit makes the decoder stop in the
                // middle of a match or a stored block and go on from there in the next call.
                const std::size_t limit = std::min(window.size(), pos + 1 + rng() % 600);
                step = decoder.Decode(window, pos, limit);
                ASSERT_EQ(step.error, InflateError::None) << tavimo::InflateErrorText(step.error);
                // Only the bytes from the old position to the new one are fresh. They are taken
                // out before the window moves, since afterwards these positions no longer fit.
                out.insert(out.end(), window.begin() + static_cast<std::ptrdiff_t>(pos),
                           window.begin() + static_cast<std::ptrdiff_t>(step.pos));
                pos = step.pos;
                if (pos > cInflate::MaxDistance + 100) { // keep the history only
                    // Moves the last MaxDistance bytes to the front, which is as far back as a
                    // later match may reach. The target starts before the source, so a forward
                    // copy is right even though the two overlap.
                    std::copy(window.begin() + static_cast<std::ptrdiff_t>(pos - cInflate::MaxDistance),
                              window.begin() + static_cast<std::ptrdiff_t>(pos), window.begin());
                    // The next call has to continue directly behind the kept history, or distances
                    // would be counted from the wrong place.
                    pos = cInflate::MaxDistance;
                }
            } while (!step.ended);
            EXPECT_TRUE(out == item.data);
        }
    }
}

TEST(cInflate, RefusesOutputLongerThanTheBufferAsZlibDoes)
{
    for (const test::CorpusItem& item : test::DeflateCorpus()) {
        // An empty item has no byte to take away, and size() - 1 would wrap around to a huge
        // number.
        if (item.data.empty())
            continue;
        for (const Setting s : {Setting{0, Z_DEFAULT_STRATEGY}, Setting{9, Z_DEFAULT_STRATEGY}}) {
            SCOPED_TRACE(item.name + " level " + std::to_string(s.level));
            const Bytes stream = test::ZlibCompress(item.data, s.level, s.strategy);
            Bytes out(item.data.size() - 1);
            EXPECT_EQ(OwnInflate(stream, out).error, InflateError::OutputOverflow);
            EXPECT_FALSE(ZlibInflate(stream, out.size()).ok);
        }
    }
}

// Truncations and single-bit flips of real streams: whenever zlib refuses
// the damaged stream, so do we, and whenever it accepts, we produce its output.
TEST(cInflate, AgreesWithZlibOnDamagedStreams)
{
    const std::vector<test::CorpusItem> corpus = test::DeflateCorpus();
    for (const test::CorpusItem& item : corpus) {
        // Short items are left out, as they offer few different places to damage.
        if (item.data.size() < 1000)
            continue;
        for (const Setting s : {Setting{1, Z_DEFAULT_STRATEGY}, Setting{9, Z_DEFAULT_STRATEGY},
                                Setting{6, Z_FIXED}, Setting{6, Z_RLE}}) {
            const Bytes stream = test::ZlibCompress(item.data, s.level, s.strategy);
            std::vector<Bytes> damaged;
            // The step keeps this to at most 97 cuts whatever the length, beginning with the empty
            // stream. For 1000 bytes the step is 11, which makes 91 cuts.
            for (std::size_t cut = 0; cut < stream.size(); cut += 1 + stream.size() / 97)
                damaged.emplace_back(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
            // At most 211 flips, spread over the whole stream including header and checksum: 1000
            // bytes are 8000 bits, taken in steps of 38.
            for (std::size_t bit = 0; bit < stream.size() * 8; bit += 1 + stream.size() * 8 / 211) {
                Bytes flipped = stream;
                flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
                damaged.push_back(flipped);
            }
            for (std::size_t i = 0; i < damaged.size(); ++i) {
                SCOPED_TRACE(item.name + " setting " + std::to_string(s.level) + "/"
                             + std::to_string(s.strategy) + " case " + std::to_string(i));
                // Both decoders get the same capacity, so damage that makes the output longer is
                // judged alike.
                const ZlibOutcome oracle = ZlibInflate(damaged[i], item.data.size());
                Bytes out(item.data.size());
                const cInflate::Result r = OwnInflate(damaged[i], out);
                EXPECT_EQ(r.error == InflateError::None, oracle.ok)
                    << tavimo::InflateErrorText(r.error) << " / zlib: " << oracle.message;
                // Output is compared only when both accept. After a refusal the two may have
                // stopped at different places.
                if (oracle.ok && r.error == InflateError::None) {
                    out.resize(r.written);
                    EXPECT_TRUE(out == oracle.output);
                }
            }
        }
    }
}

// Hand-built streams, each with the failure we give and the reason zlib
// gives ("" where zlib accepts the stream too).
struct Crafted {
    const char* name;
    Bytes stream;
    std::size_t capacity;
    InflateError expected;
    // Also empty where zlib refuses without naming a reason, as on cut input; `expected` then
    // shows that it is a failure.
    const char* zlibMessage;
    // The decoded bytes. They are checked on success and on wrapper faults, so other failures
    // leave them empty.
    Bytes output = {};
};

// Writes a single final block with the fixed codes. The end-of-block symbol 256 is added after the
// body, so bodies must not write it themselves.
Bytes FixedBlock(const std::function<void(test::DeflateBitWriter&, const test::HuffmanCode&,
                                          const test::HuffmanCode&)>& body)
{
    test::DeflateBitWriter w;
    w.BlockHeader(true, 1);
    const auto lit = test::HuffmanCode::FixedLitLen();
    const auto dist = test::HuffmanCode::FixedDist();
    body(w, lit, dist);
    lit.Write(w, 256);
    return w.Bytes();
}

std::vector<Crafted> CraftedStreams()
{
    std::vector<Crafted> cases;
    {
        test::DeflateBitWriter w;
        w.Stored(true, {});
        cases.push_back({"empty stored block", test::ZlibWrap(w.Bytes(), {}), 0, InflateError::None, ""});
    }
    {
        test::DeflateBitWriter w;
        w.Stored(false, {'a', 'b'});
        w.Stored(true, {'c'});
        Bytes s = test::ZlibWrap(w.Bytes(), {'a', 'b', 'c'});
        // Five bytes behind the checksum. Neither decoder may take them for an error or for more
        // data.
        s.insert(s.end(), {1, 2, 3, 4, 5});
        cases.push_back({"bytes after the stream", s, 10, InflateError::None, "", {'a', 'b', 'c'}});
        Bytes badHeader = test::ZlibWrap(w.Bytes(), {'a', 'b', 'c'});
        // The two header bytes, read as one big-endian number, have to be a multiple of 31, and
        // flipping a single bit breaks that. The data itself is intact, so its three bytes are
        // still expected.
        badHeader[1] ^= 1;
        cases.push_back({"wrong header check",
                         badHeader,
                         3,
                         InflateError::BadZlibHeader,
                         "incorrect header check",
                         {'a', 'b', 'c'}});
        Bytes badAdler = test::ZlibWrap(w.Bytes(), {'a', 'b', 'c'});
        // Damages only the stored checksum, the last four bytes. The data is complete by then and
        // has to be in the buffer despite the error.
        badAdler.back() ^= 0x10;
        cases.push_back({"wrong Adler-32",
                         badAdler,
                         3,
                         InflateError::BadAdler32,
                         "incorrect data check",
                         {'a', 'b', 'c'}});
        Bytes noAdler = test::ZlibWrap(w.Bytes(), {'a', 'b', 'c'});
        // Removes exactly the checksum. For zlib the stream is merely unfinished, so it gives no
        // message, while cInflate has an error of its own for this.
        noAdler.resize(noAdler.size() - 4);
        cases.push_back({"no Adler-32", noAdler, 3, InflateError::MissingAdler32, "", {'a', 'b', 'c'}});
    }
    {
        test::DeflateBitWriter w;
        w.BlockHeader(true, 0);
        // The second number has to be the bitwise complement of the first, so 3 with 3 is a
        // mismatch.
        w.StoredHeader(3, 3);
        cases.push_back({"stored LEN/NLEN mismatch", test::ZlibWrap(w.Bytes(), {}), 3,
                         InflateError::StoredLengthMismatch, "invalid stored block lengths"});
    }
    {
        test::DeflateBitWriter w;
        w.BlockHeader(true, 0);
        // The lengths are consistent here, so the failure can only come from the data: ten bytes
        // are promised and one follows.
        w.StoredHeader(10, static_cast<std::uint16_t>(~10));
        w.Byte('x');
        // Just the two zlib header bytes go in front. A checksum behind the block would be read as
        // part of its data.
        Bytes s = {0x78, 0x9C};
        s.insert(s.end(), w.Bytes().begin(), w.Bytes().end());
        cases.push_back({"stored block past the input", s, 10, InflateError::TruncatedInput, ""});
    }
    {
        test::DeflateBitWriter w;
        w.BlockHeader(true, 3);
        // Gives the decoder bits to read past the block type, so that the type and not the end of
        // input is what fails.
        w.Bits(0, 16);
        cases.push_back({"block type 3", test::ZlibWrap(w.Bytes(), {}), 0, InflateError::InvalidBlockType,
                         "invalid block type"});
    }
    {
        const Bytes plain = [] {
            Bytes b = {'a'};
            b.resize(259, 'a');
            return b;
        }();
        // A match at distance 1 copies the byte written just before it, again and again, so source
        // and target overlap. 258 is the longest match in plain deflate; with the literal it makes
        // 259 bytes.
        const Bytes body = FixedBlock([](auto& w, auto& lit, auto& dist) {
            lit.Write(w, 'a');
            test::WriteLength(w, lit, 258);
            test::WriteDistance(w, dist, 1);
        });
        cases.push_back(
            {"258 at distance 1", test::ZlibWrap(body, plain), 259, InflateError::None, "", plain});
        // The same stream with one byte less room: the match no longer fits and has to be refused.
        cases.push_back(
            {"one byte too long", test::ZlibWrap(body, plain), 258, InflateError::OutputOverflow, ""});
        // With room for 300 bytes the last 41 must stay untouched.
        cases.push_back(
            {"fewer bytes than the buffer", test::ZlibWrap(body, plain), 300, InflateError::None, "", plain});
    }
    {
        // One byte has been written when the match asks for distance 2, which would reach before
        // the start of the output.
        const Bytes body = FixedBlock([](auto& w, auto& lit, auto& dist) {
            lit.Write(w, 'a');
            test::WriteLength(w, lit, 3);
            test::WriteDistance(w, dist, 2);
        });
        cases.push_back({"distance too far back", test::ZlibWrap(body, {}), 10, InflateError::DistanceTooFar,
                         "invalid distance too far back"});
        Bytes cut = test::ZlibWrap(body, {});
        // Keeps the zlib header and two bytes of the block, so the input ends before the bad
        // distance can be read.
        cut.resize(4);
        cases.push_back({"truncated in a block", cut, 10, InflateError::TruncatedInput, ""});
    }
    {
        // Distance symbol 30: base 32769, 14 extra bits (here 0).
        const Bytes plain(32769 + 3, 'z');
        test::DeflateBitWriter w;
        // As many bytes of history as the distance reaches back, so the match starts at the very
        // first output byte. cInflate copies three bytes from there, while zlib refuses the symbol
        // itself.
        w.Stored(false, Bytes(32769, 'z'));
        w.BlockHeader(true, 1);
        const auto lit = test::HuffmanCode::FixedLitLen();
        const auto dist = test::HuffmanCode::FixedDist();
        test::WriteLength(w, lit, 3);
        dist.Write(w, 30);
        w.Bits(0, 14);
        lit.Write(w, 256);
        cases.push_back({"distance symbol 30", test::ZlibWrap(w.Bytes(), plain), plain.size(),
                         InflateError::None, "invalid distance code", plain});
    }
    {
        test::DeflateBitWriter w;
        w.BlockHeader(true, 1);
        const auto lit = test::HuffmanCode::FixedLitLen();
        const auto dist = test::HuffmanCode::FixedDist();
        lit.Write(w, 'q');
        test::WriteLength(w, lit, 3);
        // The same symbol after a single output byte. Both decoders refuse, but for different
        // reasons: cInflate for the distance, zlib for the symbol.
        dist.Write(w, 30);
        w.Bits(0, 14);
        lit.Write(w, 256);
        cases.push_back({"distance symbol 30 past the start", test::ZlibWrap(w.Bytes(), {}), 10,
                         InflateError::DistanceTooFar, "invalid distance code"});
    }
    {
        // One literal followed by a match at distance 1 through a tree with a
        // single one-bit distance code.
        std::vector<int> lit(286, 0);
        // Lengths 1, 2 and 2 use up the code space exactly: 1/2 + 1/4 + 1/4 = 1. Symbol 257 stands
        // for a match of length 3, the one used below.
        lit['a'] = 1;
        lit[256] = 2;
        lit[257] = 2;
        const test::HuffmanCode litCode(lit);
        // A lone one-bit code fills just half of the code space, yet it is the one incomplete
        // distance code that has to be accepted.
        const test::HuffmanCode distCode(std::vector<int>{1});
        test::DeflateBitWriter w;
        test::DynamicHeader(w, true, litCode, distCode);
        litCode.Write(w, 'a');
        test::WriteLength(w, litCode, 3);
        distCode.Write(w, 0);
        litCode.Write(w, 256);
        const Bytes plain(4, 'a');
        cases.push_back({"one one-bit distance code decodes", test::ZlibWrap(w.Bytes(), plain), 4,
                         InflateError::None, "", plain});
    }
    {
        test::DeflateBitWriter w;
        w.BlockHeader(true, 2);
        // Zeros stand for the smallest counts: 257 literal/length codes, 1 distance code and 4
        // code-length codes.
        w.Bits(0, 5);
        w.Bits(0, 5);
        w.Bits(0, 4); // four code-length codes
        for (int len : {1, 2, 3, 0})
            w.Bits(static_cast<std::uint32_t>(len), 3); // 1/2 + 1/4 + 1/8: incomplete
        cases.push_back({"incomplete code-length code", test::ZlibWrap(w.Bytes(), {}), 0,
                         InflateError::IncompleteCode, "invalid code lengths set"});
        test::DeflateBitWriter o;
        o.BlockHeader(true, 2);
        o.Bits(0, 5);
        o.Bits(0, 5);
        o.Bits(0, 4);
        // Three one-bit codes need 3/2 of the code space, so two of them would share a code.
        for (int len : {1, 1, 1, 0})
            o.Bits(static_cast<std::uint32_t>(len), 3);
        cases.push_back({"over-subscribed code-length code", test::ZlibWrap(o.Bytes(), {}), 0,
                         InflateError::OversubscribedCode, "invalid code lengths set"});
    }
    {
        const test::HuffmanCode clc = test::CodeLengthCode();
        test::DeflateBitWriter w;
        w.BlockHeader(true, 2);
        w.Bits(0, 5);
        w.Bits(0, 5);
        test::WriteCodeLengthCodeLengths(w, clc);
        // Symbol 16 repeats the length before it 3 to 6 times. As the very first symbol it has
        // nothing to repeat.
        clc.Write(w, 16);
        w.Bits(0, 2);
        cases.push_back({"repeat with no previous length", test::ZlibWrap(w.Bytes(), {}), 0,
                         InflateError::RepeatWithoutPrevious, "invalid bit length repeat"});
        test::DeflateBitWriter p;
        p.BlockHeader(true, 2);
        p.Bits(0, 5);
        p.Bits(0, 5);
        test::WriteCodeLengthCodeLengths(p, clc);
        for (int i = 0; i < 2; ++i) {
            // Symbol 18 stands for 11 zeros plus the value of 7 extra bits, so 127 gives 138. One
            // run fits into the 257 + 1 lengths announced; the second one crosses the end.
            clc.Write(p, 18);
            p.Bits(127, 7); // 138 zeros, twice: 276 of 258
        }
        cases.push_back({"repeat past the end", test::ZlibWrap(p.Bytes(), {}), 0, InflateError::RepeatPastEnd,
                         "invalid bit length repeat"});
    }
    {
        // Covers symbols 0 to 256 but leaves 256 at length 0. The two one-bit codes are complete,
        // so the missing end of the block is the only fault.
        std::vector<int> lit(257, 0);
        lit['a'] = 1;
        lit['b'] = 1;
        const test::HuffmanCode litCode(lit);
        const test::HuffmanCode distCode(std::vector<int>{1, 1});
        test::DeflateBitWriter w;
        test::DynamicHeader(w, true, litCode, distCode);
        litCode.Write(w, 'a');
        cases.push_back({"no end-of-block code", test::ZlibWrap(w.Bytes(), {}), 10,
                         InflateError::MissingEndOfBlock, "invalid code -- missing end-of-block"});
        std::vector<int> over = lit;
        // A third one-bit code brings the sum to 3/2. The end-of-block symbol now has a length, so
        // the earlier fault cannot hide this one.
        over[256] = 1;
        test::DeflateBitWriter o;
        o.BlockHeader(true, 2);
        o.Bits(0, 5);
        // The field holds the number of distance codes less one, so two lengths have to follow the
        // literal/length ones; they are the two written after the loop.
        o.Bits(1, 5);
        const test::HuffmanCode clc = test::CodeLengthCode();
        test::WriteCodeLengthCodeLengths(o, clc);
        for (int len : over)
            clc.Write(o, len);
        clc.Write(o, 1);
        clc.Write(o, 1);
        cases.push_back({"over-subscribed literal/length code", test::ZlibWrap(o.Bytes(), {}), 10,
                         InflateError::OversubscribedCode, "invalid literal/lengths set"});
    }
    {
        // An incomplete distance code of two codes: one of one bit, one of two.
        std::vector<int> lit(286, 0);
        lit['a'] = 1;
        lit[256] = 2;
        lit[257] = 2;
        test::DeflateBitWriter w;
        const test::HuffmanCode litCode(lit);
        w.BlockHeader(true, 2);
        // Both counts are stored less their minimum: 29 for 286 literal/length codes and 2 for 3
        // distance codes.
        w.Bits(286 - 257, 5);
        w.Bits(2, 5);
        const test::HuffmanCode clc = test::CodeLengthCode();
        test::WriteCodeLengthCodeLengths(w, clc);
        for (int len : lit)
            clc.Write(w, len);
        // Three lengths as announced, the last one unused. 1/2 + 1/4 leaves a quarter of the code
        // space open, and the exception for a lone one-bit code does not apply.
        for (int len : {1, 2, 0})
            clc.Write(w, len);
        cases.push_back({"incomplete distance code", test::ZlibWrap(w.Bytes(), {}), 10,
                         InflateError::IncompleteCode, "invalid distances set"});
    }
    return cases;
}

TEST(cInflate, HandBuiltStreamsGiveTheirOwnFailureAndZlibRefusesThemToo)
{
    for (const Crafted& c : CraftedStreams()) {
        SCOPED_TRACE(c.name);
        // The filler shows afterwards which bytes were written.
        Bytes out(c.capacity, 0xEE);
        const cInflate::Result r = OwnInflate(c.stream, out);
        EXPECT_EQ(r.error, c.expected) << tavimo::InflateErrorText(r.error);
        // With a wrapper fault the compressed data is sound and only the header or checksum is
        // not, so the output is held to the same standard as on success.
        if (c.expected == InflateError::None || tavimo::IsWrapperFault(c.expected)) {
            EXPECT_EQ(r.written, c.output.size());
            EXPECT_TRUE(std::equal(c.output.begin(), c.output.end(), out.begin()));
            // Bytes past the data are left as they were.
            EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(r.written), out.end(),
                                    [](std::uint8_t b) { return b == 0xEE; }));
        }
        const ZlibOutcome oracle = ZlibInflate(c.stream, c.capacity);
        // An expected None is not enough here: distance symbol 30 decodes in cInflate but carries
        // a zlib message, which marks it as refused there.
        const bool zlibAccepts = std::string(c.zlibMessage).empty() && c.expected == InflateError::None;
        EXPECT_EQ(oracle.ok, zlibAccepts) << oracle.message;
        // Without a message only zlib's refusal or acceptance is compared.
        if (!std::string(c.zlibMessage).empty()) {
            EXPECT_EQ(oracle.message, c.zlibMessage);
        }
    }
}

// An 'r', then a 64 KiB variant's match of `length` at distance 1.
Bytes SixtyFourKilobyteRun(std::uint32_t length)
{
    test::DeflateBitWriter w;
    w.BlockHeader(true, 1);
    const auto lit = test::HuffmanCode::FixedLitLen();
    const auto dist = test::HuffmanCode::FixedDist();
    lit.Write(w, 'r');
    // In plain deflate symbol 285 means 258 with no extra bits. Here 16 bits follow it, so the
    // symbol is written directly and the bits by hand.
    lit.Write(w, 285);
    // The field holds the length less 3, so 1000 is stored as 997 and lengths from 3 to 65538 can
    // be given.
    w.Bits(length - 3, 16);
    test::WriteDistance(w, dist, 1);
    lit.Write(w, 256);
    return test::ZlibWrap(w.Bytes(), Bytes(length + 1, 'r'));
}

TEST(cInflate, SixtyFourKilobyteVariantReadsSixteenBitsForLength258)
{
    // The literal and 1000 copies of it.
    const Bytes plain(1001, 'r');
    Bytes out(plain.size());
    EXPECT_EQ(OwnInflate(SixtyFourKilobyteRun(1000), out, true).error, InflateError::None);
    EXPECT_TRUE(out == plain);
}

// A 64 KiB variant's match longer than the room left fails there and
// writes nothing past the buffer, in a buffer roomy enough for the fast loop.
TEST(cInflate, SixtyFourKilobyteLengthPastTheBufferIsRefusedWithoutWritingPastIt)
{
    const Bytes stream = SixtyFourKilobyteRun(5000);
    Bytes out(4000, 0xEE);
    cInflate decoder;
    // The decoder is given the first 1000 bytes only. The 3000 behind them belong to the same
    // vector and keep their filler unless something is written past the span.
    const cInflate::Result r = decoder.Inflate(std::span(out).first(1000), stream, true);
    EXPECT_EQ(r.error, InflateError::OutputOverflow);
    EXPECT_TRUE(std::all_of(out.begin() + 1000, out.end(), [](std::uint8_t b) { return b == 0xEE; }));
}

TEST(cInflate, EveryErrorHasItsOwnText)
{
    // Two errors with the same text would leave the set one short. BadAdler32 has to remain the
    // last value, or the loop's end and the expected count must follow the new one.
    std::set<std::string_view> texts;
    for (int e = 0; e <= static_cast<int>(InflateError::BadAdler32); ++e)
        texts.insert(tavimo::InflateErrorText(static_cast<InflateError>(e)));
    EXPECT_EQ(texts.size(), static_cast<std::size_t>(InflateError::BadAdler32) + 1);
}

} // namespace
