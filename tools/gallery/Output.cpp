/*
 * Encodes pictures in memory and writes the bytes below one root folder, keeping a record of what
 * happened. The picture methods convert and encode, then pass the bytes to store(), which files
 * each path under either written or failed, and the picture to show(), which collects it by
 * contact sheet. The lists grow during the run, so they are complete only after the last write.
 */
#include "Output.h"

#include "IconFile.h"

#include "imaging/bitmap/c32bppDIB.h"
#include "imaging/codecs/cPNGwriter.h"
#include "imaging/codecs/GifWriter.h"
#include "imaging/codecs/JpegWriter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace tavimo::gallery {

Output::Output(const QString& root) : root_(QDir(root).absolutePath()) { }

// Takes the encoder's result as a flag so that every failure ends in one list. Empty bytes count
// as a failure too, also for text().
void Output::store(const QString& path, const QByteArray& bytes, bool encoded)
{
    const QString target = root_ + u'/' + path;
    if (!encoded || bytes.isEmpty() || !QDir().mkpath(QFileInfo(target).path())) {
        failures_ << path;
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier file as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        failures_ << path;
        return;
    }
    paths_ << path;
}

void Output::text(const QString& path, const QByteArray& bytes) { store(path, bytes, true); }

// Compares relative paths as strings, so callers must have written with the same spelling. A file
// whose rewrite failed is reported as well if an old copy exists. Sorting is needed because
// directory order is not fixed.
QStringList Output::strays(const QString& folder) const
{
    QStringList found;
    QDirIterator it(root_ + u'/' + folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(root_).relativeFilePath(it.next());
        if (!paths_.contains(relative))
            found << relative;
    }
    found.sort();
    return found;
}

void Output::show(const QString& sheet, const QString& path, const QImage& image)
{
    // Keeps only the last part of the path as the label: "ui/frmSplash.png" becomes
    // "frmSplash.png".
    sheets_[sheet].push_back({path.section(u'/', -1), image});
}

void Output::png(const QString& path, const QImage& image, const QString& sheet)
{
    // Through our own writer: 8-bit samples, no interlace, no optional
    // chunks, the smallest colour form that keeps every pixel.
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    c32bppDIB dib;
    bool encoded = dib.InitializeDIB(premultiplied.width(), premultiplied.height());
    if (encoded) {
        std::span<std::uint8_t> bits = dib.BitsPointer();
        const int rowBytes = premultiplied.width() * 4;
        // Copied row by row because the target rows follow each other without gaps, at 4 bytes a
        // pixel.
        for (int y = 0; y < premultiplied.height(); ++y)
            std::memcpy(bits.data() + std::size_t(y) * std::size_t(rowBytes), premultiplied.constScanLine(y),
                        std::size_t(rowBytes));
        dib.SetAlpha(true);
        dib.SetImageType(c32bppDIB::imgBmpPARGB);
    }
    QByteArray bytes;
    encoded = encoded && cPNGwriter().WritePNG(dib, QString(), bytes);
    store(path, bytes, encoded);
    // Shown even when storing failed, and from the source image, not from the encoded bytes.
    show(sheet, path, image);
}

void Output::jpeg(const QString& path, const QImage& image, int quality, const QString& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = JpegWriter::write(image.convertToFormat(QImage::Format_RGB32), quality, buffer);
    store(path, bytes, encoded);
    show(sheet, path, image);
}

void Output::gif(const QString& path, const QImage& image, const QString& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const bool encoded = GifWriter::write(image.convertToFormat(QImage::Format_RGB32), buffer);
    store(path, bytes, encoded);
    show(sheet, path, image);
}

void Output::icon(const QString& path, const std::vector<QImage>& images, const QString& sheet)
{
    store(path, IconFile::icon(images), true);
    for (const QImage& image : images)
        show(sheet, path + QStringLiteral(" %1").arg(image.width()), image);
}

void Output::cursor(const QString& path, const QImage& image, QPoint hotSpot, const QString& sheet)
{
    store(path, IconFile::cursor(image, hotSpot), true);
    show(sheet, path, image);
}

} // namespace tavimo::gallery
