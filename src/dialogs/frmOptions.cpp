// The settings dialog: its layout, its creation, the tabs, the check boxes'
// handlers, OK, Apply, Cancel and Help.
#include "dialogs/frmOptions.h"

#include "dialogs/HelpFile.h"
#include "dialogs/ModReg.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "main_window/Placement.h"
#include "main_window/StatusBarPanels.h"
#include "platform/core/AppFolders.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/PathResolver.h"
#include "platform/core/Services.h"
#include "platform/gui/SystemColors.h"
#include "platform/host/TypingLimit.h"
#include "platform/host/UpDown.h"
#include "widgets/button/kwbutton.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

namespace tavimo {

const QString frmOptions::Caption = QStringLiteral("Settings");

namespace {

// OLE colours keep red in the lowest byte: 0xCF3603 is red 03, green 36, blue CF. Written in Qt's
// RRGGBB order, the same digits would give a red.
constexpr std::uint32_t TitleBlue = 0xCF3603;
constexpr std::uint32_t HoverTeal = 0x808000;
constexpr std::uint32_t DarkGrey = 0x404040;
constexpr float DialogWidth = 6230;
constexpr float DialogHeight = 5350;
const QString RegistryKey = QStringLiteral("Software\\KAVENORIX\\Tavimo\\");

// Changes one role in a copy of the widget's palette, so its other colours stay. WindowText is the
// role a QLabel draws its text with.
void colour(QWidget& widget, std::uint32_t oleColor)
{
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, SystemColors::toQColor(oleColor));
    widget.setPalette(colours);
}

// No layout manages these controls, so each helper sizes its widget to the text itself and then
// places it at fixed coordinates.
QLabel* label(QWidget* parent, const QString& text, float left, float top)
{
    auto* caption = new QLabel(text, parent);
    caption->adjustSize();
    Placement::move(*caption, left, top);
    return caption;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text, float left, float top)
{
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QLatin1String(name));
    box->adjustSize();
    Placement::move(*box, left, top);
    return box;
}

// The width of 1095 suits the row of buttons at the bottom; the longer captions inside the tabs
// pass 1800.
kwbutton* dialogButton(QWidget* parent, const char* name, const char* text, float left, float top,
                       float width = 1095)
{
    auto* button = new kwbutton(parent);
    button->initNew();
    button->setObjectName(QLatin1String(name));
    button->setButtonStyle(kwbutton::DialogStyle);
    button->setCaption(QLatin1String(text));
    button->Move(left, top, width, 375);
    return button;
}

// Both tab frames get this same place, so only one of them may be visible at a time.
// lblTabTitle_Click repeats the 240 and 600 when it brings a frame back; change them together.
ZuFrames* frame(QWidget* parent, const char* caption)
{
    auto* box = new ZuFrames(parent);
    box->initNew();
    box->setCaption(QLatin1String(caption));
    box->setTextColor(TitleBlue);
    box->Move(240, 600, 5655, 3615);
    return box;
}

// Bold text is wider, so the label is sized again after the font changes. The bold font also marks
// the chosen tab, and eventFilter reads it back as such.
void setBold(QLabel& title, bool bold)
{
    QFont font = title.font();
    font.setBold(bold);
    title.setFont(font);
    title.adjustSize();
}

// The header picture of a tab, from the program folder; false when it
// cannot be loaded.
bool loadHeader(QLabel& header, const QString& relative)
{
    const QString path = PathResolver::resolve(AppFolders::programFolder() + relative);
    const QImage picture(path);
    // On failure the header keeps the picture it had.
    if (path.isEmpty() || picture.isNull())
        return false;
    header.setPixmap(QPixmap::fromImage(picture));
    header.adjustSize();
    return true;
}

} // namespace

// The window flags leave a title bar without a close button, so the dialog is left through its own
// buttons or the Escape key. Controls are created first and connected last; Form_Load then fills
// them with the current settings.
frmOptions::frmOptions(Forms& forms, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), txtSave(QString()),
      txtLoad(QString()), TMLeft(QString()), forms_(forms)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(Caption);
    setModal(true);
    Placement::setDialogSize(*this, DialogWidth, DialogHeight);
    // The array is sparse: only the numbers assigned in the two build methods get a label, and the
    // others stay null. A loop over the whole array must test for that.
    Lbl.fill(nullptr);

    PicTab = new QLabel(this);
    PicTab->setObjectName(QStringLiteral("PicTab"));
    // This built-in picture stands until lblTabTitle_Click loads one from the program folder, and
    // remains if that file cannot be loaded.
    PicTab->setPixmap(QPixmap(QStringLiteral(":/ui/frmOptions-PicTab.jpg")));
    PicTab->adjustSize();
    // Without tracking, Qt sends mouse moves only while a button is held down, and eventFilter's
    // MouseMove branches depend on them.
    PicTab->setMouseTracking(true);
    PicTab->installEventFilter(this);
    lblTabTitle[0] = label(PicTab, QStringLiteral("General Settings"), 120, 60);
    lblTabTitle[1] = label(PicTab, QStringLiteral("Printer Settings"), 2050, 60);
    for (QLabel* title : lblTabTitle) {
        title->setAlignment(Qt::AlignCenter);
        title->setMouseTracking(true);
        title->installEventFilter(this);
    }

    FrameOptions[0] = frame(this, "General Settings:");
    FrameOptions[1] = frame(this, "Printer Settings");
    FrameOptions[1]->setFillColor(0xFFFFFF);
    FrameOptions[1]->hide();
    buildGeneralTab();
    buildPrinterTab();

    CmdHelpQuick = dialogButton(this, "CmdHelpQuick", "Help", 120, 4440);
    cmdOK = dialogButton(this, "cmdOK", "Ok", 2520, 4440);
    cmdCancel = dialogButton(this, "cmdCancel", "Cancel", 3720, 4440);
    cmdApply = dialogButton(this, "cmdApply", "Apply", 4920, 4440);

    txtSave.setHandler([this] { SaveSettings(); });
    txtLoad.setHandler([this] { LoadSettings(); });
    // This must stay after the build methods: they check several boxes, and with the handlers
    // already connected each of those calls would act on the main window and run SaveSettings
    // before anything was loaded.
    connectHandlers();
}

frmOptions::~frmOptions() = default;

// Builds the first frame's controls in their starting state. The interval's text box, its up-down
// control and the "minute" label start disabled to match the clear CheckAutoSave;
// CheckAutoSave_Click later switches all three together.
void frmOptions::buildGeneralTab()
{
    ZuFrames* general = FrameOptions[0];
    CheckfrmWizard
        = checkBox(general, "CheckfrmWizard", "Create a new document window display at the start", 240, 330);
    CheckTipDay = checkBox(general, "CheckTipDay", "Show tipday on startup", 240, 630);
    CheckAutoSave = checkBox(general, "CheckAutoSave", "Automatic save evry", 240, 930);
    TxtAutoSave = new QLineEdit(QStringLiteral("1"), general);
    TxtAutoSave->setObjectName(QStringLiteral("TxtAutoSave"));
    // Two characters are enough for the range of 1 to 30 given to UDAutoSave below.
    limitTyping(*TxtAutoSave, 2);
    TxtAutoSave->setEnabled(false);
    // A QLineEdit has no click signal, so eventFilter turns a mouse press on it into
    // TxtAutoSave_Click.
    TxtAutoSave->installEventFilter(this);
    Placement::move(*TxtAutoSave, 2400, 900, 450, 315);
    UDAutoSave = new UpDown(general);
    UDAutoSave->setObjectName(QStringLiteral("UDAutoSave"));
    UDAutoSave->setRange(1, 30);
    UDAutoSave->setEnabled(false);
    Placement::move(*UDAutoSave, 2850, 900, 255, 315);
    Lbl[4] = label(general, QStringLiteral("minute"), 3200, 945);
    colour(*Lbl[4], DarkGrey);
    Lbl[4]->setEnabled(false);
    CheckDeleteQuery
        = checkBox(general, "CheckDeleteQuery", "Asking questions when deleting objects", 240, 1230);
    CheckRecentFile = checkBox(general, "CheckRecentFile", "Show recent file", 240, 1530);
    cmdClearRecentFile = dialogButton(general, "cmdClearRecentFile", "Clear recent file", 3000, 1470, 1800);
    cmdClearRecentFile->setEnabled(false);
    cmdClearRecentFile->hide();
    Lbl[8] = label(general, QStringLiteral("Toolbar:"), 240, 1890);
    colour(*Lbl[8], TitleBlue);
    // The index decides which bar a box controls, through the switch in CheckWindow_Click; it does
    // not follow the position in the dialog, where 0 and 3 share the upper row and 2 and 1 the
    // lower.
    CheckWindow[0] = checkBox(general, "CheckWindow(0)", "Display Add Oject Bar", 240, 2190);
    CheckWindow[3] = checkBox(general, "CheckWindow(3)", "Display Properties Bar", 2900, 2190);
    CheckWindow[2] = checkBox(general, "CheckWindow(2)", "Display Toolbox", 240, 2490);
    CheckWindow[1] = checkBox(general, "CheckWindow(1)", "Display Status Bar", 2900, 2490);
    CheckCentiMeter = checkBox(general, "CheckCentiMeter", "Display Ruler", 240, 2790);
    for (QCheckBox* box : CheckWindow)
        box->setChecked(true);
    CheckCentiMeter->setChecked(true);
}

// Builds the second frame's controls. The printer lines get starting texts and the list starts
// empty; Form_Load calls FillPrinterList when the dialog opens.
void frmOptions::buildPrinterTab()
{
    ZuFrames* printers = FrameOptions[1];
    Lbl[18] = label(printers, QStringLiteral("Click the button 'Printer Setup' to change printer settings"),
                    120, 240);
    Lbl[20] = label(printers, QStringLiteral("To install a new printer, click on 'Add Printer' button"), 120,
                    480);
    for (QLabel* text : {Lbl[18], Lbl[20]})
        colour(*text, DarkGrey);
    CmdAddNewPrinter = dialogButton(printers, "CmdAddNewPrinter", "Add Printer", 120, 840, 1800);
    cmdPrinterSetup = dialogButton(printers, "cmdPrinterSetup", "Printer Setup", 3600, 840, 1800);
    Lbl[17] = label(printers, QStringLiteral("Printer List:"), 120, 1320);
    colour(*Lbl[17], TitleBlue);
    auto* line = new QFrame(printers);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    Placement::move(*line, 1200, 1410, 4300, 30);
    lblPrinterCount = label(printers, QStringLiteral("Number of printers installed: 1"), 120, 1680);
    lblDefaultPrinter = label(printers, QStringLiteral("Default Printer:"), 120, 1920);
    lblPrinterQuality = label(printers, QStringLiteral("Print Quality:"), 120, 2160);
    Lbl[16] = label(printers,
                    QStringLiteral("To select the default printer, double-click on the printer name:"), 120,
                    2520);
    colour(*Lbl[16], TitleBlue);
    LstPrinterName = new QListWidget(printers);
    LstPrinterName->setObjectName(QStringLiteral("LstPrinterName"));
    Placement::move(*LstPrinterName, 120, 2760, 5415, 645);
}

// The signals stateChanged and textChanged also fire when code changes a control, so setCheckValue
// or setText runs the same handler as the user would. Setting the state or text a control already
// has fires nothing.
void frmOptions::connectHandlers()
{
    // Each lambda holds its own copy of i, so the four boxes share one handler and still report
    // their own index.
    for (int i = 0; i < static_cast<int>(CheckWindow.size()); ++i)
        connect(CheckWindow[static_cast<std::size_t>(i)], &QCheckBox::stateChanged, this,
                [this, i] { CheckWindow_Click(i); });
    connect(CheckCentiMeter, &QCheckBox::stateChanged, this, [this] { CheckCentiMeter_Click(); });
    connect(CheckDeleteQuery, &QCheckBox::stateChanged, this, [this] { CheckDeleteQuery_Click(); });
    connect(CheckRecentFile, &QCheckBox::stateChanged, this, [this] { CheckRecentFile_Click(); });
    connect(CheckAutoSave, &QCheckBox::stateChanged, this, [this] { CheckAutoSave_Click(); });
    connect(TxtAutoSave, &QLineEdit::textChanged, this, [this] { TxtAutoSave_Change(); });
    UDAutoSave->Change.connect(this, [this] { UDAutoSave_Change(); });
    cmdOK->Click.connect(this, [this] { cmdOK_Click(); });
    cmdApply->Click.connect(this, [this] { cmdApply_Click(); });
    cmdCancel->Click.connect(this, [this] { cmdCancel_Click(); });
    CmdHelpQuick->Click.connect(this, [this] { CmdHelpQuick_Click(); });
    cmdClearRecentFile->Click.connect(this, [this] { cmdClearRecentFile_Click(); });
    connect(LstPrinterName, &QListWidget::itemDoubleClicked, this, [this] { LstPrinterName_DblClick(); });
    cmdPrinterSetup->Click.connect(this, [this] { cmdPrinterSetup_Click(); });
    CmdAddNewPrinter->Click.connect(this, [this] { CmdAddNewPrinter_Click(); });
}

// Prepares the dialog for showing: copies the page's interval text, sets the size, centres the
// window, then loads the settings and the printer list. Handlers are connected by now, so a box
// that LoadSettings changes also runs its handler.
void frmOptions::Form_Load()
{
    TMLeft.setText(forms_.page().TMLeft.text());
    ShowAutoSaveMinutes();
    Placement::setDialogSize(*this, DialogWidth, DialogHeight);
    // The size is set before this step because centring uses it: a frame 420 pixels wide on a
    // screen 1920 wide starts at (1920 - 420) / 2 = 750. The screen's own x and y are added
    // because its area need not begin at 0.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - frameGeometry().width()) / 2,
             area.y() + (area.height() - frameGeometry().height()) / 2);
    }
    LoadSettings();
    Placement::move(*PicTab, 120, 120);
    FillPrinterList();
}

// Gives a box's state as a number: 0 clear, 1 checked, 2 grey. The handlers compare the result
// with 1, so a 2 counts as off there.
int frmOptions::checkValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Unchecked:
        return 0;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Checked:
        break;
    }
    return 1;
}

// The reverse of checkValue; a number other than 1 and 2 clears the box. If the state really
// changes, the box's connected handler runs before this returns.
void frmOptions::setCheckValue(QCheckBox* box, int value)
{
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
    // Grey is a state code gives; a click still only checks and clears.
    box->setTristate(false);
}

void frmOptions::reportFailure(const QString& text)
{
    // The splash goes first, so that it cannot lie over the message.
    forms_.hideSplash();
    MessageBoxRequest request;
    request.icon = MessageIcon::Warning;
    request.title = Forms::AppTitle;
    request.text = text;
    static_cast<void>(services().messageBox->show(request));
}

// --- The boxes' handlers ------------------------------------------------------

void frmOptions::CheckWindow_Click(int index)
{
    // Shows or hides one bar of the main window and puts the same state on the page's matching
    // menu item, so box, bar and menu agree. The index selects both; one outside 0 to 3 returns
    // before the null pointers could be used.
    MDIForm1& main = forms_.mainWindow();
    frmMain& page = forms_.page();
    QWidget* bar = nullptr;
    QAction* item = nullptr;
    switch (index) {
    case 0:
        bar = main.ToolAdd;
        item = page.mnuWindowAddObject;
        break;
    case 1:
        bar = main.StatusBar;
        item = page.mnuWindowStatusBar;
        break;
    case 2:
        bar = main.ToolTop;
        item = page.mnuWindowToolbar;
        break;
    case 3:
        bar = main.ToolbarLeft;
        item = page.mnuWindowSettings;
        break;
    default:
        return;
    }
    const bool shown = checkValue(CheckWindow[static_cast<std::size_t>(index)]) == 1;
    bar->setVisible(shown);
    item->setChecked(shown);
    // The box handlers save straight away and do not wait for OK or Apply.
    SaveSettings();
}

// Shows or hides the ruler and changes the page's height by the ruler's height, so the space below
// it stays the same. With a ruler of 300 and a page of 5000, showing gives a page of 5300 with
// PicMain at 300; hiding returns to 5000 and 0.
void frmOptions::CheckCentiMeter_Click()
{
    frmMain& page = forms_.page();
    const float ruler = page.PicCentiMeter->Height();
    const bool checked = checkValue(CheckCentiMeter) == 1;
    // The ruler's present visibility is tested along with the box: a second call in the same state
    // must not add or subtract the height again.
    if (checked && !page.PicCentiMeter->Visible()) {
        page.PicCentiMeter->show();
        page.mnuWindowCentimeter->setChecked(true);
        page.PicMain->setTop(ruler);
        page.setHeight(page.Height() + ruler);
    } else if (!checked && page.PicCentiMeter->Visible()) {
        page.PicCentiMeter->hide();
        page.mnuWindowCentimeter->setChecked(false);
        page.setHeight(page.Height() - ruler);
        page.PicMain->setTop(0);
    }
    SaveSettings();
}

void frmOptions::CheckDeleteQuery_Click()
{
    // The page holds this choice as text, "1" or "0"; a grey box gives "0" as well.
    forms_.page().lblQueryDel.setText(checkValue(CheckDeleteQuery) == 1 ? QStringLiteral("1")
                                                                        : QStringLiteral("0"));
    SaveSettings();
}

void frmOptions::CheckRecentFile_Click()
{
    frmMain& page = forms_.page();
    const bool shown = checkValue(CheckRecentFile) == 1;
    // A submenu's entry belongs to its menuAction, so that action is hidden; hiding the QMenu
    // itself would leave the entry in the parent menu. The separator mnuLine1 goes with it, so no
    // stray line remains.
    page.mnuRecent->menuAction()->setVisible(shown);
    page.mnuRecent->menuAction()->setEnabled(shown);
    page.mnuLine1->setVisible(shown);
    cmdClearRecentFile->setEnabled(shown);
    SaveSettings();
}

// Starts or stops the page's auto-save timer and enables the interval controls to match. Switching
// off also empties status bar panel 3.
void frmOptions::CheckAutoSave_Click()
{
    frmMain& page = forms_.page();
    const bool on = checkValue(CheckAutoSave) == 1;
    TxtAutoSave->setEnabled(on);
    UDAutoSave->setEnabled(on);
    Lbl[4]->setEnabled(on);
    if (on) {
        page.tmrAutoSave.start();
        // Called directly because checking the box leaves the text as it was, so textChanged does
        // not fire.
        TxtAutoSave_Change();
    } else {
        page.tmrAutoSave.stop();
        forms_.mainWindow().StatusBar->setPanelText(3, QString());
    }
    SaveSettings();
}

// --- Tabs -------------------------------------------------------------------

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Watches the interval box, the header picture and the two tab titles. Events are only
    // observed here: each one goes on to QDialog's filter at the end, so the widgets still handle
    // it themselves.
    const QEvent::Type type = event->type();
    // A filter runs before its target, so TxtAutoSave_Click is done before the line edit handles
    // the press itself.
    if (watched == TxtAutoSave && type == QEvent::MouseButtonPress) {
        TxtAutoSave_Click();
    } else if (watched == PicTab && type == QEvent::MouseMove) {
        for (QLabel* title : lblTabTitle)
            colour(*title, 0);
    } else {
        for (std::size_t i = 0; i < lblTabTitle.size(); ++i) {
            if (watched != lblTabTitle[i])
                continue;
            // The bold title belongs to the chosen tab and gets no hover colour.
            if (type == QEvent::MouseMove && !lblTabTitle[i]->font().bold())
                colour(*lblTabTitle[i], HoverTeal);
            // The type is tested first because the cast to QMouseEvent is valid only for a mouse
            // event. Acting on the release makes this a click, and other buttons are ignored.
            if (type == QEvent::MouseButtonRelease
                && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                lblTabTitle_Click(static_cast<int>(i));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Switches to tab 0 (general) or 1 (printer): header picture, bold title, then the frames. Another
// index changes nothing.
void frmOptions::lblTabTitle_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    const bool general = index == 0;
    // The result is ignored on purpose: without the picture file the tab still switches and the
    // old header stays.
    static_cast<void>(loadHeader(*PicTab,
                                 general ? QStringLiteral("\\Gallery\\Pic\\Settings-view.jpg")
                                         : QStringLiteral("\\Gallery\\Pic\\Settings-Time.jpg")));
    setBold(*lblTabTitle[general ? 1 : 0], false);
    setBold(*lblTabTitle[general ? 0 : 1], true);
    for (std::size_t j = 0; j < FrameOptions.size(); ++j) {
        ZuFrames* page = FrameOptions[j];
        const bool chosen = static_cast<int>(j) == index;
        // The frame not chosen is both hidden and moved far to the left, keeping its top; the
        // chosen one returns to the place that frame() first gave it.
        page->Move(chosen ? 240 : -20000, chosen ? 600 : page->Top());
        page->setVisible(chosen);
    }
    // Both titles go back to black, which clears a hover colour left on the one just clicked.
    for (QLabel* title : lblTabTitle)
        colour(*title, 0);
}

// --- Buttons ----------------------------------------------------------------

void frmOptions::cmdOK_Click()
{
    SaveSettings();
    // The key is made first: on a fresh install it does not exist yet, and
    // the interval would be lost.
    ModReg::EnsureRegKey(ModReg::HKEY_CURRENT_USER, RegistryKey);
    // The text stored is the page's TMLeft, not the dialog's own copy taken in Form_Load.
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RegistryKey, QStringLiteral("AutoSaveSecond"),
                          forms_.page().TMLeft.text(), ModReg::REG_SZ);
    // Unloading comes last, after everything that still uses the dialog.
    forms_.unload(*this);
}

// Runs the same SaveSettings as OK, but leaves the dialog open and does not take part in the
// AutoSaveSecond store of cmdOK_Click.
void frmOptions::cmdApply_Click() { SaveSettings(); }

// Closes without saving. It does not undo what the box handlers have already applied and saved.
void frmOptions::cmdCancel_Click() { forms_.unload(*this); }

// QDialog calls reject() for the Escape key; the override sends that through Cancel, so the dialog
// is unloaded by Forms and not merely hidden.
void frmOptions::reject() { cmdCancel_Click(); }

void frmOptions::CmdHelpQuick_Click()
{
    if (HelpFile::open() != HelpFile::Outcome::NoViewer)
        return;
    MessageBoxRequest request;
    request.icon = MessageIcon::Error;
    request.title = QStringLiteral("Problem");
    request.text = QStringLiteral("File not found.");
    static_cast<void>(services().messageBox->show(request));
}

} // namespace tavimo
