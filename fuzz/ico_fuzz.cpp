// The icon and cursor reader over arbitrary bytes: the directory alone, then
// the entry chosen for two wanted sizes.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cICOparser.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/service/cGDIPlus.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavimo::cPNGparser::SetOrder(tavimo::cPNGparser::Order::OwnFirst);
    tavimo::cGDIPlus::setServicePresent(false);
    const std::span bytes(data, size);
    tavimo::cICOparser parser;
    parser.LoadStream(bytes, 0, 0, nullptr);
    for (const int wanted : {16, 256}) {
        tavimo::c32bppDIB dib;
        parser.LoadStream(bytes, wanted, wanted, &dib, 32);
    }
    return 0;
}
