#pragma once

#include <limits>

// The program's windows on folders of their own: a program folder holding
// what start-up checks and shows (the shipped settings file, the status
// icons, the settings headers, the default picture, the help page), an empty
// user folder and runtime folder, scripted services, a fake printer list,
// and a modal runner and later windows that record instead of blocking. The
// splash's timer is stopped: tests take its steps and run the queued tasks
// themselves.

#include "dialogs/frmOptions.h"
#include "dialogs/frmSetPageSize.h"
#include "dialogs/frmSplash.h"
#include "dialogs/PrinterCatalog.h"
#include "doubles/FakeServices.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "platform/core/AppFolders.h"
#include "platform/core/TaskQueue.h"
#include "support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace programtest {

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The shipped settings file with one line replaced or removed: key=value,
// or key alone to drop the key.
inline QByteArray shippedSettingsWith(const QStringList& changes)
{
    QList<QByteArray> lines = readFile(QStringLiteral(TAVIMO_RESOURCES_DIR "/Settings.ini")).split('\n');
    for (const QString& change : changes) {
        const QString key = change.section(u'=', 0, 0);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith(key.toLatin1() + '='))
                continue;
            if (change.contains(u'='))
                lines[i] = change.toLatin1() + '\r';
            else
                lines.removeAt(i);
            break;
        }
    }
    return lines.join('\n');
}

class FakePrinters final : public tavimo::PrinterCatalog {
public:
    QStringList printerNames() const override { return names; }
    QString defaultPrinterName() const override { return defaultName; }
    int printQuality(const QString& name) const override
    {
        const auto found = quality.find(name);
        return found == quality.end() ? 0 : found->second;
    }

    QStringList names;
    QString defaultName;
    std::map<QString, int> quality;
};

// The program folder, the user's folder and the runtime folder, installed
// for the program while they live.
class Folders {
public:
    Folders()
        : programEnvironment_(tavimo::AppFolders::ProgramFolderVariable, program_.path().toUtf8()),
          configEnvironment_("XDG_CONFIG_HOME", config_.path().toUtf8()),
          runtimeEnvironment_("XDG_RUNTIME_DIR", runtime_.path().toUtf8())
    {
        for (const char* file : {"Settings.ini", "Gallery/Icon/clock-2.ico", "Gallery/Icon/date and time.ico",
                                 "Gallery/Pic/KAVENORIX.png", "Gallery/Pic/Settings-view.jpg",
                                 "Gallery/Pic/Settings-Time.jpg", "help/index.html"})
            writeFile(programFile(QLatin1String(file)),
                      readFile(QStringLiteral(TAVIMO_RESOURCES_DIR "/") + QLatin1String(file)));
    }

    QString programFile(const QString& relative) const { return program_.path() + u'/' + relative; }
    QString runtime() const { return runtime_.path(); }
    // The user's copy of the settings, which every reader reads.
    QString settingsFile() const { return tavimo::AppFolders::settingsFile(); }
    void writeSettings(const QByteArray& text) const { writeFile(settingsFile(), text); }
    QByteArray settings() const { return readFile(settingsFile()); }

private:
    QTemporaryDir program_;
    QTemporaryDir config_;
    QTemporaryDir runtime_;
    test::ScopedEnvironment programEnvironment_;
    test::ScopedEnvironment configEnvironment_;
    test::ScopedEnvironment runtimeEnvironment_;
};

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() { previousPrinters_ = tavimo::PrinterCatalog::install(&printers); }

    ~ProgramFixture() override
    {
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        static_cast<void>(tavimo::PrinterCatalog::install(previousPrinters_));
    }

    // The program as main() starts it, with the splash's timer stopped.
    // False when it ended at once.
    bool startUp(const QString& commandLine = {})
    {
        forms = std::make_unique<tavimo::Forms>(commandLine);
        forms->setModalRunner([this](QDialog& dialog) { modal << dialog.objectName(); });
        forms->plugIn({[this] { shown("wizard"); }, [this] { shown("tip"); }, [this] { shown("about"); }});
        // Showing a window can let timers run; the splash's steps come from
        // the test alone, however slow the machine.
        forms->splash().Timer1.setInterval(std::numeric_limits<int>::max());
        const bool started = forms->start();
        if (forms->hasSplash())
            forms->splash().Timer1.stop();
        return started;
    }

    // One step of the splash, then whatever it queued.
    void step()
    {
        if (forms->hasSplash())
            forms->splash().Timer1_Timer();
        tavimo::TaskQueue::application().runAll();
    }

    // Steps until the splash has gone (or the program ended).
    void runStartUp()
    {
        for (int i = 0; i < 200 && forms->hasSplash() && !forms->isEnding(); ++i)
            step();
    }

    // Starts the program and takes every start-up step.
    void startProgram(const QString& commandLine = {})
    {
        ASSERT_TRUE(startUp(commandLine));
        runStartUp();
    }

    tavimo::frmMain& page() { return forms->page(); }
    tavimo::MDIForm1& main() { return forms->mainWindow(); }
    tavimo::frmOptions& options() { return forms->options(); }

    std::vector<tavimo::MessageBoxRequest> messages() const { return services.messageBox.script.requests(); }

    tavimo::FakeServices services;
    Folders folders;
    FakePrinters printers;
    std::unique_ptr<tavimo::Forms> forms;
    // The later windows shown, each with whether the splash was still there
    // and the property panel shown ("tip, splash").
    QStringList later;
    // The dialogs shown modally, by object name.
    QStringList modal;

private:
    void shown(const char* window)
    {
        QString entry = QLatin1String(window);
        if (forms->hasSplash())
            entry += QStringLiteral(", splash");
        if (forms->hasMainWindow() && !forms->mainWindow().ToolbarLeft->isHidden())
            entry += QStringLiteral(", panel");
        later << entry;
    }

    tavimo::PrinterCatalog* previousPrinters_ = nullptr;
};

} // namespace programtest
