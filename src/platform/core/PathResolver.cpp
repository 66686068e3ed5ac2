#include "platform/core/PathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavimo::PathResolver {
namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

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

QString join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString parentOf(const QString& folder) { return QFileInfo(folder).path(); }

bool isPlaceholder(const QString& name) { return name.isEmpty() || name == u"." || name == u".."; }

bool hasNameAfter(const QStringList& names, qsizetype index)
{
    for (qsizetype i = index + 1; i < names.size(); ++i) {
        if (!names[i].isEmpty())
            return true;
    }
    return false;
}

// The entry of `folder` called `name`, the exact spelling first.
QString findEntry(const QString& folder, const QString& name, bool mustBeFolder)
{
    const auto fits = [mustBeFolder](const QString& candidate) {
        const QFileInfo info(candidate);
        return info.exists() && (!mustBeFolder || info.isDir());
    };
    const QString exact = join(folder, name);
    if (fits(exact))
        return exact;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && fits(join(folder, entry)))
            return join(folder, entry);
    }
    return {};
}

struct Walk {
    QString resolved; // the existing leading part
    QStringList rest; // the names after it that do not exist
};

Walk walk(const QString& path)
{
    const QStringList names = splitNames(path);
    QString current = isSeparator(path.front()) ? QStringLiteral("/") : QDir::currentPath();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        if (name == u"..")
            current = parentOf(current);
        if (isPlaceholder(name))
            continue;
        const QString found = findEntry(current, name, hasNameAfter(names, i));
        if (found.isEmpty())
            return {current, names.mid(i)};
        current = found;
    }
    return {current, {}};
}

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

} // namespace

QString resolve(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const Walk found = walk(path);
    return found.rest.isEmpty() ? found.resolved : QString();
}

QString resolveTarget(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo::exists(path))
        return path;
    const Walk found = walk(path);
    QString target = found.resolved;
    for (const QString& name : found.rest) {
        if (!name.isEmpty())
            target = join(target, name);
    }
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
    const QString real = resolve(path);
    if (real.isEmpty())
        return failure(ReadError::NotFound);
    // O_NONBLOCK: opening a pipe without a writer must not hang the caller.
    const FileDescriptor fd(
        ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return failure(errno == ENOENT ? ReadError::NotFound : ReadError::Unreadable);
    struct stat status { };
    if (::fstat(fd.get(), &status) != 0)
        return failure(ReadError::Unreadable);
    if (!S_ISREG(status.st_mode))
        return failure(ReadError::NotRegularFile);
    if (static_cast<std::size_t>(status.st_size) > maxBytes)
        return failure(ReadError::TooLarge);

    // The file may grow while it is read: stop one chunk past the limit.
    static constexpr qsizetype chunk = 64 * 1024;
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(status.st_size));
    char buffer[chunk];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(ReadError::Unreadable);
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (static_cast<std::size_t>(bytes.size()) > maxBytes)
            return failure(ReadError::TooLarge);
    }
    return {bytes, ReadError::None};
}

} // namespace tavimo::PathResolver
