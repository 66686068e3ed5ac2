/*
 * Finds the real file behind a path whose separators and letter case may not match the disk, and
 * reads or appends to files within a size limit. A path that exists as given is used at once;
 * otherwise it is walked name by name, and the walk reports how far it got. Reading needs the
 * whole path to exist, while writing accepts a missing tail. Both then check the file by path,
 * open it, and check the opened descriptor again before moving data. No state outlives a call;
 * folder listings are cached for one walk.
 */
#include "platform/core/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tavimo::PathResolver {
namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Empty names are kept: "/a//b/" gives "", "a", "", "b", "". The walk skips them, so leading,
// doubled and trailing separators do no harm.
QStringList splitNames(const QString& path)
{
    QStringList names;
    QString name;
    for (const QChar c : path) {
        if (isSeparator(c)) {
            names.append(name);
            name.clear();
        } else {
            name.append(c);
        }
    }
    names.append(name);
    return names;
}

// The root already ends in "/", so adding another would give "//name".
QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// Works on the text of the path alone, so ".." after a symbolic link leads to the folder holding
// the link. The parent of "/" is "/", so surplus ".." names stay at the root.
QString parentOf(const QString& folder) { return QFileInfo(folder).path(); }

bool isPlaceholder(const QString& name) { return name.isEmpty() || name == u"." || name == u".."; }

// Tells whether the name at index must be a folder. Empty names do not count, so "a/" accepts a
// file called a, but "." and ".." do, so "a/.." needs a to be a folder.
bool hasNameAfter(const QStringList& names, qsizetype index)
{
    for (qsizetype i = index + 1; i < names.size(); ++i) {
        if (!names[i].isEmpty())
            return true;
    }
    return false;
}

// The entries of the folders one walk looks into, each folder listed once
// however often the path comes back to it ("A/../A/../A").
class FolderListings {
public:
    // The entries of `folder` that equal `name` without regard to case, in name order.
    const QStringList& matches(const QString& folder, const QString& name)
    {
        // A folder is read from disk at the first question and answered from memory afterwards, so
        // changes made during the walk are not noticed.
        auto listing = listings_.find(folder);
        if (listing == listings_.end())
            listing = listings_.insert(folder, list(folder));
        const auto found = listing->constFind(name.toCaseFolded());
        return found == listing->cend() ? none_ : *found;
    }

private:
    using Listing = QHash<QString, QStringList>; // folded name -> entries

    // Groups entries under their folded name, the same folding that matches applies to the name
    // sought. "PIC" and "Pic" both land under "pic", in the sorted order of the listing.
    static Listing list(const QString& folder)
    {
        Listing listing;
        // Hidden and system entries are included so that names starting with a dot can be found
        // too.
        const QStringList entries = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries)
            listing[entry.toCaseFolded()].append(entry);
        return listing;
    }

    QHash<QString, Listing> listings_;
    // Gives matches something to refer to when there is no match, since it returns a reference.
    const QStringList none_{};
};

// The entry of `folder` called `name`, the exact spelling first.
QString findEntry(const QString& folder, const QString& name, bool mustBeFolder, FolderListings& listings)
{
    // The existence test follows symbolic links, so a link whose target is gone does not fit.
    const auto fits = [mustBeFolder](const QString& candidate) {
        const QFileInfo info(candidate);
        return info.exists() && (!mustBeFolder || info.isDir());
    };
    // Trying the exact name first avoids listing the folder in the common case, and also works in
    // a folder that may be entered but not listed.
    const QString exact = join(folder, name);
    if (fits(exact))
        return exact;
    for (const QString& entry : listings.matches(folder, name)) {
        if (entry != name && fits(join(folder, entry)))
            return join(folder, entry);
    }
    return {};
}

struct Walk {
    QString resolved; // the existing leading part
    QStringList rest; // the names after it that do not exist
};

// The path must not be empty, as its first character decides the start: the root or the working
// folder. For "\help\Help.chm" the names are "", "help" and "Help.chm", looked up from "/".
Walk walk(const QString& path)
{
    const QStringList names = splitNames(path);
    QString current = isSeparator(path.front()) ? QStringLiteral("/") : QDir::currentPath();
    FolderListings listings;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        // Moves up first; the placeholder test below then skips the lookup for "..", as it does
        // for "." and empty names.
        if (name == u"..")
            current = parentOf(current);
        if (isPlaceholder(name))
            continue;
        const QString found = findEntry(current, name, hasNameAfter(names, i), listings);
        // The walk ends at the first missing name. The rest starts with that name and keeps all
        // later ones unexamined, even "..".
        if (found.isEmpty())
            return {current, names.mid(i)};
        current = found;
    }
    return {current, {}};
}

// Owns an open descriptor and closes it on every way out of a function. Copying is barred because
// two owners would close the same number twice. A negative number from a failed open may be held;
// it is not closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) { }
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

ReadResult failure(ReadError error) { return {QByteArray(), error}; }

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// Looks at the permission bits, not at what the current user may do: mode 0444 is read-only, 0644
// is not.
bool isReadOnly(const struct stat& status) { return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

// The type is tested before the size, since the size is meaningful for regular files. A file of
// exactly maxBytes passes.
ReadError checkReadable(const struct stat& status, std::size_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return ReadError::NotRegularFile;
    if (static_cast<std::size_t>(status.st_size) > maxBytes)
        return ReadError::TooLarge;
    return ReadError::None;
}

// Reads the file behind `path` after the check, telling `expect` its size
// and handing each chunk to `consume`. The check runs before the open (a
// device is never opened, which may have effects of its own), again on what
// was opened (it may have been swapped), and on what was read (it may grow).
ReadError readChecked(const QString& path, std::size_t maxBytes,
                      const std::function<void(std::size_t)>& expect,
                      const std::function<bool(QByteArrayView)>& consume)
{
    const QString real = resolve(path);
    if (real.isEmpty())
        return ReadError::NotFound;
    const QByteArray native = nativePath(real);
    struct stat status { };
    // The file may vanish after it was resolved, so a missing file is still told apart from other
    // failures here and at the open.
    if (::stat(native.constData(), &status) != 0)
        return errno == ENOENT ? ReadError::NotFound : ReadError::Unreadable;
    if (const ReadError refused = checkReadable(status, maxBytes); refused != ReadError::None)
        return refused;
    // O_NONBLOCK: a pipe swapped in after the check must not hang the caller.
    const FileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return errno == ENOENT ? ReadError::NotFound : ReadError::Unreadable;
    // Asks about the opened file itself, which a change of the path can no longer affect.
    if (::fstat(fd.get(), &status) != 0)
        return ReadError::Unreadable;
    if (const ReadError refused = checkReadable(status, maxBytes); refused != ReadError::None)
        return refused;
    // Called once, before the first chunk. The size is a hint for reserving room; the file may
    // still grow or shrink.
    expect(static_cast<std::size_t>(status.st_size));

    static constexpr std::size_t chunk = 256 * 1024;
    const std::unique_ptr<char[]> buffer(new char[chunk]);
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.get(), chunk);
        // A signal interrupted the call before it read anything, so it is simply repeated.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadError::Unreadable;
        if (got == 0)
            return ReadError::None;
        total += static_cast<std::size_t>(got);
        // Tested before the chunk is handed on, so the consumer never receives more than maxBytes
        // in total. It may already hold earlier chunks when an error is answered, and must then
        // discard them.
        if (total > maxBytes)
            return ReadError::TooLarge;
        if (!consume(QByteArrayView(buffer.get(), got)))
            return ReadError::None;
    }
}

// One write may take fewer bytes than offered, so the loop continues from what was accepted.
// Writing nothing counts as failure, which keeps the loop from running forever. On false, part of
// the bytes may already be in the file.
bool writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

} // namespace

QString resolve(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const Walk found = walk(path);
    // A leftover name means that some part of the path does not exist, so nothing is named.
    return found.rest.isEmpty() ? found.resolved : QString();
}

QString resolveTarget(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    // With "/gallery" on disk but no "new" in it, "/Gallery/new/a.png" resolves to "/gallery" with
    // "new" and "a.png" left over, giving "/gallery/new/a.png".
    const Walk found = walk(path);
    QString target = found.resolved;
    for (const QString& name : found.rest) {
        if (name.isEmpty())
            continue;
        if (!target.endsWith(u'/'))
            target += u'/';
        target += name; // in place: a path of many names must not be copied once per name
    }
    // The leftover names may hold "." and "..", which the walk did not reach; they are removed
    // here as text, so "/gallery/new/../x.png" becomes "/gallery/x.png".
    return QDir::cleanPath(target);
}

QString errorText(ReadError error)
{
    switch (error) {
    case ReadError::None:
        return QStringLiteral("No error.");
    case ReadError::NotFound:
        return QStringLiteral("The file does not exist.");
    case ReadError::NotRegularFile:
        return QStringLiteral("The path does not name a regular file.");
    case ReadError::TooLarge:
        return QStringLiteral("The file is too large.");
    case ReadError::Unreadable:
        return QStringLiteral("The file cannot be read.");
    }
    return {};
}

ReadResult readFile(const QString& path, std::size_t maxBytes)
{
    QByteArray bytes;
    // Reserving the reported size up front spares repeated growth while the chunks are appended.
    const ReadError read = readChecked(
        path, maxBytes, [&bytes](std::size_t size) { bytes.reserve(static_cast<qsizetype>(size)); },
        [&bytes](QByteArrayView chunk) {
            bytes.append(chunk);
            return true;
        });
    // Bytes read before the error are dropped, so a failed result is always empty.
    if (read != ReadError::None)
        return failure(read);
    return {bytes, ReadError::None};
}

ReadError readFileInChunks(const QString& path, std::size_t maxBytes,
                           const std::function<bool(QByteArrayView chunk)>& consume)
{
    return readChecked(
        path, maxBytes, [](std::size_t) {}, consume);
}

QString errorText(WriteError error)
{
    switch (error) {
    case WriteError::None:
        return QStringLiteral("No error.");
    case WriteError::NotRegularFile:
        return QStringLiteral("The path does not name a regular file.");
    case WriteError::ReadOnly:
        return QStringLiteral("The file is read-only.");
    case WriteError::TooLarge:
        return QStringLiteral("The file would become too large.");
    case WriteError::Failed:
        return QStringLiteral("The file cannot be written.");
    }
    return {};
}

// The answer holds for the moment of the call only, so appendToFile repeats the checks on the file
// it has opened.
WriteError checkWriteTarget(const QString& target)
{
    struct stat status { };
    // Anything that cannot be looked at is left to the write, which reports it.
    if (::stat(nativePath(target).constData(), &status) != 0)
        return WriteError::None;
    if (!S_ISREG(status.st_mode))
        return WriteError::NotRegularFile;
    return isReadOnly(status) ? WriteError::ReadOnly : WriteError::None;
}

WriteError appendToFile(const QString& path, QByteArrayView bytes, std::size_t maxBytes)
{
    const QString target = resolveTarget(path);
    if (target.isEmpty())
        return WriteError::Failed;
    // Refused before the open, so that an oversized append to a missing file does not leave an
    // empty one behind.
    if (static_cast<std::size_t>(bytes.size()) > maxBytes)
        return WriteError::TooLarge;
    if (const WriteError refused = checkWriteTarget(target); refused != WriteError::None)
        return refused;
    const QByteArray native = nativePath(target);
    // O_NONBLOCK: opening a pipe swapped in after the check fails at once
    // instead of waiting for a reader.
    constexpr int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    bool created = false;
    int descriptor = ::open(native.constData(), flags);
    // Creation is a separate, exclusive open, so that created is true only when this call made the
    // file. If another process creates it in between, the second open fails and the append is
    // reported as failed.
    if (descriptor < 0 && errno == ENOENT) {
        descriptor = ::open(native.constData(), flags | O_CREAT | O_EXCL, 0666);
        created = descriptor >= 0;
    }
    // ENXIO is what opening a pipe without a reader for writing gives.
    if (descriptor < 0)
        return errno == ENXIO ? WriteError::NotRegularFile : WriteError::Failed;
    const FileDescriptor fd(descriptor);
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0)
        return WriteError::Failed;
    if (!S_ISREG(status.st_mode))
        return WriteError::NotRegularFile;
    // A file just created is exempt: the process's file mode mask may have removed its write bits,
    // yet the descriptor is open for writing.
    if (!created && isReadOnly(status))
        return WriteError::ReadOnly;
    const auto before = static_cast<std::size_t>(status.st_size);
    // The first test keeps the subtraction from wrapping below zero, and subtracting avoids an
    // overflowing sum. With a limit of 100 and 90 bytes present, 10 more pass and 11 are refused.
    if (before > maxBytes || static_cast<std::size_t>(bytes.size()) > maxBytes - before)
        return WriteError::TooLarge;
    // The size taken before writing is the length to return to; a file made by this call is
    // removed altogether.
    if (!writeAll(fd.get(), bytes)) {
        // A part of the text would be worse than none.
        if (created)
            ::unlink(native.constData());
        else
            (void)::ftruncate(fd.get(), status.st_size);
        return WriteError::Failed;
    }
    return WriteError::None;
}

} // namespace tavimo::PathResolver
