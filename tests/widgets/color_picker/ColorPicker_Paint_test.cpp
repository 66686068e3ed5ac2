// The face of the chooser: look 3 with scheme 1 (every window's) in its
// states, the text colour a choice leaves, the arrow button after a resize,
// and every look in every state drawn without fault.
#include "ColorPickerTestSupport.h"

#include "widgets/color_picker/ComboColors.h"

using namespace cptest;
using tavimo::ComboColors::LightenColor;

namespace {

using Paint = ChooserTest;

constexpr std::uint32_t kFrame = 0xB99D7F;
constexpr std::uint32_t kButtonRim = 0xB99D7F;
constexpr std::uint32_t kChevron = 0x85614D;

} // namespace

TEST_F(Paint, LookThreeShowsTheChosenColourInsideTheSchemeFrame)
{
    picker->setBackColor(0x00FF00);
    const int w = picker->width();
    const int h = picker->height();
    ASSERT_EQ(w, 169);
    ASSERT_EQ(h, 20);
    EXPECT_EQ(facePixel(0, 0), kFrame);
    EXPECT_EQ(facePixel(w - 1, h - 1), kFrame);
    EXPECT_EQ(facePixel(1, 1), 0xFFFFFFu); // the inner line in the window colour
    EXPECT_EQ(facePixel(w / 3, h / 2), 0x00FF00u);
    // The button: its rim with softened corners, a gradient from white.
    const tavimo::GdiRect r = picker->arrowButtonRect();
    EXPECT_EQ(r, (tavimo::GdiRect{w - 18, 2, w - 2, h - 2}));
    EXPECT_EQ(facePixel(r.left, r.top + 5), kButtonRim);
    EXPECT_EQ(facePixel(r.left + 4, r.top), kButtonRim);
    // Its four corners are softened into the face.
    for (const auto& [x, y] : {std::pair{r.left, r.top}, std::pair{r.right - 1, r.top},
                               std::pair{r.left, r.bottom - 1}, std::pair{r.right - 1, r.bottom - 1}})
        EXPECT_EQ(facePixel(x, y), 0x00FF00u) << x << "," << y;
    EXPECT_GE(tavimo::ComboColors::red(facePixel(r.left + 1, r.top + 1)), 0xF9); // the gradient's white top
    const std::uint32_t low = facePixel(r.left + 1, r.bottom - 2);               // most of the way to F5C8B3
    EXPECT_NEAR(tavimo::ComboColors::red(low), 0xBC, 2);
    EXPECT_NEAR(tavimo::ComboColors::green(low), 0xCE, 2);
    EXPECT_NEAR(tavimo::ComboColors::blue(low), 0xF6, 2);
    // The chevron's first stroke starts at (cx - 5, cy - 2).
    const int cx = r.left + 9;
    const int cy = r.top + 8;
    EXPECT_EQ(facePixel(cx - 5, cy - 2), kChevron);
    EXPECT_EQ(facePixel(cx - 1, cy + 2), kChevron); // where the strokes meet
    EXPECT_EQ(picker->panelBorderColor(), 0xC56A31u);
}

TEST_F(Paint, TheHotFaceDeepensTheButtonAndDisabledGreysItWhateverTheColour)
{
    const tavimo::GdiRect r = picker->arrowButtonRect();
    const auto bottomOfButton = [&] { return facePixel(r.left + 2, r.bottom - 2); };
    const std::uint32_t normal = bottomOfButton();
    enterFace();
    EXPECT_TRUE(picker->isHot());
    EXPECT_NE(bottomOfButton(), normal); // towards F7D4C4
    leaveFace();
    EXPECT_FALSE(picker->isHot());
    EXPECT_EQ(bottomOfButton(), normal);

    for (const std::uint32_t colour : {0x0000FFu, 0x000000u, 0xFFFFFFu}) {
        picker->setBackColor(colour);
        picker->setEnabled(false);
        EXPECT_EQ(facePixel(0, 0), 0xDEE7E7u) << std::hex << colour;
        EXPECT_EQ(facePixel(r.left + 3, r.top + 3), 0xE5ECECu);
        EXPECT_EQ(facePixel(r.left + 9 - 5, r.top + 8 - 2), 0xC2C9C9u);
        EXPECT_EQ(facePixel(30, 10), colour); // the face keeps the colour
        picker->setEnabled(true);
        EXPECT_EQ(facePixel(0, 0), kFrame);
    }
}

TEST_F(Paint, TheFaceTakesATextColourFromTheLastChosenSwatch)
{
    const struct {
        int swatch;
        std::uint32_t text;
    } cases[] = {
        {28, 0xFFC0FF}, {23, 0xFFC0C0}, {45, 0xFFFFC0}, {52, 0xC0FFC0}, {36, 0xC0FFFF},
        {50, 0xC0E0FF}, {34, 0xC0C0FF}, {48, 0xFFFFFF}, {16, 0x000000}, {20, 0x000000},
    };
    for (const auto& [index, text] : cases) {
        openByMouse();
        press(swatch(index));
        release(swatch(index));
        EXPECT_EQ(picker->lastSwatch(), index);
        const QColor shown = picker->editField().palette().color(QPalette::Text);
        EXPECT_EQ(tavimo::ComboColors::fromRgb(shown.rgb()), text) << "swatch " << index;
    }
}

TEST_F(Paint, DisablingGreysTheTextOnlyWhileDisabled)
{
    picker->setStyle(0);
    picker->setBackColor(0x80FFFF);
    const auto textColour = [this] {
        return tavimo::ComboColors::fromRgb(picker->editField().palette().color(QPalette::Text).rgb());
    };
    const std::uint32_t enabled = textColour();
    picker->setEnabled(false);
    EXPECT_EQ(textColour(), LightenColor(LightenColor(0x808080, 94), 176));
    picker->setEnabled(true);
    EXPECT_EQ(textColour(), enabled);
}

TEST_F(Paint, ADarkColourWrittenByCodeGivesTheMagentaRule)
{
    // A colour of at most 32767 takes red 255, green min(colour, 255), blue 255.
    picker->setBackColor(0x000040);
    const QColor shown = picker->editField().palette().color(QPalette::Text);
    EXPECT_EQ(tavimo::ComboColors::fromRgb(shown.rgb()), tavimo::ComboColors::rgb(255, 0x40, 255));
}

TEST_F(Paint, AfterAResizeTheButtonStandsAtTheNewRightEdge)
{
    picker->Move(300, 300, 1800, 330);
    const int w = picker->width();
    EXPECT_EQ(w, 120);
    EXPECT_EQ(picker->arrowButtonRect(), (tavimo::GdiRect{w - 18, 2, w - 2, picker->height() - 2}));
    EXPECT_EQ(facePixel(w - 18, 8), kButtonRim);
    // Too small a chooser grows to 570 x 300 twips.
    picker->Move(300, 300, 150, 90);
    EXPECT_EQ(picker->Width(), 570.0f);
    EXPECT_EQ(picker->Height(), 300.0f);
}

TEST_F(Paint, ListStyleDrawsTheTextOnTheFaceInTheDisabledColourWhenDisabled)
{
    picker->setBackColor(0xFFFFFF);
    picker->setText(QStringLiteral("&Wide WWW"));
    EXPECT_FALSE(picker->editField().isVisible());
    const auto darkPixels = [this] {
        int count = 0;
        for (int y = 2; y < picker->height() - 2; ++y)
            for (int x = 8; x < picker->width() - 20; ++x)
                count += facePixel(x, y) != 0xFFFFFFu ? 1 : 0;
        return count;
    };
    EXPECT_GT(darkPixels(), 20);
    picker->setEnabled(false);
    bool disabledText = false;
    for (int y = 2; y < picker->height() - 2; ++y)
        for (int x = 8; x < picker->width() - 20; ++x)
            disabledText = disabledText || facePixel(x, y) == LightenColor(0x808080, 94);
    EXPECT_TRUE(disabledText);
    picker->setStyle(0);
    EXPECT_TRUE(picker->editField().isVisible());
}

TEST_F(Paint, EveryLookPaintsEveryStateAndRecordsTheButton)
{
    picker->setBackColor(0x80FFFF);
    picker->setText(QStringLiteral("Text"));
    const int w = picker->width();
    const int h = picker->height();
    QImage sheet(4 * (w + 4), 24 * (h + 4), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int look = -1; look <= 22; ++look) {
        int column = 0;
        for (const int state : {1, 2, 3, -1, 0}) {
            picker->PaintCombo(look, state);
            picker->PaintCombo(look, state);
            EXPECT_EQ(picker->arrowButtonRect().right, picker->width() - 2) << look << " " << state;
            if (state != 0)
                painter.drawImage(column++ * (w + 4), (look + 1) * (h + 4), picker->surface().image());
        }
    }
    painter.end();
    keep(sheet, "colorpicker_looks");
    picker->setAppearanceCombo(9);
    EXPECT_EQ(picker->BackColor(), 0xF5F9FAu); // look 9 replaces the colour
    picker->setAppearanceCombo(7);
    EXPECT_FALSE(picker->mask().isEmpty()); // clipped corners
    picker->setAppearanceCombo(3);
    EXPECT_TRUE(picker->mask().isEmpty());
}

TEST_F(Paint, RenderedClosedAndOpenInTheWindowsLook)
{
    picker->setBackColor(0x0080FF);
    keep(painted(*window), "colorpicker_closed");
    enterFace();
    keep(painted(*window), "colorpicker_hot");
    leaveFace();
    picker->setEnabled(false);
    keep(painted(*window), "colorpicker_disabled");
    picker->setEnabled(true);
    const tavimo::GdiRect r = picker->arrowButtonRect();
    const std::uint32_t normalButton = facePixel(r.left + 2, r.bottom - 2);
    picker->PaintCombo(3, ColorPicker::StateDropped);
    EXPECT_NE(facePixel(r.left + 2, r.bottom - 2), normalButton); // the dropped look exists
    openByMouse();
    ASSERT_TRUE(picker->isDropped());
    EXPECT_EQ(facePixel(r.left + 2, r.bottom - 2), normalButton); // but the open face is normal
    hover(swatch(23));
    press(swatch(4));
    keep(withPanel(*window, *picker), "colorpicker_open");
    // The open face is the normal face in look 3, scheme 1.
    EXPECT_EQ(facePixel(0, 0), kFrame);
    const QImage panelImage = painted(panel());
    EXPECT_EQ(panelImage.size(), QSize(142, 134));
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(0, 0)), 0xC56A31u);
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(141, 133)), 0xC56A31u);
    // Swatch 4 (red, row 2 column 1) inside its grey rim, the selection
    // frame's rim one pixel around it, the hover frame around swatch 23.
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(24 + 7, 40 + 7)), 0x0000FFu);
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(23, 39)), 0x404040u);
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(8 + 16 * 6 - 1, 40 + 3)), 0x000000u);
    // The button is the dialog button of every window.
    const tavimo::kwbutton& more = *panel().moreColorButton();
    EXPECT_EQ(more.Caption(), QStringLiteral("More Color..."));
    EXPECT_EQ(more.ButtonStyle(), tavimo::kwbutton::DialogStyle);
    EXPECT_EQ(more.BackColor(), 0xE3E3E3u);
    EXPECT_EQ(more.geometry(), QRect(61, 107, 73, 19));
    // The preview shows the hovered colour.
    EXPECT_EQ(tavimo::ComboColors::fromRgb(panelImage.pixel(30, 115)), 0xFF0000u);
}
