#pragma once

#include "imaging/bitmap/StdPicture.h"

#include <QByteArray>
#include <QFileDevice>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

// Small routines the picture readers and writers share.
namespace tavimo::modParsers {

// The bytes of `bytes` as the readers take them: a view, valid while
// `bytes` is alive and unchanged.
inline std::span<const std::uint8_t> ByteSpan(const QByteArray& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

// Bytes of one row of `width` pixels of `bits` bits, padded to a multiple of
// 4: ((width * bits + 31) with the low five bits cleared) / 8. Only the low
// byte of `bits` counts. Computed in 64 bits, so no width overflows it;
// negative for a negative width; callers check the result against their limits.
std::int64_t RowBytes(std::uint32_t bits, std::int32_t width);

// The four bytes of `value` in reverse order.
constexpr std::int32_t SwapBytes32(std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
}

// address + offset over the full unsigned range of an address; 0 when the
// sum runs past the top of the range or below 0.
std::uintptr_t AddToAddress(std::uintptr_t address, std::intptr_t offset);

// Whether the array holds bytes: an empty array counts as not initialised.
inline bool IsArrayInitialized(const QByteArray& bytes) { return !bytes.isEmpty(); }

// An open file, or nullptr (the invalid handle) on failure.
//   forReading: an existing regular file, opened read-only.
//   otherwise: the file is created, or replaced keeping its permissions
//   (and so its hidden dot-name and a read-only file's refusal); the bytes
//   go to a temporary file beside it and replace the file only through
//   CommitFileHandle, so a failed write leaves the old file as it was.
std::unique_ptr<QFileDevice> OpenFileHandle(const QString& FileName, bool forReading);

// Finishes a handle from OpenFileHandle: a file opened for writing replaces
// its target now. Answers whether everything written reached the file.
bool CommitFileHandle(QFileDevice& file);

// Whether the file's attributes can be read (it exists).
bool TestFileExists(const QString& FileName);

// Makes the file writable by its owner, then deletes it; True only when both succeed.
bool DeleteFileForced(const QString& FileName);

// The platform's picture loader over bytes offset ... offset + length - 1:
// bitmaps of every depth, JPEG, GIF, icons and cursors (and metafiles once
// their decoders are in), by their content. PNG, TIFF and others are not
// its business. None for a range outside `bytes`, unknown or broken
// content, or pixels beyond c32bppDIB::MaxPixelBytes.
StdPicture PictureFromBytes(const QByteArray& bytes, qsizetype offset, qsizetype length);

// A picture object owning `handle`: a bitmap (Bitmap) or an icon or cursor (Icon).
StdPicture PictureFromHandle(const QImage& handle, int pictureType);

// Whether the shared library `dllName` loads and exports `routineName`.
bool DllHasRoutine(const QString& dllName, const QString& routineName);

// The alpha classification all readers share. `pixels`: the B, G, R, A bytes
// of a 32-bit image (a multiple of 4; the rows one after the other).
// `imageType`: -1 when the caller knows the alpha carries nothing, anything
// else to ask for the test; it becomes 1 (no alpha), 6 (straight) or 7
// (premultiplied). With `convert`, pixels without alpha get alpha 255 and
// straight pixels are premultiplied (c * a / 255, truncated). Answers
// whether the image has alpha.
bool ClassifyAlpha(std::span<std::uint8_t> pixels, bool convert, std::int32_t& imageType);

} // namespace tavimo::modParsers
