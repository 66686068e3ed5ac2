/*
 * Carries the program through start-up one timer tick at a time. Form_Load starts the timer once
 * the second-copy test has passed; from then on Timer1_Timer checks the files, advances the
 * counter and picks the stage by its value. Both later stages can run again on further ticks, so
 * the enabling stage must bear repetition and the end stage tests what it waits for before it
 * changes anything.
 */
#include "dialogs/frmSplash.h"

#include "dates/DateInfo.h"
#include "dialogs/frmOptions.h"
#include "dialogs/fso.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "main_window/Placement.h"
#include "platform/core/AppFolders.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/vb.h"
#include "platform/gui/StdFont.h"
#include "widgets/progress_bar/ProgressBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace tavimo {

namespace {

// The step that passes the bar's Max; the counter goes no further.
constexpr std::int16_t LastStep = 101;
constexpr std::int16_t HourglassPointer = 11;

// Each entry begins with its own separator because CheckRequiredFiles appends it to the program
// folder as it stands.
const char* const RequiredFiles[]
    = {"\\Settings.ini", "/Gallery/Icon/clock-2.ico", "/Gallery/Icon/date and time.ico"};

void tell(MessageIcon icon, const QString& text)
{
    MessageBoxRequest request;
    request.icon = icon;
    request.title = Forms::AppTitle;
    request.text = text;
    static_cast<void>(services().messageBox->show(request));
}

} // namespace

frmSplash::frmSplash(Forms& forms, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Progress(new ProgressBar(this)), forms_(forms)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Qt does not clear the background for this window, so paintEvent has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Placement::resize(*this, 7905, 3495);
    setCursor(Qt::WaitCursor);

    Progress->initNew();
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->Move(0, 3050, 7890, 375);
    Progress->setTheme(ProgressBar::CustomTheme);
    Progress->setTextStyle(3);
    FontDescription font;
    font.name = QStringLiteral("Tahoma");
    font.sizeUnits = static_cast<std::int64_t>(8.25 * FontDescription::SizeScale);
    Progress->setTextFont(StdFont::create(font));
    Progress->setTextForeColor(0xFFFFFF);
    Progress->setText(QStringLiteral("Please Wait..."));
    Progress->setTextEffect(4);
    Progress->setTextEffectColor(0);
    Progress->setPBSCustomeColor1(0xCC9900);
    Progress->setPBSCustomeColor2(0xFFFFFF);
    Progress->setValue(0);

    Timer1.setInterval(1);
    Timer1.setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

frmSplash::~frmSplash() = default;

void frmSplash::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    static const QImage artwork(QStringLiteral(":/ui/frmSplash.png"));
    painter.drawImage(0, 0, artwork);
}

bool frmSplash::Form_Load()
{
    if (!forms_.holdRunningCopy()) {
        tell(MessageIcon::Information, QStringLiteral("Program is running."));
        return false;
    }
    Timer1.start();
    // Without a screen the window keeps its position. On a screen 1920 wide starting at 0, a
    // window 500 wide goes to x = 710.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    return true;
}

// Stops at the first missing file, so one call reports once. By the time false comes back the
// program has been told to end, and the caller must do no more work.
bool frmSplash::CheckRequiredFiles()
{
    const QString folder = AppFolders::programFolder();
    for (const char* file : RequiredFiles) {
        if (!fso::FileExists(folder + QLatin1String(file))) {
            ReportMissingFiles();
            return false;
        }
    }
    return true;
}

void frmSplash::ReportMissingFiles()
{
    // Stopped first: a tick delivered while the message is open would find the file missing again
    // and report it again.
    Timer1.stop();
    hide();
    tell(MessageIcon::Error,
         QStringLiteral(
             "Some of the files needed to run the program are missing.\r\nPlease re-install the program."));
    forms_.endProgram();
}

std::int32_t frmSplash::SetWindowTopmost(QWidget& window, bool topmost)
{
    // Changing a window flag hides a visible window in Qt, hence the show below. A flag that is
    // already right is left alone, so repeated calls cause no flicker.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != topmost) {
        const bool shown = window.isVisible();
        window.setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
        if (shown)
            window.show();
    }
    return topmost ? 1 : 0;
}

void frmSplash::Timer1_Timer()
{
    if (forms_.isEnding() || !CheckRequiredFiles())
        return;
    // Held at 101: a further tick computes 102 but stays at 101, so an end step that had to wait
    // is tried again.
    step_ = std::min<std::int16_t>(static_cast<std::int16_t>(step_ + 1), LastStep);
    Progress->setValue(step_);
    if (step_ >= EnablingStep)
        enablingStep();
    if (step_ > Progress->Max())
        static_cast<void>(endStep());
}

// Runs on each tick from step 71 on, the waiting ticks at 101 included, so its settings must give
// the same outcome when repeated.
void frmSplash::enablingStep()
{
    static_cast<void>(SetWindowTopmost(*this, true));
    // Its creation, at the first of these steps, brings up the windows.
    frmOptions& options = forms_.options();
    options.setEnabled(true);
    MDIForm1& main = forms_.mainWindow();
    main.VScroll1->setEnabled(false);
    forms_.page().PicMain->setMousePointer(HourglassPointer);
    main.setCursor(Qt::WaitCursor);
}

// Returning false leaves Timer1 running, and the next tick tries again. The waiting test stands
// before the font lists are filled, since a retry after that would add the fonts twice.
bool frmSplash::endStep()
{
    MDIForm1& main = forms_.mainWindow();
    frmMain& page = forms_.page();
    if (main.TmrWindow.isPending() || page.tmrLoadingInWizardPage.isPending())
        return false;

    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    main.FontPicker1->addItems(families);
    DateInfo::instance().LstFonts().append(families.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    Progress->setText(QStringLiteral("Done..."));

    Timer1.stop();
    forms_.unload(*this);
    if (vb::val(forms_.wizardLoaded().text()).valueOr(0) == 1)
        forms_.showWizard();
    if (frmOptions::checkValue(forms_.options().CheckWindow[3]) == 1)
        main.ToolbarLeft->show();
    main.unsetCursor();
    page.PicMain->setMousePointer(0);
    return true;
}

} // namespace tavimo
