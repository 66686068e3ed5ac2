// The own PNG reader over arbitrary bytes, with zlib and without it.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/ImagingSwitches.h"
#include "imaging/codecs/cPNGparser.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tavimo::ImagingSwitches;
    using tavimo::ZlibAvailability;
    // The own reader only: the imaging service stays out of it.
    for (const auto availability : {ZlibAvailability::Full, ZlibAvailability::Absent}) {
        ImagingSwitches::set(
            {.servicePresent = false, .zlib = availability, .pngOrder = tavimo::PngReaderOrder::OwnFirst});
        tavimo::c32bppDIB dib;
        tavimo::cPNGparser parser;
        parser.LoadStream(std::span(data, size), dib);
    }
    return 0;
}
