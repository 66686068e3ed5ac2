#pragma once

#include "editor/MainWindowLink.h"
#include "page_objects/calendar/CalendarAutoSizeBox.h"
#include "page_objects/calendar/CalendarWindows.h"
#include "platform/core/StateCell.h"
#include "platform/core/TaskQueue.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QTabBar;

namespace tavimo {

class ColorPicker;
class Forms;
class StatusBarPanels;
class ZuFrames;
class ZuImage;
class frmMain;
class kwbutton;

// The program's frame window: the page window in a scrolled workspace, with
// four bars around it (the top toolbar, the add-object toolbar on the left,
// the property panel on the right and the status bar at the bottom), the
// page's menu bar, and the one-shot start-up tick TmrWindow that makes the
// blank page or asks for the wizard and offers the tip of the day.
//
// The page window reaches the frame through MainWindowLink, which the frame
// implements; the frame also stands for the panel's auto-size box of the
// calendars.
//
// The toolbars' buttons and the panel's containers and controls are made
// here as members, in the bars that hold them, unplaced and hidden where
// their own layouts (the toolbars, the panel framework and its layouts)
// place and show them.
//
// Aspects: MDIForm1.cpp (the frame, its bars and their members, the page in
// the workspace, the link), MDIForm1_Load.cpp (the load and the command
// line), MDIForm1_Tick.cpp (the start-up tick, the frame's own operations).
class MDIForm1 : public QMainWindow, public MainWindowLink, public CalendarAutoSizeBox {
    Q_OBJECT

public:
    static const QString Caption;

    // The frame holds the page window from its creation on; neither owns the other.
    MDIForm1(Forms& forms, frmMain& page);
    ~MDIForm1() override;

    // --- Life cycle -------------------------------------------------------

    // The load: size and place, the page at 0 x 0, digits-only boxes, the
    // month and year lists, the panel's frame, the commands disabled, the
    // status icons, the command-line document or the start-up tick, the
    // Information tab's date lines.
    void MDIForm_Load();
    // Shows the frame maximised with the page, which then runs its first
    // activation.
    void showPage();
    frmMain& page() const { return page_; }
    // Takes the page out of the workspace before the page window goes.
    void releasePage();

    // The document of the command line: the whole text, every double quote
    // removed when it begins with one.
    static QString commandLineDocument(const QString& commandLine);

    // The one-shot start-up tick, armed by the load, the page window's
    // after-load task and a recent document.
    TaskQueue::Task TmrWindow;
    void TmrWindow_Timer();

    // The commands that exist once a page does: the add tools, the lock, the
    // picture, paper-size, save, select and preview buttons, the object list,
    // the tool strip BGTool1, the tab strip and the page window's menu items.
    void enablePageCommands(bool on);
    // The Information tab's paper lines LblInfo(1) and LblInfo(2) and their
    // icons in their places.
    void placePageSizeLines();

    // --- The frame's own operations ----------------------------------------

    // Makes a text box refuse typed characters other than digits (flag true)
    // or take them again (false). Text set by code or pasted is not filtered.
    static void SetNoNumbers(QLineEdit* box, bool flag);
    static bool hasNoNumbers(const QLineEdit* box);
    // True when a printer is installed.
    bool PrinterInstalled() const;
    // Lays the frame out right to left; no command calls it.
    void SetRightToLeftLayout();
    void MDIForm_Resize();
    // The top toolbar's layout (the toolbars lay it out).
    void ArrangeTopToolbar();

    // --- Bars ---------------------------------------------------------------

    QWidget* const ToolTop;
    QWidget* const ToolAdd;
    QWidget* const ToolbarLeft;
    StatusBarPanels* const StatusBar;
    // A hidden label holding one double quote, which the command line is
    // compared with.
    QLabel* const Label1;

    // --- Toolbar members ----------------------------------------------------

    kwbutton *cmdSaveToPic, *cmdDelete, *CmdCopy, *CmdPast, *CmdSetPageSize, *cmdQuickInfo, *CMDLock,
        *CmdSave;
    kwbutton *cmdClick, *cmdAddLabelClassic, *cmdAddLabelSpecial, *cmdAddPic, *cmdAddShape, *CmdAddCalendar,
        *cmdPreview;
    ZuFrames* AddFrames;

    // --- Property panel members ---------------------------------------------

    QComboBox* CmbObject;
    QTabBar* TabStrip;
    QWidget *Bgtool, *BGTool1, *ToolBox, *BgInfo;
    QScrollBar* VScroll1;
    // The last value of the panel's scroll bar.
    int panelScrollValue = 0;
    std::array<QLabel*, 10> lbl;
    std::array<QLineEdit*, 7> Txt;
    std::array<QCheckBox*, 7> Check;
    // The page colour chooser.
    std::array<tavimo::ColorPicker*, 1> ColorPicker;
    // The page background: its style list ("Normal color", "Background
    // image"), the picture's path and its placement (as is, stretched,
    // tiled).
    QComboBox* ComboStyleForm;
    QLineEdit* txtPicAddress;
    std::array<QRadioButton*, 3> OptionForm;
    QComboBox *CmbMonth, *CmbYear, *FontPicker1;
    QLineEdit *TxtEdit, *txtFontSize, *txtCalendarPic;
    QWidget* LabelRotate0;
    // The selection's geometry in twips.
    QWidget* ToolSize;
    QLineEdit *TxtWidth, *txtHeight, *txtLeft, *txtTop;
    tavimo::ZuImage* ZuImage1;
    // The Information tab.
    std::array<QLabel*, 11> LblInfo;
    std::array<QLineEdit*, 1> txtInfo;
    QLabel *ImgInfoW, *ImgInfoH, *ImgObjNum, *ImgBGStyle;
    QFrame* ShapeBorderDate;
    // The object list's Click (the panel framework's object pick).
    void CmbObject_Click();
    // Hides the panel's controls and clears its check boxes.
    void HidePanelControls();
    // The special text to apply again (the panel's edit handlers own it).
    StateCell txtChange;

    // --- MainWindowLink -----------------------------------------------------

    void addObjectListEntry(const QString& name) override;
    void setObjectListText(const QString& name) override;
    // The cell holding the kind whose layout the panel shows.
    StateCell& SetToolBox() override { return setToolBox_; }
    void setInfoLine(int index, const QString& text) override;
    void setGeometryBox(GeometryBox box, const QString& text) override;
    void setPanelLabelEnabled(int index, bool enabled) override;
    void setPanelFieldEnabled(int index, bool enabled) override;
    void setPanelFieldText(int index, const QString& text) override;
    void setPanelCheck(int index, int value) override;
    void setButtonEnabled(Button button, bool enabled) override;
    bool isAddToolArmed(AddTool tool) const override;
    void setAddToolArmed(AddTool tool, bool armed) override;
    int backgroundStyle() const override;
    void setBackgroundStyle(int listIndex) override;
    QString backgroundPath() const override;
    void setBackgroundPath(const QString& path) override;
    int backgroundOption() const override;
    void setBackgroundOption(int option) override;
    void setPageColour(std::uint32_t oleColor, bool paperDialogToo) override;
    void setDocumentPathField(const QString& text) override;
    void setStatusPanel(int panel, const QString& text) override;
    void setLoading(bool loading) override;
    float progressWidth() const override;
    void resetObjectList() override;
    void hidePanelControls() override;
    void setSpecialTextChange(const QString& index) override;
    void documentLoaded() override;

    // --- CalendarAutoSizeBox ------------------------------------------------

    void clearAutoSizeBox() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // MDIForm1.cpp
    void buildBars();
    void buildToolbars();
    void buildPanel();
    void buildInformationTab();
    kwbutton* toolButton(QWidget* strip, const char* name, bool toggle);
    QLineEdit* textBox(QWidget* parent, const char* name);
    kwbutton* addTool(AddTool tool) const;

    // MDIForm1_Load.cpp
    bool loadStatusIcons();
    void layOutPanelFrame();
    void writeDateLines();
    void reportLoadFailure();

    Forms& forms_;
    frmMain& page_;
    QScrollArea* workspace_;
    // The window's own text boxes, which the load makes digits-only.
    std::vector<QLineEdit*> textBoxes_;
    StateCell setToolBox_;
    CalendarAutoSizeBox* previousAutoSizeBox_ = nullptr;
};

} // namespace tavimo
