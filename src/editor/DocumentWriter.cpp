/*
 * Collects the document in memory as UTF-8 and touches the disk only in save. Every section and
 * entry passes through line, which adds the line end. A section has to be opened before its
 * entries, because an entry belongs to the nearest section line above it.
 */
#include "editor/DocumentWriter.h"

#include "editor/DocumentFormat.h"
#include "platform/core/PathResolver.h"

#include <QSaveFile>

namespace tavimo {

QString DocumentWriter::errorText(Error error)
{
    switch (error) {
    case Error::None:
        return QStringLiteral("No error.");
    case Error::CannotCreate:
        return QStringLiteral("The document file cannot be created.");
    case Error::WriteFailed:
        return QStringLiteral("The document file cannot be written.");
    }
    return {};
}

void DocumentWriter::line(QStringView text)
{
    bytes_ += text.toUtf8();
    bytes_ += "\r\n";
}

void DocumentWriter::section(QStringView name) { line(u'[' + name.toString() + u']'); }

void DocumentWriter::entry(QStringView key, QStringView value)
{
    const QString name = key.toString();
    if (!DocumentFormat::needsExactForm(value)) {
        line(name + u'=' + value.toString());
        return;
    }
    line(name + u'=' + DocumentFormat::oneLineForm(value));
    line(name + QStringView(DocumentFormat::ExactSuffix).toString() + u'='
         + DocumentFormat::exactForm(value));
}

DocumentWriter::Error DocumentWriter::save(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return Error::CannotCreate;
    QSaveFile file(PathResolver::resolveTarget(path));
    if (!file.open(QIODevice::WriteOnly))
        return Error::CannotCreate;
    // After a short write the commit is skipped, and QSaveFile discards its temporary file when it
    // goes out of scope.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Error::WriteFailed;
    return Error::None;
}

} // namespace tavimo
