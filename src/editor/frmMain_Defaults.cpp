// What a new object of each kind is given: the create-mode defaults, step by
// step in their order, and the copy of the clipboard object.
#include "editor/frmMain.h"

#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"

namespace tavimo {

namespace {

void defaultShape(tavimo::ZuShape& shape)
{
    shape.setFillColor(0x0000FF);
    shape.setBorderColor(0x000001);
    shape.setHeight(1000);
    shape.setWidth(3000);
    shape.setBorderStyle(1);
    shape.Move(200, 200);
    shape.ZOrder(0);
}

void defaultPlainText(tavimo::LabelAngle& text, int index)
{
    text.setCaption(QStringLiteral("Text ") + QString::number(index));
    text.setAngle(0);
    text.setForeColor(0x666666);
    text.setBackColor(0xEBEBC4);
    text.Font()->setSize(35.0);
    text.Font()->setBold(true);
    text.setBackStyle(1);
    // Fits the text once, then keeps the size.
    text.setAutoSize(true);
    text.setAutoSize(false);
    text.Move(100, 200, 2000, 1000);
    text.ZOrder(0);
}

} // namespace

void frmMain::applyDefaults(ObjectKind kind, HostControl& element, int index)
{
    const QString n = QString::number(index);
    switch (kind) {
    case ObjectKind::Shape:
        defaultShape(static_cast<tavimo::ZuShape&>(element));
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("Shape"));
        break;
    case ObjectKind::Pic: {
        auto& picture = static_cast<tavimo::ZuImage&>(element);
        picture.hide();
        // A missing default picture leaves the object empty, its path kept.
        static_cast<void>(picture.LoadImage_FromFile(defaultPicturePath()));
        setPicAddress(index, defaultPicturePath());
        picture.setBorder(QStringLiteral("1"));
        picture.ZOrder(0);
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("Pic"));
        picture.Move(100, 200);
        break;
    }
    case ObjectKind::LabelClassic:
        defaultPlainText(static_cast<tavimo::LabelAngle&>(element), index);
        lblValue.setText(n);
        lblObjectType.setText(QStringLiteral("LabelClassic"));
        break;
    case ObjectKind::Calendar:
    case ObjectKind::Label:
        break;
    }
}

// A copy equals its source in every persisted property: the source's
// property bag is read into the copy, and what the bag does not hold (the
// size, the picture's path, the special text's stored text) follows.
void frmMain::copyObject(ObjectKind kind, HostControl& copy, int index, int source)
{
    if (HostControl* original = elementOf(kind, source)) {
        PropertyBag persisted;
        original->writeProperties(persisted);
        copy.readProperties(persisted);
        copy.setWidth(original->Width());
        copy.setHeight(original->Height());
        if (kind == ObjectKind::LabelClassic) {
            // A caption equal to the source's own name is not in its bag.
            static_cast<tavimo::LabelAngle&>(copy).setCaption(
                static_cast<tavimo::LabelAngle*>(original)->Caption());
        }
    }
    if (kind == ObjectKind::Pic) {
        setPicAddress(index, PicAddress(source));
        static_cast<tavimo::ZuImage&>(copy).setBorder(QStringLiteral("1"));
    }
    copy.Move(float(MoveX), float(MoveY));
    copy.show();
    copy.ZOrder(0);
    if (kind == ObjectKind::LabelClassic) {
        lblValue.setText(QString::number(index));
        lblObjectType.setText(QStringLiteral("LabelClassic"));
        ShowSelectionHandles();
    }
}

} // namespace tavimo
