/*
 * Checks how the button stores, derives and announces its property values, rather than how its
 * picture looks. Buttons are either filled from a property bag through place, set up by initNew,
 * or changed through setters on the fixture's own button. The results are then read back through
 * getters, a written bag, or the names collected from propertyChangeReported. Several tables run
 * their cases on one button without resetting it, so a row can depend on the rows above it and the
 * order of the rows matters.
 */
#include "ButtonTestSupport.h"

#include "doubles/FakeServices.h"
#include "platform/gui/StdFont.h"
#include "platform/gui/SystemColors.h"
#include "widgets/button/ButtonPaint.h"

#include <QCursor>

using buttontest::ButtonWindow;
using tavimo::kwbutton;
using tavimo::PropertyBag;
using tavimo::StdPicture;

namespace {

constexpr std::uint32_t Face = 0xC0C0C0; // the button face of the fixed system colours
constexpr std::uint32_t Text = 0x000000;

// The names keep the order and the letter case in which they were written, so comparing this list
// also pins the order of the keys and their exact spelling.
QStringList namesOf(const PropertyBag& bag)
{
    QStringList names;
    for (const PropertyBag::Entry& e : bag.entries())
        names << e.name;
    return names;
}

StdPicture picture(int size, int type)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    return StdPicture::fromImage(image, type);
}

// Collects reported property names across a whole test. A test that expects an exact list has to
// clear reports just before the step it measures, or names from its own preparation would be
// counted.
class ButtonProperties : public ButtonWindow {
public:
    void SetUp() override
    {
        // The base set-up has to run first, because the connection below needs button to exist.
        ButtonWindow::SetUp();
        QObject::connect(button, &tavimo::HostControl::propertyChangeReported,
                         [this](const QString& name) { reports << name; });
    }
    QStringList reports;
};

} // namespace

TEST_F(ButtonProperties, AnEmptyBagReadsTheDefaultsAndDefaultsAreNotWritten)
{
    kwbutton* b = place(PropertyBag{});
    EXPECT_EQ(b->ButtonStyle(), 1);
    // Style 1 turns the focus rectangle on when it is chosen through setButtonStyle. Reading a bag
    // does not take that step, so the value for a missing key, false, stands beside style 1.
    EXPECT_FALSE(b->ShowFocusRect());
    EXPECT_EQ(b->BackColor(), Face);
    EXPECT_EQ(b->ForeColor(), Text);
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(b->Caption(), "kwbutton");
    EXPECT_FALSE(b->Value());
    EXPECT_EQ(b->MousePointer(), 0);
    EXPECT_EQ(b->PictureSize(), 0);
    EXPECT_EQ(b->MaskColor(), 0xE0E0E0u);
    EXPECT_FALSE(b->UseMaskColor());
    EXPECT_FALSE(b->CheckBoxMode());
    EXPECT_EQ(b->PictureAlign(), 1);
    EXPECT_EQ(b->CaptionAlign(), 1);
    EXPECT_EQ(b->Font()->description(), b->Ambient().font);

    // "kwbutton" is written, since the value not written is "kwbutton1".
    PropertyBag out;
    b->writeProperties(out);
    EXPECT_EQ(namesOf(out), QStringList({"Caption"}));
    b->setCaption(QStringLiteral("kwbutton1"));
    out.clear();
    b->writeProperties(out);
    EXPECT_TRUE(out.isEmpty());
    // The caption "kwbutton1" does not survive a round trip: it is left out when written, and a
    // missing Caption reads as "kwbutton".
    EXPECT_EQ(place(out)->Caption(), "kwbutton");
}

TEST_F(ButtonProperties, EveryPropertyIsWrittenInItsOrderUnderItsKeyAndReadsBack)
{
    // Keys in other cases than they are written still read.
    const PropertyBag design{
        {"buttonstyle", 8},
        {"ShowFocusRect", true},
        {"Font", QVariant::fromValue(tavimo::FontDescription{"Tahoma", 90000, true})},
        {"BackColor", 0x123456u},
        {"Enabled", false},
        {"Caption", "&Save"},
        {"Value", true},
        {"MousePointer", 2},
        {"HandPointer", true},
        {"MouseIcon", QVariant::fromValue(picture(8, StdPicture::Icon))},
        {"Picture", QVariant::fromValue(picture(16, StdPicture::Bitmap))},
        {"PictureHover", QVariant::fromValue(picture(16, StdPicture::Bitmap))},
        {"PICTURESIZE", 2},
        {"MaskColor", 0xFF00FFu},
        {"UseMaskColor", true},
        {"CheckBoxMode", true},
        {"PictureAlign", 4},
        {"CaptionAlign", 2},
        {"ForeColor", 0x0000FFu},
    };
    kwbutton* b = place(design);
    EXPECT_EQ(b->ButtonStyle(), 8);
    EXPECT_EQ(b->BackColor(), 0x123456u); // reading applies no style defaults
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(b->Font()->Name(), "Tahoma");
    EXPECT_TRUE(b->Font()->Bold());
    EXPECT_EQ(b->MousePointer(), 2); // the icon is kept, the stored code shown
    EXPECT_EQ(b->Picture().Type(), StdPicture::Bitmap);
    EXPECT_TRUE(b->Value());
    // Reading a caption also derives the access key: "&Save" gives "s", in lower case.
    EXPECT_EQ(b->AccessKey(), "s");

    PropertyBag out;
    b->writeProperties(out);
    // Reading accepts keys in any case, but this comparison is exact. Spellings such as
    // "pictureSize" and "UseMaskCOlor" are therefore part of what is expected, and so is the
    // order, which differs from that of the design bag.
    EXPECT_EQ(namesOf(out),
              QStringList({"ButtonStyle", "ShowFocusRect", "Enabled", "Font", "BackColor", "Caption",
                           "ForeColor", "CheckBoxMode", "Value", "MousePointer", "HandPointer", "MouseIcon",
                           "Picture", "PictureHover", "PictureAlign", "pictureSize", "UseMaskCOlor",
                           "MaskColor", "CaptionAlign"}));
    kwbutton* copy = place(out);
    PropertyBag again;
    copy->writeProperties(again);
    // Stops the test if the names differ, since the loop below uses one index for both bags and
    // would otherwise pair unrelated entries or run past the end of the shorter one.
    ASSERT_EQ(namesOf(again), namesOf(out));
    for (std::size_t i = 0; i < out.entries().size(); ++i) {
        // Picture values are left out of the value comparison; for them only the presence and
        // position of the key are checked.
        if (out.entries()[i].value.metaType() != QMetaType::fromType<StdPicture>()) {
            EXPECT_EQ(again.entries()[i].value, out.entries()[i].value)
                << out.entries()[i].name.toStdString();
        }
    }
}

TEST_F(ButtonProperties, PlacedAnewADialogButtonGetsStyleZeroTahomaAndItsName)
{
    auto* b = new kwbutton(window.get());
    tavimo::AmbientProperties ambient;
    ambient.displayName = QStringLiteral("cmdOk");
    // The ambient values go in before initNew because the new button takes its caption from
    // displayName, here "cmdOk".
    b->setAmbient(ambient);
    b->initNew();
    EXPECT_EQ(b->ButtonStyle(), 0);
    EXPECT_TRUE(b->ShowFocusRect());
    EXPECT_EQ(b->Caption(), "cmdOk");
    EXPECT_EQ(b->Font()->Name(), "Tahoma");
    EXPECT_EQ(b->BackColor(), Face);
    EXPECT_EQ(b->ForeColor(), Text);
    EXPECT_EQ(b->MaskColor(), 0xE0E0E0u);
}

TEST_F(ButtonProperties, EachStyleBringsItsColoursAndFocusRectangle)
{
    struct Case {
        int style;
        std::uint32_t back;
        std::uint32_t fore;
        bool focusRect;
    };
    // The rows run in this order on one button. The last two expect 0xE6CAA7 only because style 15
    // has just set it, so a row added or moved after style 15 changes what they must expect.
    const Case cases[] = {
        {0, Face, Text, true},
        {1, Face, Text, true},
        {2, 0xE7EBEC, Text, false},
        {3, 0xECF1F1, Text, false},
        {4, 0xE3E3E3, Text, false},
        {5, 0xAA6D00, 0xFFFFFF, true},
        {6, 0xE1D6D5, Text, true},
        {7, 0xFFD1AD, Text, false},
        {8, Face, Text, false},
        {9, Face, Text, false},
        {10, 0xFFD1AD, Text, false},
        {11, Face, Text, false},
        {12, Face, Text, false},
        {13, 0xFCE1CA, Text, false},
        {14, 0xD0D0D0, Text, false},
        {15, 0xE6CAA7, Text, true},
        // Any other style keeps the colour it has.
        {16, 0xE6CAA7, Text, false},
        {-1, 0xE6CAA7, Text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Green text and the opposite focus rectangle make sure that a match comes from the style
        // and is not left over. Even the unknown styles 16 and -1 must put the text back to black
        // and turn the rectangle off.
        button->setForeColor(0x00FF00);
        button->setShowFocusRect(!c.focusRect);
        // Clearing here drops the names reported by the two setters above. What remains shows that
        // a style change reports only ButtonStyle, although it also changes colours and the focus
        // rectangle.
        reports.clear();
        button->setButtonStyle(c.style);
        EXPECT_EQ(button->BackColor(), c.back);
        EXPECT_EQ(button->ForeColor(), c.fore);
        EXPECT_EQ(button->ShowFocusRect(), c.focusRect);
        EXPECT_EQ(reports, QStringList({"ButtonStyle"}));
    }
    // Each channel goes from 212 to 227, which is the back colour expected of style 4.
    EXPECT_EQ(tavimo::ButtonPaint::ShiftColor(0xD4D4D4, 0.06f), 0xE3E3E3u);
}

TEST_F(ButtonProperties, TheAccessKeyIsTheCharacterAfterTheFirstSingleAmpersand)
{
    struct Case {
        const char* caption;
        const char* key;
    };
    // A pair of ampersands is skipped as literal text. In "&&x &Yes" the pair is the first group
    // and the single one before Y is the second, giving "y". In "&&&&x &y" two pairs use up both
    // groups, so the later "&y" is never reached.
    const Case cases[] = {
        {"&Close", "c"},
        {"Save &As", "a"},
        {"No key", ""},
        {"a && b", ""},
        {"&&x &Yes", "y"},
        {"x&", ""},
        {"&", ""},
        {"Q", ""},
        {"&&&&x &y", ""}, // only the first two ampersand
                          // groups are looked at
        {"&&&y", "y"},
        {"&&x&Z", "z"},
    };
    for (const Case& c : cases) {
        button->setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(button->AccessKey(), QString::fromUtf8(c.key)) << c.caption;
        EXPECT_EQ(button->AccessKeys(), QString::fromUtf8(c.key)) << c.caption;
    }
}

TEST_F(ButtonProperties, SettersReportTheirNames)
{
    struct Case {
        const char* name;
        std::function<void(kwbutton&)> set;
        QStringList reported;
    };
    // These cases build on each other: the first turns CheckBoxMode on, the second sets Value, and
    // the third turns the mode off and then writes Value, which is ignored and adds no report.
    const Case cases[] = {
        {"CheckBoxMode", [](kwbutton& b) { b.setCheckBoxMode(true); }, {"Value", "CheckBoxMode"}},
        {"Value on a toggle", [](kwbutton& b) { b.setValue(true); }, {"Value"}},
        {"Value on a plain button",
         [](kwbutton& b) { b.setCheckBoxMode(false), b.setValue(true); },
         {"Value", "CheckBoxMode"}},
        {"PictureHover without Picture",
         [](kwbutton& b) {
             // Clearing Picture reports nothing, as the next case shows, so both expected names
             // come from setPictureHover, which also reports Picture when there is none.
             b.setPicture(StdPicture());
             b.setPictureHover(picture(16, StdPicture::Icon));
         },
         {"Picture", "PictureHover"}},
        {"Picture none", [](kwbutton& b) { b.setPicture(StdPicture()); }, {}},
        {"MouseIcon", [](kwbutton& b) { b.setMouseIcon(picture(8, StdPicture::Icon)); }, {"MouseIcon"}},
        {"ForeColor", [](kwbutton& b) { b.setForeColor(0x0000FF); }, {"ForeColor"}},
        {"Enabled", [](kwbutton& b) { b.setEnabled(true); }, {"Enabled"}},
    };
    for (const Case& c : cases) {
        reports.clear();
        c.set(*button);
        EXPECT_EQ(reports, c.reported) << c.name;
    }
    // Turning CheckBoxMode off kept Value; a write outside it changes nothing.
    EXPECT_TRUE(button->Value());
    button->setValue(false);
    EXPECT_TRUE(button->Value());
    // Setting a mouse icon in the table switched MousePointer to 99; taking the icon away puts it
    // back to 0.
    EXPECT_EQ(button->MousePointer(), 99);
    button->setMouseIcon(StdPicture());
    EXPECT_EQ(button->MousePointer(), 0);
}

TEST_F(ButtonProperties, ASideUnder220TwipsBecomes220)
{
    // At 15 twips to the pixel, the width of 100 is raised to 220, or 14.67 pixels, which rounds
    // to 15. The height of 3000 is above the minimum and stays at 200 pixels.
    button->Move(0, 0, 100, 3000);
    EXPECT_EQ(button->width(), 15); // 220 twips is the nearest pixel, 15
    EXPECT_EQ(button->height(), 200);
    button->setHeight(0);
    EXPECT_EQ(button->height(), 15);
    button->Move(0, 0, 225, 225);
    EXPECT_EQ(button->size(), QSize(15, 15));
}

TEST_F(ButtonProperties, AChangeThroughTheSharedFontObjectRepaintsAndReports)
{
    // The deep copy keeps the earlier pixels apart from the surface, which is about to be
    // repainted.
    const QImage before = button->surface().image().copy();
    reports.clear();
    // No setter of the button is called here, so the repaint and the report can only come from the
    // button listening to its font object.
    button->Font()->setSize(20.0);
    EXPECT_EQ(reports, QStringList({"Font"}));
    EXPECT_NE(button->surface().image(), before);

    auto font = tavimo::StdFont::create({QStringLiteral("Arial"), 120000});
    reports.clear();
    button->setFont(font);
    EXPECT_EQ(button->Font(), font);
    // Replacing the font object reports Font twice, while a change inside the held object reports
    // it once.
    EXPECT_EQ(reports, QStringList({"Font", "Font"}));
}

TEST_F(ButtonProperties, TheHandShowsOnlyWhenAskedForAtTheRunModeStart)
{
    kwbutton* late = place(PropertyBag{});
    // The property is set after placing, which is too late to bring the hand; the second button
    // has it in its bag and so knows it from the start.
    late->setHandPointer(true);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), late->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(late, &move);
    QApplication::sendEvent(late, &move);
    EXPECT_NE(late->cursor().shape(), Qt::PointingHandCursor);

    kwbutton* early = place(PropertyBag{{"HandPointer", true}});
    QMouseEvent moveEarly(QEvent::MouseMove, QPointF(5, 5), early->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(early, &moveEarly);
    QApplication::sendEvent(early, &moveEarly);
    EXPECT_EQ(early->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ButtonProperties, AboutCreditsTheControlInAnInformationBox)
{
    // The fakes must exist before About is called, so that the message box is recorded as a
    // request instead of waiting for a user.
    tavimo::FakeServices fakes;
    button->About();
    ASSERT_EQ(fakes.messageBox.script.requests().size(), 1u);
    EXPECT_EQ(fakes.messageBox.script.requests()[0].icon, tavimo::MessageIcon::Information);
    EXPECT_EQ(fakes.messageBox.script.requests()[0].title, "About");
}
