#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <functional>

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

// Every file the program opens by a name from outside passes one check: it
// must be a regular file of at most the caller's limit. A folder, device or
// pipe is refused without being read or waited on; a file that grows past
// the limit while it is read is refused then.

// The bytes of the regular file that `path` resolves to, when it holds at
// most maxBytes bytes.
ReadResult readFile(const QString& path, std::size_t maxBytes);

// The same file handed to `consume` in chunks of at most 256 KiB, in order,
// so that a copy needs no room for the whole file. When `consume` answers
// false the read stops there and answers None: the consumer knows why.
ReadError readFileInChunks(const QString& path, std::size_t maxBytes,
                           const std::function<bool(QByteArrayView chunk)>& consume);

enum class WriteError { None, NotRegularFile, ReadOnly, TooLarge, Failed };

QString errorText(WriteError error);

// Whether the file at `target` (a real path, as resolveTarget gives) may be
// replaced or written: None when nothing is there or a regular file with a
// write permission bit. A file without any (what the read-only attribute
// becomes here) is ReadOnly for every user, the superuser too, as the
// attribute binds everyone where the program's files come from.
WriteError checkWriteTarget(const QString& target);

// Appends the bytes to the file `path` names (created when missing), when it
// passes checkWriteTarget and the result holds at most maxBytes bytes. A
// write that fails part-way is undone: the file keeps its old length.
WriteError appendToFile(const QString& path, QByteArrayView bytes, std::size_t maxBytes);

} // namespace tavimo::PathResolver
