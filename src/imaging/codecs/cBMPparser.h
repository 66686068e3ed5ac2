#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "imaging/codecs/BmpReader.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

namespace tavimo {

class c32bppDIB;

// The last reader the loader offers bytes to. "BM" bitmaps of every depth
// are read by the own BMP reader (BmpReader), keeping the alpha of 32-bit
// ones; every other stream (JPEG, metafiles) goes to the platform's picture
// loader and its picture object is converted. Also converts picture objects
// and bitmap handles into a c32bppDIB. One object per load.
class cBMPparser {
public:
    // Reads inStream[streamOffset, streamOffset + streamLength) into cHost.
    // A bitmap that BmpReader refuses is refused here too, never handed to
    // a loader that would read it in part. True when cHost holds the
    // picture; on failure cHost, which every load empties first, is left
    // without image and LastError() tells why. (The loading dispatch gives a
    // scratch bitmap here, so a failure never costs its caller the picture
    // it had.)
    bool LoadStream(const QByteArray& inStream, c32bppDIB& cHost, std::int32_t streamOffset,
                    std::int32_t streamLength);

    // A picture object (stdPic not null) or, without one, a bitmap handle
    // (a null image is handle 0) into cHost. bitCount is what the caller read
    // from a BMP header (0 otherwise) and changes nothing.
    //   32-bit bitmap handles keep their alpha (classified, straight alpha
    //   premultiplied); other handles, bitmap and icon pictures become opaque;
    //   metafile pictures are opaque where they draw and transparent
    //   elsewhere, ImageType their picture type.
    bool ConvertstdPicTo32bpp(const StdPicture* stdPic, const QImage& Handle, c32bppDIB& cHost,
                              std::int32_t bitCount);

    // HIMETRIC length in pixels at the fixed 15 twips a pixel, nearest,
    // halves to even; both axes alike.
    static std::int32_t HimetricToPixels(std::int32_t length, bool horizontal);

    BmpError LastError() const { return error_; }

private:
    bool ConvertHandle(const QImage& handle, c32bppDIB& cHost);
    bool ConvertPicture(const StdPicture& picture, c32bppDIB& cHost);
    bool Fail(BmpError error, c32bppDIB& cHost);

    BmpError error_ = BmpError::None;
};

} // namespace tavimo
