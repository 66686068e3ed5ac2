// The frame's load: its size, the page at 0 x 0, the digits-only boxes, the
// panel's lists and frame, the commands a page enables, the status icons,
// the document of the command line and the Information tab's date lines.
#include "main_window/MDIForm1.h"

#include "dates/modDate.h"
#include "dialogs/frmOptions.h"
#include "dialogs/frmSetPageSize.h"
#include "editor/frmMain.h"
#include "imaging/bitmap/c32bppDIB.h"
#include "main_window/Forms.h"
#include "main_window/Placement.h"
#include "main_window/StatusBarPanels.h"
#include "platform/core/AppFolders.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Services.h"
#include "platform/core/Twips.h"
#include "platform/gui/SystemColors.h"
#include "widgets/button/kwbutton.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>

namespace tavimo {

namespace {

constexpr std::uint32_t ButtonFace = 0x8000000F;

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "Auguest",  "September", "October", "November", "December"};
constexpr int FirstYear = 2011;
constexpr int LastYear = 2030;

void paintWith(QWidget& widget, std::uint32_t oleColor)
{
    widget.setAutoFillBackground(true);
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, SystemColors::toQColor(oleColor));
    widget.setPalette(colours);
}

// One status icon of the program folder, at the panel's 16 pixels.
QImage statusIcon(const QString& relative)
{
    const QString path = PathResolver::resolve(AppFolders::programFolder() + relative);
    if (path.isEmpty())
        return {};
    c32bppDIB icon;
    if (!icon.LoadPicture_File(path, 16, 16))
        return {};
    return icon.Image();
}

void place(QLabel& label, float left, float top, const QString& text)
{
    label.setText(text);
    Placement::move(label, left, top);
}

} // namespace

QString MDIForm1::commandLineDocument(const QString& commandLine)
{
    QString document = commandLine;
    if (document.startsWith(u'"'))
        document.remove(u'"');
    return document;
}

void MDIForm1::MDIForm_Load()
{
    // 1. Restored: 500 twips narrower and 1000 lower than the screen, at
    //    250, 100; shown maximised.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        setGeometry(twipsToPixels(250), twipsToPixels(100), area.width() - twipsToPixels(500),
                    area.height() - twipsToPixels(1000));
    }
    setWindowState(windowState() | Qt::WindowMaximized);
    page_.setHeight(0);
    page_.setWidth(0);

    // 2. The panel's scroll.
    panelScrollValue = 0;
    VScroll1->setPageStep(100);

    // 3. Number fields take digits only: this window's, and the ones of the
    //    dialogs that exist now.
    for (QLineEdit* box : textBoxes_)
        SetNoNumbers(box, true);
    SetNoNumbers(forms_.options().TxtAutoSave, true);
    SetNoNumbers(forms_.pageSize().TxtPageWidth, true);
    SetNoNumbers(forms_.pageSize().TxtPageHeight, true);

    // 4, 5. The month and year lists.
    CmbMonth->clear();
    for (const char* month : MonthNames)
        CmbMonth->addItem(QLatin1String(month));
    CmbYear->clear();
    for (int year = FirstYear; year <= LastYear; ++year)
        CmbYear->addItem(QString::number(year));

    // 6. The panel's frame.
    layOutPanelFrame();

    // 7. Nothing to cut, copy or paste yet.
    for (kwbutton* button : {cmdDelete, CmdCopy, CmdPast, cmdQuickInfo})
        button->setEnabled(false);
    for (QAction* item : {page_.mnuDeleet, page_.mnuCopy, page_.mnuPast})
        item->setEnabled(false);

    // 8. The status icons; without them the rest of the load is skipped.
    if (!loadStatusIcons()) {
        reportLoadFailure();
        return;
    }

    // 9, 10. A document named on the command line is read once the page
    //    window can read it; without one the start-up tick makes the page.
    const QString document = commandLineDocument(forms_.commandLine());
    if (!document.isEmpty()) {
        BGTool1->hide();
        page_.cd.FileName = document;
        page_.tmrLoadingInWizardPage.post();
        enablePageCommands(true);
    } else {
        TmrWindow.post();
        enablePageCommands(false);
    }

    // 11. The date lines of the Information tab.
    writeDateLines();
}

bool MDIForm1::loadStatusIcons()
{
    const QImage clock = statusIcon(QStringLiteral("/Gallery/Icon/clock-2.ico"));
    const QImage date = statusIcon(QStringLiteral("/Gallery/Icon/date and time.ico"));
    if (clock.isNull() || date.isNull())
        return false;
    StatusBar->setPanelPicture(1, clock);
    StatusBar->setPanelPicture(2, date);
    return true;
}

void MDIForm1::reportLoadFailure()
{
    forms_.hideSplash();
    MessageBoxRequest request;
    request.icon = MessageIcon::Error;
    request.title = QStringLiteral("Error");
    request.text = QStringLiteral("Problem in access to needed documents.\r\nPlease re-install the program.");
    static_cast<void>(services().messageBox->show(request));
    BgInfo->setEnabled(false);
}

void MDIForm1::layOutPanelFrame()
{
    // The tabs keep their own height: the strip's client area lies below them.
    Placement::move(*TabStrip, 0, 0, 3255, pixelsToTwips(TabStrip->sizeHint().height()));
    Placement::move(*CmbObject, 100, 450);
    Placement::setWidth(*CmbObject, 3000);
    Placement::setWidth(*ToolbarLeft, 3285);
    ToolbarLeft->setFixedWidth(twipsToPixels(3285));
    Placement::move(*Bgtool, 100, 850);
    Placement::setWidth(*Bgtool, 3050);
    Placement::move(*ToolBox, 0, 0);
    Placement::move(*BGTool1, 0, 0);
    Placement::resize(*BGTool1, 2775, Placement::height(*ToolBox) + 150);
    Placement::move(*BgInfo, 0, 0, 2775, Placement::height(*ToolBox) + 150);
    for (QWidget* box : {Bgtool, BGTool1, BgInfo, ToolSize, LabelRotate0})
        paintWith(*box, ButtonFace);
    AddFrames->Move(10, 615);
    Placement::move(*VScroll1, Placement::width(*Bgtool) - 320, 10);
}

void MDIForm1::writeDateLines()
{
    const QDate today = services().clock->today();
    const QLocale locale;
    place(*LblInfo[10], 250, 2400, QStringLiteral("Date Info:"));
    place(*LblInfo[5], 250, 2700,
          QStringLiteral("Today Is: ") + locale.toString(today, QLocale::ShortFormat));
    place(*LblInfo[8], 250, 3000, QStringLiteral("Shamsi: ") + modDate::ConvertDateToShamsi(today, 0));
    place(*LblInfo[6], 250, 3300, QString());
    place(*LblInfo[7], 250, 3600, QString());
    place(*LblInfo[9], 250, 3300,
          QStringLiteral("Month Name: ") + locale.standaloneMonthName(today.month(), QLocale::LongFormat));
    const float top = Placement::top(*LblInfo[10]) + Placement::height(*LblInfo[10]) / 2;
    Placement::move(*ShapeBorderDate, 150, top, Placement::width(*LblInfo[9]) + 250,
                    Placement::top(*LblInfo[9]) + Placement::height(*LblInfo[9]) + 100
                        - Placement::top(*LblInfo[10]));
}

} // namespace tavimo
