#pragma once

#include "editor/CommonDialog.h"
#include "editor/DocumentWriter.h"
#include "editor/ObjectArray.h"
#include "editor/ObjectKind.h"
#include "editor/PageAid.h"
#include "editor/PageLine.h"
#include "editor/PictureBox.h"
#include "editor/ZOrderList.h"
#include "page_objects/calendar/CalendarPageWindow.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "page_objects/calendar/PCalendar.h"
#include "page_objects/picture/ZuImage.h"
#include "page_objects/plain_text/LabelAngle.h"
#include "page_objects/shape/ZuShape.h"
#include "page_objects/special_text/Label.h"
#include "platform/core/StateCell.h"
#include "platform/core/TaskQueue.h"
#include "widgets/progress_bar/ProgressBar.h"

#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace tavimo {

class DocumentReader;
class MainWindowLink;
class ObjectEditorLink;
class PageOverlay;
class SpecialTextStore;

// The page window: the document being edited. One sheet of paper (the
// window's own size, in twips) with the canvas PicMain holding every page
// object in five control arrays, each with a hidden template at index 0; the
// state cells through which every other window talks to the page; the
// z-order list, the picture paths and (held by the text dialog) the
// special-text store; the deferred tasks, the timers and the program's menu
// bar, which the main window shows.
//
// The model needs no screen: cells, arrays, counters, the z-order list and
// the store all work on a page window that is never shown.
//
// Objects come into being in one place, the change handler of their kind's
// counter cell (the factory): write the counter + 1 with CopyValue "None" to
// create, with CopyValue naming the kind to copy the clipboard object
// CopyIndex to (MoveX, MoveY), or write an index while lblObjectType is "Stop"
// to register an object loaded by hand. An occupied index moves on to the
// first free one above it.
//
// Every change of the model marks the document changed (lblSave "Not Save"):
// a persisted property reported by an object, a font changed through an
// object's font, an object moved or resized, an object created, a z-order,
// picture-path or special-text change, a page colour or picture. A bare
// selection does not, and neither does anything done while Loading is 1 or
// while a ChangeMarkSuspension is held (the page clear and the document
// reader hold one for their whole run, then write lblSave themselves).
//
// Aspects:
//   frmMain.cpp            construction: the window, its visible parts, the
//                          object arrays and their templates, the cells
//   frmMain_Menu.cpp       the menu bar
//   frmMain_Cells.cpp      the handlers of the selection cells and MoveResize
//   frmMain_Factory.cpp    the counters' handler, the Add Object commands,
//                          CreateFromBand
//   frmMain_Defaults.cpp   each kind's create-mode defaults and its copy
//   frmMain_Model.cpp      object counts, unloading, the changed mark
//   frmMain_Canvas.cpp     the page's mouse (band, marquee, the Edit pop-up),
//                          the ruler, the overlay that paints the aids
//   frmMain_Handles.cpp    the selection handles: placing, colouring, the
//                          resize drag
//   frmMain_ObjectEvents.cpp  each object's mouse, keys, resize and double
//                          click, and the calendar drag overlay
//   frmMain_Send.cpp       the send routines (the property panel fills them in)
//   frmMain_Tasks.cpp      the deferred tasks, timers and the load dispatch
//   frmMain_Document.cpp   the document file: the writer and the save task,
//                          the page clear, the page reader and the after-load
//                          task, the object readers of the load dispatch
//   frmMain_Shell.cpp      Form_Load, the first activation, Form_Resize, the
//                          backgrounds, the dot grid, the clock, the status date
//   frmMain_Windows.cpp    the View, Window, Settings and Help commands
//   frmMain_Close.cpp      the program's close request
//
// What later work fills in, each in its own aspect file:
//   the property panel: the steps of the five send routines.
//   the edit and document commands: TimerPast_Timer, TmrDeleet_Timer,
//       tmrAutoSave_Timer and the File and Edit commands.
class frmMain : public QWidget, public CalendarPageWindow {
    Q_OBJECT
    // Controls placed on the window read their container's unit by this name.
    Q_PROPERTY(int ScaleMode READ scaleMode)

public:
    // The store belongs to the text dialog and must outlive the page window.
    explicit frmMain(SpecialTextStore& store, QWidget* parent = nullptr);
    ~frmMain() override;

    // The main window; nullptr puts the do-nothing link back. Not owned.
    void setMainWindow(MainWindowLink* link);
    MainWindowLink& mainWindow() const { return *mainWindow_; }

    // --- The window -------------------------------------------------------

    // The paper's size in twips (taller by the ruler strip while it shows).
    float Width() const;
    void setWidth(float twips);
    float Height() const;
    void setHeight(float twips);
    int scaleMode() const { return 1; }

    // --- Visible parts ----------------------------------------------------

    // The page canvas: its back colour is the page colour, its picture the
    // background; it holds every object and editing aid.
    PictureBox* const PicMain;
    // The ruler strip along the top edge, 375 twips high, and its pointer mark.
    PictureBox* const PicCentiMeter;
    PageLine Line6;
    // The eight resize handles of the selection.
    PageAid ImgResizeLeftTop, ImgResizeCenterTop, ImgResizeRightTop, ImgResizeCenterLeft,
        ImgResizeCenterRight, ImgResizeLeftDown, ImgResizeCenterDown, ImgResizeRightDown;
    // The outline around a band or a rectangle being resized: 0 top, 1 left,
    // 2 right, 3 bottom.
    std::array<PageAid, 4> PicLine;
    // The marquee's four sides.
    PageLine Line1, Line2, Line3, Line4;
    // The rubber band.
    PageAid Shape1;
    // The drag overlay laid over a calendar.
    PageAid CalendarMove;
    // Shown while a document loads.
    ProgressBar* const Progress;
    // The tile of a tiled background, and the scratch surface of a page
    // saved as a picture.
    PictureBox* const PicBGForm;
    PictureBox* const PicTemp;
    CommonDialog cd;

    // --- Objects ----------------------------------------------------------

    ObjectArray<tavimo::PCalendar> PCalendar1;
    ObjectArray<tavimo::Label> Label1;
    ObjectArray<tavimo::ZuImage> ZuImage;
    ObjectArray<tavimo::LabelAngle> LabelClassic;
    ObjectArray<tavimo::ZuShape> ZuShape1;

    // The array of a kind; null for a kind whose control the page does not
    // have yet.
    ControlArray* arrayOf(ObjectKind kind);
    const ControlArray* arrayOf(ObjectKind kind) const;
    // Element n of a kind's array (0 the template), or nullptr.
    HostControl* elementOf(ObjectKind kind, int index) const;

    ZOrderList LstZOrder;

    // The path of the file that picture n shows; "" when none was recorded.
    // Held for every index, like the objects.
    QString PicAddress(int index) const;
    void setPicAddress(int index, const QString& path);

    // The text dialog's store of special-text texts (TextEdit.txtBackUp).
    SpecialTextStore& txtBackUp;

    // --- State cells ------------------------------------------------------

    // The selection: its kind ("Form", "Pic", "Shape", "Calendar", "Label",
    // "LabelClassic", or the control values "Stop", "Change", "") and index.
    StateCell lblObjectType;
    StateCell lblValue;
    // A request to send the selection to the panel: a kind, "Form" or "None".
    StateCell ObjectClick;
    // The panel's echo guard: a send routine's name while it runs, else
    // "None" (or "" after a delete or cut).
    StateCell lblCreate;
    // Written "0" then "1" to re-place the selection handles.
    StateCell MoveResize;
    // The in-program clipboard: the kind copied ("None" or "" for none) and
    // its source index, which stays loaded.
    StateCell CopyValue;
    StateCell CopyIndex;
    // The z-order name of the next object to read from the document.
    StateCell txtLoad;
    StateCell IMGPathAddress;
    // "Not Save" or "Saved".
    StateCell lblSave;
    StateCell lblProjectSavedValue;
    // The auto-save interval and the seconds left, in seconds.
    StateCell TMLeft;
    StateCell lblTimeLeft;
    StateCell lblQueryDel;
    StateCell Loaded;
    StateCell Capturing;
    StateCell ViewCalMove;
    StateCell RecentValue;
    // The last index used per kind; writing one runs the factory.
    StateCell txtCalendarValue;
    StateCell txtLBLValue;
    StateCell txtLabelClassicValue;
    StateCell txtPicValue;
    StateCell txtShapeValue;
    StateCell& counterOf(ObjectKind kind);

    // --- Module variables (twips) -------------------------------------------

    int PressX = 0;
    int PressY = 0;
    int MoveX = 0;
    int MoveY = 0;
    bool MouseHeld = false;
    int PagePressX = 0;
    int PagePressY = 0;
    // The calendar under the drag overlay.
    int OverlayCalendar = 0;
    // The selection's rectangle as PlaceSelectionHandles or BeginResize read
    // it last.
    float ResizeLeft = 0;
    float ResizeTop = 0;
    float ResizeWidth = 0;
    float ResizeHeight = 0;
    // 1 while the load dispatch runs.
    int Loading = 0;
    // The index the reader is reading; -1 for none.
    int LoadIndex = -1;

    // --- Deferred tasks and timers ------------------------------------------

    TaskQueue::Task TmrNewPage;
    TaskQueue::Task tmrLoadingInWizardPage;
    TaskQueue::Task tmrSave;
    TaskQueue::Task TimerPast;
    TaskQueue::Task TmrDeleet;
    TaskQueue::Task tmrDispalyGrid;
    QTimer TimerClock;
    QTimer tmrAutoSave;

    // --- Menu bar -----------------------------------------------------------

    // Owned by the page window until a frame takes it as its own.
    QMenuBar* menuBar() const { return menuBar_; }
    QMenu* mnuFile;
    QAction *mnuNew, *mnuOpen, *mnuSave, *mnuSaveToPic, *mnuPrintSetup, *mnuPrint, *mnuLine1;
    QMenu* mnuRecent;
    // One item per recent document, inserted before mnuRecentLine.
    std::vector<QAction*> mnuRecentFile;
    QAction *mnuRecentLine, *mnuRecentFileClear, *mnuExit;
    // Also the objects' right-button pop-up menu.
    QMenu* mnuEdit;
    QAction *mnuCut, *mnuCopy, *mnuPast, *mnuDeleet, *mnuSendToFront, *mnuSendToBack, *mnuLine11,
        *mnuCalendarEdit, *mnuEditText, *mnuSetPicture;
    QMenu* mnuView;
    QAction* mnuViewGrid;
    QMenu* mnuOptions;
    QAction *mnuSettings, *mnuSetPrinter;
    QMenu* mnuAdd;
    QAction *mnuAddTextClassic, *mnuAddText, *mnuAddPic, *mnuAddShape, *mnuAddCalendar;
    QMenu* mnuWindow;
    QAction *mnuWindowAddObject, *mnuWindowToolbar, *mnuWindowStatusBar, *mnuWindowSettings,
        *mnuWindowCentimeter;
    QMenu* mnuHelp;
    QAction *mnuHelpIndex, *mnuTipDay, *mnuHomePage, *mnuSupport, *mnuAbout;

    // --- The factory --------------------------------------------------------

    void mnuAddTextClassic_Click();
    void mnuAddText_Click();
    void mnuAddPic_Click();
    void mnuAddShape_Click();
    void mnuAddCalendar_Click();
    // After a left-button release on the page: the armed add tool's object
    // over the band's rectangle.
    void CreateFromBand();
    // The picture a fresh picture object shows: the program folder's
    // "Gallery/pic/KAVENORIX.png", found without regard to case.
    static QString defaultPicturePath();

    // --- Selection ----------------------------------------------------------

    // The handles around the selected object, coloured for the page and
    // shown; with the page (or nothing loaded) selected they stay hidden.
    void PlaceSelectionHandles();
    void ShowSelectionHandles();
    void HideSelectionHandles();
    void BringHandlesToFront();
    // A handle drag's start (the outline laid on the selection) and end (the
    // object moved to the outline).
    void BeginResize();
    void EndResize();
    void ShowMarquee();
    void HideMarquee();
    // Shows the editing aids (handles, outline, marquee, overlay, ruler
    // mark) as their values now stand. The routines above and the mouse
    // handlers call it; other code that changes an aid calls it afterwards.
    void refreshAids();
    // Pops a menu up at the pointer and returns when it has closed, a chosen
    // item having run. Tests put a recorder in place of the menu's own loop.
    using MenuPopup = std::function<void(QMenu& menu)>;
    void setMenuPopup(MenuPopup popup) { menuPopup_ = std::move(popup); }
    void PopupMenu(QMenu& menu);
    // The dialogs a double click opens; nullptr for none. Not owned.
    void setObjectEditors(ObjectEditorLink* link) { objectEditors_ = link; }
    void SendPicProperties();
    void SendShapeProperties();
    void SendCalendarProperties();
    void SendLabelProperties();
    void SendLabelClassicProperties();

    // CalendarPageWindow: the calendar whose index lblValue holds.
    tavimo::PCalendar* selectedCalendar() override;

    // --- The model's upkeep -------------------------------------------------

    // The page's objects: loaded elements of every array, templates not
    // counted (a cut object, parked but loaded, counts).
    int objectCount() const;
    // Hides the templates (clearing the picture template's picture and
    // turning the text template's angle to 0) and unloads every object of
    // every kind, whatever its index. Lists, counters and cells stay.
    void UnloadObjects();

    // Marks the document changed, unless Loading or a suspension holds.
    void markChanged();
    class ChangeMarkSuspension {
    public:
        explicit ChangeMarkSuspension(frmMain& page) : page_(page) { ++page_.changeMarksSuspended_; }
        ~ChangeMarkSuspension() { --page_.changeMarksSuspended_; }
        ChangeMarkSuspension(const ChangeMarkSuspension&) = delete;
        ChangeMarkSuspension& operator=(const ChangeMarkSuspension&) = delete;

    private:
        frmMain& page_;
    };

    // --- The timers and the load dispatch (frmMain_Tasks.cpp) ----------------

    void TmrNewPage_Timer();
    void tmrLoadingInWizardPage_Timer();
    void tmrSave_Timer();
    void TimerPast_Timer();
    void TmrDeleet_Timer();
    void tmrDispalyGrid_Timer();
    void TimerClock_Timer();
    void tmrAutoSave_Timer();
    // The load dispatch: the Change of txtLoad.
    void LoadDispatch();
    // Reads object LoadIndex of a kind from the document.
    void ReadObjectSettings(ObjectKind kind);

    // --- The window's shell (frmMain_Shell.cpp, frmMain_Windows.cpp) ---------

    // Runs once, when the program makes the page window: the calendar drag
    // overlay see-through, the canvas placed, the delete question's setting
    // read, the handles' pointers, the page selected, the status date and
    // the page-size lines.
    void Form_Load();
    // At the first activation of a page without pictures: the picture
    // counter registers pictures 1 and 2 (listed, never loaded) and the
    // document is saved as it stands.
    void Form_Activate();
    // The canvas takes the window's size and, with a picture background,
    // shows the picture as is, stretched or tiled.
    void Form_Resize();
    // The Information tab's paper lines, in centimetres.
    void ShowPageSizeInfo();
    // Panel 2 of the status bar: today's date.
    void ShowStatusDate();
    // Inverts one pixel every GridSize inches of the canvas, across and down.
    void DrawGrid(float GridSize);
    // Asks the desktop to open a web address, a mail link or a file.
    void Navigate(const QString& NavTo);
    void mnuViewGrid_Click();
    void mnuWindowAddObject_Click();
    void mnuWindowToolbar_Click();
    void mnuWindowStatusBar_Click();
    void mnuWindowSettings_Click();
    void mnuWindowCentimeter_Click();
    void mnuSettings_Click();
    void mnuHelpIndex_Click();
    void mnuTipDay_Click();
    void mnuHomePage_Click();
    void mnuSupport_Click();
    void mnuAbout_Click();

    // The close request of the program (frmMain_Close.cpp): asks to save a
    // changed document. False keeps the program running: Cancel, and a Yes
    // whose save did not save.
    bool QueryUnload();
    // The File menu's Save (the document commands build it).
    void mnuSave_Click();

    // --- The document file (frmMain_Document.cpp) ---------------------------

    // The paper's height: the window's, less the ruler strip while it shows.
    float paperHeight() const;
    // The page as the document file holds it: what WriteDocument writes.
    QByteArray documentBytes();
    // Writes the page to cd.FileName, replacing the file only when the whole
    // document is written. On success the document is saved (lblSave
    // "Saved") under that path; on failure it stays as it was, and the
    // message names the file. Answers the failure.
    DocumentWriter::Error WriteDocument();
    // Reads the document cd.FileName onto the page, which must be clear.
    // Nothing else runs meanwhile: no pending event, timer or task, and the
    // messages about missing pictures come after the page is complete. A
    // call while a document is being read does nothing.
    void ReadDocument();
    bool isReadingDocument() const { return document_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Moves over the window's bare surface, beside the page.
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class FactoryMode { Create, Copy, Register };

    // frmMain.cpp
    void connectCells();

    // frmMain_Windows.cpp
    void connectShellCommands();

    // frmMain_Menu.cpp
    void buildMenuBar();
    void showEditExtras(const QString& kind);

    // frmMain_Cells.cpp
    void lblObjectType_Change();
    void lblValue_Change();
    void ObjectClick_Change();
    void MoveResize_Change();

    // frmMain_Factory.cpp
    void counterChanged(ObjectKind kind);
    void factoryTail(ObjectKind kind, int index);
    // Enters the object in the object list (selecting it there) and, unless
    // its name is listed already, in the z-order list; false when it was.
    bool listObject(ObjectKind kind, int index);
    // The Add Object commands' common start: a fresh object at counter + 1.
    HostControl* addObject(ObjectKind kind);
    void sendProperties(ObjectKind kind);

    // frmMain_Defaults.cpp
    void applyDefaults(ObjectKind kind, HostControl& element, int index);
    void copyObject(ObjectKind kind, HostControl& copy, int index, int source);

    // frmMain_Document.cpp
    // The reader's steps: false where the document cannot be read on.
    bool readPage(bool fileRead);
    bool readBackground(const QString& styleText);
    void readFailed();
    // frmMain_Canvas.cpp
    void setUpCanvas();
    void PicMain_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void PicMain_MouseMove(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void PicMain_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
    void PicMain_Click();
    void PicMain_Resize();
    void Form_MouseMove();
    // Re-anchors the page under the ruler (or at the top without it).
    void anchorPage();
    // The band parked (no band drawn) with the outline laid on it.
    void parkBand();
    // The outline strips around a rectangle (twips of the page).
    void layOutline(float left, float top, float width, float height);

    // frmMain_Handles.cpp
    std::array<PageAid*, 8> selectionHandles();
    // The selected object's rectangle into the Resize cells; false (cells
    // kept) when the selection is no loaded object.
    bool readSelection();
    void handle_MouseDown(PageAid& handle, std::int16_t Button, std::int16_t Shift, float X, float Y);
    void handle_MouseMove(PageAid& handle, std::int16_t Button, std::int16_t Shift, float X, float Y);
    void handle_MouseUp(PageAid& handle, std::int16_t Button, std::int16_t Shift, float X, float Y);

    // frmMain_ObjectEvents.cpp
    void connectObjectEvents(ObjectKind kind, HostControl& element, int index);
    void object_MouseDown(ObjectKind kind, int index, std::int16_t Button, float X, float Y);
    void object_MouseMove(ObjectKind kind, int index, std::int16_t Button, float X, float Y);
    void object_MouseUp(ObjectKind kind, int index, std::int16_t Button, float X, float Y);
    void object_KeyDown(ObjectKind kind, int index, std::int16_t KeyCode);
    void object_Resize(ObjectKind kind, int index);
    void object_DblClick(ObjectKind kind, int index);
    // A calendar's click or move: the drag overlay laid over it.
    void PCalendar1_Click(int index);
    void CalendarMove_MouseDown(std::int16_t Button, float X, float Y);
    void CalendarMove_MouseMove(std::int16_t Button, float X, float Y);
    void CalendarMove_MouseUp(std::int16_t Button, float X, float Y);
    void CalendarMove_DblClick();
    // The band over an object whose top-left corner is at (left, top).
    void bandOverObject(float left, float top, float X, float Y);
    // The release's common steps into the Edit menu and the toolbar.
    void enableObjectCommands();

    // frmMain_Model.cpp
    void watchElement(ObjectKind kind, HostControl& element, int index);
    void watchFonts(HostControl& element);

    MainWindowLink* mainWindow_;
    std::unique_ptr<MainWindowLink> noMainWindow_;
    QPointer<QMenuBar> menuBar_;
    std::map<int, QString> picAddress_;
    // The calendars' page slot as it was before this window took it.
    CalendarPageWindow* previousCalendarPage_ = nullptr;
    int changeMarksSuspended_ = 0;
    // The document being read, and what it could not find.
    const DocumentReader* document_ = nullptr;
    QStringList missingFiles_;
    // The layers that paint the editing aids over the page and the ruler.
    PageOverlay* pageOverlay_ = nullptr;
    PageOverlay* rulerOverlay_ = nullptr;
    MenuPopup menuPopup_;
    ObjectEditorLink* objectEditors_ = nullptr;
};

} // namespace tavimo
