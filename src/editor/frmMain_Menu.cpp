// The program's menu bar, carried by the page window: every item with its
// caption, shortcut and start state. Items marked off at start are enabled
// once a page exists or an object is selected.
#include "editor/frmMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace tavimo {

namespace {

// Builds the whole menu tree once and then switches a few Edit items by object kind. Small helpers
// create each action or menu, give it an object name and return it, and buildMenuBar keeps most of
// them in members so that other handlers can enable, hide or pop them up. buildMenuBar must
// therefore run before showEditExtras or any mouse handler that touches those members. Only the
// Add Object items are connected here.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The mark starts clear. A click flips it before triggered is emitted, so a handler already reads
// the new state.
QAction* checkItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = item(menu, name, caption);
    action->setCheckable(true);
    return action;
}

// A separator is itself a QAction, so it can be named, kept and hidden like an item.
QAction* separator(QMenu* menu, const char* name = nullptr)
{
    QAction* line = menu->addSeparator();
    if (name != nullptr)
        line->setObjectName(QLatin1String(name));
    return line;
}

// The menu and its action get the same name. The action stands for the title in the bar, so
// greying a menu goes through menuAction().
QMenu* menu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}

// A disabled action ignores its shortcut too, so Ctrl+S does nothing while mnuSave is off. The
// pointers are used unchecked, so call this after the items are made.
void disable(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        action->setEnabled(false);
}

} // namespace

void frmMain::buildMenuBar()
{
    // The bar gets no parent here. Menus and items are its descendants, so deleting the bar
    // deletes them as well.
    menuBar_ = new QMenuBar;
    menuBar_->setObjectName(QStringLiteral("menuBar"));

    mnuFile = menu(menuBar_, "mnuFile", QStringLiteral("File"));
    mnuNew = item(mnuFile, "mnuNew", QStringLiteral("New Muralo"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpen = item(mnuFile, "mnuOpen", QStringLiteral("Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSave = item(mnuFile, "mnuSave", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    separator(mnuFile);
    mnuSaveToPic = item(mnuFile, "mnuSaveToPic", QStringLiteral("Save As Picture"));
    separator(mnuFile);
    mnuPrintSetup = item(mnuFile, "mnuPrintSetup", QStringLiteral("Printer Setup"));
    mnuPrint = item(mnuFile, "mnuPrint", QStringLiteral("Print..."));
    mnuLine1 = separator(mnuFile, "mnuLine1");
    // Made by hand because the menu helper takes only a bar; the naming is the same.
    mnuRecent = mnuFile->addMenu(QStringLiteral("Recent Muralo"));
    mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    mnuRecent->menuAction()->setObjectName(QStringLiteral("mnuRecent"));
    mnuRecentLine = separator(mnuRecent);
    mnuRecentFileClear = item(mnuRecent, "mnuRecentFileClear", QStringLiteral("Remove all recent"));
    separator(mnuFile);
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // mnuRecentFileClear is switched off apart from its submenu, so enabling the submenu alone
    // leaves it grey.
    disable({mnuSave, mnuSaveToPic, mnuPrint, mnuRecent->menuAction(), mnuRecentFileClear});

    // The ampersand makes D the mnemonic letter; no other caption here sets one.
    mnuEdit = menu(menuBar_, "mnuEdit", QStringLiteral("E&dit"));
    mnuCut = item(mnuEdit, "mnuCut", QStringLiteral("Cut"));
    mnuCopy = item(mnuEdit, "mnuCopy", QStringLiteral("Copy"));
    mnuPast = item(mnuEdit, "mnuPast", QStringLiteral("Past"));
    mnuDeleet = item(mnuEdit, "mnuDeleet", QStringLiteral("Deleet"), QKeySequence(Qt::Key_Delete));
    separator(mnuEdit);
    mnuSendToFront = item(mnuEdit, "mnuSendToFront", QStringLiteral("Send to front"),
                          QKeySequence(Qt::CTRL | Qt::Key_J));
    mnuSendToBack
        = item(mnuEdit, "mnuSendToBack", QStringLiteral("Send to back"), QKeySequence(Qt::CTRL | Qt::Key_K));
    // Kept in a member because its visibility changes with the selected kind.
    mnuLine11 = separator(mnuEdit, "mnuLine11");
    mnuCalendarEdit = item(mnuEdit, "mnuCalendarEdit", QStringLiteral("Edit Calendar"));
    mnuEditText = item(mnuEdit, "mnuEditText", QStringLiteral("Edit Text"));
    mnuSetPicture = item(mnuEdit, "mnuSetPicture", QStringLiteral("Select Picture"));
    // enableObjectCommands turns on all of these but mnuPast when the mouse is released on an
    // object.
    disable({mnuCut, mnuCopy, mnuPast, mnuDeleet, mnuSendToFront, mnuSendToBack});
    // No kind matches an empty word, so the three kind-specific items and their separator start
    // hidden. They must exist by now, as the call dereferences them.
    showEditExtras(QString());

    // The View menu is off until a page exists; its Grid item follows it.
    mnuView = menu(menuBar_, "mnuView", QStringLiteral("View"));
    mnuViewGrid = checkItem(mnuView, "mnuViewGrid", QStringLiteral("Grid"));
    mnuView->menuAction()->setEnabled(false);

    mnuOptions = menu(menuBar_, "mnuOptions", QStringLiteral("Settings"));
    mnuSettings = item(mnuOptions, "mnuSettings", QStringLiteral("General Settings"));
    mnuSetPrinter = item(mnuOptions, "mnuSetPrinter", QStringLiteral("Printer Settings"));

    mnuAdd = menu(menuBar_, "mnuAdd", QStringLiteral("Add Object"));
    mnuAddTextClassic = item(mnuAdd, "mnuAddTextClassic", QStringLiteral("Add Normal Text"));
    mnuAddText = item(mnuAdd, "mnuAddText", QStringLiteral("Add Special Text"));
    mnuAddPic = item(mnuAdd, "mnuAddPic", QStringLiteral("Add Picture"));
    mnuAddShape = item(mnuAdd, "mnuAddShape", QStringLiteral("Add Shape"));
    mnuAddCalendar = item(mnuAdd, "mnuAddCalendar", QStringLiteral("Add Calendar"));
    disable({mnuAddTextClassic, mnuAddText, mnuAddPic, mnuAddShape, mnuAddCalendar});
    // The lambdas drop the checked flag that triggered carries. Passing this as context ends each
    // connection with the window.
    connect(mnuAddTextClassic, &QAction::triggered, this, [this] { mnuAddTextClassic_Click(); });
    connect(mnuAddText, &QAction::triggered, this, [this] { mnuAddText_Click(); });
    connect(mnuAddPic, &QAction::triggered, this, [this] { mnuAddPic_Click(); });
    connect(mnuAddShape, &QAction::triggered, this, [this] { mnuAddShape_Click(); });
    connect(mnuAddCalendar, &QAction::triggered, this, [this] { mnuAddCalendar_Click(); });

    mnuWindow = menu(menuBar_, "mnuWindow", QStringLiteral("Tools"));
    // These marks start clear whatever is on screen. Setting one from code with setChecked emits
    // toggled but not triggered.
    mnuWindowAddObject = checkItem(mnuWindow, "mnuWindowAddObject", QStringLiteral("Add Object"));
    mnuWindowToolbar = checkItem(mnuWindow, "mnuWindowToolbar", QStringLiteral("Toolbox"));
    mnuWindowStatusBar = checkItem(mnuWindow, "mnuWindowStatusBar", QStringLiteral("Status Bar"));
    mnuWindowSettings = checkItem(mnuWindow, "mnuWindowSettings", QStringLiteral("Properties"));
    mnuWindowCentimeter = checkItem(mnuWindow, "mnuWindowCentimeter", QStringLiteral("Ruler"));

    mnuHelp = menu(menuBar_, "mnuHelp", QStringLiteral("Help"));
    mnuHelpIndex = item(mnuHelp, "mnuHelpIndex", QStringLiteral("Index"), QKeySequence(Qt::Key_F1));
    separator(mnuHelp);
    mnuTipDay = item(mnuHelp, "mnuTipDay", QStringLiteral("Tip Day"));
    separator(mnuHelp);
    mnuHomePage = item(mnuHelp, "mnuHomePage", QStringLiteral("WebSite"));
    mnuSupport = item(mnuHelp, "mnuSupport", QStringLiteral("Technical Support"));
    separator(mnuHelp);
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("About"));
}

// Words are compared exactly, case included. "LabelClassic" makes text true, so mnuEditText and
// the separator show while the picture and calendar items hide; "Shape" matches nothing and hides
// all four.
void frmMain::showEditExtras(const QString& kind)
{
    const bool picture = kind == QLatin1String("Pic");
    const bool text = kind == QLatin1String("Label") || kind == QLatin1String("LabelClassic");
    const bool calendar = kind == QLatin1String("Calendar");
    mnuSetPicture->setVisible(picture);
    mnuEditText->setVisible(text);
    mnuCalendarEdit->setVisible(calendar);
    // The mouse-release handlers also set this separator, hiding it for a shape and showing it for
    // other kinds, so a change to the rule here must be matched there.
    mnuLine11->setVisible(picture || text || calendar);
}

} // namespace tavimo
