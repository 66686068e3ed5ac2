#pragma once

#include "platform/core/IniProfile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tavimo {

// A document file parsed once, answering values by section and key with the
// profile rules of IniProfile: names without regard to case, blanks around
// names and values dropped, one pair of quotes around a value removed, the
// first matching section and key winning, LF or CR LF, UTF-8 or
// Windows-1256. A missing section or key reads as "". A value is cut to
// DocumentFormat::MaxValueChars; an exact form beside it (DocumentFormat)
// restores the text its one-line form stands for.
class DocumentReader {
public:
    enum class Error {
        None,
        NotFound,       // no such file
        NotRegularFile, // a folder, a device or a pipe: never read
        TooLarge,
        Unreadable,
    };
    static QString errorText(Error error);

    struct LoadResult;

    DocumentReader() = default;
    static DocumentReader fromBytes(QByteArrayView bytes);
    // Reads the regular file `path` names (also through "\" separators and
    // other letter case) of at most IniProfile::MaxFileBytes bytes.
    static LoadResult load(const QString& path);

    QString value(QStringView section, QStringView key) const;

private:
    explicit DocumentReader(IniProfile profile) : profile_(std::move(profile)) { }

    IniProfile profile_;
};

struct DocumentReader::LoadResult {
    DocumentReader reader;
    Error error = Error::None;

    bool ok() const { return error == Error::None; }
};

} // namespace tavimo
