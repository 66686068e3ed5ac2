#pragma once

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace tavimo {

class c32bppDIB;
class DrawSurface;

// The imaging service: decodes every picture format the platform reads,
// draws a bitmap with a colour matrix (opacity, grayscale, brightness),
// mirroring, rotation and interpolation, and encodes BMP, JPEG, GIF, TIFF and
// PNG. It keeps no state between calls.
//
// Tokens: the service needs no start-up here, yet its calls keep the
// token protocol: an operation given token 0 starts the service for itself
// and shuts it down before returning; a non-zero token is used as it is.
// Whether the service exists at all is ImagingSwitches::servicePresent, so
// the routes that run without it can be exercised too; while it is off
// every operation answers False.
class cGDIPlus {
public:
    // Tokens started and not yet shut down, in this process.
    static int runningTokens();

    // The service's encoders, in the order it lists them.
    enum class Encoder { Bmp, Jpeg, Gif, Tiff, Png };

    // Encoder parameters; absent ones take the encoder's defaults.
    // compression takes the service's TIFF values: 2 LZW, 3 CCITT group 3,
    // 4 CCITT group 4, 5 RLE, anything else none.
    struct EncoderParameters {
        std::optional<int> quality;     // JPEG, 0 ... 100
        std::optional<int> compression; // TIFF
        std::optional<int> colorDepth;  // TIFF: 1, 4, 8, 24 or 32
    };

    // False when the service is absent; otherwise starts it, giving the
    // token in gdiToken, and shuts it down again unless KeepToken.
    bool isGDIplusOk(std::uint32_t& gdiToken, bool KeepToken = false) const;

    // cHost's picture as PNG with straight RGBA samples: into the file
    // FileName when it is not empty (through a temporary file, so a failure
    // leaves an existing file as it was), else into outStream (emptied first).
    bool SaveToPNG(const QString& FileName, QByteArray& outStream, const c32bppDIB& cHost,
                   std::uint32_t GlobalToken = 0) const;

    // Decodes the file FileName, or inStream (all of it) when FileName is
    // empty, by content, into cHost: premultiplied pixels, ImageType 10, Alpha
    // exactly when the source's pixels are 32-bit with alpha. On failure cHost
    // is left without image and the answer is False.
    bool LoadPicture(const QString& FileName, const QByteArray& inStream, c32bppDIB& cHost,
                     std::uint32_t GlobalToken = 0) const;

    // Draws the source rectangle of `source` into the destination rectangle of
    // `destination`, source-over. Negative destWidth mirrors left to right,
    // negative destHeight top to bottom. Opacity in percent (0 draws nothing
    // and answers True), grayScale -1 none or a formula 0 ... 7,
    // LightAdjustment in percent added to each colour; Angle in degrees,
    // clockwise about the destination's centre. highQuality interpolates, else
    // nearest pixel. False without a picture, a usable destination or a
    // non-empty source rectangle inside the picture.
    bool DrawPicture(const c32bppDIB& source, DrawSurface& destination, float Angle, std::int32_t Opacity,
                     std::int32_t destX, std::int32_t destY, std::int32_t destWidth, std::int32_t destHeight,
                     std::int32_t SrcX, std::int32_t SrcY, std::int32_t srcWidth, std::int32_t srcHeight,
                     bool highQuality, std::int32_t grayScale, std::uint32_t GlobalToken,
                     float LightAdjustment) const;

    // Starts the service (a new token in gdiToken, 0 and False when it is
    // absent) or, with ShutDown, shuts down a non-zero gdiToken.
    bool StartOrShutdown(std::uint32_t& gdiToken, bool ShutDown) const;

    // The 1-based position of the encoder for mimeType (compared without
    // regard to case) in the service's list, with the encoder in `encoder`;
    // -1 when there is none.
    int FindEncoder(QStringView mimeType, Encoder& encoder) const;

    // Encodes `bitmap` (Format_RGB32 or Format_ARGB32_Premultiplied; for
    // every encoder but PNG the fourth byte of a pixel is ignored) onto
    // `device`. True when all of it was written.
    bool SaveImageToDevice(const QImage& bitmap, QIODevice& device, Encoder encoder,
                           const EncoderParameters& parameters) const;

    // The same into the file FileName through a temporary file beside it, so
    // the old file stays unless the whole new one was written.
    bool SaveImageToFile(const QImage& bitmap, const QString& FileName, Encoder encoder,
                         const EncoderParameters& parameters) const;
};

} // namespace tavimo
