#pragma once

#include <cstdint>

namespace tavimo {

// What zlib locating finds: the system's library as it is, one without
// compress2, or none.
enum class ZlibAvailability : std::uint8_t { Full, WithoutCompress2, Absent };

// Which PNG decoder goes first: the imaging service, with the own reader
// when it is missing or refuses; or the other way round.
enum class PngReaderOrder : std::uint8_t { ServiceFirst, OwnFirst };

// The process-wide switches of the imaging layer. They start as the system
// is (service present, zlib as found, the service first); tests turn them to
// run the routes that work without a part. Read where they matter, never
// kept, so a change takes effect at the next operation.
struct ImagingSwitches {
    bool servicePresent = true;
    ZlibAvailability zlib = ZlibAvailability::Full;
    PngReaderOrder pngOrder = PngReaderOrder::ServiceFirst;

    static const ImagingSwitches& current();
    // Replaces all of them; answers the ones replaced.
    static ImagingSwitches set(const ImagingSwitches& switches);
};

} // namespace tavimo
