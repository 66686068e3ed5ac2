/*
 * Writes picture objects to files and reads them back through cGDIPlus, with one module-wide token
 * for the service. Saving looks up the extension, opens a session, views or converts the pixels to
 * 32-bit colour, finds the encoder and hands everything to the service; the first step that fails
 * decides the answer. Loading opens a session too, decodes into a c32bppDIB and flattens the
 * result over black. The token is a plain global without locking, so calls must not overlap across
 * threads.
 */
#include "imaging/service/ModuleGDIPlus.h"

#include "imaging/bitmap/c32bppDIB.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>

namespace tavimo::ModuleGDIPlus {
namespace {

// 0 means no token is held. StartupGDIPlus fills it and ShutdownGDIPlus sets it back.
std::uint32_t moduleToken = 0;

enum class Parameters { None, Quality, Tiff };

struct ExtensionEntry {
    const char16_t* extension;
    const char16_t* mime;
    Parameters parameters;
};

// Extensions must be lower case here, because entryFor compares exactly against a lower-cased
// name. The MIME types must be ones FindEncoder knows, or saving ends in NoEncoder.
constexpr std::array<ExtensionEntry, 11> kExtensions{{
    {u"jpeg", u"image/jpeg", Parameters::Quality},
    {u"jpg", u"image/jpeg", Parameters::Quality},
    {u"jpe", u"image/jpeg", Parameters::Quality},
    {u"jfif", u"image/jpeg", Parameters::Quality},
    {u"jfi", u"image/jpeg", Parameters::Quality},
    {u"gif", u"image/gif", Parameters::None},
    {u"png", u"image/png", Parameters::None},
    {u"bmp", u"image/bmp", Parameters::None},
    {u"dib", u"image/bmp", Parameters::None},
    {u"tiff", u"image/tiff", Parameters::Tiff},
    {u"tif", u"image/tiff", Parameters::Tiff},
}};

// The text after the last "." of the last path component, lower-cased; the
// whole component when it has none.
QString extensionOf(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // Without a dot lastIndexOf gives -1, so mid starts at 0 and keeps the whole name.
    // "scan.old.PNG" gives "png"; "scan." gives an empty text, which matches no entry.
    return name.mid(name.lastIndexOf(u'.') + 1).toLower();
}

const ExtensionEntry* entryFor(const QString& fileName)
{
    const QString extension = extensionOf(fileName);
    for (const ExtensionEntry& entry : kExtensions)
        if (extension == QStringView(entry.extension))
            return &entry;
    return nullptr;
}

// The service's compression value of a TIFF option.
int tiffCompressionValue(std::int32_t option)
{
    // The caller's numbering differs from the service's: option 1 becomes 5, which cGDIPlus writes
    // as PackBits, while 2 to 4 pass unchanged.
    switch (option) {
    case 1:
        return 5; // RLE
    case 2:
        return 2; // LZW
    case 3:
        return 3; // CCITT group 3
    case 4:
        return 4; // CCITT group 4
    default:
        return 6; // none
    }
}

// A depth outside the list falls back to 24, so 16 is written as 24.
std::int32_t tiffDepth(std::int32_t depth)
{
    constexpr std::array<std::int32_t, 5> depths{1, 4, 8, 24, 32};
    return std::find(depths.begin(), depths.end(), depth) != depths.end() ? depth : 24;
}

cGDIPlus::EncoderParameters parametersFor(Parameters kind, std::int32_t quality, std::int32_t compression,
                                          std::int32_t depth)
{
    // Fields left unset let the service use its own defaults; PNG, GIF and BMP set none.
    cGDIPlus::EncoderParameters p;
    if (kind == Parameters::Quality)
        p.quality = std::clamp(quality, 0, 100);
    if (kind == Parameters::Tiff) {
        p.compression = tiffCompressionValue(compression);
        p.colorDepth = tiffDepth(depth);
    }
    return p;
}

// The service's bitmap of a bitmap picture: its pixels as 32-bit colour with
// the fourth byte ignored, as the platform reads a bitmap handle. A 32-bit
// picture is viewed, not copied: the view must not outlive the picture.
QImage serviceBitmapOf(const StdPicture& picture)
{
    if (picture.Type() != StdPicture::Bitmap || picture.image().isNull())
        return {};
    const QImage& image = picture.image();
    if (image.depth() != 32)
        return image.convertToFormat(QImage::Format_RGB32);
    // Only the format label changes, so the colour bytes stay as stored. The row length is passed
    // on because rows may be padded.
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                  QImage::Format_RGB32);
}

// Holds the module token for one call.
class ModuleSession {
public:
    ModuleSession() : started_(StartupGDIPlus()) { }
    ~ModuleSession()
    {
        // A failed start holds no token, so there is nothing to give back.
        if (started_)
            ShutdownGDIPlus();
    }
    // A copy would shut the same token down a second time.
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;
    bool started() const { return started_; }

private:
    bool started_;
};

} // namespace

QString errorText(ExportError error)
{
    switch (error) {
    case ExportError::None:
        return QStringLiteral("The picture was written.");
    case ExportError::UnknownExtension:
        return QStringLiteral("The file name has no picture extension.");
    case ExportError::ServiceUnavailable:
        return QStringLiteral("The imaging service is not available.");
    case ExportError::NoBitmap:
        return QStringLiteral("The picture holds no bitmap.");
    case ExportError::NoEncoder:
        return QStringLiteral("No encoder for the format.");
    case ExportError::WriteFailed:
        return QStringLiteral("The file could not be written.");
    }
    return {};
}

// Each successful start overwrites moduleToken with a new number.
bool StartupGDIPlus() { return cGDIPlus().StartOrShutdown(moduleToken, false); }

void ShutdownGDIPlus()
{
    cGDIPlus().StartOrShutdown(moduleToken, true);
    // StartOrShutdown leaves the token's value as it was when shutting down. Zeroing it here keeps
    // a second shutdown from lowering the count of running tokens again.
    moduleToken = 0;
}

bool FindEncoderByMime(QStringView mimeType, cGDIPlus::Encoder& encoder)
{
    // FindEncoder answers with a position counted from 1, or -1 when nothing matches, and sets
    // encoder only on a match.
    return cGDIPlus().FindEncoder(mimeType, encoder) > 0;
}

ExportError SavePicture(const StdPicture& picture, const QString& fileName, std::int32_t quality,
                        std::int32_t TiffCompression, std::int32_t TiffColorDepth)
{
    // Checked before the session, so an unknown extension never starts the service.
    const ExtensionEntry* entry = entryFor(fileName);
    if (entry == nullptr)
        return ExportError::UnknownExtension;
    // Lives until the function returns, so every later exit also shuts the token down.
    ModuleSession session;
    if (!session.started())
        return ExportError::ServiceUnavailable;
    // May point straight into the picture's pixels; picture has to stay unchanged until the save
    // below is done.
    const QImage bitmap = serviceBitmapOf(picture);
    if (bitmap.isNull())
        return ExportError::NoBitmap;
    cGDIPlus::Encoder encoder;
    if (!FindEncoderByMime(QStringView(entry->mime), encoder))
        return ExportError::NoEncoder;
    const cGDIPlus::EncoderParameters parameters
        = parametersFor(entry->parameters, quality, TiffCompression, TiffColorDepth);
    return cGDIPlus().SaveImageToFile(bitmap, fileName, encoder, parameters) ? ExportError::None
                                                                             : ExportError::WriteFailed;
}

bool SavePictureByExtension(const StdPicture& picture, const QString& fileName, std::int32_t quality,
                            std::int32_t TiffCompression, std::int32_t TiffColorDepth)
{
    return SavePicture(picture, fileName, quality, TiffCompression, TiffColorDepth) == ExportError::None;
}

StdPicture LoadPictureFromFile(const QString& fileName)
{
    ModuleSession session;
    if (!session.started())
        return {};
    c32bppDIB decoded;
    // The session's token is passed on, so LoadPicture does not start one of its own. The empty
    // byte array is unused, as the file name takes precedence.
    if (!cGDIPlus().LoadPicture(fileName, {}, decoded, moduleToken))
        return {};
    // A bitmap handle made with background colour 0: the picture over black.
    QImage opaque(decoded.Image().size(), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is blended onto it.
    opaque.fill(Qt::black);
    // The temporary painter ends with this statement, before opaque is handed on. A colour of 200
    // at alpha 128 is held premultiplied as 100 and stays 100 over black.
    QPainter(&opaque).drawImage(0, 0, decoded.Image());
    return StdPicture::fromImage(opaque, StdPicture::Bitmap);
}

} // namespace tavimo::ModuleGDIPlus
