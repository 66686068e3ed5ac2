/*
 * Locates the folder of shipped files and the user's own folder, and seeds the latter with a
 * settings file. Nothing is cached: each call works its path out again from the environment, so a
 * changed variable moves later results. ensureUserSettings ties both halves together, reading from
 * the program folder and writing to the user's.
 */
#include "platform/core/AppFolders.h"

#include "platform/core/PathResolver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tavimo::AppFolders {
namespace {

constexpr char SettingsName[] = "Settings.ini";
constexpr char RegistryName[] = "registry.txt";
constexpr int BuildTreeLevels = 4;
// The shipped settings file is a few hundred bytes.
constexpr std::size_t MaxSettingsBytes = 1024 * 1024;

QString executableFolder()
{
    // applicationDirPath needs an application object; before one exists, the Linux /proc link to
    // the running binary serves instead.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

bool holdsSettings(const QString& folder)
{
    return QFileInfo(folder + u'/' + QLatin1String(SettingsName)).isFile();
}

} // namespace

QString programFolderFor(const QString& overrideFolder, const QString& executableFolder)
{
    // The override is taken without looking for Settings.ini in it; a relative one is resolved
    // against the current directory.
    if (!overrideFolder.isEmpty())
        return QDir::cleanPath(QDir(overrideFolder).absolutePath());
    const QString exe = QDir::cleanPath(executableFolder);
    if (holdsSettings(exe))
        return exe;
    // An executable in /usr/bin gives /usr/share/tavimo.
    const QString installed = QDir::cleanPath(exe + QStringLiteral("/../share/tavimo"));
    if (holdsSettings(installed))
        return installed;
    QString ancestor = exe;
    // Level 0 is the executable's own folder, so the inclusive bound tests five folders: that one
    // and four ancestors.
    for (int level = 0; level <= BuildTreeLevels; ++level) {
        const QString resources = ancestor + QStringLiteral("/resources");
        if (holdsSettings(resources))
            return QDir::cleanPath(resources);
        ancestor = QFileInfo(ancestor).path();
    }
    return exe;
}

QString programFolder()
{
    return programFolderFor(qEnvironmentVariable(ProgramFolderVariable), executableFolder());
}

QString userFolder()
{
    // A relative XDG_CONFIG_HOME is invalid and ignored, as XDG prescribes.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/KAVENORIX/Tavimo"));
}

bool ensureUserFolder() { return QDir().mkpath(userFolder()); }

QString settingsFile() { return userFolder() + u'/' + QLatin1String(SettingsName); }

QString registryFile() { return userFolder() + u'/' + QLatin1String(RegistryName); }

SettingsCopy ensureUserSettings()
{
    const QString target = settingsFile();
    if (QFileInfo::exists(target))
        return SettingsCopy::AlreadyPresent;
    const PathResolver::ReadResult shipped
        = PathResolver::readFile(programFolder() + u'/' + QLatin1String(SettingsName), MaxSettingsBytes);
    if (shipped.error == PathResolver::ReadError::NotFound)
        return SettingsCopy::ShippedFileMissing;
    // The folder is made only once the shipped bytes are in hand, so a failed read creates
    // nothing.
    if (!shipped.ok() || !ensureUserFolder())
        return SettingsCopy::CopyFailed;
    // QSaveFile puts the file in place only on commit. A partly written Settings.ini would count
    // as AlreadyPresent on the next run and never be completed.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(shipped.bytes) != shipped.bytes.size()
        || !file.commit())
        return SettingsCopy::CopyFailed;
    return SettingsCopy::Copied;
}

} // namespace tavimo::AppFolders
