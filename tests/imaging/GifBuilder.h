/*
 * Writes a GIF into memory through giflib. The encoder's output callback appends to one vector,
 * and the calls follow the order of the file: screen descriptor, then for each frame an optional
 * extension, the descriptor and the rows, and last the close. Colour tables are flat RGB bytes, an
 * empty one meaning no table, and pixels come from a function of each frame.
 */
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace test {

// One frame for GifBuilder: its place, size, optional local table (RGB
// triples), optional transparent index, interlacing and pixel indices.
struct GifFrame {
    int left = 0, top = 0, width = 8, height = 8;
    std::vector<std::uint8_t> localTable; // empty: the global table
    std::optional<int> transparent;        // a graphic control extension
    bool interlaced = false;
    // Called with x and y inside the frame, not the screen; the default is a checkerboard of
    // indices 0 and 1.
    std::function<int(int, int)> index = [](int x, int y) { return (x + y) & 1; };
};

// GIF files written by giflib's encoder.
inline std::vector<std::uint8_t> BuildGif(int screenWidth, int screenHeight,
                                          const std::vector<std::uint8_t>& globalTable,
                                          const std::vector<GifFrame>& frames)
{
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, [](GifFileType* g, const GifByteType* data, int n) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(g->UserData);
        o->insert(o->end(), data, data + n);
        return n;
    }, &error);
    if (!gif)
        throw std::runtime_error("EGifOpen");
    auto mapOf = [](const std::vector<std::uint8_t>& table) -> ColorMapObject* {
        if (table.empty())
            return nullptr;
        const int n = static_cast<int>(table.size() / 3);
        // giflib makes a map only for a power of two, so a table must have 2, 4, 8 and so on up to
        // 256 entries.
        ColorMapObject* map = GifMakeMapObject(n, nullptr);
        for (int i = 0; i < n; ++i)
            map->Colors[i] = {table[static_cast<std::size_t>(3 * i)], table[static_cast<std::size_t>(3 * i + 1)],
                              table[static_cast<std::size_t>(3 * i + 2)]};
        return map;
    };
    // Selects GIF89a, which the extension needs, before the screen descriptor writes the version.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = mapOf(globalTable);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, global);
    for (const GifFrame& f : frames) {
        if (f.transparent) {
            const GifByteType gce[4] = {1, 0, 0, static_cast<GifByteType>(*f.transparent)};
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce);
        }
        ColorMapObject* local = mapOf(f.localTable);
        EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, local);
        std::vector<GifPixelType> line(static_cast<std::size_t>(f.width));
        std::vector<int> rows;
        if (f.interlaced) {
            // giflib writes rows as they come, so they must be in interlaced order: height 8 gives
            // 0, 4, 2, 6, 1, 3, 5, 7.
            for (auto [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
                for (int y = start; y < f.height; y += step)
                    rows.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y)
                rows.push_back(y);
        }
        for (int y : rows) {
            for (int x = 0; x < f.width; ++x)
                line[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(f.index(x, y));
            EGifPutLine(gif, line.data(), f.width);
        }
        GifFreeMapObject(local);
    }
    // Writes the trailer and frees gif, so out is complete only now.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    return out;
}

// A table of n colours: entry i is (i * 40 + 10, 255 - i * 20, i * 7).
inline std::vector<std::uint8_t> GifTable(int n)
{
    // Values wrap at 256: entry 7 has red 290, stored as 34.
    std::vector<std::uint8_t> t;
    for (int i = 0; i < n; ++i)
        t.insert(t.end(), {static_cast<std::uint8_t>(i * 40 + 10), static_cast<std::uint8_t>(255 - i * 20),
                           static_cast<std::uint8_t>(i * 7)});
    return t;
}

} // namespace test
