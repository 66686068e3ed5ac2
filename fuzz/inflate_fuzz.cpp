// The own inflate over arbitrary bytes: the first two bytes choose the output
// capacity (up to 64 KiB), the rest is the zlib stream.
#include "imaging/codecs/cInflate.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t capacity = data[0] | (data[1] << 8);
    std::vector<std::uint8_t> out(capacity);
    tavimo::cInflate decoder;
    decoder.Inflate(out, std::span(data + 2, size - 2));
    decoder.Inflate(out, std::span(data + 2, size - 2), true);
    return 0;
}
