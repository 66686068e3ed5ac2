// The objects under the mouse and keys: press, drag and release of each
// kind, the band over an object, the arrow keys, the least sizes, double
// clicks, and the calendar's drag overlay.
#include "editor/ShownPageFixture.h"

#include <QPointer>

using pagetest::ShownPage;
using tavimo::MainWindowLink;
using tavimo::ObjectKind;

namespace {

using AddTool = MainWindowLink::AddTool;
using Box = MainWindowLink::GeometryBox;
using Button = MainWindowLink::Button;

class ObjectEvents : public ShownPage { };

TEST_F(ObjectEvents, ATextDraggedByFiveHundredAndThreeHundredEndsThereWithItsPlaceInTheStatusBar)
{
    tavimo::HostControl& text = add(ObjectKind::Label, {1000, 1000, 2000, 1000});
    page->lblObjectType.setText(QStringLiteral("Form"));

    pagetest::Mouse mouse(*page);
    const QPointF from = at(&text, 300, 200);
    mouse.press(from);
    EXPECT_EQ(page->lblObjectType.text(), "Label");
    EXPECT_EQ(page->lblValue.text(), "1");
    EXPECT_TRUE(page->MouseHeld);
    EXPECT_EQ(status(4), "Selected Object: Custom Text ");
    EXPECT_EQ(main.objectListText, "Custom Text 1");
    EXPECT_EQ(page->LstZOrder.ListIndex(), 0);
    EXPECT_FALSE(page->ImgResizeLeftTop.Visible) << "the handles hide during the drag";
    // Two steps, each a pointer position relative to the text's first place.
    mouse.move(from + QPointF(250, 150) / 15.0);
    mouse.move(from + QPointF(500, 300) / 15.0);
    mouse.release(from + QPointF(500, 300) / 15.0);

    EXPECT_EQ(placeOf(text), QRectF(1500, 1300, 2000, 1000));
    EXPECT_EQ(status(5), "Left: 1500 , Top: 1300");
    EXPECT_FALSE(page->MouseHeld);
    EXPECT_TRUE(page->ImgResizeLeftTop.Visible);
    EXPECT_EQ(placeOf(page->ImgResizeLeftDown), QRectF(1410, 1210, 90, 90));
    EXPECT_EQ(page->lblCreate.text(), "None") << "the release sent the text's properties";
    EXPECT_TRUE(page->mnuDeleet->isEnabled());
    EXPECT_TRUE(main.buttons[Button::CmdCopy]);
    EXPECT_EQ(page->MoveX, 1500 + 300) << "the paste point: the release on the page";
    EXPECT_TRUE(popups.empty());
}

} // namespace
