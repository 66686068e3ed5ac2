#pragma once

#include "platform/core/StateCell.h"

#include <QLockFile>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace tavimo {

class MDIForm1;
class SpecialTextStore;
class frmMain;
class frmOptions;
class frmSetPageSize;
class frmSplash;

// The program's windows: the one place that creates each window on its first
// use, hands out its single instance and destroys it, so that a window is
// reached by name from any other (forms.page().TMLeft) as the windows expect.
//
// A window exists from the moment its object is made; its load runs right
// after, and whatever the load reaches is created in turn. Start-up relies on
// that order: the splash creates the settings dialog, whose load reaches the
// page window, which is made first, then the main window around it with the
// main window's load (which reaches the settings dialog, already made, and
// creates the paper-size dialog), then the page window's load; the main
// window then shows the page and runs its first activation, and the settings
// dialog's load goes on.
//
// Unloading hides a window at once and destroys it once the handler running
// now has returned; the next reference makes a fresh one from its layout.
// The page window and the main window live until the set is destroyed, which
// destroys every window, the main window last.
//
// Windows that later work builds plug in here: the new-document wizard, the
// tip of the day and the about box are reached through the members under
// "Later windows", which do nothing until those windows exist; the text, the
// special-text effects and the calendar dialogs join the main window's load
// where it gives their number fields the digits-only style.
class Forms {
public:
    // The application's title, which titles the windows' message boxes.
    static const QString AppTitle;
    // The maker's home page and support mail address, settings of the build.
    static const QString HomePage;
    static const QString SupportMail;

    // The whole argument text of the process (one string, not split at blanks).
    explicit Forms(QString commandLine = {});
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // The set of the running program; nullptr while there is none (a page
    // window made on its own).
    static Forms* current();

    const QString& commandLine() const { return commandLine_; }

    // Start-up: creates and loads the splash, which starts its steps. False
    // when the program ends at once (another copy runs); the caller returns.
    bool start();

    // --- Windows, in the order start-up creates them ------------------------

    frmSplash& splash();
    bool hasSplash() const { return splash_ != nullptr; }
    frmOptions& options();
    bool hasOptions() const { return options_ != nullptr; }
    frmMain& page();
    bool hasPage() const { return page_ != nullptr; }
    MDIForm1& mainWindow();
    bool hasMainWindow() const { return main_ != nullptr; }
    frmSetPageSize& pageSize();
    bool hasPageSize() const { return pageSize_ != nullptr; }
    // The text dialog's store of special-text texts, for the whole run.
    SpecialTextStore& txtBackUp() { return *txtBackUp_; }

    void unload(frmSplash& window);
    void unload(frmOptions& window);
    void unload(frmSetPageSize& window);

    // A handler that reports a failure first hides the splash when it shows.
    void hideSplash();

    // --- Later windows --------------------------------------------------------

    // The wizard's cell lblLoaded: "1" when start-up is to show the wizard
    // once the splash has ended, "0" in the layout.
    StateCell& wizardLoaded() { return wizardLoaded_; }
    // How each of these windows is shown modally: the window's own work
    // plugs it in (tests plug in recorders); until then showing it does
    // nothing.
    struct LaterWindows {
        std::function<void()> wizard;
        std::function<void()> tipOfTheDay;
        std::function<void()> about;
    };
    void plugIn(LaterWindows windows) { laterWindows_ = std::move(windows); }
    void showWizard();
    void showTipOfTheDay();
    void showAbout();

    // --- Modal windows ----------------------------------------------------------

    // Shows a dialog modally and returns when it is closed. Tests put a runner
    // of their own in place (none blocks on a window); the previous one is
    // answered, to be put back.
    using ModalRunner = std::function<void(QDialog&)>;
    void showModal(QDialog& dialog);
    ModalRunner setModalRunner(ModalRunner runner);

    // --- The program's end ------------------------------------------------------

    // Ends the program at once: no window is asked to close, every window is
    // hidden and the event loop ends; the windows are destroyed with the set.
    void endProgram();
    bool isEnding() const { return ending_; }
    // The main window is being closed by the user: the page window asks to
    // save a changed document, once; the program ends when it agrees.
    // Answers whether it ends.
    bool requestClose();

    // One copy of the program per user: the lock in the runtime folder.
    // False when another running copy holds it.
    bool holdRunningCopy();

private:
    template <typename Window> void dispose(std::unique_ptr<Window>& slot);

    QString commandLine_;
    std::unique_ptr<SpecialTextStore> txtBackUp_;
    std::unique_ptr<frmSplash> splash_;
    std::unique_ptr<frmOptions> options_;
    std::unique_ptr<frmMain> page_;
    std::unique_ptr<MDIForm1> main_;
    std::unique_ptr<frmSetPageSize> pageSize_;
    // Unloaded windows waiting for their deletion.
    std::vector<QPointer<QWidget>> unloaded_;
    StateCell wizardLoaded_{QStringLiteral("0")};
    LaterWindows laterWindows_;
    ModalRunner modalRunner_;
    std::unique_ptr<QLockFile> runningCopy_;
    bool ending_ = false;
    bool closing_ = false;
};

} // namespace tavimo
