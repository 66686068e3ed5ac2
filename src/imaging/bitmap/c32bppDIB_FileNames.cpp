#include "imaging/bitmap/c32bppDIB.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace tavimo {

namespace {

// The local files among the data's URLs, in order. Names are Unicode
// throughout, so every character of a name survives.
QStringList localFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

} // namespace

bool c32bppDIB::GetDroppedFileNames(const QMimeData* OLEDragDrop_DataObject, QStringList& Files) const
{
    if (OLEDragDrop_DataObject == nullptr)
        return false;
    QStringList files = localFiles(*OLEDragDrop_DataObject);
    if (files.isEmpty())
        return false;
    Files = std::move(files);
    return true;
}

std::int32_t c32bppDIB::GetPastedFileNames(QStringList& ListOfFiles) const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr)
        return 0;
    ListOfFiles = localFiles(*data);
    return static_cast<std::int32_t>(ListOfFiles.size());
}

} // namespace tavimo
