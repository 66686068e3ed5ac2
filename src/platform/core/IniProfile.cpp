/*
 * Holds a whole profile as text and finds sections and keys in it through line starts, a list of
 * header lines and two hash tables, all built by index(). The tables store section and line
 * numbers rather than names, so a match reads the name back from the text. setValue splices lines
 * into the text and corrects those numbers instead of indexing everything again. The static read()
 * and write() load the file on each call, and write() saves it after the change.
 */
#include "platform/core/IniProfile.h"

#include "platform/core/FoldedName.h"
#include "platform/core/PathResolver.h"
#include "platform/core/TextFileCodec.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace tavimo {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringView trimTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.first(end);
}

// Table hashes are 32 bits wide.
std::uint32_t foldedHash(QStringView name, std::size_t salt = 0)
{
    const std::size_t hash = FoldedName::hash(name, salt);
    // The upper half is mixed in, so that it still counts after the cut to 32 bits.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Each entry is filed under its section as well as its key.
std::uint32_t entryHash(std::uint32_t section, QStringView key)
{
    // Adding 1 gives section 0 a salt other than zero; the multiplication spreads small section
    // numbers over the whole word. The same key in two sections thus usually starts at different
    // slots.
    return foldedHash(key, (section + 1) * std::size_t{0x9E3779B97F4A7C15u});
}

QStringView unquoted(QStringView value)
{
    // A lone quote is kept, as are quotes that differ. Just one pair goes: ""a"" becomes "a" with
    // its inner quotes.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

QString cutToBuffer(QStringView text, std::size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    // One unit of the size is held back, as for a terminator: a size of 5 returns at most 4 units.
    const std::size_t room = bufferSize - 1;
    if (static_cast<std::size_t>(text.size()) <= room)
        return text.toString();
    qsizetype length = static_cast<qsizetype>(room);
    // The cut must not leave half a surrogate pair. With room for 3, two letters and an emoji come
    // back as the two letters alone.
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.first(length).toString();
}

// The name of a section header line, or nothing when the line is not one.
bool sectionHeader(QStringView line, QStringView* name)
{
    // Rejects most lines by their first character, before any trimming.
    if (line.isEmpty() || (line.front() != u'[' && !isBlank(line.front())))
        return false;
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return false;
    const QStringView inside = trimmed.sliced(1);
    // Text after the bracket is ignored, so "[ A ] x" names "A"; without a closing bracket the
    // rest of the line is the name.
    const qsizetype close = inside.indexOf(u']');
    *name = trimBlanks(close < 0 ? inside : inside.first(close));
    return true;
}

// Where the line's first "=" is, or -1. A plain loop: entry lines are short,
// and a search call per line is most of the work of a file of many.
qsizetype equalsAt(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'=')
            return i;
    }
    return -1;
}

// The key of an entry line (one that holds "="), blanks trimmed.
QStringView entryKey(QStringView line) { return trimBlanks(line.first(equalsAt(line))); }

bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

IniProfile::Error fromReadError(PathResolver::ReadError error)
{
    using PathResolver::ReadError;
    switch (error) {
    case ReadError::None:
        return IniProfile::Error::None;
    case ReadError::NotFound:
        return IniProfile::Error::NotFound;
    case ReadError::NotRegularFile:
        return IniProfile::Error::NotRegularFile;
    case ReadError::TooLarge:
        return IniProfile::Error::TooLarge;
    case ReadError::Unreadable:
        return IniProfile::Error::Unreadable;
    }
    return IniProfile::Error::Unreadable;
}

} // namespace

QString IniProfile::errorText(Error error)
{
    switch (error) {
    case Error::None:
        return QStringLiteral("No error.");
    case Error::NotFound:
        return QStringLiteral("The profile file does not exist.");
    case Error::NotRegularFile:
        return QStringLiteral("The profile path does not name a regular file.");
    case Error::TooLarge:
        return QStringLiteral("The profile file is, or would become, too large.");
    case Error::Unreadable:
        return QStringLiteral("The profile file cannot be read.");
    case Error::InvalidName:
        return QStringLiteral("The section or key name cannot be stored in a profile.");
    case Error::InvalidValue:
        return QStringLiteral("A profile value cannot hold a line break.");
    case Error::WriteFailed:
        return QStringLiteral("The profile file cannot be written.");
    case Error::ReadOnly:
        return QStringLiteral("The profile file is read-only.");
    }
    return {};
}

IniProfile::IniProfile(QString text) : text_(std::move(text)) { index(); }

IniProfile IniProfile::fromBytes(QByteArrayView bytes)
{
    // Input longer than MaxFileBytes is cut to that length without an error.
    QString text = TextFileCodec::decode(bytes.first(std::min<qsizetype>(bytes.size(), MaxFileBytes)));
    // Further byte-order marks after the one the decoder drops would become
    // that one on the next read, and turn a line into a section header.
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar(0xFEFF))
        ++marks;
    text.remove(0, marks);
    return IniProfile(std::move(text));
}

IniProfile::LoadResult IniProfile::load(const QString& path)
{
    const PathResolver::ReadResult read = PathResolver::readFile(path, MaxFileBytes);
    // A failed load still carries an empty profile, on which every lookup gives its default;
    // read() relies on this.
    if (!read.ok())
        return {IniProfile(), fromReadError(read.error)};
    return {fromBytes(read.bytes), Error::None};
}

void IniProfile::index()
{
    headers_.clear();
    sections_.clear();
    entries_.clear();
    indexLines(0);

    // Each name's slot is fetched a few lines before the name is filed: a
    // file of many names spends its time waiting for the tables otherwise.
    struct Pending {
        // The view points into text_, which must not change while entries are queued.
        QStringView key; // an entry's
        std::uint32_t line;
        std::uint32_t section;
        std::uint32_t hash;
        bool header;
    };
    constexpr std::size_t Ahead = 8;
    // A ring of the latest names: the oldest is filed just before its place is reused, which keeps
    // the filing in line order.
    std::array<Pending, Ahead> pending{};
    std::size_t queued = 0;
    std::vector<bool> looked; // per section: the first of its name, the only one ever looked into
    // Filing in line order means a section's header has been filed, and its flag pushed, before
    // its first entry asks for looked[p.section]. When a section name repeats, fileSection answers
    // false for the later one and its entries are left out of the table, since findSection leads
    // to the first.
    const auto file = [&](const Pending& p) {
        if (p.header)
            looked.push_back(fileSection(p.section, p.hash));
        else if (looked[p.section])
            fileEntry(p.section, p.line, p.key, p.hash);
    };

    std::uint32_t section = NoIndex; // lines before the first section belong to none
    QStringView name;
    for (std::uint32_t i = 0; i < lineCount(); ++i) {
        const QStringView text = line(i);
        Pending next{};
        // The header test comes first, so a line such as "[a=b]" opens a section and is no entry.
        if (sectionHeader(text, &name)) {
            section = static_cast<std::uint32_t>(headers_.size());
            headers_.push_back(i);
            next = {{}, i, section, foldedHash(name), true};
            sections_.prefetch(next.hash);
        } else if (const qsizetype equals = section == NoIndex ? -1 : equalsAt(text); equals >= 0) {
            const QStringView key = trimBlanks(text.first(equals));
            next = {key, i, section, entryHash(section, key), false};
            entries_.prefetch(next.hash);
        } else {
            continue;
        }
        // With 8 queued, the ninth name first files slot 0 and then takes it over.
        if (queued >= Ahead)
            file(pending[queued % Ahead]);
        pending[queued++ % Ahead] = next;
    }
    // Files what is left, oldest first: after 11 names these are numbers 3 to 10, after 3 names
    // they are 0 to 2.
    for (std::size_t done = queued > Ahead ? queued - Ahead : 0; done < queued; ++done)
        file(pending[done % Ahead]);
}

// The line starts from line `fromLine` on, which begins where it did.
void IniProfile::indexLines(std::uint32_t fromLine)
{
    // Read before the resize below drops it. Starts of earlier lines are kept, so an edit near the
    // end rescans little.
    const std::uint32_t from = fromLine < lineStart_.size() ? lineStart_[fromLine] : 0;
    lineStart_.resize(std::min<std::size_t>(fromLine, lineStart_.size()));
    lineStart_.push_back(from);
    // A plain loop: a file of empty lines would spend its time calling a search per line.
    const char16_t* text = reinterpret_cast<const char16_t*>(text_.constData());
    const auto size = static_cast<std::uint32_t>(text_.size());
    // Counted first: growing the vector would need room for it twice over.
    lineStart_.reserve(lineStart_.size() + 1
                       + static_cast<std::size_t>(std::count(text + from, text + size, u'\n')));
    for (std::uint32_t i = from; i < size; ++i) {
        if (text[i] == u'\n')
            lineStart_.push_back(i + 1);
    }
    // The list always closes with the size of the text, so line i runs from entry i to entry i +
    // 1. "a" LF "b" gives 0, 2, 3; an empty text gives just 0 and has no lines.
    if (lineStart_.back() != static_cast<std::uint32_t>(text_.size()))
        lineStart_.push_back(static_cast<std::uint32_t>(text_.size())); // a last line without its end
}

bool IniProfile::fileSection(std::uint32_t section, std::uint32_t hash)
{
    QStringView name;
    sectionHeader(line(headers_[section]), &name);
    // Needs headers_[section] to be in place already, as the names are read through it. False
    // means an earlier section has the same name.
    return sections_.insert(hash, section, [&](std::uint32_t other) {
        QStringView otherName;
        sectionHeader(line(headers_[other]), &otherName);
        return FoldedName::same(name, otherName);
    });
}

void IniProfile::fileEntry(std::uint32_t section, std::uint32_t line, QStringView key, std::uint32_t hash)
{
    entries_.insert(hash, line, [&](std::uint32_t other) {
        // One table serves all sections, so equal keys must also agree in section. A key repeated
        // within a section keeps its first line.
        return sectionOfLine(other) == section && FoldedName::same(key, entryKey(this->line(other)));
    });
}

std::uint32_t IniProfile::findSection(QStringView name) const
{
    // Stored names are trimmed when filed, so the name sought must be trimmed too, or its hash
    // would differ.
    const QStringView wanted = trimBlanks(name);
    return sections_.find(foldedHash(wanted), [&](std::uint32_t other) {
        QStringView otherName;
        sectionHeader(line(headers_[other]), &otherName);
        return FoldedName::same(wanted, otherName);
    });
}

std::uint32_t IniProfile::findEntry(std::uint32_t section, QStringView key) const
{
    const QStringView wanted = trimBlanks(key);
    return entries_.find(entryHash(section, wanted), [&](std::uint32_t other) {
        return sectionOfLine(other) == section && FoldedName::same(wanted, entryKey(line(other)));
    });
}

std::uint32_t IniProfile::sectionOfLine(std::uint32_t line) const
{
    const auto after = std::upper_bound(headers_.begin(), headers_.end(), line);
    return static_cast<std::uint32_t>(after - headers_.begin()) - 1;
}

std::uint32_t IniProfile::sectionEnd(std::uint32_t section) const
{
    return section + 1 < headers_.size() ? headers_[section + 1] : lineCount();
}

QString IniProfile::value(QStringView section, QStringView key, QStringView defaultValue,
                          std::size_t bufferSize) const
{
    // The default answers for a missing section or key only; a key with nothing after "=" gives an
    // empty value.
    if (const std::uint32_t found = findSection(section); found != NoIndex) {
        if (const std::uint32_t entry = findEntry(found, key); entry != NoIndex) {
            const QStringView text = line(entry);
            return valueAsRead(text.sliced(equalsAt(text) + 1), bufferSize);
        }
    }
    // Unlike a stored value, the default keeps its leading blanks and its quotes.
    return cutToBuffer(trimTrailingBlanks(defaultValue), bufferSize);
}

QString IniProfile::valueAsRead(QStringView written, std::size_t bufferSize)
{
    return cutToBuffer(unquoted(trimBlanks(written)), bufferSize);
}

std::uint32_t IniProfile::lastContentLine(std::uint32_t section) const
{
    // Steps back over blank lines at the section's end, so that a new entry goes above the gap
    // before the next header. In a section without content this stops at the header itself.
    std::uint32_t last = sectionEnd(section) - 1;
    while (last > headers_[section] && trimBlanks(line(last)).isEmpty())
        --last;
    return last;
}

// Replaces `removed` lines from `first` on (none: inserts before `first`)
// with `lines`, each ended by LF, and moves the indices of the lines after
// them. No header is ever removed, and an entry removed is replaced by one
// of the same key, so the tables stay right.
void IniProfile::spliceLines(std::uint32_t first, std::uint32_t removed, const QString& lines)
{
    // Both offsets come from the old line starts and must be taken before the text changes. A
    // `first` equal to lineCount() appends.
    const qsizetype begin = first < lineCount() ? lineStart_[first] : text_.size();
    const qsizetype end = first + removed < lineCount() ? lineStart_[first + removed] : text_.size();
    const bool unended = begin > 0 && text_[begin - 1] != u'\n'; // the last line had no end
    text_.replace(begin, end - begin, unended ? u'\n' + lines : lines);
    // The LF that completes an unended last line is not counted, as it adds no line. Appending a
    // header and an entry gives a shift of 2.
    const std::int64_t shift = std::int64_t{lines.count(u'\n')} - removed;
    indexLines(unended ? first - 1 : first); // that last line now ends later
    for (std::uint32_t& header : headers_) {
        if (header >= first + removed)
            header = static_cast<std::uint32_t>(header + shift);
    }
    // sections_ needs no such step: it stores section numbers, which stay the same when lines
    // move.
    if (shift != 0)
        entries_.shiftIndices(first + removed, shift);
}

IniProfile::Error IniProfile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    // Refuses names that would not read back as written: "]" would end the section name early, "="
    // would end the key early, and a leading "[" would turn the entry into a header.
    if (sectionName.isEmpty() || hasLineBreak(section) || sectionName.contains(u']') || keyName.isEmpty()
        || hasLineBreak(key) || keyName.contains(u'=') || keyName.startsWith(u'['))
        return Error::InvalidName;
    if (hasLineBreak(value))
        return Error::InvalidValue;

    const std::uint32_t found = findSection(sectionName);
    const std::uint32_t existing = found == NoIndex ? NoIndex : findEntry(found, keyName);
    // An existing key keeps its spelling: setting NAME over "Name=1" writes "Name=2". In that case
    // this is a view into text_, so it is copied into `entry` before the splice and not used
    // afterwards; for a new key it views the caller's string.
    const QStringView storedKey = existing == NoIndex ? keyName : entryKey(line(existing));
    const QString entry = storedKey.toString() + u'=' + value + u'\n';
    const qsizetype replaced = existing == NoIndex ? 0 : lineStart_[existing + 1] - lineStart_[existing];
    // The 3 stands for two brackets and an LF; the further 1 below is for the LF that spliceLines
    // may add. A new section A with k=1 counts 4 + 4 + 1 = 9 units.
    const qsizetype header = found == NoIndex ? sectionName.size() + 3 : 0;
    if (static_cast<std::size_t>(text_.size() - replaced + header + entry.size() + 1) > MaxFileBytes)
        return Error::TooLarge;

    if (found == NoIndex) {
        // The header takes line `at` and the entry the line after it. The header is pushed after
        // the splice, which would otherwise move it as well, and before the filing, which reads
        // its name through headers_.
        const std::uint32_t at = lineCount();
        spliceLines(at, 0, u'[' + sectionName.toString() + QStringLiteral("]\n") + entry);
        const auto added = static_cast<std::uint32_t>(headers_.size());
        headers_.push_back(at);
        fileSection(added, foldedHash(sectionName));
        fileEntry(added, at + 1, storedKey, entryHash(added, storedKey));
    } else if (existing != NoIndex) {
        // One line replaces one line with the same key, so no number shifts and the table entry
        // stays valid.
        spliceLines(existing, 1, entry);
    } else {
        const std::uint32_t at = lastContentLine(found) + 1;
        spliceLines(at, 0, entry);
        // Filed after the splice, which has by then moved the entries formerly at or after `at`.
        fileEntry(found, at, storedKey, entryHash(found, storedKey));
    }
    return Error::None;
}

QByteArray IniProfile::toBytes() const
{
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray bytes;
    qsizetype used = 0;
    bytes.resize(text_.size() + 2 * qsizetype{lineCount()}); // exact for ASCII text
    for (std::uint32_t i = 0; i < lineCount(); ++i) {
        const QStringView text = line(i);
        // Upper bound for a line: three UTF-8 bytes for each UTF-16 unit (a surrogate pair needs
        // four for its two), plus CR and LF.
        const qsizetype needed = 3 * text.size() + 2;
        if (bytes.size() - used < needed)
            bytes.resize(std::max(bytes.size() * 2, used + needed));
        // Taken anew for each line, because the resize above may move the buffer.
        char* out = bytes.data() + used;
        qsizetype ascii = 0;
        // The ASCII start of a line is copied directly; the encoder gets the rest from the first
        // other character on.
        while (ascii < text.size() && text[ascii].unicode() < 0x80)
            *out++ = static_cast<char>(text[ascii++].unicode());
        if (ascii < text.size())
            out = utf8.appendToBuffer(out, text.sliced(ascii));
        *out++ = '\r';
        *out++ = '\n';
        used = out - bytes.data();
    }
    bytes.truncate(used);
    return bytes;
}

IniProfile::Error IniProfile::save(const QString& path) const
{
    const QByteArray bytes = toBytes();
    // setValue counts UTF-16 units before encoding, so the limit is checked again on the real
    // bytes. A larger file would be refused by the next load.
    if (static_cast<std::size_t>(bytes.size()) > MaxFileBytes)
        return Error::TooLarge;
    const QString target = PathResolver::resolveTarget(path);
    switch (PathResolver::checkWriteTarget(target)) {
    case PathResolver::WriteError::None:
        break;
    case PathResolver::WriteError::NotRegularFile:
        return Error::NotRegularFile;
    case PathResolver::WriteError::ReadOnly:
        return Error::ReadOnly;
    case PathResolver::WriteError::TooLarge:
        return Error::TooLarge;
    case PathResolver::WriteError::Failed:
        return Error::WriteFailed;
    }
    // The old file stays in place until commit succeeds, so a failed write does not leave a
    // truncated profile.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Error::WriteFailed;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Error::WriteFailed;
    return Error::None;
}

QString IniProfile::read(const QString& path, QStringView section, QStringView key, QStringView defaultValue,
                         std::size_t bufferSize)
{
    // The load error is dropped: a file that is missing or cannot be read gives the default.
    return load(path).profile.value(section, key, defaultValue, bufferSize);
}

IniProfile::Error IniProfile::write(const QString& path, const QString& section, const QString& key,
                                    const QString& value)
{
    LoadResult loaded = load(path);
    // A missing file starts as an empty profile and is created by save(). Any other error must
    // stop here, because saving the empty profile would replace contents that could not be read.
    if (loaded.error != Error::None && loaded.error != Error::NotFound)
        return loaded.error;
    if (const Error error = loaded.profile.setValue(section, key, value); error != Error::None)
        return error;
    return loaded.profile.save(path);
}

} // namespace tavimo
