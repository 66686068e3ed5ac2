#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <vector>

namespace tavimo {

// An INI profile (the settings file, documents) with the private-profile
// rules that the program's files were written for:
// - a line "[name]" opens a section; a line "key=value" is an entry of the
//   section above it (split at the first "="); other lines are kept, unused;
// - section and key names are matched without regard to case, blanks (spaces,
//   tabs) around names and values are ignored, and the first matching section
//   and the first matching key in it win;
// - one pair of matching double or single quotes around a value is removed;
// - lines end in CR LF or LF; files are read as UTF-8, or as Windows-1256
//   when they are not valid UTF-8, and written as UTF-8 with CR LF;
// - a write replaces the entry where it stands, or adds it after the last
//   line of its section, or adds the section at the end of the file.
// A profile parsed once answers any number of queries exactly as the
// per-call functions read() and write() do.
class IniProfile {
public:
    // Files larger than this are not read (and so never rewritten).
    static constexpr std::size_t MaxFileBytes = 16 * 1024 * 1024;
    // The buffer that the document and settings readers pass: values of at
    // most 499 characters.
    static constexpr std::size_t StandardBufferSize = 500;

    enum class Error {
        None,
        NotFound,
        NotRegularFile,
        TooLarge,
        Unreadable,
        InvalidName,
        InvalidValue,
        WriteFailed,
    };
    static QString errorText(Error error);

    struct LoadResult;

    IniProfile() = default;

    static IniProfile fromBytes(QByteArrayView bytes);
    // A missing or unreadable file gives an empty profile with its error.
    static LoadResult load(const QString& path);

    // The value of `key` in `section`, or `defaultValue` (less its trailing
    // blanks) when either is missing, cut to at most bufferSize - 1
    // characters, as a caller's buffer of bufferSize characters holds them
    // (nothing for a buffer of 0). A surrogate pair is never split.
    QString value(QStringView section, QStringView key, QStringView defaultValue,
                  std::size_t bufferSize) const;

    // What value() answers for an entry written as "key=" + written: blanks
    // around it dropped, one pair of matching quotes removed, cut to the
    // buffer. Writers use it to tell whether a value survives as it is.
    static QString valueAsRead(QStringView written, std::size_t bufferSize);

    // Sets the entry in memory. Names must be non-empty and single-line; a
    // section name may not hold "]", a key may not hold "=" nor begin with
    // "["; a value may not hold a line break (it would become lines of its own).
    Error setValue(const QString& section, const QString& key, const QString& value);

    // UTF-8, every line ended by CR LF.
    QByteArray toBytes() const;
    // Written to a temporary file that replaces `path` only when complete.
    Error save(const QString& path) const;

    // One read of one value from the file at `path`; a missing or unreadable
    // file reads as the default.
    static QString read(const QString& path, QStringView section, QStringView key, QStringView defaultValue,
                        std::size_t bufferSize);
    // One write of one value; a missing file is created. A file that cannot
    // be read (too large, not a regular file) is left untouched.
    static Error write(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    struct Section {
        qsizetype header = 0;                 // line index of "[name]"
        qsizetype end = 0;                    // one past the section's last line
        QHash<QString, qsizetype> firstEntry; // folded key -> line index
    };

    explicit IniProfile(QStringList lines);
    void index();
    const Section* findSection(QStringView name) const;
    qsizetype lastContentLine(const Section& section) const;

    QStringList lines_;
    std::vector<Section> sections_;
    QHash<QString, std::size_t> firstSection_; // folded name -> sections_ index
};

struct IniProfile::LoadResult {
    IniProfile profile;
    Error error = Error::None;
};

} // namespace tavimo
