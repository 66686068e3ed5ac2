/*
 * Decodes a PNG held in memory with libpng, giving tests a reference picture. A read callback
 * feeds libpng from the vector, libpng's transforms bring the colour types to 8-bit RGBA, and a
 * last loop swaps red and blue and premultiplies. An error raised by libpng on the way ends in
 * nullopt, so a picture comes back only after the file was read through its end.
 */
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace test {

// A picture as libpng decodes it, turned into the bitmap's form: rows top
// first, B, G, R, A premultiplied with truncation. Sixteen-bit samples keep
// their high byte; tRNS becomes alpha on the full samples.
struct OraclePicture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // alpha channel or tRNS
    std::vector<std::uint8_t> pixels;
};

inline std::optional<OraclePicture> LibpngDecode(const std::vector<std::uint8_t>& file)
{
    struct Reader {
        const std::vector<std::uint8_t>* data;
        std::size_t pos;
    } reader{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                             [](png_structp, png_const_charp) {});
    png_infop info = png_create_info_struct(png);
    OraclePicture pic;
    std::vector<std::uint8_t> rgba;
    // libpng reports errors by jumping back here, png_error in the read callback included; the
    // branch then frees both structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t n) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(p));
        // pos never passes the size, so this difference cannot wrap, whatever n is.
        if (r->data->size() - r->pos < n)
            png_error(p, "short");
        std::memcpy(out, r->data->data() + r->pos, n);
        r->pos += n;
    });
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    // Asked before the transforms, which turn palettes and tRNS into plain channels.
    pic.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where expansion left no alpha channel, so a pixel is four bytes
    // either way.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    pic.width = static_cast<int>(png_get_image_width(png, info));
    pic.height = static_cast<int>(png_get_image_height(png, info));
    rgba.resize(static_cast<std::size_t>(pic.width) * pic.height * 4);
    std::vector<png_bytep> rows(static_cast<std::size_t>(pic.height));
    for (int y = 0; y < pic.height; ++y)
        rows[static_cast<std::size_t>(y)] = &rgba[static_cast<std::size_t>(y) * pic.width * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    pic.pixels.resize(rgba.size());
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        // Division truncates: 200 at alpha 128 gives 25600 / 255 = 100.
        auto pm = [a](unsigned c) { return static_cast<std::uint8_t>(a == 255 ? c : c * a / 255); };
        pic.pixels[i] = pm(rgba[i + 2]);
        pic.pixels[i + 1] = pm(rgba[i + 1]);
        pic.pixels[i + 2] = pm(rgba[i]);
        pic.pixels[i + 3] = static_cast<std::uint8_t>(a);
    }
    return pic;
}

} // namespace test
