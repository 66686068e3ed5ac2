/*
 * Decodes pictures from raw bytes by their content, with the arithmetic, file and alpha routines
 * used around that. PictureFromBytes checks the range, tries it as a metafile and otherwise passes
 * it to decodeByContent, which admits a fixed set of formats within the pixel limit. A file opened
 * by OpenFileHandle must end in CommitFileHandle, since a written one replaces its target only
 * there. ClassifyAlpha works on the pixels in place.
 */
#include "imaging/codecs/modParsers.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/MetafileReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include <dlfcn.h>

#include <array>
#include <limits>
#include <string_view>

namespace tavimo::modParsers {

namespace {

// Formats the platform's picture loader reads by content. PNG and TIFF reach
// the imaging service by their own routes, so they are not among them.
constexpr std::array<std::string_view, 5> LoaderFormats = {"bmp", "jpeg", "gif", "ico", "cur"};

bool isLoaderFormat(const QByteArray& format)
{
    const std::string_view name(format.constData(), static_cast<std::size_t>(format.size()));
    for (std::string_view known : LoaderFormats)
        if (name == known)
            return true;
    return false;
}

bool fitsPixelLimit(const QSize& size)
{
    if (size.width() < 1 || size.height() < 1)
        return false;
    // Dividing the limit avoids a product that could overflow. With a limit of 4000 bytes and a
    // height of 10, 4000 / 4 / 10 lets widths up to 100 pass.
    return static_cast<std::uint64_t>(size.width())
        <= c32bppDIB::MaxPixelBytes / 4 / static_cast<std::uint64_t>(size.height());
}

// Raises the reader's own allocation limit to ours for one decode.
class AllocationLimitScope {
public:
    AllocationLimitScope() : previous_(QImageReader::allocationLimit())
    {
        // Qt counts this limit in megabytes, hence the shift by 20. It is a static setting shared
        // by all readers, so the destructor has to put the old value back.
        QImageReader::setAllocationLimit(static_cast<int>(c32bppDIB::MaxPixelBytes >> 20));
    }
    ~AllocationLimitScope() { QImageReader::setAllocationLimit(previous_); }
    AllocationLimitScope(const AllocationLimitScope&) = delete;
    AllocationLimitScope& operator=(const AllocationLimitScope&) = delete;

private:
    int previous_;
};

StdPicture decodeByContent(const QByteArray& range)
{
    QBuffer buffer;
    buffer.setData(range);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    const QByteArray format = reader.format();
    if (!isLoaderFormat(format))
        return {};
    // Some files tell no size before decoding; for them only the check after read() holds the
    // limit.
    const QSize size = reader.size();
    if (size.isValid() && !fitsPixelLimit(size))
        return {};
    const AllocationLimitScope limit;
    QImage image = reader.read();
    if (image.isNull() || !fitsPixelLimit(image.size()))
        return {};
    const bool isIcon = format == "ico" || format == "cur";
    return StdPicture::fromImage(image, isIcon ? StdPicture::Icon : StdPicture::Bitmap);
}

} // namespace

std::int64_t RowBytes(std::uint32_t bits, std::int32_t width)
{
    // 24 bits and width 5 give 120 + 31 = 151, cut to 128, so 16 bytes: 15 of pixels and 1 of
    // padding.
    const std::int64_t rowBits = std::int64_t{width} * (bits & 0xFFu) + 31;
    return (rowBits & ~std::int64_t{31}) / 8;
}

std::uintptr_t AddToAddress(std::uintptr_t address, std::intptr_t offset)
{
    if (offset >= 0) {
        const auto up = static_cast<std::uintptr_t>(offset);
        return address > std::numeric_limits<std::uintptr_t>::max() - up ? 0 : address + up;
    }
    // -(offset + 1) + 1 avoids negating the most negative offset.
    const auto down = static_cast<std::uintptr_t>(-(offset + 1)) + 1;
    return down > address ? 0 : address - down;
}

std::unique_ptr<QFileDevice> OpenFileHandle(const QString& FileName, bool forReading)
{
    if (FileName.isEmpty())
        return nullptr;
    if (forReading) {
        if (!QFileInfo(FileName).isFile())
            return nullptr;
        auto file = std::make_unique<QFile>(FileName);
        if (!file->open(QIODevice::ReadOnly))
            return nullptr;
        return file;
    }
    auto file = std::make_unique<QSaveFile>(FileName);
    if (!file->open(QIODevice::WriteOnly))
        return nullptr;
    return file;
}

bool CommitFileHandle(QFileDevice& file)
{
    if (auto* saveFile = qobject_cast<QSaveFile*>(&file))
        return saveFile->commit();
    // The error is read first because close() can reset it.
    const bool ok = file.error() == QFileDevice::NoError;
    file.close();
    return ok;
}

bool TestFileExists(const QString& FileName) { return !FileName.isEmpty() && QFileInfo(FileName).exists(); }

bool DeleteFileForced(const QString& FileName)
{
    const QFileInfo info(FileName);
    // exists() follows links, so a link whose target is gone needs the isSymLink test to be
    // deletable.
    if (FileName.isEmpty() || !(info.exists() || info.isSymLink()))
        return false;
    // A link's own permissions mean nothing here; changing them would
    // change its target's.
    if (!info.isSymLink() && !QFile::setPermissions(FileName, info.permissions() | QFileDevice::WriteOwner))
        return false;
    return QFile::remove(FileName);
}

StdPicture PictureFromBytes(const QByteArray& bytes, qsizetype offset, qsizetype length)
{
    // Testing offset first keeps the subtraction from going negative, and subtracting avoids an
    // overflowing offset + length. With 10 bytes and offset 4, length may be 6 at most.
    if (offset < 0 || length < 1 || offset > bytes.size() || length > bytes.size() - offset)
        return {};
    // This borrows the bytes without copying, so range must not outlive them.
    const QByteArray range = QByteArray::fromRawData(bytes.constData() + offset, length);
    const std::span<const std::uint8_t> view = ByteSpan(range);
    if (MetafileReader::IsMetafile(view)) {
        StdPicture picture;
        MetafileReader::Read(view, picture);
        return picture;
    }
    return decodeByContent(range);
}

StdPicture PictureFromHandle(const QImage& handle, int pictureType)
{
    return StdPicture::fromImage(handle, pictureType);
}

bool DllHasRoutine(const QString& dllName, const QString& routineName)
{
    if (dllName.isEmpty() || routineName.isEmpty())
        return false;
    void* library = dlopen(dllName.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return false;
    const bool found = dlsym(library, routineName.toLocal8Bit().constData()) != nullptr;
    dlclose(library);
    return found;
}

// Scans the pixels once and stops at the first proof of straight alpha: a colour above its alpha,
// or a partly or fully opaque pixel after a transparent one that holds colour. A scan that stops
// early therefore always means alpha.
bool ClassifyAlpha(std::span<std::uint8_t> pixels, bool convert, std::int32_t& imageType)
{
    enum class State { Undecided, Straight, NotPremultiplied };
    State state = State::Undecided;
    bool hasAlpha = false;
    const std::size_t count = pixels.size() / 4;

    if (imageType != -1) {
        std::size_t transparent = 0;
        std::size_t opaque = 0;
        bool ranThrough = true;
        for (std::size_t i = 0; i < count && ranThrough; ++i) {
            const std::uint8_t* p = &pixels[i * 4];
            const std::uint8_t a = p[3];
            if (a == 0) {
                if (state == State::Undecided && (p[0] | p[1] | p[2]) != 0)
                    state = State::Straight;
                ++transparent;
            } else if (a == 255) {
                if (state == State::Straight) {
                    state = State::NotPremultiplied;
                    ranThrough = false;
                } else {
                    ++opaque;
                }
            } else if (state == State::Straight || p[0] > a || p[1] > a || p[2] > a) {
                state = State::NotPremultiplied;
                ranThrough = false;
            }
        }
        // All transparent or all opaque pixels, and an empty span, count as no alpha, since the
        // channel then tells nothing apart. Partly transparent pixels are in neither count, so one
        // of them is enough for alpha.
        hasAlpha = !(ranThrough && (transparent == count || opaque == count));
    }

    if (!hasAlpha) {
        imageType = c32bppDIB::imgBitmap;
        if (convert)
            for (std::size_t i = 0; i < count; ++i)
                pixels[i * 4 + 3] = 255;
        return false;
    }
    // Undecided here means nothing spoke against premultiplied pixels, so they are left as they
    // are even with convert.
    if (state == State::Undecided) {
        imageType = c32bppDIB::imgBmpPARGB;
        return true;
    }
    imageType = c32bppDIB::imgBmpARGB;
    if (convert) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint8_t* p = &pixels[i * 4];
            const unsigned a = p[3];
            if (a == 0) {
                p[0] = p[1] = p[2] = 0;
            } else if (a != 255) {
                // Colour 200 at alpha 128 becomes 25600 / 255 = 100. Alpha 0 and 255 skip the
                // formula, which would give 0 and the unchanged colour.
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<std::uint8_t>(p[c] * a / 255);
            }
        }
    }
    return true;
}

} // namespace tavimo::modParsers
