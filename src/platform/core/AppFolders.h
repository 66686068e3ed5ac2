#pragma once

#include <QString>

// The two folders the program uses.
// - The program folder (App.Path) holds the shipped Settings.ini, Gallery/,
//   help/ and the icons; the program only reads it.
// - The user's folder, $XDG_CONFIG_HOME/KAVENORIX/Tavimo (by default
//   ~/.config/KAVENORIX/Tavimo), holds the user's Settings.ini and the
//   registry file.
// Paths are returned without a trailing separator.
namespace tavimo::AppFolders {

// Names the program folder outright (tests, runs from a build tree).
inline constexpr char ProgramFolderVariable[] = "TAVIMO_PROGRAM_DIR";

// The program folder, chosen by the first rule that applies:
// 1. $TAVIMO_PROGRAM_DIR when it is set and not empty;
// 2. the executable's folder, when it holds Settings.ini (installed side by side);
// 3. <executable's folder>/../share/tavimo, when it holds Settings.ini;
// 4. the folder resources/ holding Settings.ini in the executable's folder or
//    in one of its four nearest ancestors (a build tree inside the sources);
// 5. the executable's folder (start-up then reports the missing files).
QString programFolder();

// The same rule for a given override and executable folder.
QString programFolderFor(const QString& overrideFolder, const QString& executableFolder);

// The user's folder; it may not exist yet.
QString userFolder();

// Creates the user's folder when it is missing; false when it cannot be made.
bool ensureUserFolder();

// The settings file that every reader and writer of settings uses: the
// user's copy of Settings.ini.
QString settingsFile();

// The registry stand-in's file in the user's folder.
QString registryFile();

enum class SettingsCopy { AlreadyPresent, Copied, ShippedFileMissing, CopyFailed };

// First run: copies the shipped Settings.ini into the user's folder when the
// user has none; an existing copy is never replaced.
SettingsCopy ensureUserSettings();

} // namespace tavimo::AppFolders
