/*
 * Writes a single-image GIF to a device through giflib. write reduces the image to at most 256
 * colours, builds the global colour map from that palette and opens an encoder whose output passes
 * through writeBytes. encode then sends the screen description, the image description and the
 * rows, in the order the format needs.
 */
#include "imaging/codecs/GifWriter.h"

#include "imaging/codecs/ColorQuantizer.h"

#include <gif_lib.h>

#include <memory>

namespace tavimo::GifWriter {
namespace {

constexpr int kMaxSide = 65535; // 16-bit screen and image sizes

struct Sink {
    QIODevice* device;
    bool failed = false;
};

// giflib takes a count other than length as an error. The first short write sets failed, and later
// calls no longer touch the device.
int writeBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    Sink& sink = *static_cast<Sink*>(gif->UserData);
    if (!sink.failed && sink.device->write(reinterpret_cast<const char*>(bytes), length) != length)
        sink.failed = true;
    return sink.failed ? 0 : length;
}

// Smallest power of two that holds count entries, at least 2 (the format's
// table sizes).
int tableSize(std::size_t count)
{
    int size = 2;
    while (std::size_t(size) < count)
        size *= 2;
    return size;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

ColorMap colourMapOf(const ColorQuantizer::IndexedPicture& picture)
{
    ColorMap map(GifMakeMapObject(tableSize(picture.palette.size()), nullptr));
    if (!map)
        return map;
    for (int i = 0; i < map->ColorCount; ++i) {
        // Fills the map up to its power of two with black: 5 colours give 8 entries, the last
        // three black.
        const QRgb c = std::size_t(i) < picture.palette.size() ? picture.palette[std::size_t(i)] : 0;
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    return map;
}

bool encode(GifFileType* gif, ColorMapObject* map, ColorQuantizer::IndexedPicture& picture)
{
    if (EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map) != GIF_OK)
        return false;
    if (EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr) != GIF_OK)
        return false;
    // The rows are sent top-down, each as one full line of palette indices.
    for (int y = 0; y < picture.height; ++y) {
        GifPixelType* row = picture.indices.data() + std::size_t(y) * std::size_t(picture.width);
        if (EGifPutLine(gif, row, picture.width) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

bool write(const QImage& opaque, QIODevice& out)
{
    if (opaque.isNull() || opaque.depth() != 32 || opaque.width() > kMaxSide || opaque.height() > kMaxSide)
        return false;
    ColorQuantizer::IndexedPicture picture = ColorQuantizer::quantize(opaque, 256);
    ColorMap map = colourMapOf(picture);
    if (!map)
        return false;

    // giflib keeps this pointer as UserData, so the sink must live until the file is closed.
    Sink sink{&out};
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, writeBytes, &error);
    if (!gif)
        return false;
    const bool encoded = encode(gif, map.get(), picture);
    // Closed even after a failed encode, since this releases the encoder. It also writes the end
    // of the file, so its result and sink.failed count towards success.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    return encoded && closed && !sink.failed;
}

} // namespace tavimo::GifWriter
