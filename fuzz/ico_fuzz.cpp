// The icon and cursor reader over arbitrary bytes: the directory alone, then
// the entry chosen for two wanted sizes.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/bitmap/ImagingSwitches.h"
#include "imaging/codecs/cICOparser.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavimo::ImagingSwitches::set({.servicePresent = false, .pngOrder = tavimo::PngReaderOrder::OwnFirst});
    const std::span bytes(data, size);
    tavimo::cICOparser parser;
    parser.LoadStream(bytes, 0, 0, nullptr);
    for (const int wanted : {16, 256}) {
        tavimo::c32bppDIB dib;
        parser.LoadStream(bytes, wanted, wanted, &dib, 32);
    }
    return 0;
}
