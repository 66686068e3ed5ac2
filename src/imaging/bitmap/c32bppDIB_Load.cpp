// c32bppDIB's loaders: every picture enters through one of these. Those that
// start from bytes (a file, an array, a resource, the kept source bytes) run
// the load core, which offers the bytes to the readers in a fixed order;
// picture objects and bitmap handles go straight to their conversions.
//
// Every loader decodes into a scratch bitmap and replaces this instance's
// picture only when an image resulted, so a failed load leaves the current
// picture (and its kept bytes) as they were.
#include "imaging/bitmap/c32bppDIB.h"

#include "imaging/bitmap/PictureLimits.h"
#include "imaging/codecs/BmpReader.h"
#include "imaging/codecs/cBMPparser.h"
#include "imaging/codecs/cGIFparser.h"
#include "imaging/codecs/cICOparser.h"
#include "imaging/codecs/cPNGparser.h"
#include "imaging/codecs/modParsers.h"
#include "imaging/service/cGDIPlus.h"
#include "platform/core/PathResolver.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>

namespace tavimo {
namespace {

// Sources of this many bytes or fewer are refused before any reader runs.
constexpr qsizetype kMinimumSourceBytes = 57;
// A picture file is its pixels plus headers at most, and a decoder's
// 16-bit samples may double them; anything larger is not read into memory.
constexpr qint64 kMaxFileBytes = qint64(PictureLimits::MaxFileBytes);

struct IconRequest {
    std::int32_t cx = 0, cy = 0, bitDepth = 32;
};

IconRequest normalised(std::int32_t cx, std::int32_t cy, std::int32_t bitDepth)
{
    return {std::max(cx, 0), std::max(cy, 0), bitDepth < 0 || bitDepth > 32 ? 32 : bitDepth};
}

bool readGif(const QByteArray& source, c32bppDIB& host)
{
    return cGIFparser().LoadStream(modParsers::ByteSpan(source), host);
}

// GIF and BMP bytes are for the own readers alone. They read every such
// file they can afford, so what they refuse is damaged or too large; the
// service's decoders would read it in part, with pixels never written, at
// the cost of a picture of the size its header claims.
bool forOwnReadersAlone(const QByteArray& source)
{
    const std::span<const std::uint8_t> bytes = modParsers::ByteSpan(source);
    return cGIFparser::IsGif(bytes) || BmpReader::IsBitmap(bytes);
}

bool readIcon(const QByteArray& source, const IconRequest& icon, c32bppDIB& host)
{
    return cICOparser().LoadStream(modParsers::ByteSpan(source), icon.cx, icon.cy, &host, icon.bitDepth,
                                   host.gdiToken());
}

// The load core over `source` (exactly the bytes of the file or of the
// array's range), into the empty `host`. Answers whether an image resulted;
// with keepBytes the host keeps the source's bytes (PNG bytes for a picture
// only the imaging service could read).
bool LoadPictureCore(c32bppDIB& host, const QByteArray& source, const IconRequest& icon, bool keepBytes)
{
    QByteArray kept = source;
    // The PNG reader asks the imaging service itself: PNG data never go to
    // the service a second time.
    const bool png = cPNGparser().LoadStream(modParsers::ByteSpan(source), host, host.gdiToken());
    if (!png && !readGif(source, host) && !readIcon(source, icon, host))
        cBMPparser().LoadStream(source, host, 0, std::int32_t(source.size()));

    if (host.Handle() == 0 && !png && host.isGDIplusEnabled() && !forOwnReadersAlone(source)) {
        const cGDIPlus service;
        if (service.LoadPicture({}, source, host, host.gdiToken()) && keepBytes)
            service.SaveToPNG({}, kept, host, host.gdiToken());
    }
    if (host.Handle() == 0)
        return false;
    if (keepBytes)
        host.SetOriginalBytes(kept);
    return true;
}

// A fresh bitmap with `self`'s settings, for a load to fill.
class Scratch {
public:
    explicit Scratch(const c32bppDIB& self) : dib_(self.CapabilityFlags())
    {
        dib_.isGDIplusEnabled(self.isGDIplusEnabled());
        dib_.HighQualityInterpolation(self.HighQualityInterpolation());
        dib_.gdiToken(self.gdiToken());
    }

    c32bppDIB& dib() { return dib_; }

    // Moves the scratch's picture (pixels, flags, kept bytes) into `self`,
    // which loses its old one; False, self unchanged, when the scratch has
    // no image. The pixels move; nothing is copied.
    bool handTo(c32bppDIB& self)
    {
        if (dib_.Handle() == 0)
            return false;
        self.TakePicture(dib_);
        return true;
    }

private:
    c32bppDIB dib_;
};

template <class Load> bool loadInto(c32bppDIB& self, Load&& load)
{
    Scratch scratch(self);
    return load(scratch.dib()) && scratch.handTo(self);
}

// Where resources live: the program's under ":/", another owner's under the
// root it names.
QString resourcePath(const QString& owner, const QString& section, const QString& index)
{
    const QString root = owner.isEmpty() ? QStringLiteral(":") : owner;
    return root + u'/' + section + u'/' + index;
}

// The folder of a picture resource kind: 0 bitmap, 1 icon, 2 cursor.
QString pictureResourceFolder(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("bitmap");
    case 1:
        return QStringLiteral("icon");
    case 2:
        return QStringLiteral("cursor");
    default:
        return {};
    }
}

// A resource's bytes. The program's own (":/...") are compiled in; another
// owner's are files, read only when regular and within the size cap, as
// every file named from outside is: a pipe or a device is never read.
QByteArray readWhole(const QString& path)
{
    if (!path.startsWith(u':')) {
        const PathResolver::ReadResult read = PathResolver::readFile(path, PictureLimits::MaxFileBytes);
        return read.ok() ? read.bytes : QByteArray();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return {};
    return file.readAll();
}

} // namespace

bool c32bppDIB::LoadPicture_File(const QString& FileName, std::int32_t iconCx, std::int32_t iconCy,
                                 bool SaveFormat, std::int32_t iconBitDepth)
{
    const std::unique_ptr<QFileDevice> file = modParsers::OpenFileHandle(FileName, true);
    if (!file || file->size() < kMinimumSourceBytes || file->size() > kMaxFileBytes)
        return false;
    const QByteArray source = file->readAll();
    if (source.size() != file->size())
        return false;
    const IconRequest icon = normalised(iconCx, iconCy, iconBitDepth);
    return loadInto(*this, [&](c32bppDIB& host) { return LoadPictureCore(host, source, icon, SaveFormat); });
}

bool c32bppDIB::LoadPicture_Stream(const QByteArray& inStream, std::int32_t iconCx, std::int32_t iconCy,
                                   std::int32_t streamStart, std::int32_t streamLength, bool SaveFormat,
                                   std::int32_t iconBitDepth)
{
    if (inStream.isEmpty())
        return false;
    const qsizetype start = std::max<std::int32_t>(streamStart, 0);
    if (start >= inStream.size() || streamLength < 0)
        return false;
    const qsizetype length = streamLength == 0 ? inStream.size() - start : streamLength;
    if (length < kMinimumSourceBytes || length > inStream.size() - start)
        return false;
    const QByteArray source = inStream.mid(start, length);
    const IconRequest icon = normalised(iconCx, iconCy, iconBitDepth);
    return loadInto(*this, [&](c32bppDIB& host) { return LoadPictureCore(host, source, icon, SaveFormat); });
}

bool c32bppDIB::LoadPicture_Resource(const QVariant& ResIndex, const QVariant& ResSection,
                                     const QString& resourceOwner, std::int32_t iconCx, std::int32_t iconCy,
                                     std::int32_t streamStart, std::int32_t streamLength,
                                     std::int32_t iconBitDepth)
{
    const QString index = ResIndex.toString();
    if (index.isEmpty())
        return false;
    if (ResSection.typeId() == QMetaType::QString) {
        const QByteArray bytes = readWhole(resourcePath(resourceOwner, ResSection.toString(), index));
        return LoadPicture_Stream(bytes, iconCx, iconCy, streamStart, streamLength, false, iconBitDepth);
    }
    bool isNumber = false;
    const int kind = ResSection.toInt(&isNumber);
    const QString folder = pictureResourceFolder(kind);
    if (!isNumber || folder.isEmpty())
        return false;
    const QImage image(resourcePath(resourceOwner, folder, index));
    return LoadPicture_StdPicture(
        StdPicture::fromImage(image, kind == 0 ? StdPicture::Bitmap : StdPicture::Icon));
}

bool c32bppDIB::LoadPicture_StdPicture(const StdPicture& Picture)
{
    return loadInto(*this, [&](c32bppDIB& host) {
        switch (Picture.Type()) {
        case StdPicture::Icon:
            return cICOparser().ConvertstdPicTo32bpp(Picture.image(), host);
        case StdPicture::Bitmap:
            return cBMPparser().ConvertstdPicTo32bpp(nullptr, Picture.image(), host, 0);
        case StdPicture::Metafile:
        case StdPicture::EnhMetafile:
            return cBMPparser().ConvertstdPicTo32bpp(&Picture, QImage(), host, 0);
        default:
            return false;
        }
    });
}

bool c32bppDIB::LoadPicture_ByHandle(const QImage& Handle)
{
    if (Handle.isNull())
        return false;
    return loadInto(
        *this, [&](c32bppDIB& host) { return cBMPparser().ConvertstdPicTo32bpp(nullptr, Handle, host, 0); });
}

bool c32bppDIB::LoadPicture_ClipBoard()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    const QImage image = clipboard->image();
    if (image.isNull())
        return false;
    return LoadPicture_StdPicture(StdPicture::fromImage(image, StdPicture::Bitmap));
}

bool c32bppDIB::LoadPicture_FromOrignalFormat(std::int32_t iconCx, std::int32_t iconCy,
                                              std::int32_t iconBitDepth)
{
    QByteArray kept;
    if (!GetOrginalFormat(kept))
        return false;
    return LoadPicture_Stream(kept, iconCx, iconCy, 0, 0, true, iconBitDepth);
}

} // namespace tavimo
