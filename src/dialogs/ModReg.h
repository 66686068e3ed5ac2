#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// Values under keys of the current user's registry, where the program keeps
// the auto-save interval and the recent-document list:
//   "Software\KAVENORIX\Tavimo\"          AutoSaveSecond  seconds, as text
//   "Software\KAVENORIX\Tavimo\RecentFile" Value           count N, as text
//                                          "1" .. "N"      document paths
// Texts are stored as UTF-8 bytes without a terminating NUL. None of these
// operations fails towards its caller except through the statuses noted.
namespace tavimo::ModReg {

inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// FetchValueFromKey: the value is of a type other than REG_SZ and REG_DWORD.
inline constexpr std::int32_t StatusOtherType = -1;
// StoreValueInKey, FetchValueFromKey: the data cannot be converted to the
// type (not a number, out of the 32-bit range, a DWORD of other than 4 bytes).
inline constexpr std::int32_t StatusNotConvertible = -2;

// Creates every missing key on the path below `root`; results unchecked.
void EnsureRegKey(std::uint32_t root, const QString& subkey);

// Stores into an existing key; a missing key stores nothing, silently.
void StoreRegValue(std::uint32_t root, const QString& subkey, const QString& valueName, const QVariant& data,
                   std::uint32_t type);

// A QString for REG_SZ, a qint32 for REG_DWORD; an invalid (empty) QVariant
// when the key or value is missing, of another type, or unreadable.
QVariant FetchRegValue(std::uint32_t root, const QString& subkey, const QString& valueName);

// A missing key or value is ignored.
void RemoveRegValue(std::uint32_t root, const QString& subkey, const QString& valueName);

// REG_SZ: the data as text, its UTF-8 bytes without NUL; REG_DWORD: the data
// as a 32-bit integer (rounded, halves to even), 4 bytes. Any other type
// writes nothing and answers 0. Otherwise 0 on success, non-zero on failure.
std::int32_t StoreValueInKey(std::uint32_t key, const QString& valueName, std::uint32_t type,
                             const QVariant& data);

// On success (0) `value` becomes the text or integer stored; a stored
// terminating NUL stays the text's last character. A missing value leaves
// `value` as it was; a REG_SZ or REG_DWORD that cannot be read empties it;
// any other type answers StatusOtherType and leaves it.
std::int32_t FetchValueFromKey(std::uint32_t key, const QString& valueName, QVariant& value);

// Does nothing; the module has always offered it.
void Unused();

} // namespace tavimo::ModReg
