// The page window's menus that reach the other windows: the Tools toggles of
// the bars and the ruler, the Settings menu's general page, and Help.
#include "editor/frmMain.h"

#include "dialogs/frmOptions.h"
#include "dialogs/HelpFile.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "main_window/Placement.h"
#include "main_window/StatusBarPanels.h"
#include "platform/core/LinkOpener.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include <functional>

namespace tavimo {

namespace {

// A menu item's Click sees its check mark as it was: Qt flips a checkable
// item before it reports the click, so the flip is undone first and the
// handler sets the mark itself.
void onClick(QAction* item, QObject* context, std::function<void()> handler)
{
    QObject::connect(item, &QAction::triggered, context, [item, handler = std::move(handler)](bool checked) {
        if (item->isCheckable())
            item->setChecked(!checked);
        handler();
    });
}

QString stateText(const QAction* item)
{
    return item->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void setBold(QLabel& title, bool bold)
{
    QFont font = title.font();
    font.setBold(bold);
    title.setFont(font);
    title.adjustSize();
}

} // namespace

void frmMain::connectShellCommands()
{
    onClick(mnuViewGrid, this, [this] { mnuViewGrid_Click(); });
    onClick(mnuWindowAddObject, this, [this] { mnuWindowAddObject_Click(); });
    onClick(mnuWindowToolbar, this, [this] { mnuWindowToolbar_Click(); });
    onClick(mnuWindowStatusBar, this, [this] { mnuWindowStatusBar_Click(); });
    onClick(mnuWindowSettings, this, [this] { mnuWindowSettings_Click(); });
    onClick(mnuWindowCentimeter, this, [this] { mnuWindowCentimeter_Click(); });
    onClick(mnuSettings, this, [this] { mnuSettings_Click(); });
    onClick(mnuHelpIndex, this, [this] { mnuHelpIndex_Click(); });
    onClick(mnuTipDay, this, [this] { mnuTipDay_Click(); });
    onClick(mnuHomePage, this, [this] { mnuHomePage_Click(); });
    onClick(mnuSupport, this, [this] { mnuSupport_Click(); });
    onClick(mnuAbout, this, [this] { mnuAbout_Click(); });
}

namespace {

// A bar's toggle: shown now, it is hidden (the settings box cleared first,
// its Click repeating the change), else shown (the box ticked last); then
// the item's name and its new check state go to the save cell.
void toggleBar(QWidget& bar, QAction& item, QCheckBox& box, frmOptions& options, const char* name)
{
    if (bar.isHidden()) {
        bar.show();
        item.setChecked(true);
        box.setChecked(true);
    } else {
        box.setChecked(false);
        bar.hide();
        item.setChecked(false);
    }
    options.txtSave.setText(QLatin1String(name) + stateText(&item));
}

} // namespace

void frmMain::mnuWindowAddObject_Click()
{
    if (Forms* forms = Forms::current())
        toggleBar(*forms->mainWindow().ToolAdd, *mnuWindowAddObject, *forms->options().CheckWindow[0],
                  forms->options(), "mnuWindowAddObject");
}

void frmMain::mnuWindowToolbar_Click()
{
    if (Forms* forms = Forms::current())
        toggleBar(*forms->mainWindow().ToolTop, *mnuWindowToolbar, *forms->options().CheckWindow[2],
                  forms->options(), "mnuWindowToolbar");
}

void frmMain::mnuWindowStatusBar_Click()
{
    if (Forms* forms = Forms::current())
        toggleBar(*forms->mainWindow().StatusBar, *mnuWindowStatusBar, *forms->options().CheckWindow[1],
                  forms->options(), "mnuWindowStatusBar");
}

void frmMain::mnuWindowSettings_Click()
{
    if (Forms* forms = Forms::current())
        toggleBar(*forms->mainWindow().ToolbarLeft, *mnuWindowSettings, *forms->options().CheckWindow[3],
                  forms->options(), "mnuWindowSettings");
}

// The ruler's box does the work: its Click shows or hides the strip, moves
// the canvas, resizes the page window and sets this item's mark.
void frmMain::mnuWindowCentimeter_Click()
{
    Forms* forms = Forms::current();
    if (forms == nullptr)
        return;
    frmOptions& options = forms->options();
    options.CheckCentiMeter->setChecked(PicCentiMeter->isHidden());
    options.txtSave.setText(QStringLiteral("mnuWindowCentimeter") + stateText(mnuWindowCentimeter));
}

void frmMain::mnuSettings_Click()
{
    Forms* forms = Forms::current();
    if (forms == nullptr)
        return;
    frmOptions& options = forms->options();
    setBold(*options.lblTabTitle[0], true);
    setBold(*options.lblTabTitle[1], false);
    options.FrameOptions[0]->Move(240, 480);
    options.FrameOptions[0]->show();
    forms->showModal(options);
}

void frmMain::mnuHelpIndex_Click()
{
    if (HelpFile::open() != HelpFile::Outcome::NoViewer)
        return;
    MessageBoxRequest request;
    request.icon = MessageIcon::Error;
    request.title = QStringLiteral("Error");
    request.text = QStringLiteral("Help file not found.");
    static_cast<void>(services().messageBox->show(request));
}

void frmMain::mnuTipDay_Click()
{
    if (Forms* forms = Forms::current())
        forms->showTipOfTheDay();
}

void frmMain::mnuHomePage_Click() { Navigate(Forms::HomePage); }

void frmMain::mnuSupport_Click()
{
    Navigate(QStringLiteral("mailto:") + Forms::SupportMail + QStringLiteral("?subject=")
             + QStringLiteral("Muralo Maker &body=") + QStringLiteral("Please enter your request ......"));
}

void frmMain::mnuAbout_Click()
{
    if (Forms* forms = Forms::current())
        forms->showAbout();
}

void frmMain::Navigate(const QString& NavTo)
{
    if (LinkOpener* opener = services().linkOpener)
        static_cast<void>(opener->open(NavTo));
}

} // namespace tavimo
