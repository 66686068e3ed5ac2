/*
 * Checks how the program's folder and the user's settings folder are chosen, and how the shipped
 * settings reach the user on a first run. The folder rule is tried as a plain function on trees
 * built in a temporary folder. The other tests point environment variables at folders of their
 * own, for as long as a scoped object lives.
 */
#include "platform/core/AppFolders.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace AppFolders = tavimo::AppFolders;

namespace {

// Creates the missing parent folders as well. A failed ASSERT leaves only this helper, so the
// calling test runs on with the failure recorded.
void makeFile(const QString& path, const QByteArray& bytes = "[Settings]\r\n")
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(AppFoldersTest, ProgramFolderRule)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString r = dir.path();
    makeFile(r + "/side/bin/Settings.ini");
    makeFile(r + "/fhs/share/tavimo/Settings.ini");
    QDir().mkpath(r + "/fhs/bin");
    makeFile(r + "/repo/resources/Settings.ini");
    // The executable's folder lies four levels below repo: app, src, dev, build. The search still
    // finds resources from there.
    QDir().mkpath(r + "/repo/build/dev/src/app");
    // This one lies six levels below repo, beyond the reach of the search, so the executable's own
    // folder is the answer.
    QDir().mkpath(r + "/repo/build/a/b/c/d/e");
    QDir().mkpath(r + "/bare/bin");
    // The override is taken although no such folder was created, and it loses its trailing slash.
    // With no override and no settings file found, the rule falls back to the executable's folder.
    const struct {
        const char* name;
        QString override;
        QString exe;
        QString expected;
    } cases[] = {
        {"override wins", r + "/elsewhere/", r + "/side/bin", r + "/elsewhere"},
        {"beside the executable", "", r + "/side/bin", r + "/side/bin"},
        {"installed data folder", "", r + "/fhs/bin", r + "/fhs/share/tavimo"},
        {"build tree inside the sources", "", r + "/repo/build/dev/src/app", r + "/repo/resources"},
        {"too deep a build tree", "", r + "/repo/build/a/b/c/d/e", r + "/repo/build/a/b/c/d/e"},
        {"nothing found", "", r + "/bare/bin", r + "/bare/bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AppFolders::programFolderFor(c.override, c.exe).toStdString(), c.expected.toStdString());
    }
}

TEST(AppFoldersTest, EnvironmentNamesTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const test::ScopedEnvironment program(AppFolders::ProgramFolderVariable, dir.path().toUtf8());
    EXPECT_EQ(AppFolders::programFolder(), dir.path());
}

TEST(AppFoldersTest, UserFolderFollowsXdgConfigHome)
{
    const QString home = QDir::homePath();
    // Only an absolute path counts. A relative, an empty and an unset variable all lead to .config
    // in the home folder, and the trailing slash of the first case must not be doubled.
    const struct {
        std::optional<QByteArray> xdg;
        QString expected;
    } cases[] = {
        {QByteArray("/tmp/xdg-conf/"), "/tmp/xdg-conf/KAVENORIX/Tavimo"},
        {QByteArray("relative/conf"), home + "/.config/KAVENORIX/Tavimo"},
        {QByteArray(""), home + "/.config/KAVENORIX/Tavimo"},
        {std::nullopt, home + "/.config/KAVENORIX/Tavimo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        const test::ScopedEnvironment xdg("XDG_CONFIG_HOME", c.xdg);
        EXPECT_EQ(AppFolders::userFolder(), c.expected);
        EXPECT_EQ(AppFolders::settingsFile(), c.expected + "/Settings.ini");
    }
}

TEST(AppFoldersTest, FirstRunCopiesTheShippedSettingsOnce)
{
    QTemporaryDir program;
    QTemporaryDir config;
    ASSERT_TRUE(program.isValid() && config.isValid());
    const test::ScopedEnvironment programFolder(AppFolders::ProgramFolderVariable, program.path().toUtf8());
    const test::ScopedEnvironment xdg("XDG_CONFIG_HOME", config.path().toUtf8());

    // With nothing to copy, the result says so and no empty settings file is left behind, which a
    // later run would take for the user's own.
    EXPECT_EQ(AppFolders::ensureUserSettings(), AppFolders::SettingsCopy::ShippedFileMissing);
    EXPECT_FALSE(QFileInfo::exists(AppFolders::settingsFile()));

    const QByteArray shipped = "[Settings]\r\nPageWizard=1\r\nTipDay=0\r\n";
    makeFile(program.filePath("Settings.ini"), shipped);
    EXPECT_EQ(AppFolders::ensureUserSettings(), AppFolders::SettingsCopy::Copied);
    EXPECT_EQ(readAll(AppFolders::settingsFile()), shipped);

    // Stands for the user's own changes after the first run. The next call must leave them as they
    // are.
    makeFile(AppFolders::settingsFile(), "[Settings]\r\nPageWizard=0\r\n");
    EXPECT_EQ(AppFolders::ensureUserSettings(), AppFolders::SettingsCopy::AlreadyPresent);
    EXPECT_EQ(readAll(AppFolders::settingsFile()), "[Settings]\r\nPageWizard=0\r\n");
    // The copy goes one way: the shipped file keeps its bytes.
    EXPECT_EQ(readAll(program.filePath("Settings.ini")), shipped);
}
