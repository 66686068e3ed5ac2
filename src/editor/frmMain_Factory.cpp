// The object factory: the counters' change handler with its three modes, the
// Add Object commands and the creation from a dragged band.
#include "editor/frmMain.h"

#include "editor/MainWindowLink.h"
#include "platform/core/AppFolders.h"
#include "platform/core/PathResolver.h"
#include "platform/core/vb.h"

#include <QAction>

namespace tavimo {

namespace {

using Button = MainWindowLink::Button;
using AddTool = MainWindowLink::AddTool;

// The counter's index: a 16-bit number of 0 or more; none for anything else,
// which creates nothing.
std::optional<int> counterIndex(const StateCell& counter)
{
    const vb::Converted<std::int16_t> index = vb::toInteger(counter.text());
    if (!index || index.value() < 0)
        return std::nullopt;
    return index.value();
}

} // namespace

// Falls back to the unresolved path when the resolver finds nothing, so the result is never empty.
QString frmMain::defaultPicturePath()
{
    const QString path = AppFolders::programFolder() + QStringLiteral("/Gallery/pic/KAVENORIX.png");
    const QString found = PathResolver::resolve(path);
    return found.isEmpty() ? path : found;
}

// The number written to a counter asks for that index, while CopyValue and lblObjectType choose
// what is done with it. Both must therefore be set before the counter is written.
void frmMain::counterChanged(ObjectKind kind)
{
    StateCell& counter = counterOf(kind);
    ControlArray* array = arrayOf(kind);
    const std::optional<int> read = counterIndex(counter);
    if (array == nullptr || !read)
        return;
    const int n = *read;
    const bool calendar = kind == ObjectKind::Calendar;

    mainWindow().setButtonEnabled(Button::cmdDelete, false);
    // Adding a calendar stays barred until the copy branch or factoryTail allows it again. For one
    // read from a document that is the end of readPage, because factoryTail returns early there.
    if (calendar) {
        mainWindow().setButtonEnabled(Button::CmdAddCalendar, false);
        mainWindow().setButtonEnabled(Button::CmdPast, false);
        mnuAddCalendar->setEnabled(false);
        mnuPast->setEnabled(false);
    }

    FactoryMode mode = FactoryMode::Create;
    // Copy is tested before "Stop", so a kind word left in CopyValue would win over it. The object
    // reader and the page clear empty CopyValue around their counter writes for this reason.
    if (CopyValue.text() == kindWord(kind))
        mode = FactoryMode::Copy;
    else if (lblObjectType.text() == QLatin1String("Stop"))
        mode = FactoryMode::Register;

    if (mode != FactoryMode::Register) {
        // A fresh object never replaces one that exists: an occupied index
        // hands the work to the first free one, in one nested write.
        const std::optional<int> free = array->firstFreeFrom(n);
        if (!free)
            return;
        if (*free != n) {
            // With 4 taken and 5 free, a request for 4 writes 5 here. That write runs this handler
            // again, which makes object 5, and the outer call has nothing left to do. The counter
            // then holds the index really used.
            counter.setText(QString::number(*free));
            return;
        }
        if (mode == FactoryMode::Create && calendar)
            lblValue.setText(QString::number(n));
        // A new object lays itself out once, with its defaults.
        std::optional<HostControl::LayoutHold> hold;
        if (array->Load(n, &hold) != ControlArray::LoadError::None)
            return;
        // Only a loaded element marks the document changed; Register mode never gets here, so
        // reading a file does not.
        markChanged();
        HostControl& element = *array->element(n);
        if (mode == FactoryMode::Copy) {
            hold.reset();
            copyObject(kind, element, n, vb::toInteger(CopyIndex.text()).valueOr(-1));
            if (!listObject(kind, n))
                return;
            if (calendar) {
                static_cast<tavimo::PCalendar&>(element).setBorder(QStringLiteral("1"));
                mainWindow().setButtonEnabled(Button::CmdAddCalendar, true);
                mnuAddCalendar->setEnabled(true);
            }
            // A copy is listed above and skips factoryTail, so no handles are placed here.
            return;
        }
        applyDefaults(kind, element, n);
        hold.reset();
    }
    factoryTail(kind, n);
}

void frmMain::factoryTail(ObjectKind kind, int index)
{
    // Comes before the list check, so a shape read from a document also puts its border width in
    // the panel.
    if (kind == ObjectKind::Shape) {
        mainWindow().setPanelLabelEnabled(1, true);
        mainWindow().setPanelFieldEnabled(0, true);
        if (const tavimo::ZuShape* shape = ZuShape1(index))
            mainWindow().setPanelFieldText(0, QString::number(shape->BorderWidth()));
        mainWindow().setPanelCheck(0, 1);
    }
    // Index 0 is the template and is not listed. An object being read is already in the z-order,
    // so listObject returns false and no handles are placed during a load.
    if (index > 0 && !listObject(kind, index))
        return;
    if (kind == ObjectKind::Calendar) {
        mainWindow().setButtonEnabled(Button::CmdAddCalendar, true);
        mnuAddCalendar->setEnabled(true);
    }
    PlaceSelectionHandles();
}

// False means the z-order already had the name, not that nothing was done: the object list has its
// entry by then. A new name goes to the end of the z-order, which is the front of the page.
bool frmMain::listObject(ObjectKind kind, int index)
{
    const QString name = displayName(kind, index);
    mainWindow().addObjectListEntry(name);
    mainWindow().setObjectListText(name);
    const QString stacked = zOrderName(kind, index);
    if (LstZOrder.contains(stacked))
        return false;
    LstZOrder.AddItem(stacked);
    return true;
}

HostControl* frmMain::addObject(ObjectKind kind)
{
    lblCreate.setText(QStringLiteral("None"));
    // Replaces a kind word left by an earlier copy, which would make the handler copy instead of
    // create.
    CopyValue.setText(QStringLiteral("None"));
    StateCell& counter = counterOf(kind);
    // Text that is no number counts as 0, so the first request is 1. After 32767 the sum no longer
    // fits 16 bits, the handler ignores it and the caller gets null.
    counter.setText(vb::doubleText(vb::val(counter.text()).valueOr(0) + 1));
    // Read again after the write, since the handler may have moved the counter on to a free index.
    const std::optional<int> index = counterIndex(counter);
    return index ? elementOf(kind, *index) : nullptr;
}

void frmMain::mnuAddShape_Click()
{
    HostControl* shape = addObject(ObjectKind::Shape);
    if (shape == nullptr)
        return;
    PlaceSelectionHandles();
    shape->show();
}

void frmMain::mnuAddTextClassic_Click()
{
    auto* text = static_cast<tavimo::LabelAngle*>(addObject(ObjectKind::LabelClassic));
    if (text == nullptr)
        return;
    text->setAutoSize(true);
    text->show();
}

void frmMain::mnuAddPic_Click()
{
    auto* picture = static_cast<tavimo::ZuImage*>(addObject(ObjectKind::Pic));
    if (picture == nullptr)
        return;
    // On and straight off again: the picture is fitted once, and automatic sizing is not left on
    // to work against a later resize.
    picture->setAutoSize(true);
    picture->setAutoSize(false);
    // The handler placed the handles before this sizing, so they are placed again around the new
    // rectangle.
    PlaceSelectionHandles();
    picture->show();
}

void frmMain::mnuAddText_Click()
{
    auto* text = static_cast<tavimo::Label*>(addObject(ObjectKind::Label));
    if (text == nullptr)
        return;
    text->setAutoSize(true);
    text->setAutoSize(false);
    PlaceSelectionHandles();
    text->show();
}

void frmMain::mnuAddCalendar_Click()
{
    auto* calendar = static_cast<tavimo::PCalendar*>(addObject(ObjectKind::Calendar));
    if (calendar == nullptr)
        return;
    // Sizes itself to its day grid once.
    calendar->setAutoSizeCalendar(QStringLiteral("1"));
    calendar->setAutoSizeCalendar(QStringLiteral("0"));
    calendar->show();
}

void frmMain::CreateFromBand()
{
    if (Shape1.isParked())
        return;
    for (PageAid& strip : PicLine)
        strip.Visible = false;
    // Hiding the outline leaves its coordinates alone; they are read below for the new object.
    Shape1.Visible = false;
    CopyValue.setText(QString());

    struct Tool {
        AddTool tool;
        ObjectKind kind;
    };
    static constexpr Tool tools[] = {
        {AddTool::cmdAddLabelClassic, ObjectKind::LabelClassic},
        {AddTool::CmdAddCalendar, ObjectKind::Calendar},
        {AddTool::cmdAddLabelSpecial, ObjectKind::Label},
        {AddTool::cmdAddPic, ObjectKind::Pic},
        {AddTool::cmdAddShape, ObjectKind::Shape},
    };
    // Each armed tool on its own; the tools exclude each other, so normally
    // one at most.
    for (const Tool& tool : tools) {
        if (!mainWindow().isAddToolArmed(tool.tool))
            continue;
        StateCell& counter = counterOf(tool.kind);
        // Taken before the counter write, because lblValue may still name an older object if
        // nothing is made; only a higher count shows a new one.
        const int before = objectCount();
        counter.setText(vb::doubleText(vb::val(counter.text()).valueOr(0) + 1));
        HostControl* object = elementOf(tool.kind, vb::toInteger(lblValue.text()).valueOr(-1));
        // Nothing made (a kind the page lacks, no index left): no object of
        // the selection is moved in its place.
        if (object == nullptr || objectCount() == before)
            return;
        object->setTop(Shape1.Top);
        object->setLeft(Shape1.Left);
        object->setWidth(Shape1.Width);
        object->setHeight(Shape1.Height);
        // Reached only once an object exists, so a failed attempt leaves the tool armed.
        mainWindow().setAddToolArmed(tool.tool, false);
        object->show();
        PlaceSelectionHandles();
        sendProperties(tool.kind);
    }
}

} // namespace tavimo
