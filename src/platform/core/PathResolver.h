#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// Paths built from the program folder ("\help\help.chm", "/Gallery/pic/x.png")
// and paths stored in documents use both "\" and "/" as separators and name
// files without regard to case, as the file system they were written for did.
// These routines find the real file behind such a path.
namespace tavimo::PathResolver {

// The real path of the existing file or folder that `path` names; empty when
// nothing matches. The path as given wins when it exists. Otherwise it is
// split at "\" and "/" and each name is looked up in its folder, the exact
// name before names that differ from it only in case (those in sorted order);
// every name but the last must be a folder. A relative path starts in the
// working folder; "." and ".." are taken lexically.
QString resolve(const QString& path);

// Where to create the file or folder `path` names: the longest leading part
// that exists, resolved as above, followed by the remaining names as given,
// joined with "/". Empty for an empty path.
QString resolveTarget(const QString& path);

enum class ReadError { None, NotFound, NotRegularFile, TooLarge, Unreadable };

QString errorText(ReadError error);

struct ReadResult {
    QByteArray bytes;
    ReadError error = ReadError::None;

    bool ok() const { return error == ReadError::None; }
};

// The bytes of the regular file that `path` resolves to, when it holds at
// most maxBytes bytes. A folder, device or pipe is refused without being
// read (a pipe is never waited on), as is a larger file.
ReadResult readFile(const QString& path, std::size_t maxBytes);

} // namespace tavimo::PathResolver
