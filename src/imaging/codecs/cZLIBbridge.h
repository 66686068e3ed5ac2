#pragma once

#include "imaging/codecs/RaisedError.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavimo {

// The zlib library, found at run time and optional: without it the PNG
// reader decodes with its own inflate and checks no CRCs, and the PNG writer
// cannot write. Routines are called straight through their addresses.
class cZLIBbridge {
public:
    // zlib's status codes that callers look at.
    static constexpr int StatusOk = 0;

    struct Outcome {
        int status = StatusOk; // zlib's result
        std::size_t size = 0;  // bytes written into the destination
        bool ok() const { return status == StatusOk; }
    };

    // The system's zlib ("libz.so.1"), loaded once and kept for the process,
    // as far as ImagingSwitches::zlib lets it be found.
    // Raises 0x80040000 "DLL not loaded" when there is none, and 0x80040001
    // "Failed to locate function: crc32" when it lacks a routine every user
    // needs (crc32, uncompress, compress).
    static Raised<cZLIBbridge> Locate();

    bool HasCompress2() const { return compress2_ != nullptr; }

    // CRC-32 as PNG uses it: crc32(0, bytes).
    std::uint32_t Crc32(std::span<const std::uint8_t> bytes) const;

    // uncompress into `destination`, whose size is the limit.
    Outcome Uncompress(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) const;

    // compress2 at level 9, or compress when the library lacks compress2.
    Outcome Compress(std::span<std::uint8_t> destination, std::span<const std::uint8_t> source) const;

    using Crc32Fn = unsigned long (*)(unsigned long, const unsigned char*, unsigned int);
    using UncompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    using CompressFn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    using Compress2Fn = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long, int);

private:
    Crc32Fn crc32_ = nullptr;
    UncompressFn uncompress_ = nullptr;
    CompressFn compress_ = nullptr;
    Compress2Fn compress2_ = nullptr;
};

} // namespace tavimo
