// The page window's construction: the window, its visible parts, the object
// arrays with their templates' design values, the cells and the tasks.
#include "editor/frmMain.h"

#include "dialogs/SpecialTextStore.h"
#include "editor/MainWindowLink.h"
#include "editor/NoMainWindow.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"

#include <QMenuBar>
#include <QPalette>

namespace tavimo {

namespace {

// The high bit marks a system colour index instead of an RGB value, so it needs
// SystemColors::toQColor() before Qt can use it.
constexpr std::uint32_t AppWorkspace = 0x8000000C;
constexpr std::uint32_t White = 0xFFFFFF;

FontDescription tahoma(double points)
{
    FontDescription font;
    font.name = QStringLiteral("Tahoma");
    // The size is stored as a whole number of units, SizeScale to the point; the cast drops
    // whatever is finer than one unit.
    font.sizeUnits = static_cast<std::int64_t>(points * FontDescription::SizeScale);
    return font;
}

// The window's own font, which the page objects take as their ambient font.
const FontDescription& windowFont()
{
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const FontDescription font = tahoma(9);
    return font;
}

AmbientProperties designAmbient()
{
    // The canvas and all five object arrays are given these same values, so a change here reaches
    // each of them.
    AmbientProperties ambient;
    ambient.font = windowFont();
    ambient.backColor = White;
    return ambient;
}

PropertyBag pictureTemplate()
{
    // fromValue() on an explicit std::uint32_t fixes the type the variant holds, whatever type the
    // constant itself has.
    return {{QStringLiteral("Props"), QVariant::fromValue(std::uint32_t{ZuImage::StretchQualityBit})},
            {QStringLiteral("ShadowColor"), 0x404040u},
            {QStringLiteral("ShadowDepth"), 2},
            {QStringLiteral("ShadowX"), 2},
            {QStringLiteral("ShadowY"), 2},
            {QStringLiteral("ShadowOpacity"), 50}};
}

PropertyBag plainTextTemplate()
{
    // The literals decide the type each QVariant holds: 0.0f a float, 0xFFFFC0u an unsigned
    // colour, plain 0 an int. Keep the suffixes when changing a value, or code that looks at the
    // type will see another one.
    return {{QStringLiteral("Angle"), 0.0f},
            {QStringLiteral("Caption"), QStringLiteral("KAVENORIX")},
            {QStringLiteral("AutoSize"), false},
            {QStringLiteral("ColorStyle"), 0},
            {QStringLiteral("BackColor"), 0xFFFFC0u},
            {QStringLiteral("ForeColor"), 0u},
            {QStringLiteral("Font"), QVariant::fromValue(tahoma(6))},
            {QStringLiteral("BackStyle"), 1},
            {QStringLiteral("BorderStyle"), 0},
            {QStringLiteral("PosX"), 0},
            {QStringLiteral("PosY"), 0}};
}

PropertyBag specialTextTemplate()
{
    FontDescription font = tahoma(5.25);
    return {{QStringLiteral("Font"), QVariant::fromValue(font)},
            {QStringLiteral("AutoSize"), false},
            {QStringLiteral("BackColor"), 0x00C0C0u},
            {QStringLiteral("ForeColor"), 0u},
            {QStringLiteral("BorderColor"), 0u},
            {QStringLiteral("BorderSize"), 3},
            {QStringLiteral("BorderStyle"), 0},
            {QStringLiteral("Transparent"), false},
            {QStringLiteral("Shadow"), false},
            {QStringLiteral("ShadowDepth"), 9},
            {QStringLiteral("ShadowStyle"), 3},
            {QStringLiteral("ShadowColorStart"), 0x004000u},
            {QStringLiteral("ShadowColorEnd"), 0xC0FFC0u},
            {QStringLiteral("Alignment"), 0},
            {QStringLiteral("BackColorStyle"), 0},
            {QStringLiteral("GradientBackColorEnd"), 0u}};
}

PropertyBag shapeTemplate()
{
    // Colours hold blue in the high byte and red in the low one, so 0x0000FF is red, not blue.
    return {{QStringLiteral("BackColor"), 0x0000FFu},
            {QStringLiteral("BackStyle"), 1},
            {QStringLiteral("FillColor"), 0xC0FFC0u},
            {QStringLiteral("FillStyle"), 0}};
}

PageAid handle()
{
    // Only size and colour are set here; the eight handles start out alike and differ once they
    // are placed.
    PageAid aid;
    aid.Width = 90;
    aid.Height = 90;
    aid.BackColor = 0x800000; // navy
    return aid;
}

PageLine marqueeSide()
{
    PageLine line;
    line.BorderStyle = PageLine::Dot;
    line.invert = true;
    return line;
}

} // namespace

// Members are initialised in the order the header declares them, not the order of this list.
// PicMain must therefore stay declared ahead of the arrays, which are given *PicMain here. The
// timer tasks only store their lambdas at this point.
frmMain::frmMain(SpecialTextStore& store, QWidget* parent)
    : QWidget(parent), PicMain(new PictureBox(this)), PicCentiMeter(new PictureBox(this)),
      ImgResizeLeftTop(handle()), ImgResizeCenterTop(handle()), ImgResizeRightTop(handle()),
      ImgResizeCenterLeft(handle()), ImgResizeCenterRight(handle()), ImgResizeLeftDown(handle()),
      ImgResizeCenterDown(handle()), ImgResizeRightDown(handle()), Line1(marqueeSide()), Line2(marqueeSide()),
      Line3(marqueeSide()), Line4(marqueeSide()), Progress(new ProgressBar(this)),
      PicBGForm(new PictureBox(this)), PicTemp(new PictureBox(this)),
      PCalendar1(*PicMain, QStringLiteral("PCalendar1"), designAmbient(), {}, {2760, 6000, 2505, 675},
                 ControlArray::TemplateCopy::PlacementOnly),
      Label1(*PicMain, QStringLiteral("Label1"), designAmbient(), specialTextTemplate(),
             {6720, 5520, 720, 225}),
      ZuImage(*PicMain, QStringLiteral("ZuImage"), designAmbient(), pictureTemplate(),
              {240, 5400, 1335, 1215}),
      LabelClassic(*PicMain, QStringLiteral("LabelClassic"), designAmbient(), plainTextTemplate(),
                   {5640, 5520, 675, 150}),
      ZuShape1(*PicMain, QStringLiteral("ZuShape1"), designAmbient(), shapeTemplate(),
               {4200, 5520, 255, 135}),
      txtBackUp(store), lblObjectType(QString()), lblValue(QStringLiteral("0")),
      ObjectClick(QStringLiteral("0")), lblCreate(QString()), MoveResize(QString()), CopyValue(QString()),
      CopyIndex(QStringLiteral("0")), txtLoad(QString()), IMGPathAddress(QString()),
      lblSave(QStringLiteral("Not Save")), lblProjectSavedValue(QString()), TMLeft(QStringLiteral("0")),
      lblTimeLeft(QStringLiteral("0")), lblQueryDel(QStringLiteral("0")), Loaded(QString()),
      Capturing(QStringLiteral("0")), ViewCalMove(QStringLiteral("0")), RecentValue(QString()),
      txtCalendarValue(QStringLiteral("0")), txtLBLValue(QStringLiteral("0")),
      txtLabelClassicValue(QStringLiteral("0")), txtPicValue(QStringLiteral("0")),
      txtShapeValue(QStringLiteral("0")), TmrNewPage([this] { TmrNewPage_Timer(); }),
      tmrLoadingInWizardPage([this] { tmrLoadingInWizardPage_Timer(); }),
      tmrSave([this] { tmrSave_Timer(); }), TimerPast([this] { TimerPast_Timer(); }),
      TmrDeleet([this] { TmrDeleet_Timer(); }), tmrDispalyGrid([this] { tmrDispalyGrid_Timer(); }),
      noMainWindow_(std::make_unique<NoMainWindow>())
{
    // The do-nothing link fills in until setMainWindow() supplies a real one, so callers of
    // mainWindow() need no null test.
    mainWindow_ = noMainWindow_.get();

    // A borderless child of the main window, on the workspace colour.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, SystemColors::toQColor(AppWorkspace));
    setPalette(colours);
    setFont(StdFont::toQFont(windowFont()));

    PicMain->setAmbient(designAmbient());
    // This runs before connectCells() ties the canvas's property reports to markChanged(), so the
    // first colour does not count as an edit.
    PicMain->setBackColor(White);
    PicMain->show();

    PicCentiMeter->hide();
    PicCentiMeter->Move(0, 0, 0, 375);
    Line6.BorderColor = 0xFF0000; // blue
    for (PageAid& strip : PicLine) {
        strip.Width = 20;
        strip.Height = 20;
    }
    // A parked band is one that is not drawn; the page starts without one.
    Shape1.Left = PageAid::Parked;
    CalendarMove.Visible = true;
    CalendarMove.BackColor = 0x80FF80; // green until the window's load makes it see-through
    Progress->hide();
    // A copy, so that making it bold leaves the shared window font as it is.
    FontDescription bold = windowFont();
    bold.bold = true;
    Progress->setTextFont(StdFont::create(bold));
    Progress->setTextStyle(3);
    Progress->setText(QStringLiteral("Please Wait..."));
    PicBGForm->hide();
    // With AutoSize on, the box takes the size of a picture set on it, so the box measures the
    // same as the tile.
    PicBGForm->setAutoSize(true);
    PicTemp->hide();

    // Each handler adds its own kind to the element and index it is given, which lets one
    // watchElement() serve all five arrays. A new kind needs a handler here too, or its elements
    // go unwatched.
    PCalendar1.setLoadHandler([this](HostControl& e, int n) { watchElement(ObjectKind::Calendar, e, n); });
    Label1.setLoadHandler([this](HostControl& e, int n) { watchElement(ObjectKind::Label, e, n); });
    ZuImage.setLoadHandler([this](HostControl& e, int n) { watchElement(ObjectKind::Pic, e, n); });
    LabelClassic.setLoadHandler(
        [this](HostControl& e, int n) { watchElement(ObjectKind::LabelClassic, e, n); });
    ZuShape1.setLoadHandler([this](HostControl& e, int n) { watchElement(ObjectKind::Shape, e, n); });

    // The cells already hold their starting values from the initialiser list, and the handlers are
    // attached only now, so those values set off no selection, factory or load step.
    connectCells();
    setUpCanvas();

    // Repeating timers; the window's shell gives them their work.
    TimerClock.setInterval(1);
    connect(&TimerClock, &QTimer::timeout, this, [this] { TimerClock_Timer(); });
    TimerClock.start();
    tmrAutoSave.setInterval(1000);
    // Unlike TimerClock, this timer gets its interval and handler here but is not started.
    connect(&tmrAutoSave, &QTimer::timeout, this, [this] { tmrAutoSave_Timer(); });

    // The header gives the mnu pointers no initial value, so nothing may use them before the menu
    // is built; the shell commands are connected after it.
    buildMenuBar();
    connectShellCommands();

    CalendarWindows windows = calendarWindows();
    // The former page is kept so that the destructor can put it back. Only the page slot is
    // replaced; the other windows in the set are installed again unchanged.
    previousCalendarPage_ = windows.page;
    windows.page = this;
    installCalendarWindows(windows);
}

frmMain::~frmMain()
{
    // The objects go while the cells their handlers write still exist.
    UnloadObjects();
    CalendarWindows windows = calendarWindows();
    // Another page may have taken the slot since; it is then left in place, and only a slot that
    // still names this window is given back.
    if (windows.page == this) {
        windows.page = previousCalendarPage_;
        installCalendarWindows(windows);
    }
    // A frame that took the menu bar deletes it itself.
    if (menuBar_ && menuBar_->parent() == nullptr)
        delete menuBar_.data();
}

void frmMain::connectCells()
{
    lblObjectType.setHandler([this] { lblObjectType_Change(); });
    lblValue.setHandler([this] { lblValue_Change(); });
    ObjectClick.setHandler([this] { ObjectClick_Change(); });
    MoveResize.setHandler([this] { MoveResize_Change(); });
    txtLoad.setHandler([this] { LoadDispatch(); });
    // The handler outlives the loop, so kind is captured by value; a reference would dangle by the
    // time a counter is written.
    for (const ObjectKind kind : AllObjectKinds)
        counterOf(kind).setHandler([this, kind] { counterChanged(kind); });
    // ZOrderList raises this for entries added, removed or moved, but not for setListIndex(), so
    // pressing an object to make it current does not mark the document.
    LstZOrder.Changed.connect(this, [this] { markChanged(); });
    txtBackUp.Changed.connect(this, [this](int) { markChanged(); });
    // Page colour and background picture.
    connect(PicMain, &HostControl::propertyChangeReported, this, [this] { markChanged(); });
}

// A link passed in must stay valid for as long as it is set; pass null before destroying it.
void frmMain::setMainWindow(MainWindowLink* link) { mainWindow_ = link ? link : noMainWindow_.get(); }

float frmMain::Width() const { return pixelsToTwips(width()); }
// resize() takes whole pixels, so a width that falls between two pixels reads back from Width() as
// a slightly different number of twips. The height is passed through unchanged.
void frmMain::setWidth(float twips) { resize(twipsToPixels(twips), height()); }
float frmMain::Height() const { return pixelsToTwips(height()); }
void frmMain::setHeight(float twips) { resize(width(), twipsToPixels(twips)); }

ControlArray* frmMain::arrayOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Calendar:
        return &PCalendar1;
    case ObjectKind::Pic:
        return &ZuImage;
    case ObjectKind::LabelClassic:
        return &LabelClassic;
    case ObjectKind::Shape:
        return &ZuShape1;
    case ObjectKind::Label:
        return &Label1;
    }
    // Reached only by a value outside the cases above; elementOf() turns this null into "no
    // element".
    return nullptr;
}

const ControlArray* frmMain::arrayOf(ObjectKind kind) const
{
    // The cast lets both overloads share one switch. The other overload only takes the address of
    // a member, so nothing in the const window is altered.
    return const_cast<frmMain*>(this)->arrayOf(kind);
}

HostControl* frmMain::elementOf(ObjectKind kind, int index) const
{
    const ControlArray* array = arrayOf(kind);
    return array ? array->element(index) : nullptr;
}

tavimo::PCalendar* frmMain::selectedCalendar()
{
    // The cell holds text, and text that does not convert to a 16-bit integer gives null. Only the
    // index is looked at, not lblObjectType: with picture 3 selected, this still asks for calendar
    // 3, so callers check the kind themselves where it matters.
    const vb::Converted<std::int16_t> index = vb::toInteger(lblValue.text());
    return index ? PCalendar1(index.value()) : nullptr;
}

StateCell& frmMain::counterOf(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Calendar:
        return txtCalendarValue;
    case ObjectKind::Label:
        return txtLBLValue;
    case ObjectKind::LabelClassic:
        return txtLabelClassicValue;
    case ObjectKind::Pic:
        return txtPicValue;
    case ObjectKind::Shape:
        // Shape leaves the switch for the return below. The method answers a reference and has no
        // null to give, so, unlike in arrayOf(), a value outside the cases would also get the
        // shape counter.
        break;
    }
    return txtShapeValue;
}

QString frmMain::PicAddress(int index) const
{
    // find() is used because operator[] would insert an entry for each index asked about, and
    // cannot be called on a const map.
    const auto found = picAddress_.find(index);
    return found == picAddress_.end() ? QString() : found->second;
}

void frmMain::setPicAddress(int index, const QString& path)
{
    // Indexes outside 0 to LastObjectIndex are ignored. Setting the path already recorded returns
    // early as well, so it does not mark the document changed; the same goes for an empty path on
    // an index that has no record.
    if (index < 0 || index > LastObjectIndex || PicAddress(index) == path)
        return;
    picAddress_[index] = path;
    markChanged();
}

} // namespace tavimo
