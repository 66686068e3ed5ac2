#pragma once

#include "platform/core/IndexTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <cstdint>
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
    // Files larger than this are neither read nor written.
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
        ReadOnly,
    };
    static QString errorText(Error error);

    struct LoadResult;

    IniProfile() : IniProfile(QString()) { }

    // At most the first MaxFileBytes bytes are read, as load never passes more.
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
    // TooLarge, and nothing changed, when the profile would pass MaxFileBytes
    // characters (it could never be saved).
    Error setValue(const QString& section, const QString& key, const QString& value);

    // UTF-8, every line ended by CR LF.
    QByteArray toBytes() const;
    // Written to a temporary file that replaces `path` only when complete.
    // Refused, the file left as it was, when the bytes would pass
    // MaxFileBytes (load would refuse them), or when the file is read-only or
    // not a regular file.
    Error save(const QString& path) const;

    // One read of one value from the file at `path`; a missing or unreadable
    // file reads as the default.
    static QString read(const QString& path, QStringView section, QStringView key, QStringView defaultValue,
                        std::size_t bufferSize);
    // One write of one value; a missing file is created. A file that cannot
    // be read (too large, not a regular file), and one that the write would
    // make too large to read, is left untouched.
    static Error write(const QString& path, const QString& section, const QString& key, const QString& value);

private:
    static constexpr std::uint32_t NoIndex = IndexTable::None;

    explicit IniProfile(QString text);
    void index();
    void indexLines(std::uint32_t fromLine);
    // Files the section's name or the entry's key; false when one was there.
    bool fileSection(std::uint32_t section, std::uint32_t hash);
    void fileEntry(std::uint32_t section, std::uint32_t line, QStringView key, std::uint32_t hash);
    std::uint32_t lineCount() const { return static_cast<std::uint32_t>(lineStart_.size() - 1); }
    // Line i without its CR LF or LF.
    QStringView line(std::uint32_t i) const
    {
        qsizetype end = lineStart_[i + 1];
        if (end > lineStart_[i] && text_[end - 1] == u'\n')
            --end;
        if (end > lineStart_[i] && text_[end - 1] == u'\r')
            --end;
        return QStringView(text_).sliced(lineStart_[i], end - lineStart_[i]);
    }
    // The first section called `name` (an index into headers_), or NoIndex.
    std::uint32_t findSection(QStringView name) const;
    // The line of the first entry `key` of that section, or NoIndex.
    std::uint32_t findEntry(std::uint32_t section, QStringView key) const;
    std::uint32_t sectionOfLine(std::uint32_t line) const;
    std::uint32_t sectionEnd(std::uint32_t section) const;
    std::uint32_t lastContentLine(std::uint32_t section) const;
    void spliceLines(std::uint32_t first, std::uint32_t removed, const QString& lines);

    // The parsed form stays within a few times the text's size: the text
    // once, a 32-bit offset per line, and per section and entry a few 32-bit
    // indices (a profile holds at most MaxFileBytes characters).
    QString text_;
    std::vector<std::uint32_t> lineStart_; // each line's first character, then the text's end
    std::vector<std::uint32_t> headers_;   // the line of each "[name]", in order
    IndexTable sections_;                  // the first section of each name (an index into headers_)
    IndexTable entries_;                   // the first entry of each key in such a section (a line)
};

struct IniProfile::LoadResult {
    IniProfile profile;
    Error error = Error::None;
};

} // namespace tavimo
