// The frame window: its bars, the members they hold, the page in the
// workspace, and the link through which the page window reaches the frame.
#include "main_window/MDIForm1.h"

#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/Placement.h"
#include "main_window/StatusBarPanels.h"
#include "page_objects/picture/ZuImage.h"
#include "platform/core/Twips.h"
#include "platform/gui/SystemColors.h"
#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorPicker.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace tavimo {

const QString MDIForm1::Caption = QStringLiteral("Muralo Maker V1.3");

namespace {

// The high bit marks a system colour; the low bits are its index, not an RGB value: 0x8000000C is
// index 12, 0x8000000F index 15.
constexpr std::uint32_t AppWorkspace = 0x8000000C;
constexpr std::uint32_t ButtonFace = 0x8000000F;

void paintWith(QWidget& widget, std::uint32_t oleColor)
{
    // A plain child widget does not fill its background by itself, so the palette colour would not
    // show without this.
    widget.setAutoFillBackground(true);
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, SystemColors::toQColor(oleColor));
    widget.setPalette(colours);
}

// A bar made with a null parent has no owner until buildBars() puts it under the client widget.
QWidget* strip(QWidget* parent, const char* name)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name));
    paintWith(*bar, ButtonFace);
    bar->hide();
    return bar;
}

// Hides the widget explicitly, so that it stays hidden when its parent is shown and appears only
// when it is shown itself. The argument comes back with its own type, so creation and assignment
// fit in one expression.
template <typename Widget> Widget* hidden(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    widget->hide();
    return widget;
}

// Names an element of a control array: indexed("lbl", 3) gives "lbl(3)".
QString indexed(const char* name, std::size_t index) { return QStringLiteral("%1(%2)").arg(name).arg(index); }

} // namespace

MDIForm1::MDIForm1(Forms& forms, frmMain& page)
    : TmrWindow([this] { TmrWindow_Timer(); }), ToolTop(strip(nullptr, "ToolTop")),
      ToolAdd(strip(nullptr, "ToolAdd")), ToolbarLeft(strip(nullptr, "ToolbarLeft")),
      StatusBar(new StatusBarPanels), Label1(new QLabel), forms_(forms), page_(page),
      workspace_(new QScrollArea)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Caption);
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/ui/MDIForm1-%1.png").arg(size));
    setWindowIcon(icon);

    // The order matters: buildBars() places the strips, the next two fill them, and
    // buildInformationTab() needs BgInfo, which buildPanel() creates.
    buildBars();
    buildToolbars();
    buildPanel();
    buildInformationTab();

    // The frame shows the page's own menu bar and, as with each QMainWindow menu bar, takes
    // ownership of it.
    setMenuBar(page_.menuBar());
    // The scroll area becomes the page's parent although Forms owns the page too, so releasePage()
    // has to undo this before either is destroyed.
    workspace_->setWidget(&page_);
    page_.setMainWindow(this);

    // Only one entry of the installed set is replaced; the others are written back as they were
    // read. The former entry is kept for the destructor.
    CalendarWindows windows = calendarWindows();
    previousAutoSizeBox_ = windows.autoSizeBox;
    windows.autoSizeBox = this;
    installCalendarWindows(windows);
}

MDIForm1::~MDIForm1()
{
    CalendarWindows windows = calendarWindows();
    // Restores the former entry only while this frame is still the installed one, so a replacement
    // made later is left in place.
    if (windows.autoSizeBox == this) {
        windows.autoSizeBox = previousAutoSizeBox_;
        installCalendarWindows(windows);
    }
}

// Stacks ToolTop above a row that holds, from left to right, ToolAdd, the workspace and
// ToolbarLeft, which thus sits at the right edge. The workspace alone has a stretch factor in the
// row and takes the width the fixed bars leave.
void MDIForm1::buildBars()
{
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    ToolTop->setParent(client);
    // The sizes are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips, so 675
    // makes 45 pixels and 3285 makes 219.
    ToolTop->setFixedHeight(twipsToPixels(675));
    ToolAdd->setParent(client);
    ToolAdd->setFixedWidth(twipsToPixels(575));
    ToolbarLeft->setParent(client);
    ToolbarLeft->setFixedWidth(twipsToPixels(3285));

    workspace_->setParent(client);
    workspace_->setObjectName(QStringLiteral("workspace"));
    workspace_->setFrameShape(QFrame::NoFrame);
    // The page keeps its own size instead of being stretched to the workspace; scroll bars appear
    // when it is larger.
    workspace_->setWidgetResizable(false);
    workspace_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The area around the page is drawn by the viewport, so the colour goes there and not on the
    // scroll area.
    paintWith(*workspace_->viewport(), AppWorkspace);

    column->addWidget(ToolTop);
    row->addWidget(ToolAdd);
    row->addWidget(workspace_, 1);
    row->addWidget(ToolbarLeft);
    column->addLayout(row, 1);
    setCentralWidget(client);
    paintWith(*this, AppWorkspace);

    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(twipsToPixels(300) + 2);
    setStatusBar(StatusBar);
    StatusBar->hide();

    Label1->setParent(ToolAdd);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("\""));
    Label1->hide();
}

// Gives the bar buttons one common look, with the same back colour as the strip behind them. With
// toggle the button works as a check box and keeps a state; otherwise it is a plain push button.
kwbutton* MDIForm1::toolButton(QWidget* stripWidget, const char* name, bool toggle)
{
    auto* button = new kwbutton(stripWidget);
    button->initNew();
    button->setObjectName(QLatin1String(name));
    button->setButtonStyle(kwbutton::ToolbarStyle);
    button->setBackColor(ButtonFace);
    button->setCaption(QString());
    button->setCheckBoxMode(toggle);
    button->hide();
    return button;
}

void MDIForm1::buildToolbars()
{
    cmdSaveToPic = toolButton(ToolTop, "cmdSaveToPic", false);
    cmdDelete = toolButton(ToolTop, "cmdDelete", false);
    CmdCopy = toolButton(ToolTop, "CmdCopy", false);
    CmdPast = toolButton(ToolTop, "CmdPast", false);
    CmdSetPageSize = toolButton(ToolTop, "CmdSetPageSize", false);
    cmdQuickInfo = toolButton(ToolTop, "cmdQuickInfo", false);
    CMDLock = toolButton(ToolTop, "CMDLock", true);
    CmdSave = toolButton(ToolTop, "CmdSave", false);

    // Made before the buttons of ToolAdd: later siblings are stacked higher, so the frame lies
    // behind them.
    AddFrames = hidden(new ZuFrames(ToolAdd), QStringLiteral("AddFrames"));
    AddFrames->initNew();
    cmdClick = toolButton(ToolAdd, "cmdClick", false);
    cmdAddLabelClassic = toolButton(ToolAdd, "cmdAddLabelClassic", true);
    cmdAddLabelSpecial = toolButton(ToolAdd, "cmdAddLabelSpecial", true);
    cmdAddPic = toolButton(ToolAdd, "cmdAddPic", true);
    cmdAddShape = toolButton(ToolAdd, "cmdAddShape", true);
    CmdAddCalendar = toolButton(ToolAdd, "CmdAddCalendar", true);
    cmdPreview = toolButton(ToolAdd, "cmdPreview", false);
}

// Also enters the field in textBoxes_; a line edit created without this function would be absent
// from that list.
QLineEdit* MDIForm1::textBox(QWidget* parent, const char* name)
{
    auto* box = hidden(new QLineEdit(parent), QLatin1String(name));
    textBoxes_.push_back(box);
    return box;
}

// Builds the side panel as nested widgets: Bgtool holds the scroll bar, BGTool1 with the property
// fields in ToolBox, and BgInfo for the information tab. BgInfo starts hidden, BGTool1 does not.
void MDIForm1::buildPanel()
{
    TabStrip = new QTabBar(ToolbarLeft);
    TabStrip->setObjectName(QStringLiteral("TabStrip"));
    TabStrip->addTab(QStringLiteral("     Properties     "));
    TabStrip->addTab(QStringLiteral("   Information     "));
    TabStrip->setDrawBase(true);
    TabStrip->setExpanding(true);
    TabStrip->setUsesScrollButtons(false);
    CmbObject = new QComboBox(ToolbarLeft);
    CmbObject->setObjectName(QStringLiteral("CmbObject"));
    // The signal also follows changes made by code: the first entry added to the empty list moves
    // the index from -1 to 0 and calls the handler.
    connect(CmbObject, &QComboBox::currentIndexChanged, this, [this] { CmbObject_Click(); });

    Bgtool = new QWidget(ToolbarLeft);
    Bgtool->setObjectName(QStringLiteral("Bgtool"));
    VScroll1 = new QScrollBar(Qt::Vertical, Bgtool);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(200);
    BGTool1 = new QWidget(Bgtool);
    BGTool1->setObjectName(QStringLiteral("BGTool1"));
    ToolBox = new QWidget(BGTool1);
    ToolBox->setObjectName(QStringLiteral("ToolBox"));
    BgInfo = hidden(new QWidget(Bgtool), QStringLiteral("BgInfo"));

    for (std::size_t i = 0; i < lbl.size(); ++i)
        lbl[i] = hidden(new QLabel(ToolBox), indexed("lbl", i));
    for (std::size_t i = 0; i < Txt.size(); ++i) {
        Txt[i] = textBox(ToolBox, "Txt");
        // Replaces the plain name given by textBox() with the indexed one.
        Txt[i]->setObjectName(indexed("Txt", i));
    }
    Txt[0]->setEnabled(false);
    for (std::size_t i = 0; i < Check.size(); ++i)
        Check[i] = hidden(new QCheckBox(ToolBox), indexed("Check", i));
    // The member ColorPicker hides the class of the same name in this scope, hence the qualified
    // type.
    ColorPicker[0] = hidden(new tavimo::ColorPicker(ToolBox), indexed("ColorPicker", 0));
    ColorPicker[0]->initNew();

    ComboStyleForm = hidden(new QComboBox(ToolBox), QStringLiteral("ComboStyleForm"));
    // Adding to an empty combo box selects its first entry, so "Normal color" is the initial
    // choice.
    ComboStyleForm->addItems({QStringLiteral("Normal color"), QStringLiteral("Background image")});
    txtPicAddress = textBox(ToolBox, "txtPicAddress");
    for (std::size_t i = 0; i < OptionForm.size(); ++i)
        OptionForm[i] = hidden(new QRadioButton(ToolBox), indexed("OptionForm", i));
    // Radio buttons with the same parent exclude each other, so checking the first gives the group
    // its one initial choice.
    OptionForm[0]->setChecked(true);
    CmbMonth = hidden(new QComboBox(ToolBox), QStringLiteral("CmbMonth"));
    CmbYear = hidden(new QComboBox(ToolBox), QStringLiteral("CmbYear"));
    FontPicker1 = hidden(new QComboBox(ToolBox), QStringLiteral("FontPicker1"));
    TxtEdit = textBox(ToolBox, "TxtEdit");
    txtFontSize = textBox(ToolBox, "txtFontSize");
    txtFontSize->setText(QStringLiteral("7"));
    txtCalendarPic = textBox(ToolBox, "txtCalendarPic");
    LabelRotate0 = hidden(new QWidget(ToolBox), QStringLiteral("LabelRotate(0)"));
    // The four size and position fields sit in this container and are hidden themselves as well;
    // to be seen, both the container and the field must be shown.
    ToolSize = hidden(new QWidget(ToolBox), QStringLiteral("ToolSize"));
    TxtWidth = textBox(ToolSize, "TxtWidth");
    txtHeight = textBox(ToolSize, "txtHeight");
    txtLeft = textBox(ToolSize, "txtLeft");
    txtTop = textBox(ToolSize, "txtTop");
    ZuImage1 = hidden(new tavimo::ZuImage(ToolBox), QStringLiteral("ZuImage1"));
    ZuImage1->initNew();
}

void MDIForm1::buildInformationTab()
{
    // These labels are not hidden one by one; they stay out of sight as long as their parent
    // BgInfo is hidden.
    for (std::size_t i = 0; i < LblInfo.size(); ++i) {
        LblInfo[i] = new QLabel(BgInfo);
        LblInfo[i]->setObjectName(indexed("LblInfo", i));
        Placement::resize(*LblInfo[i], 2175, 195);
    }
    txtInfo[0] = textBox(BgInfo, "txtInfo");
    txtInfo[0]->setObjectName(indexed("txtInfo", 0));
    txtInfo[0]->setReadOnly(true);
    ImgInfoW = new QLabel(BgInfo);
    ImgInfoH = new QLabel(BgInfo);
    ImgObjNum = new QLabel(BgInfo);
    ImgBGStyle = new QLabel(BgInfo);
    ShapeBorderDate = new QFrame(BgInfo);
    ShapeBorderDate->setObjectName(QStringLiteral("ShapeBorderDate"));
    ShapeBorderDate->setFrameShape(QFrame::Box);
    // Moves the box beneath its siblings, so that it does not cover the labels it is drawn around.
    ShapeBorderDate->lower();
}

void MDIForm1::releasePage()
{
    // takeWidget() hands the page back without deleting it. The test leaves the workspace alone
    // when it holds something else.
    if (workspace_->widget() == &page_)
        static_cast<void>(workspace_->takeWidget());
    page_.setParent(nullptr);
    // Cuts the link back to the frame, so the page keeps no pointer to a window that is about to
    // go.
    page_.setMainWindow(nullptr);
}

void MDIForm1::showPage()
{
    // The frame comes first, because a child becomes visible only with its parent; the activation
    // then runs with both shown.
    showMaximized();
    page_.show();
    page_.Form_Activate();
}

// Switches the commands that work on a page. Delete, copy, paste and quick info are not in the
// list and keep their state; the property area is hidden, not greyed.
void MDIForm1::enablePageCommands(bool on)
{
    for (kwbutton* button : {cmdAddLabelClassic, cmdAddLabelSpecial, cmdAddPic, cmdAddShape, CmdAddCalendar,
                             CMDLock, cmdSaveToPic, CmdSetPageSize, CmdSave, cmdClick, cmdPreview})
        button->setEnabled(on);
    CmbObject->setEnabled(on);
    BGTool1->setVisible(on);
    TabStrip->setEnabled(on);
    // A menu is switched through its action, which greys the title in the menu bar and so closes
    // the whole menu.
    page_.mnuView->menuAction()->setEnabled(on);
    for (QAction* item : {page_.mnuAddTextClassic, page_.mnuAddCalendar, page_.mnuAddPic, page_.mnuAddText,
                          page_.mnuAddShape, page_.mnuPrint, page_.mnuSave, page_.mnuSaveToPic})
        item->setEnabled(on);
}

void MDIForm1::placePageSizeLines()
{
    Placement::move(*LblInfo[1], 450, 800);
    Placement::move(*LblInfo[2], 450, 1100);
    // The pictures take their height from the labels, so the labels are moved first: tops of 800
    // and 1100 put the pictures at about 780 and 1080.
    Placement::move(*ImgInfoW, 100, Placement::top(*LblInfo[1]) - 20);
    Placement::move(*ImgInfoH, 100, Placement::top(*LblInfo[2]) - 20);
}

// The panel framework's object pick selects the object named by the entry.
void MDIForm1::CmbObject_Click() { }

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // The frame never closes by itself: the program ends, or goes on.
    event->ignore();
    // The answer is not needed: on agreement endProgram() has already hidden the frame, and on
    // refusal the ignored event keeps it open.
    static_cast<void>(forms_.requestClose());
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void MDIForm1::MDIForm_Resize() { ArrangeTopToolbar(); }

void MDIForm1::ArrangeTopToolbar() { }

} // namespace tavimo
