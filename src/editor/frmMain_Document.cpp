// The document file on the page: the writer and the save task, the page
// clear, the page reader with its load dispatch and object readers, and the
// after-load task. What each kind stores is DocumentObjects'; the format is
// DocumentFormat's.
//
// What the page holds is what the document holds: the objects the z-order
// list names that exist, back to front, hidden ones too (with their Visible
// entry), and nothing else (a cut object, parked off the page, is not
// written). The paper's size is stored, not the window's, which grows by the
// ruler strip while it shows.
//
// Reading runs no event loop: nothing that is posted or ticks can run
// between two objects, and the messages about files that are missing come
// once the page is complete. A missing background picture warns and keeps
// the page; a document whose page, z-order or colour entries cannot be read
// gives "Sorry, there is a problem." and an empty A4 page.
#include "dialogs/SpecialTextStore.h"
#include "editor/DocumentFormat.h"
#include "editor/DocumentObjects.h"
#include "editor/DocumentReader.h"
#include "editor/DocumentWriter.h"
#include "editor/frmMain.h"
#include "editor/GalleryPaths.h"
#include "editor/MainWindowLink.h"
#include "imaging/bitmap/c32bppDIB.h"
#include "platform/core/AppFolders.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/vb.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>

#include <algorithm>
#include <set>

namespace tavimo {

namespace {

using namespace DocumentFormat;

constexpr float RulerStrip = 375;
// The paper-size dialog's range, 10 to 50 cm; a document's paper is held
// within it.
constexpr float MinPaperTwips = 10 / 2.54f * 1440;
constexpr float MaxPaperTwips = 50 / 2.54f * 1440;
// The page of a document that cannot be read: A4 upright.
constexpr float A4Height = 16845;
constexpr float A4Width = 11895;
// Every index of every kind, plus one: no z-order is longer.
constexpr std::int32_t MaxZOrderCount = 5 * LastObjectIndex + 1;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::int16_t Hourglass = 11;
constexpr std::int16_t DefaultPointer = 0;
constexpr qint64 ProgressPaintMs = 40;

const QString NotSaved = QStringLiteral("File is not saved.");

QString appPath() { return AppFolders::programFolder(); }

void tell(MessageIcon icon, const QString& title, const QString& text)
{
    if (MessageBoxService* box = services().messageBox)
        box->show({icon, MessageButtons::Ok, DefaultButton::First, title, text});
}

// Each kind's section, in the writer's order.
struct SectionOfKind {
    ObjectKind kind;
    const char16_t* name;
};
constexpr SectionOfKind WrittenSections[]{
    {ObjectKind::Label, LabelSection},
    {ObjectKind::Pic, PicSection},
    {ObjectKind::LabelClassic, LabelClassicSection},
    {ObjectKind::Shape, ShapeSection},
    {ObjectKind::Calendar, CalendarSection},
};

} // namespace

float frmMain::paperHeight() const { return Height() - (PicCentiMeter->isHidden() ? 0 : RulerStrip); }

// --- The writer -------------------------------------------------------------

QByteArray frmMain::documentBytes()
{
    const QString app = appPath();
    DocumentWriter out;

    out.section(PageSection);
    out.entry(u"Height", vb::singleText(paperHeight()));
    out.entry(u"Width", vb::singleText(Width()));
    const int style = mainWindow().backgroundStyle();
    out.entry(u"BGStyle", QString::number(style));
    if (style == 0) {
        out.entry(u"BGColor", QString::number(static_cast<std::int32_t>(PicMain->BackColor())));
    } else if (style == 1) {
        out.entry(u"BGPic", DocumentObjects::storedPicturePath(mainWindow().backgroundPath(), app));
        if (const int option = mainWindow().backgroundOption(); option >= 0 && option <= 2)
            out.entry(u"OptionBG", QString::number(option));
    }

    // The listed objects that exist, each once, back to front.
    std::vector<ObjectRef> stacked;
    std::set<QString> seen;
    for (const QString& name : LstZOrder.entries()) {
        const std::optional<ObjectRef> object = parseZOrderName(name);
        if (object && elementOf(object->kind, object->index) != nullptr && seen.insert(name).second)
            stacked.push_back(*object);
    }
    out.section(ZOrderSection);
    const int count = static_cast<int>(stacked.size()) + 1;
    out.entry(u"Count", QString::number(count));
    for (int i = 0; i <= count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        out.entry(QString::number(i),
                  at < stacked.size() ? zOrderName(stacked[at].kind, stacked[at].index) : QString());
    }

    for (const SectionOfKind& section : WrittenSections) {
        std::set<int> indices;
        for (const ObjectRef& object : stacked)
            if (object.kind == section.kind)
                indices.insert(object.index);
        if (indices.empty() && section.kind != ObjectKind::Label)
            continue;
        out.section(section.name);
        for (const int n : indices) {
            switch (section.kind) {
            case ObjectKind::Label:
                DocumentObjects::writeLabel(out, *Label1(n), n, txtBackUp.text(n));
                break;
            case ObjectKind::Pic:
                DocumentObjects::writePicture(out, *ZuImage(n), n, PicAddress(n), app);
                break;
            case ObjectKind::LabelClassic:
                DocumentObjects::writeLabelClassic(out, *LabelClassic(n), n);
                break;
            case ObjectKind::Shape:
                DocumentObjects::writeShape(out, *ZuShape1(n), n);
                break;
            case ObjectKind::Calendar:
                DocumentObjects::writeCalendar(out, *PCalendar1(n), n, app);
                break;
            }
        }
    }
    return out.bytes();
}

DocumentWriter::Error frmMain::WriteDocument()
{
    mainWindow().setStatusPanel(3, QStringLiteral("Please Wait..."));
    PicMain->setMousePointer(Hourglass);
    mainWindow().setDocumentPathField(cd.FileName.isEmpty() ? NotSaved : cd.FileName);

    const QByteArray bytes = documentBytes();
    const DocumentWriter::Error error = DocumentWriter::save(cd.FileName, bytes);
    if (error == DocumentWriter::Error::None) {
        lblSave.setText(QStringLiteral("Saved"));
        lblProjectSavedValue.setText(cd.FileName);
    } else {
        // The document stays as it was: changed, under its former path.
        const QString current = lblProjectSavedValue.text();
        mainWindow().setDocumentPathField(current.isEmpty() ? NotSaved : current);
        tell(MessageIcon::Error, QStringLiteral("Error"),
             DocumentWriter::errorText(error) + QStringLiteral("\r\n") + cd.FileName);
    }

    mainWindow().setStatusPanel(3, QString());
    PicMain->setMousePointer(DefaultPointer);
    return error;
}

void frmMain::tmrSave_Timer()
{
    // A save asked for while a document is read waits for the page.
    if (isReadingDocument()) {
        tmrSave.post();
        return;
    }
    WriteDocument();
}

// --- The page clear -----------------------------------------------------------

void frmMain::TmrNewPage_Timer()
{
    const ChangeMarkSuspension quiet(*this);
    lblObjectType.setText(QStringLiteral("Stop"));
    lblSave.setText(QStringLiteral("Saved"));
    mainWindow().resetObjectList();
    HideSelectionHandles();
    const QString clipboard = CopyValue.text();
    CopyValue.setText(QString());
    for (const ObjectKind kind : {ObjectKind::LabelClassic, ObjectKind::Label, ObjectKind::Pic,
                                  ObjectKind::Shape, ObjectKind::Calendar})
        counterOf(kind).setText(QStringLiteral("0"));
    CopyValue.setText(clipboard);
    HideSelectionHandles();
    mainWindow().setStatusPanel(4, QString());
    mainWindow().setStatusPanel(5, QString());
    mainWindow().setPageColour(White, true);
    lblTimeLeft.setText(TMLeft.text());
    mainWindow().setBackgroundPath(QString());
    UnloadObjects();
    mainWindow().setInfoLine(
        3, QStringLiteral("Used Object: ") + QString::number(objectCount()) + QStringLiteral(" Object"));
    // The style list's handler lays the white page; the page does not wait
    // for a panel to be there.
    PicMain->setBackColor(White);
    PicMain->setPicture(QImage());
    PicBGForm->setPicture(QImage());
    mainWindow().setBackgroundStyle(0);
    lblObjectType.setText(QStringLiteral("Change"));
    lblProjectSavedValue.setText(QString());
    mainWindow().setDocumentPathField(NotSaved);
}

// --- The page reader ----------------------------------------------------------

void frmMain::tmrLoadingInWizardPage_Timer()
{
    ReadDocument();
    mainWindow().documentLoaded();
    mnuView->menuAction()->setEnabled(true);
    for (QAction* item : {mnuAddTextClassic, mnuAddCalendar, mnuAddPic, mnuAddText, mnuAddShape, mnuPrint,
                          mnuSave, mnuSaveToPic})
        item->setEnabled(true);
}

void frmMain::ReadDocument()
{
    if (isReadingDocument())
        return;
    const ChangeMarkSuspension quiet(*this);
    const DocumentReader::LoadResult loaded = DocumentReader::load(cd.FileName);
    document_ = &loaded.reader;
    missingFiles_.clear();
    const bool read = readPage(loaded.ok());
    document_ = nullptr;
    if (!read) {
        missingFiles_.clear();
        readFailed();
        return;
    }
    lblSave.setText(QStringLiteral("Saved"));
    const QStringList missing = std::exchange(missingFiles_, {});
    for (const QString& path : missing)
        tell(MessageIcon::Error, QStringLiteral("Problem"), QStringLiteral("File not found: \r\n") + path);
}

bool frmMain::readPage(bool fileRead)
{
    const DocumentReader& document = *document_;

    Progress->show();
    mainWindow().setLoading(true);
    PicMain->hide();
    mainWindow().setDocumentPathField(cd.FileName);
    lblProjectSavedValue.setText(cd.FileName);
    if (cd.FileName.isEmpty())
        mainWindow().setDocumentPathField(NotSaved);
    if (!fileRead)
        return false;

    const auto height = vb::toSingle(document.value(PageSection, u"Height"));
    const auto width = vb::toSingle(document.value(PageSection, u"Width"));
    if (!height || !width)
        return false;
    setHeight(std::clamp(height.value(), MinPaperTwips, MaxPaperTwips)
              + (PicCentiMeter->isHidden() ? 0 : RulerStrip));
    setWidth(std::clamp(width.value(), MinPaperTwips, MaxPaperTwips));
    const QString backgroundStyle = document.value(PageSection, u"BGStyle");

    const auto count = vb::toLong(document.value(ZOrderSection, u"Count"));
    if (!count)
        return false;
    LstZOrder.Clear();
    // The entry Count too: an older writer's Count could fall one short of
    // the list it wrote.
    const std::int32_t last = std::min(count.value(), MaxZOrderCount);
    for (std::int32_t i = 0; i <= last; ++i) {
        const QString name = document.value(ZOrderSection, QString::number(i));
        if (!name.isEmpty())
            LstZOrder.AddItem(name);
    }

    Progress->setText(QStringLiteral("Please Wait..."));
    const int listed = LstZOrder.ListCount();
    const double step = 100.0 / (listed - 1 == 0 ? 1 : listed - 1);
    double total = 0;
    QElapsedTimer sinceShown;
    sinceShown.start();
    for (int i = 0; i <= listed; ++i) {
        total += step;
        txtLoad.setText(LstZOrder.List(i));
        // No event loop runs until the load is over, so the bar is painted
        // on the screen here, as often as an eye can follow it.
        if (sinceShown.elapsed() >= ProgressPaintMs || i == listed) {
            Progress->setValue(static_cast<std::int32_t>(std::clamp(vb::nearest(total), -1e9, 1e9)));
            Progress->repaint();
            sinceShown.restart();
        }
    }

    if (!readBackground(backgroundStyle))
        return false;

    Progress->hide();
    Progress->setValue(0);
    mainWindow().setLoading(false);
    PicMain->show();
    lblObjectType.setText(QStringLiteral("Form"));
    mainWindow().setButtonEnabled(MainWindowLink::Button::CmdAddCalendar, true);
    mnuAddCalendar->setEnabled(true);
    return true;
}

bool frmMain::readBackground(const QString& styleText)
{
    const DocumentReader& document = *document_;
    const auto style = vb::toDouble(styleText);
    if (!style)
        return false;
    if (style.value() == 0) {
        const auto colour = vb::toLong(document.value(PageSection, u"BGColor"));
        if (!colour)
            return false;
        const auto oleColor = static_cast<std::uint32_t>(colour.value());
        PicMain->setBackColor(oleColor);
        mainWindow().setPageColour(oleColor, false);
        return true;
    }
    const QString path = GalleryPaths::LocateStoredPicture(document.value(PageSection, u"BGPic"), appPath());
    mainWindow().setBackgroundPath(path);
    if (!path.isEmpty()) {
        c32bppDIB picture;
        if (picture.LoadPicture_File(path)) {
            PicMain->setPicture(picture.Image());
            PicBGForm->setPicture(picture.Image());
        } else {
            missingFiles_.append(path);
        }
    }
    mainWindow().setBackgroundStyle(1);
    if (const auto option = vb::toInteger(document.value(PageSection, u"OptionBG"));
        option && option.value() >= 0 && option.value() <= 2)
        mainWindow().setBackgroundOption(option.value());
    return true;
}

void frmMain::readFailed()
{
    TmrNewPage.post();
    LstZOrder.Clear();
    Progress->hide();
    Progress->setValue(0);
    mainWindow().setLoading(false);
    tell(MessageIcon::Error, QStringLiteral("Error"), QStringLiteral("Sorry, there is a problem."));
    lblObjectType.setText(QStringLiteral("Form"));
    setHeight(A4Height + (PicCentiMeter->isHidden() ? 0 : RulerStrip));
    setWidth(A4Width);
    show();
    PicMain->show();
}

// --- The load dispatch and the object readers ---------------------------------

// Reads the object that txtLoad names. A name that is not an object's (an
// unknown kind, an index not written as the writer writes it, the template
// index 0) reads nothing, so no document reaches a template.
void frmMain::LoadDispatch()
{
    const float room = mainWindow().progressWidth();
    Progress->Move(0, 0, room > 0 ? room : std::max(0.0f, Width() - 400), Progress->Height());
    Loading = 1;
    mainWindow().hidePanelControls();
    lblObjectType.setText(QStringLiteral("Stop"));
    if (const std::optional<ObjectRef> object = parseZOrderName(txtLoad.text())) {
        LoadIndex = object->index;
        lblValue.setText(QString::number(object->index));
        ReadObjectSettings(object->kind);
    }
    Loading = 0;
}

void frmMain::ReadObjectSettings(ObjectKind kind)
{
    ControlArray* array = arrayOf(kind);
    if (document_ == nullptr || array == nullptr)
        return;
    const DocumentReader& document = *document_;
    const int n = LoadIndex;
    lblValue.setText(QString::number(n));
    // An element that exists already is read again in place. The element
    // lays itself out once, when all its entries are read.
    std::optional<HostControl::LayoutHold> hold;
    if (array->Load(n, &hold) == ControlArray::LoadError::OutOfRange || array->element(n) == nullptr)
        return;
    if (!hold)
        hold.emplace(*array->element(n));
    const QString app = appPath();

    switch (kind) {
    case ObjectKind::Label: {
        tavimo::Label& label = *Label1(n);
        const QString text = DocumentObjects::readLabel(document, n, label);
        txtBackUp.setText(n, text);
        label.setVisible(true);
        label.ZOrder(0);
        mainWindow().setPanelFieldText(0, text);
        label.setText(text);
        label.Refresh();
        hold.reset();
        mainWindow().setSpecialTextChange(QString::number(n));
        break;
    }
    case ObjectKind::Pic:
        setPicAddress(
            n, DocumentObjects::readPicture(document, n, *ZuImage(n), app, [this](const QString& path) {
                missingFiles_.append(path);
            }));
        break;
    case ObjectKind::LabelClassic: {
        tavimo::LabelAngle& text = *LabelClassic(n);
        const QString caption = DocumentObjects::readLabelClassic(document, n, text);
        mainWindow().setPanelFieldText(0, caption);
        text.setCaption(caption);
        text.setVisible(true);
        text.ZOrder(0);
        text.Refresh();
        break;
    }
    case ObjectKind::Shape:
        DocumentObjects::readShape(document, n, *ZuShape1(n));
        break;
    case ObjectKind::Calendar:
        DocumentObjects::readCalendar(document, n, *PCalendar1(n), app);
        break;
    }

    hold.reset();
    // Registered, not created: the object list gets it, the z-order has it.
    lblObjectType.setText(QStringLiteral("Stop"));
    const QString clipboard = CopyValue.text();
    CopyValue.setText(QString());
    counterOf(kind).setText(QString::number(n));
    CopyValue.setText(clipboard);
}

} // namespace tavimo
