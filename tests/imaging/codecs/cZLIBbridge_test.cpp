/*
 * Drives the zlib wrapper from lookup to round trip: Locate yields either a usable library object
 * or an error, and the checksum, compression and decompression calls go through that object.
 * ScopedImagingSwitches forces the availability that Locate sees, so it has to be in place before
 * the lookup.
 */
#include "imaging/codecs/cZLIBbridge.h"

#include "imaging/codecs/cInflate.h"

#include "imaging/fixtures/DeflateCorpus.h"
#include "imaging/fixtures/ScopedImagingSwitches.h"

#include <gtest/gtest.h>

using tavimo::cZLIBbridge;
using Availability = tavimo::ZlibAvailability;
using Bytes = std::vector<std::uint8_t>;

namespace {

TEST(cZLIBbridge, ComputesTheCrcThatPngChunksCarry)
{
    const auto zlib = cZLIBbridge::Locate();
    ASSERT_TRUE(zlib.ok());
    const Bytes iend = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(zlib->Crc32(iend), 0xAE426082u);
    EXPECT_EQ(zlib->Crc32({}), 0u);
}

// Both ways of compressing give streams that zlib and the own decoder read back.
TEST(cZLIBbridge, CompressesWithCompress2OrWithCompressWhenTheLibraryLacksIt)
{
    const Bytes data = test::PixelRowsSample(64, 64);
    for (const Availability a : {Availability::Full, Availability::WithoutCompress2}) {
        SCOPED_TRACE(static_cast<int>(a));
        const test::ScopedImagingSwitches forced({.zlib = a});
        const auto zlib = cZLIBbridge::Locate();
        ASSERT_TRUE(zlib.ok());
        EXPECT_EQ(zlib->HasCompress2(), a == Availability::Full);

        // Compress writes into a buffer sized up front and reports the used length in c.size. One
        // percent plus 12 bytes leaves room for data that does not shrink.
        Bytes packed(data.size() + data.size() / 100 + 12);
        const cZLIBbridge::Outcome c = zlib->Compress(packed, data);
        ASSERT_TRUE(c.ok());
        packed.resize(c.size);

        Bytes back(data.size());
        const cZLIBbridge::Outcome u = zlib->Uncompress(back, packed);
        EXPECT_TRUE(u.ok());
        EXPECT_EQ(u.size, data.size());
        EXPECT_TRUE(back == data);

        Bytes own(data.size());
        EXPECT_EQ(tavimo::cInflate().Inflate(own, packed).error, tavimo::InflateError::None);
        EXPECT_TRUE(own == data);
    }
}

TEST(cZLIBbridge, UncompressReportsZlibsFailure)
{
    const auto zlib = cZLIBbridge::Locate();
    ASSERT_TRUE(zlib.ok());
    const Bytes data(1000, 7);
    const Bytes packed = test::ZlibCompress(data, 9, 0);
    // One byte less than the 1000 that the stream expands to.
    Bytes small(999);
    EXPECT_FALSE(zlib->Uncompress(small, packed).ok());
    Bytes garbage = packed;
    // The first byte of a zlib stream names the compression method in its low four bits; 0 is not
    // deflate, so the header is rejected.
    garbage[0] = 0;
    Bytes out(1000);
    EXPECT_FALSE(zlib->Uncompress(out, garbage).ok());
}

TEST(cZLIBbridge, WithoutTheLibraryLocateRaisesDllNotLoaded)
{
    const test::ScopedImagingSwitches forced({.zlib = Availability::Absent});
    const auto zlib = cZLIBbridge::Locate();
    ASSERT_FALSE(zlib.ok());
    EXPECT_EQ(zlib.error().Number, 0x80040000u);
    EXPECT_EQ(zlib.error().Source, "cZLIBbridge");
    EXPECT_EQ(zlib.error().Description, "DLL not loaded");
}

} // namespace
