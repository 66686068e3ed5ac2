/*
 * Works on files and folders by path, and takes path strings apart. The disk operations hand the
 * caller's path to PathResolver, which finds the real entry or the place for a new one, and then
 * let Qt act on that. Their outcome is a Result whose error text is empty on success; text-giving
 * operations pair the text with such an error. Whole-file writes and copies go through a temporary
 * file that replaces the target at the end, so a failure midway leaves the old content. The
 * functions that split a path look at the string alone and never touch the disk.
 */
#include "dialogs/fso.h"

#include "platform/core/Clock.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Services.h"
#include "platform/core/TextFileCodec.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <random>

namespace tavimo::fso {
namespace {

namespace PathResolver = tavimo::PathResolver;

constexpr char LineBreak[] = "\r\n";

Result success() { return {}; }

// An empty error text is what success carries, so a failure that comes without a text is given a
// general one.
Result failure(const QString& text)
{
    return {text.isEmpty() ? QStringLiteral("The operation failed.") : text};
}

Result fileNotFound(const QString& path) { return failure(QStringLiteral("File not found: %1").arg(path)); }

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Takes the later of the two kinds: in "a/b\c.txt" the separators are at 1 and 3, so 3. Gives -1
// when there is none, which lastPart turns into position 0 and so the whole path.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

QString lastPart(const QString& path) { return path.mid(lastSeparator(path) + 1); }

// An empty folder becomes "/"; a folder that already ends in either separator is unchanged.
QString withSeparator(const QString& folder)
{
    return !folder.isEmpty() && isSeparator(folder.back()) ? folder : folder + u'/';
}

// Callers may pass "txt" or ".txt"; both become ".txt".
QString withDot(const QString& extension)
{
    return extension.startsWith(u'.') ? extension : u'.' + extension;
}

// The existing file (anything but a folder) that `path` names.
QString resolveFile(const QString& path)
{
    const QString real = PathResolver::resolve(path);
    return !real.isEmpty() && !QFileInfo(real).isDir() ? real : QString();
}

QString resolveFolder(const QString& path)
{
    const QString real = PathResolver::resolve(path);
    return !real.isEmpty() && QFileInfo(real).isDir() ? real : QString();
}

// A text of more characters than the limit has more bytes too.
bool textTooLong(const QString& text) { return static_cast<std::size_t>(text.size()) > MaxTextFileBytes; }

Result readRefused(PathResolver::ReadError error) { return failure(PathResolver::errorText(error)); }

Result writeRefused(PathResolver::WriteError error) { return failure(PathResolver::errorText(error)); }

// Replaces the file `target` (a real path) with the bytes, atomically.
Result replaceFile(const QString& target, const QByteArray& bytes)
{
    // Asked before the file is opened, so a refused target is not touched.
    if (const auto refused = PathResolver::checkWriteTarget(target);
        refused != PathResolver::WriteError::None)
        return writeRefused(refused);
    // QSaveFile writes beside the target and swaps the new file in on commit; returning before
    // that discards the new bytes and keeps the old file.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failure(file.errorString());
    return success();
}

Result removeEntry(const QFileInfo& entry)
{
    // isDir follows links, so the link test is needed: a link to a folder is removed as a link,
    // and the contents of the folder it points to stay. Real subfolders go back to RemoveFolder,
    // which calls this again for their entries.
    if (entry.isDir() && !entry.isSymLink())
        return RemoveFolder(entry.filePath(), true);
    QFile file(entry.filePath());
    return file.remove() ? success() : failure(file.errorString());
}

// Days since 30 December 1899, with the time of day as a fraction: noon on 1 January 1900 gives
// 2.5.
double oleDayCount(const QDateTime& now)
{
    static const QDate epoch(1899, 12, 30);
    return static_cast<double>(epoch.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

} // namespace

bool FileExists(const QString& path) { return !resolveFile(path).isEmpty(); }

Result RemoveFile(const QString& path)
{
    const QString real = PathResolver::resolve(path);
    if (real.isEmpty())
        return fileNotFound(path);
    if (QFileInfo(real).isDir())
        return failure(QStringLiteral("Not a file: %1").arg(path));
    QFile file(real);
    return file.remove() ? success() : failure(file.errorString());
}

bool FolderExists(const QString& path) { return !PathResolver::resolve(path).isEmpty(); }

// Makes one level only, since mkdir does not create parents; a missing parent is reported as a
// failure. CreateFolderPath builds a whole chain.
Result EnsureFolder(const QString& path)
{
    if (FolderExists(path))
        return success();
    const QString target = PathResolver::resolveTarget(path);
    if (target.isEmpty() || !QDir().mkdir(target))
        return failure(QStringLiteral("Path not found: %1").arg(path));
    return success();
}

bool CreateFolderPath(const QString& path)
{
    if (FolderExists(path))
        return true;
    qsizetype partStart = 0;
    // Runs one past the last character so that a final part without a separator is handled too:
    // for "a/b" it creates "a" at 1 and "a/b" at 3.
    for (qsizetype end = 0; end <= path.size(); ++end) {
        if (end < path.size() && !isSeparator(path[end]))
            continue;
        const QString newest = path.mid(partStart, end - partStart);
        const QString accumulated = path.left(end);
        partStart = end + 1;
        // Empty parts come from leading or doubled separators. A part with a dot is not created,
        // so "a/b/c.txt" makes just the two folders; parts below a dotted one need it to be there
        // already.
        if (newest.isEmpty() || newest.contains(u'.') || FolderExists(accumulated))
            continue;
        // Folders made before the failure stay.
        if (!EnsureFolder(accumulated))
            return false;
    }
    return true;
}

// Returns bare names, sorted by name. A folder that cannot be found gives an empty list, the same
// as a folder without matches.
QStringList ListFiles(const QString& folder, const QString& extension)
{
    const QString real = resolveFolder(folder);
    if (real.isEmpty())
        return {};
    // "*.txt", ".txt" and "txt" all end up as ".txt", which is compared with the end of the name
    // regardless of case.
    QString suffix = extension;
    if (suffix.startsWith(u'*'))
        suffix.remove(0, 1);
    suffix = withDot(suffix);
    QStringList names;
    const QStringList entries = QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : entries) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

QStringList ListSubfolders(const QString& folder)
{
    const QString real = resolveFolder(folder);
    if (real.isEmpty())
        return {};
    QStringList names;
    const QStringList entries
        = QDir(real).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // The filter lets hidden folders in; this drops those whose names begin with a dot.
    for (const QString& name : entries) {
        if (!name.startsWith(u'.'))
            names.append(name);
    }
    return names;
}

// A link or a file is refused as not found. Without recursive, a folder that still has entries is
// left alone and reported as an access error, because rmdir removes empty folders only.
Result RemoveFolder(const QString& path, bool recursive)
{
    const QString real = PathResolver::resolve(path);
    const QFileInfo info(real);
    if (real.isEmpty() || !info.isDir() || info.isSymLink())
        return failure(QStringLiteral("Path not found: %1").arg(path));
    if (recursive) {
        const QFileInfoList entries
            = QDir(real).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // The first entry that cannot be removed ends the work; what was deleted before it stays
        // deleted.
        for (const QFileInfo& entry : entries) {
            if (const Result removed = removeEntry(entry); !removed)
                return removed;
        }
    }
    if (!QDir().rmdir(real))
        return failure(QStringLiteral("Path/File access error: %1").arg(path));
    return success();
}

bool TryRemoveFolder(const QString& path, bool recursive) { return RemoveFolder(path, recursive).ok(); }

Result CopyFile(const QString& source, const QString& target)
{
    const QString from = resolveFile(source);
    if (from.isEmpty())
        return fileNotFound(source);
    // A target that is an existing folder receives the file under its own name: "a.txt" copied to
    // "out" becomes "out/a.txt". Otherwise the target names the new file.
    const QString folder = resolveFolder(target);
    const QString to = folder.isEmpty() ? PathResolver::resolveTarget(target)
                                        : withSeparator(folder) + QFileInfo(from).fileName();
    if (const auto refused = PathResolver::checkWriteTarget(to); refused != PathResolver::WriteError::None)
        return writeRefused(refused);
    QSaveFile output(to);
    if (!output.open(QIODevice::WriteOnly))
        return failure(output.errorString());
    bool written = true;
    // Copying by chunks keeps a large file out of memory, and MaxCopyFileBytes limits its size.
    // The flag records a failed write, which the callback also passes on by returning false.
    const PathResolver::ReadError read
        = PathResolver::readFileInChunks(from, MaxCopyFileBytes, [&](QByteArrayView chunk) {
              written = output.write(chunk.data(), chunk.size()) == chunk.size();
              return written;
          });
    // Tested before the read result so that a failed write is reported with the output file's own
    // error.
    if (!written)
        return failure(output.errorString());
    if (read != PathResolver::ReadError::None)
        return readRefused(read); // the target is left as it was
    return output.commit() ? success() : failure(output.errorString());
}

// The source is deleted after the copy has succeeded, so a failed copy loses nothing. If the
// deletion fails, both files exist and the error is returned. The size limit of CopyFile applies
// here too.
Result MoveFile(const QString& source, const QString& target)
{
    if (const Result copied = CopyFile(source, target); !copied)
        return copied;
    return RemoveFile(source);
}

Result RenameFile(const QString& path, const QString& newName)
{
    const QString real = PathResolver::resolve(path);
    if (real.isEmpty())
        return fileNotFound(path);
    // The new name is joined to the folder of the real file, so callers pass a name and not a full
    // path.
    const QString target = PathResolver::resolveTarget(withSeparator(QFileInfo(real).path()) + newName);
    if (QFileInfo::exists(target))
        return failure(QStringLiteral("File already exists: %1").arg(target));
    QFile file(real);
    return file.rename(target) ? success() : failure(file.errorString());
}

Result SetFileAttributes(const QString& path, std::uint32_t attributes)
{
    const QString real = PathResolver::resolve(path);
    if (real.isEmpty())
        return fileNotFound(path);
    constexpr QFileDevice::Permissions writable = QFileDevice::WriteOwner | QFileDevice::WriteUser
        | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QFileDevice::Permissions permissions = QFile::permissions(real);
    // The read-only bit is the one attribute looked at. Setting it takes write permission from
    // everyone; clearing it gives write permission back to the owner and the current user, not to
    // the group or others.
    if ((attributes & AttributeReadOnly) != 0)
        permissions &= ~writable;
    else
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (!QFile::setPermissions(real, permissions))
        return failure(QStringLiteral("Permission denied: %1").arg(path));
    return success();
}

// An existing file counts as success and keeps its content. NewOnly makes the open fail, rather
// than empty the file, if one appears after the test.
Result CreateEmptyFile(const QString& path)
{
    if (FileExists(path))
        return success();
    QFile file(PathResolver::resolveTarget(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failure(file.errorString());
    return success();
}

Result WriteTextFile(const QString& path, const QString& text)
{
    if (textTooLong(text))
        return writeRefused(PathResolver::WriteError::TooLarge);
    const QByteArray bytes = text.toUtf8() + LineBreak;
    // The limit is in bytes and includes the line break: "é" is one character but takes two bytes
    // in UTF-8, four with the break.
    if (static_cast<std::size_t>(bytes.size()) > MaxTextFileBytes)
        return writeRefused(PathResolver::WriteError::TooLarge);
    return replaceFile(PathResolver::resolveTarget(path), bytes);
}

Result AppendTextFile(const QString& path, const QString& text)
{
    if (textTooLong(text))
        return writeRefused(PathResolver::WriteError::TooLarge);
    // The break follows the text, so the next append starts on a new line.
    const QByteArray bytes = text.toUtf8() + LineBreak;
    const PathResolver::WriteError appended = PathResolver::appendToFile(path, bytes, MaxTextFileBytes);
    return appended == PathResolver::WriteError::None ? success() : writeRefused(appended);
}

TextResult ReadTextFile(const QString& path)
{
    const PathResolver::ReadResult read = PathResolver::readFile(path, MaxTextFileBytes);
    // A failure gives empty text, so callers must look at the error before they use the text.
    if (!read.ok())
        return {QString(), readRefused(read.error).error};
    return {tavimo::TextFileCodec::decode(read.bytes), QString()};
}

// A path without a separator gives empty text here, where lastPart would give the whole path.
QString FileNameOfPath(const QString& path) { return lastSeparator(path) < 0 ? QString() : lastPart(path); }

QString LastPartAfterSlash(const QString& path)
{
    // Backslashes do not count: "a/b\c" gives "b\c".
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.mid(slash + 1);
}

QString FolderOfPath(const QString& path)
{
    const qsizetype separator = lastSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}

// The dot is part of the result, and the last one counts: "a.tar.gz" gives ".gz". Dots in folder
// names are ignored, so "v1.2/notes" has no extension.
QString ExtensionOfPath(const QString& path)
{
    const QString part = lastPart(path);
    const qsizetype dot = part.lastIndexOf(u'.');
    return dot < 0 ? QString() : part.mid(dot);
}

QString NameWithoutExtension(const QString& path)
{
    const QString part = lastPart(path);
    const qsizetype dot = part.lastIndexOf(u'.');
    return dot < 0 ? part : part.left(dot);
}

// Has two modes. If the file exists it is renamed on disk, and the returned text is empty even on
// success; if not, the changed path is returned and the disk is left alone.
TextResult ChangeExtension(const QString& path, const QString& extension)
{
    const QString dotted = withDot(extension);
    if (FileExists(path)) {
        const Result renamed = RenameFile(path, NameWithoutExtension(path) + dotted);
        return {QString(), renamed.error};
    }
    // The search starts after the last separator, so "v1.2/notes" with "txt" becomes
    // "v1.2/notes.txt".
    const qsizetype partStart = lastSeparator(path) + 1;
    const qsizetype dot = path.indexOf(u'.', partStart);
    return {(dot < 0 ? path : path.left(dot)) + dotted, QString()};
}

// Forbidden characters are dropped, not replaced: "a:b?.txt" becomes "ab.txt". The result is empty
// when nothing else was there.
QString StripFileNameChars(const QString& text)
{
    static const QString forbidden = QStringLiteral("><&/\\:|?*\"");
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!forbidden.contains(c))
            kept.append(c);
    }
    return kept;
}

std::int64_t RandomNumber()
{
    // Each call seeds a fresh generator from the clock, so the number follows
    // the moment it is asked for; the call count keeps two calls within one
    // clock tick apart.
    static std::uint64_t calls = 0;
    const QDateTime now = tavimo::services().clock->now();
    std::seed_seq seed{static_cast<std::uint64_t>(now.toMSecsSinceEpoch()), ++calls};
    std::mt19937_64 generator(seed);
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    const double seconds = now.time().msecsSinceStartOfDay() / 1000.0;
    // Scales the random fraction by the day count and the seconds since midnight: 0.5 at noon on 1
    // January 1900 gives 0.5 * 2.5 * 43200 = 54000. Shortly after midnight the range is small, so
    // numbers repeat more easily.
    return static_cast<std::int64_t>(std::nearbyint(r * oleDayCount(now) * seconds));
}

QString UniqueFileName(const QString& folder, const QString& extension)
{
    if (!FolderExists(folder))
        return {};
    const QString base = withSeparator(folder);
    const QString dotted = withDot(extension);
    // Taken names lead to a new number, up to MaxUniqueNameTries; after that the result is empty,
    // and callers must check for it. No file is created, so the name is free just at the moment of
    // the test.
    for (int attempt = 0; attempt < MaxUniqueNameTries; ++attempt) {
        const QString candidate = base + QString::number(RandomNumber()) + dotted;
        if (!FileExists(candidate))
            return candidate;
    }
    return {};
}

} // namespace tavimo::fso
