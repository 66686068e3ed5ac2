#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// File-system operations. Paths may use "\" and "/" alike as separators and
// name existing files without regard to case (tavimo::PathResolver); a new
// file takes the name as given. Nothing expands wildcards: "*" and "?" are
// ordinary characters of a file name.
//
// Operations that change or read files answer a Result, whose error text is
// empty on success. Queries (FileExists, FolderExists, the lists, the unique
// name) answer "no" or nothing when the file system fails them.
namespace tavimo::fso {

struct Result {
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

struct TextResult {
    QString text;
    QString error; // empty on success

    bool ok() const { return error.isEmpty(); }
};

// Every file opened by name must be a regular file (a folder, device or pipe
// is refused unopened) within a limit; what would pass its limit is refused
// and the file left as it was.
// ReadTextFile reads no larger files, WriteTextFile and AppendTextFile make none.
inline constexpr std::size_t MaxTextFileBytes = 16 * 1024 * 1024;
// CopyFile and MoveFile copy no larger files: four times the largest picture
// the engine holds, so that any file the program reads or makes fits.
inline constexpr std::size_t MaxCopyFileBytes = std::size_t{1} << 30;
// UniqueFileName gives up after this many names that are taken.
inline constexpr int MaxUniqueNameTries = 1000;

// True for an existing file, hidden ones included; false for a folder.
bool FileExists(const QString& path);
// Deletes exactly the file named (a folder is refused).
Result RemoveFile(const QString& path);

// True for an existing folder, and for an existing file of that name.
bool FolderExists(const QString& path);
// Creates the folder (its parent must exist) unless FolderExists.
Result EnsureFolder(const QString& path);
// Creates each missing folder along the path, skipping names that hold a
// "." (taken for file names); false on any failure.
bool CreateFolderPath(const QString& path);

// The names of the folder's files (hidden ones included) that end in the
// extension, without regard to case, in name order. A leading "*" of the
// extension is dropped and a "." put before it when it lacks one. Empty when
// the folder does not exist.
QStringList ListFiles(const QString& folder, const QString& extension);
// The names of the folder's subfolders that do not begin with ".", in name order.
QStringList ListSubfolders(const QString& folder);

template <typename T> void AppendToArray(QList<T>& array, const T& value) { array.append(value); }

template <typename T> bool IsArrayEmpty(const QList<T>& array) { return array.isEmpty(); }

// With `recursive`, first deletes everything in the folder (symbolic links
// are removed, never followed); then removes the folder itself.
Result RemoveFolder(const QString& path, bool recursive);
bool TryRemoveFolder(const QString& path, bool recursive);

// Copies a file, replacing the target atomically; a target that is an
// existing folder receives the file under the source's name. A read-only
// target is refused, for every user.
Result CopyFile(const QString& source, const QString& target);
// CopyFile, then the source is deleted when the copy succeeded.
Result MoveFile(const QString& source, const QString& target);
// Renames within the file's folder; an existing file of the new name is kept
// and the rename fails.
Result RenameFile(const QString& path, const QString& newName);

// Attribute bits as the program passes them; only ReadOnly has a meaning
// here (the write permissions), the others are ignored.
inline constexpr std::uint32_t AttributeReadOnly = 1;
inline constexpr std::uint32_t AttributeHidden = 2;
inline constexpr std::uint32_t AttributeSystem = 4;
inline constexpr std::uint32_t AttributeArchive = 32;
Result SetFileAttributes(const QString& path, std::uint32_t attributes);

// Creates an empty file unless a file of that name exists.
Result CreateEmptyFile(const QString& path);
// Replaces the file's content with the text and CR LF, in UTF-8, atomically.
// A read-only file is refused, for every user.
Result WriteTextFile(const QString& path, const QString& text);
// Appends the text and CR LF, in UTF-8, whole or not at all.
Result AppendTextFile(const QString& path, const QString& text);
// The whole file as text (UTF-8, or Windows-1256 when not valid UTF-8).
TextResult ReadTextFile(const QString& path);

// Path parts. The last part is the text after the last separator ("\" or
// "/"), or the whole path when it has none.
// The last part; empty when the path has no separator.
QString FileNameOfPath(const QString& path);
// The text after the last "/"; empty when there is none.
QString LastPartAfterSlash(const QString& path);
// The path before its last separator; empty when it has none.
QString FolderOfPath(const QString& path);
// The last part from its last "." on, the dot included; empty without a ".".
QString ExtensionOfPath(const QString& path);
// The last part up to its last "."; the whole last part without a ".".
QString NameWithoutExtension(const QString& path);
// With a "." put before the extension when it lacks one: an existing file is
// renamed to its name without extension plus the extension, and the text is
// empty; otherwise no file is touched and the text is the path with its last
// part cut at that part's first "." (the folders are left whole), followed
// by the extension.
TextResult ChangeExtension(const QString& path, const QString& extension);

// The text without > < & / \ : | ? * and double quotes.
QString StripFileNameChars(const QString& text);

// round(r * d * t) from the installed clock: r a fresh random number in
// [0, 1) from a generator seeded with the clock, d the date and time as a
// day count since 30 December 1899, t the seconds since midnight. 0 at
// midnight. Range 0 to about 2.6e11.
std::int64_t RandomNumber();

// A path in the folder that no file holds: the folder, a separator,
// RandomNumber and the extension (with a "." put before it when it lacks
// one). Empty when the folder does not exist or MaxUniqueNameTries names
// were all taken.
QString UniqueFileName(const QString& folder, const QString& extension);

} // namespace tavimo::fso
