#include "platform/core/IniProfile.h"

#include "platform/core/PathResolver.h"
#include "platform/core/TextFileCodec.h"

#include <QSaveFile>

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

QString foldedName(QStringView name) { return trimBlanks(name).toString().toCaseFolded(); }

QStringView unquoted(QStringView value)
{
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
    const std::size_t room = bufferSize - 1;
    if (static_cast<std::size_t>(text.size()) <= room)
        return text.toString();
    qsizetype length = static_cast<qsizetype>(room);
    if (length > 0 && text[length - 1].isHighSurrogate())
        --length;
    return text.first(length).toString();
}

// The name of a section header line, or nothing when the line is not one.
bool sectionHeader(QStringView line, QStringView* name)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return false;
    const QStringView inside = trimmed.sliced(1);
    const qsizetype close = inside.indexOf(u']');
    *name = trimBlanks(close < 0 ? inside : inside.first(close));
    return true;
}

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
        return QStringLiteral("The profile file is too large.");
    case Error::Unreadable:
        return QStringLiteral("The profile file cannot be read.");
    case Error::InvalidName:
        return QStringLiteral("The section or key name cannot be stored in a profile.");
    case Error::InvalidValue:
        return QStringLiteral("A profile value cannot hold a line break.");
    case Error::WriteFailed:
        return QStringLiteral("The profile file cannot be written.");
    }
    return {};
}

IniProfile::IniProfile(QStringList lines) : lines_(std::move(lines)) { index(); }

IniProfile IniProfile::fromBytes(QByteArrayView bytes)
{
    QString text = TextFileCodec::decode(bytes);
    // Further byte-order marks after the one the decoder drops would become
    // that one on the next read, and turn a line into a section header.
    while (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(u'\n');
    if (lines.back().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return IniProfile(std::move(lines));
}

IniProfile::LoadResult IniProfile::load(const QString& path)
{
    const PathResolver::ReadResult read = PathResolver::readFile(path, MaxFileBytes);
    if (!read.ok())
        return {IniProfile(), fromReadError(read.error)};
    return {fromBytes(read.bytes), Error::None};
}

void IniProfile::index()
{
    sections_.clear();
    firstSection_.clear();
    Section* current = nullptr;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        QStringView name;
        if (sectionHeader(line, &name)) {
            const QString folded = name.toString().toCaseFolded();
            if (!firstSection_.contains(folded))
                firstSection_.insert(folded, sections_.size());
            sections_.push_back(Section{i, i + 1, {}});
            current = &sections_.back();
            continue;
        }
        if (current == nullptr)
            continue; // lines before the first section belong to none
        current->end = i + 1;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString folded = foldedName(QStringView(line).first(equals));
        if (!current->firstEntry.contains(folded))
            current->firstEntry.insert(folded, i);
    }
}

const IniProfile::Section* IniProfile::findSection(QStringView name) const
{
    const auto found = firstSection_.constFind(foldedName(name));
    return found == firstSection_.cend() ? nullptr : &sections_[*found];
}

QString IniProfile::value(QStringView section, QStringView key, QStringView defaultValue,
                          std::size_t bufferSize) const
{
    if (const Section* found = findSection(section)) {
        const auto entry = found->firstEntry.constFind(foldedName(key));
        if (entry != found->firstEntry.cend()) {
            const QStringView line = lines_[*entry];
            return valueAsRead(line.sliced(line.indexOf(u'=') + 1), bufferSize);
        }
    }
    return cutToBuffer(trimTrailingBlanks(defaultValue), bufferSize);
}

QString IniProfile::valueAsRead(QStringView written, std::size_t bufferSize)
{
    return cutToBuffer(unquoted(trimBlanks(written)), bufferSize);
}

qsizetype IniProfile::lastContentLine(const Section& section) const
{
    qsizetype last = section.end - 1;
    while (last > section.header && trimBlanks(lines_[last]).isEmpty())
        --last;
    return last;
}

IniProfile::Error IniProfile::setValue(const QString& section, const QString& key, const QString& value)
{
    const QStringView sectionName = trimBlanks(section);
    const QStringView keyName = trimBlanks(key);
    if (sectionName.isEmpty() || hasLineBreak(section) || sectionName.contains(u']') || keyName.isEmpty()
        || hasLineBreak(key) || keyName.contains(u'=') || keyName.startsWith(u'['))
        return Error::InvalidName;
    if (hasLineBreak(value))
        return Error::InvalidValue;

    const Section* found = findSection(sectionName);
    if (found == nullptr) {
        lines_.append(u'[' + sectionName.toString() + u']');
        lines_.append(keyName.toString() + u'=' + value);
    } else if (const auto entry = found->firstEntry.constFind(foldedName(keyName));
               entry != found->firstEntry.cend()) {
        QString& line = lines_[*entry];
        const QStringView storedKey = trimBlanks(QStringView(line).first(line.indexOf(u'=')));
        line = storedKey.toString() + u'=' + value;
    } else {
        lines_.insert(lastContentLine(*found) + 1, keyName.toString() + u'=' + value);
    }
    index();
    return Error::None;
}

QByteArray IniProfile::toBytes() const
{
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

IniProfile::Error IniProfile::save(const QString& path) const
{
    QSaveFile file(PathResolver::resolveTarget(path));
    if (!file.open(QIODevice::WriteOnly))
        return Error::WriteFailed;
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Error::WriteFailed;
    return Error::None;
}

QString IniProfile::read(const QString& path, QStringView section, QStringView key, QStringView defaultValue,
                         std::size_t bufferSize)
{
    return load(path).profile.value(section, key, defaultValue, bufferSize);
}

IniProfile::Error IniProfile::write(const QString& path, const QString& section, const QString& key,
                                    const QString& value)
{
    LoadResult loaded = load(path);
    if (loaded.error != Error::None && loaded.error != Error::NotFound)
        return loaded.error;
    if (const Error error = loaded.profile.setValue(section, key, value); error != Error::None)
        return error;
    return loaded.profile.save(path);
}

} // namespace tavimo
