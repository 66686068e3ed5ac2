#pragma once

#include <cstdint>
#include <cstdlib>

namespace tavimo {

// The Paeth predictor of PNG's filter type 4 (W3C PNG, second edition, section
// 9.4): of the left (a), upper (b) and upper-left (c) bytes, the one
// closest to a + b - c, ties going to a, then b. The reader and the writer
// must agree on it byte for byte.
inline std::uint8_t PaethPredictor(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

} // namespace tavimo
