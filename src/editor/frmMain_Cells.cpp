// The handlers of the selection cells: the kind, the index, the request to
// fill the panel and the handles' trigger.
#include "editor/frmMain.h"

#include "editor/MainWindowLink.h"
#include "platform/core/vb.h"

#include <QAction>

namespace tavimo {

namespace {

bool isControlValue(const QString& kind) { return kind.isEmpty() || kind == QLatin1String("Stop"); }

} // namespace

void frmMain::lblObjectType_Change()
{
    if (Loading != 0 || isControlValue(lblObjectType.text()))
        return;
    QString kind = lblObjectType.text();
    if (const std::optional<ObjectKind> object = kindOfWord(kind)) {
        const int index = vb::toInteger(lblValue.text()).valueOr(-1);
        if (HostControl* selected = elementOf(*object, index)) {
            using Box = MainWindowLink::GeometryBox;
            mainWindow().setGeometryBox(Box::TxtWidth, vb::singleText(selected->Width()));
            mainWindow().setGeometryBox(Box::txtHeight, vb::singleText(selected->Height()));
            mainWindow().setGeometryBox(Box::txtLeft, vb::singleText(selected->Left()));
            mainWindow().setGeometryBox(Box::txtTop, vb::singleText(selected->Top()));
        }
    }
    if (kind == QLatin1String("Change")) {
        // Runs this handler again for "Form"; the rest of this run sees it too.
        lblObjectType.setText(QStringLiteral("Form"));
        kind = lblObjectType.text();
    }
    mainWindow().SetToolBox().setText(kind);
    const bool page = kind == QLatin1String("Form");
    mnuDeleet->setEnabled(!page);
    mainWindow().setButtonEnabled(MainWindowLink::Button::cmdDelete, !page);
}

// A change of the selection alone leaves the document as it was: only the
// model's own changes mark it (markChanged).
void frmMain::lblValue_Change()
{
    mainWindow().setInfoLine(
        3, QStringLiteral("Used Object: ") + QString::number(objectCount()) + QStringLiteral(" Object"));
}

void frmMain::ObjectClick_Change()
{
    if (const std::optional<ObjectKind> kind = kindOfWord(ObjectClick.text()))
        sendProperties(*kind);
}

void frmMain::MoveResize_Change() { PlaceSelectionHandles(); }

void frmMain::sendProperties(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Pic:
        SendPicProperties();
        break;
    case ObjectKind::Shape:
        SendShapeProperties();
        break;
    case ObjectKind::Calendar:
        SendCalendarProperties();
        break;
    case ObjectKind::Label:
        SendLabelProperties();
        break;
    case ObjectKind::LabelClassic:
        SendLabelClassicProperties();
        break;
    }
}

} // namespace tavimo
