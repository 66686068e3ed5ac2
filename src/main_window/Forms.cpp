/*
 * Builds the program's windows on first reference, keeps each in its own slot and takes them down
 * in a fixed order. A window goes into its slot before its load runs, because the loads call back
 * into these accessors and must find the object already there. Unloading moves a window from its
 * slot to a waiting list that the destructor clears. A close by the user asks the page first and
 * then joins the immediate end, with a flag for each against re-entry.
 */
#include "main_window/Forms.h"

#include "dialogs/frmOptions.h"
#include "dialogs/frmSetPageSize.h"
#include "dialogs/frmSplash.h"
#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "main_window/MDIForm1.h"
#include "platform/core/AppFolders.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QStandardPaths>

// The windows' pictures, compiled into the program.
static void initWindowPictures() { Q_INIT_RESOURCE(ui); }

namespace tavimo {

const QString Forms::AppTitle = QStringLiteral("Tavimo");
const QString Forms::HomePage = QStringLiteral(TAVIMO_HOME_PAGE);
const QString Forms::SupportMail = QStringLiteral(TAVIMO_SUPPORT_MAIL);

namespace {

Forms*& running()
{
    static Forms* forms = nullptr;
    return forms;
}

constexpr char LockName[] = "tavimo.lock";

} // namespace

Forms::Forms(QString commandLine)
    : commandLine_(std::move(commandLine)), txtBackUp_(std::make_unique<SpecialTextStore>()),
      modalRunner_([](QDialog& dialog) { dialog.exec(); })
{
    initWindowPictures();
    running() = this;
}

Forms::~Forms()
{
    // Every window goes, the main window last; none is asked to close.
    pageSize_.reset();
    options_.reset();
    splash_.reset();
    // The pointers turn null once a deferred deletion has run, so only windows still waiting are
    // deleted here.
    for (const QPointer<QWidget>& window : unloaded_)
        delete window.data();
    unloaded_.clear();
    // releasePage() still calls into the page, so it has to run before the page is destroyed.
    if (main_)
        main_->releasePage();
    page_.reset();
    main_.reset();
    if (running() == this)
        running() = nullptr;
}

Forms* Forms::current() { return running(); }

bool Forms::start() { return splash().Form_Load(); }

frmSplash& Forms::splash()
{
    if (!splash_)
        splash_ = std::make_unique<frmSplash>(*this);
    return *splash_;
}

frmOptions& Forms::options()
{
    if (!options_) {
        // The settings dialog is the first reader of the settings: a first
        // run copies the shipped file into the user's folder now.
        static_cast<void>(AppFolders::ensureUserSettings());
        options_ = std::make_unique<frmOptions>(*this);
        options_->Form_Load();
    }
    return *options_;
}

frmMain& Forms::page()
{
    if (!page_) {
        page_ = std::make_unique<frmMain>(*txtBackUp_);
        MDIForm1& frame = mainWindow();
        page_->Form_Load();
        frame.showPage();
    }
    return *page_;
}

MDIForm1& Forms::mainWindow()
{
    if (!main_) {
        if (!page_) {
            // page() makes the page and calls back here; this time page_ is set, so that inner
            // call builds main_ and the outer one only returns it.
            static_cast<void>(page());
            return *main_;
        }
        main_ = std::make_unique<MDIForm1>(*this, *page_);
        main_->MDIForm_Load();
    }
    return *main_;
}

frmSetPageSize& Forms::pageSize()
{
    if (!pageSize_)
        pageSize_ = std::make_unique<frmSetPageSize>(*this);
    return *pageSize_;
}

template <typename Window> void Forms::dispose(std::unique_ptr<Window>& slot)
{
    // The slot is emptied first, so a reference during the hide makes a new window. deleteLater()
    // needs a running event loop; the list covers windows it never reaches.
    Window* window = slot.release();
    window->hide();
    window->deleteLater();
    unloaded_.emplace_back(window);
}

void Forms::unload(frmSplash& window)
{
    if (splash_.get() == &window) {
        // The window outlives this call until its deferred deletion, and no tick may reach it in
        // between.
        window.Timer1.stop();
        dispose(splash_);
    }
}

void Forms::unload(frmOptions& window)
{
    if (options_.get() == &window)
        dispose(options_);
}

void Forms::unload(frmSetPageSize& window)
{
    if (pageSize_.get() == &window) {
        window.tmrSize.cancel();
        dispose(pageSize_);
    }
}

void Forms::hideSplash()
{
    if (splash_ && splash_->isVisible())
        splash_->hide();
}

namespace {

void showLater(const std::function<void()>& show)
{
    if (show)
        show();
}

} // namespace

void Forms::showWizard() { showLater(laterWindows_.wizard); }

void Forms::showTipOfTheDay() { showLater(laterWindows_.tipOfTheDay); }

void Forms::showAbout() { showLater(laterWindows_.about); }

void Forms::showModal(QDialog& dialog) { modalRunner_(dialog); }

Forms::ModalRunner Forms::setModalRunner(ModalRunner runner)
{
    ModalRunner previous = std::move(modalRunner_);
    modalRunner_ = std::move(runner);
    return previous;
}

void Forms::endProgram()
{
    if (ending_)
        return;
    ending_ = true;
    if (splash_)
        splash_->Timer1.stop();
    // Hiding sends no close event, so this does not come back through requestClose().
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

bool Forms::requestClose()
{
    // A second close while the page is still asking answers false; one after the end has begun
    // answers true. Neither asks again.
    if (closing_ || ending_)
        return ending_;
    closing_ = true;
    const bool agreed = !page_ || page_->QueryUnload();
    closing_ = false;
    if (agreed)
        endProgram();
    return agreed;
}

bool Forms::holdRunningCopy()
{
    // Without this test a repeated call would replace the lock object, and destroying a QLockFile
    // releases its lock.
    if (runningCopy_ && runningCopy_->isLocked())
        return true;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    runningCopy_ = std::make_unique<QLockFile>(folder + u'/' + QLatin1String(LockName));
    // A lock is never stale by its age; one left by a copy that is gone is.
    runningCopy_->setStaleLockTime(0);
    return runningCopy_->tryLock(0);
}

} // namespace tavimo
