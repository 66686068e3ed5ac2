#pragma once

#include <QString>

// Gallery keys: a document (above all a template shipped in the gallery) may
// name a picture by a category word and a number ("Animal7") or by the one
// fixed word "KAVENORIX-Logo" instead of a path, so that it works wherever
// the program is installed. These routines turn keys into paths under the
// program folder's gallery and back.
//
// appPath is the program folder (App.Path) without a trailing separator.
namespace tavimo::GalleryPaths {

// The last index a key may carry.
inline constexpr int LastKeyIndex = 100;

// The gallery file a key names, or the value itself when it is no key. A key
// is a key word of the table immediately followed by an index 0 ... 100 in
// decimal without leading zeros, compared exactly (case counts); where two
// readings fit, the smaller index wins, then the earlier row ("Other25" is
// "Other2" with 5). The path is appPath followed by the table's path with "/"
// separators; when a file by that name exists in another letter case, its
// real path. Whether the file exists is the caller's question.
QString ResolveGalleryPath(const QString& value, const QString& appPath);

// The key that ResolveGalleryPath turns into the file `path` names (the same
// file under appPath's gallery, letter case and separators aside); empty when
// no key names it.
QString GalleryKeyOf(const QString& path, const QString& appPath);

// A stored path of a picture as the document reader finds it: a gallery key
// resolved; a path that names an existing file as it stands, or through "\"
// separators and other letter case; and an old installation's gallery path
// (say "C:\Program Files\...\gallery\Objects\Car\Car (2).png") as the same
// file in this program's gallery, when it is there. Anything else comes back
// unchanged.
QString LocateStoredPicture(const QString& value, const QString& appPath);

} // namespace tavimo::GalleryPaths
