// The model's upkeep: counting and unloading objects, and marking the
// document changed on every change of the model.
#include "editor/frmMain.h"

#include "dialogs/SpecialTextStore.h"
#include "platform/gui/StdFont.h"

#include <QMoveEvent>
#include <QResizeEvent>

namespace tavimo {

int frmMain::objectCount() const
{
    int count = 0;
    for (const ObjectKind kind : AllObjectKinds)
        if (const ControlArray* array = arrayOf(kind))
            count += array->Count() - 1;
    return count;
}

void frmMain::UnloadObjects()
{
    for (const ObjectKind kind : {ObjectKind::Calendar, ObjectKind::Pic, ObjectKind::Label, ObjectKind::Shape,
                                  ObjectKind::LabelClassic}) {
        ControlArray* array = arrayOf(kind);
        if (array == nullptr)
            continue;
        array->templateElement().hide();
        for (const int index : array->objectIndices())
            array->Unload(index);
    }
    ZuImage.Template().ClearImage();
    LabelClassic.Template().setAngle(0);
}

void frmMain::markChanged()
{
    if (Loading != 0 || changeMarksSuspended_ > 0)
        return;
    lblSave.setText(QStringLiteral("Not Save"));
}

namespace {

// Reported by the objects but no part of the document: the selection frame,
// the pointer, and the enabled state (the lock).
bool isViewOnly(const QString& property)
{
    for (const char* name : {"Border", "MousePointer", "MouseIcon", "Enabled"})
        if (property == QLatin1String(name))
            return true;
    return false;
}

} // namespace

void frmMain::watchElement(ObjectKind kind, HostControl& element, int index)
{
    connectObjectEvents(kind, element, index);
    connect(&element, &HostControl::propertyChangeReported, this, [this, &element](const QString& name) {
        if (isViewOnly(name))
            return;
        if (name.startsWith(QLatin1String("Font")))
            watchFonts(element);
        markChanged();
    });
    watchFonts(element);
    // Moves and resizes of objects on the shown page.
    element.installEventFilter(this);
}

// A font changed through the object's font reports nothing on the object.
// The connection ends with the element, or with a font it no longer holds.
void frmMain::watchFonts(HostControl& element)
{
    std::vector<StdFont*> fonts;
    if (const auto* text = qobject_cast<const tavimo::LabelAngle*>(&element)) {
        fonts.push_back(text->Font().get());
    } else if (const auto* special = qobject_cast<const tavimo::Label*>(&element)) {
        fonts.push_back(special->Font().get());
    } else if (const auto* calendar = qobject_cast<const tavimo::PCalendar*>(&element)) {
        // The objects behind Font, FontShamsiMonth and FontWord, read
        // without spreading them over the other cells.
        fonts.push_back(calendar->dateLabel(0).font().get());
        fonts.push_back(calendar->FontShamsiMonth().get());
        fonts.push_back(calendar->lbl(0).font().get());
    }
    for (StdFont* font : fonts)
        if (font != nullptr)
            connect(font, &StdFont::changed, &element, [this] { markChanged(); });
}

// A move or resize sent while the page is shown; the ones Qt delivers late
// to a widget that was hidden carry no old place and change nothing.
bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move) {
        const auto* move = static_cast<const QMoveEvent*>(event);
        if (move->oldPos() != move->pos())
            markChanged();
    } else if (event->type() == QEvent::Resize) {
        const auto* resize = static_cast<const QResizeEvent*>(event);
        if (resize->oldSize().isValid() && resize->oldSize() != resize->size())
            markChanged();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tavimo
