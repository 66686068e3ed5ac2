#pragma once

#include "imaging/bitmap/StdPicture.h"
#include "imaging/service/cGDIPlus.h"

#include <QString>
#include <QStringView>

#include <cstdint>

// Saving a picture object to a file in the format its name's extension
// chooses, through the imaging service.
//
// Extensions (the text after the last "." of the file name, not of a folder
// name in the path, compared without regard to case; a name without "."
// is taken whole): "jpeg", "jpg", "jpe", "jfif", "jfi" JPEG with a quality;
// "gif" GIF; "png" PNG; "bmp", "dib" BMP; "tiff", "tif" TIFF with a
// compression and a colour depth.
namespace tavimo::ModuleGDIPlus {

// Why an export failed.
enum class ExportError {
    None,
    UnknownExtension,   // not in the table: nothing started, nothing written
    ServiceUnavailable, // the imaging service could not start
    NoBitmap,           // the picture holds no bitmap
    NoEncoder,          // the service has no encoder for the format
    WriteFailed,        // encoding or writing failed; an existing file is kept
};
QString errorText(ExportError error);

// Writes the picture's bitmap (its colours; alpha is not exported) to
// fileName, replacing an existing file only once the whole new file is
// written. quality: JPEG, clamped to 0 ... 100. TiffCompression: 1 RLE
// (PackBits), 2 LZW, 3 CCITT group 3, 4 CCITT group 4, any other none.
// TiffColorDepth: 1, 4, 8, 24 or 32, any other 24 (the CCITT codings are
// black and white, so they write 1 bit whatever the depth).
ExportError SavePicture(const StdPicture& picture, const QString& fileName, std::int32_t quality,
                        std::int32_t TiffCompression, std::int32_t TiffColorDepth);

// The same, answering True exactly when the whole file was written.
bool SavePictureByExtension(const StdPicture& picture, const QString& fileName, std::int32_t quality,
                            std::int32_t TiffCompression, std::int32_t TiffColorDepth);

// A bitmap picture of the file's first image through the service; none on
// failure.
StdPicture LoadPictureFromFile(const QString& fileName);

// The module's own service token: started by StartupGDIPlus (True when the
// service started), shut down by ShutdownGDIPlus.
bool StartupGDIPlus();
void ShutdownGDIPlus();

// The service's encoder whose MIME type equals mimeType without regard to
// case; False when there is none.
bool FindEncoderByMime(QStringView mimeType, cGDIPlus::Encoder& encoder);

} // namespace tavimo::ModuleGDIPlus
