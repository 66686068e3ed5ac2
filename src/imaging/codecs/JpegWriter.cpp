/*
 * Encodes a 32-bit picture as JPEG row by row, collecting the output in a buffer that goes to the
 * device whenever it fills. write sets up the error and destination structs, lets compress run the
 * encoder, then releases it. Two kinds of failure stay apart: libjpeg's fatal errors jump back
 * into compress, while a refused device write only sets a flag that write reads at the end.
 */
#include "imaging/codecs/JpegWriter.h"

#include <array>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tavimo::JpegWriter {
namespace {

constexpr int kMaxSide = 65500; // JPEG_MAX_DIMENSION

// libjpeg reports fatal errors through error_exit, which must not return.
struct ErrorManager {
    // Must stay the first member: onFatal gets only libjpeg's pointer to it and casts that back to
    // the whole ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onFatal(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void onMessage(j_common_ptr) { }

// Output in 64 KiB blocks; a failed device write is remembered and the rest
// of the stream is discarded, so the encoder never unwinds through C frames.
struct Destination {
    jpeg_destination_mgr pub;
    QIODevice* device;
    bool failed;
    std::array<JOCTET, 65536> buffer;
};

Destination& destinationOf(j_compress_ptr cinfo) { return *reinterpret_cast<Destination*>(cinfo->dest); }

// A short write counts as a failure too. The pointers are reset even then, so libjpeg finds room
// again and can run to its normal end.
void flush(Destination& d, std::size_t bytes)
{
    if (!d.failed
        && d.device->write(reinterpret_cast<const char*>(d.buffer.data()), qint64(bytes)) != qint64(bytes))
        d.failed = true;
    d.pub.next_output_byte = d.buffer.data();
    d.pub.free_in_buffer = d.buffer.size();
}

void initDestination(j_compress_ptr cinfo)
{
    Destination& d = destinationOf(cinfo);
    d.pub.next_output_byte = d.buffer.data();
    d.pub.free_in_buffer = d.buffer.size();
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    // The whole buffer must go out here, whatever free_in_buffer says at this moment.
    flush(destinationOf(cinfo), destinationOf(cinfo).buffer.size());
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    Destination& d = destinationOf(cinfo);
    // Only the used part goes out: with 65000 bytes still free, 536 are written.
    flush(d, d.buffer.size() - d.pub.free_in_buffer);
}

// Holds no object with a destructor, so the long jump out of libjpeg is safe.
bool compress(jpeg_compress_struct& cinfo, ErrorManager& errors, Destination& destination,
              const QImage& image, int quality)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&cinfo);
    // Has to follow jpeg_create_compress, which clears the struct apart from err.
    cinfo.dest = &destination.pub;
    cinfo.image_width = JDIMENSION(image.width());
    cinfo.image_height = JDIMENSION(image.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX; // the bytes of a 32-bit QImage on little-endian
    // Reads in_color_space, so that is set before; it also resets quality and density, so those
    // are set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.density_unit = 1;
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

} // namespace

bool write(const QImage& opaque, int quality, QIODevice& out)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit QImage pixels are read as B, G, R, x");
    if (opaque.isNull() || opaque.depth() != 32 || opaque.width() > kMaxSide || opaque.height() > kMaxSide)
        return false;

    jpeg_compress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onFatal;
    errors.pub.output_message = onMessage;
    Destination destination{};
    destination.pub.init_destination = initDestination;
    destination.pub.empty_output_buffer = emptyBuffer;
    destination.pub.term_destination = termDestination;
    destination.device = &out;

    const bool compressed = compress(cinfo, errors, destination, opaque, quality);
    // Runs on both outcomes of compress, so the encoder's memory is released after a long jump as
    // well.
    jpeg_destroy_compress(&cinfo);
    return compressed && !destination.failed;
}

} // namespace tavimo::JpegWriter
