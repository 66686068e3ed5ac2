#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// Writes the generated files below the resources folder and keeps a copy of
// each picture for the contact sheets.
namespace tavimo::gallery {

class Output {
public:
    explicit Output(const QString& root);

    // `path` is relative to the root, with "/"; folders are made as needed.
    // `sheet` names the contact sheet that shows the picture.
    void png(const QString& path, const QImage& image, const QString& sheet);
    void jpeg(const QString& path, const QImage& image, int quality, const QString& sheet);
    void gif(const QString& path, const QImage& image, const QString& sheet);
    // Entries of 32-bit colour with an AND mask, one per image.
    void icon(const QString& path, const std::vector<QImage>& images, const QString& sheet);
    void cursor(const QString& path, const QImage& image, QPoint hotSpot, const QString& sheet);
    void text(const QString& path, const QByteArray& bytes);

    // A picture for a contact sheet only, written nowhere.
    void preview(const QString& name, const QImage& image, const QString& sheet) { show(sheet, name, image); }

    // Files that could not be written; the run fails when there are any.
    const QStringList& failures() const { return failures_; }
    int written() const { return int(paths_.size()); }
    const QStringList& paths() const { return paths_; }
    // Files below `folder` (relative to the root) that this run did not
    // write: left over from an earlier run.
    QStringList strays(const QString& folder) const;

    struct Shown {
        QString name;
        QImage image;
    };
    const std::map<QString, std::vector<Shown>>& sheets() const { return sheets_; }

private:
    void store(const QString& path, const QByteArray& bytes, bool encoded);
    void show(const QString& sheet, const QString& path, const QImage& image);

    QString root_;
    QStringList failures_;
    QStringList paths_;
    std::map<QString, std::vector<Shown>> sheets_;
};

} // namespace tavimo::gallery
