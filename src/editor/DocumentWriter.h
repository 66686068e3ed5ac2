#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace tavimo {

// Composes a document file line by line, in the order of the calls, as
// DocumentFormat lays it out: "[name]" lines and "key=value" lines, UTF-8,
// each ended by CR LF. Entries go out as given, a key twice when written
// twice.
class DocumentWriter {
public:
    enum class Error {
        None,
        CannotCreate, // the file (or its temporary beside it) cannot be made
        WriteFailed,  // writing or replacing the old file failed
    };
    static QString errorText(Error error);

    void section(QStringView name);
    // A value that one line cannot carry also goes out in its exact form,
    // under the key followed by "Exact", on the next line.
    void entry(QStringView key, QStringView value);

    const QByteArray& bytes() const { return bytes_; }

    // Written to a temporary file beside `path` that replaces it only when
    // complete, so a failed save leaves the old file as it was. The path may
    // name its folders in another letter case and with "\" separators.
    Error save(const QString& path) const { return save(path, bytes_); }
    static Error save(const QString& path, const QByteArray& bytes);

private:
    void line(QStringView text);

    QByteArray bytes_;
};

} // namespace tavimo
