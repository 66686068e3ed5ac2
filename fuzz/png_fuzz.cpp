// The own PNG reader over arbitrary bytes, with zlib and without it.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/codecs/cZLIBbridge.h"
#include "imaging/service/cGDIPlus.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tavimo::cZLIBbridge;
    // The own reader only: the imaging service stays out of it.
    tavimo::cPNGparser::SetOrder(tavimo::cPNGparser::Order::OwnFirst);
    tavimo::cGDIPlus::setServicePresent(false);
    for (const auto availability : {cZLIBbridge::Availability::Full, cZLIBbridge::Availability::Absent}) {
        cZLIBbridge::ForceAvailability(availability);
        tavimo::c32bppDIB dib;
        tavimo::cPNGparser parser;
        parser.LoadStream(std::span(data, size), dib);
    }
    return 0;
}
