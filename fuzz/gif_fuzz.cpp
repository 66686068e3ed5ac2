// The GIF reader over arbitrary bytes: the block walk, the one-frame GIF
// and the colouring of its indices.
#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cGIFparser.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavimo::c32bppDIB dib;
    tavimo::cGIFparser parser;
    parser.LoadStream(std::span(data, size), dib);
    return 0;
}
