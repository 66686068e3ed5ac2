// The paper-size dialog: the checks of OK, the formats, the conversion in
// whole pixels, naming the format of an existing page, the page colour.
#include "main_window/ProgramFixture.h"

#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorPicker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using programtest::ProgramFixture;
using tavimo::frmSetPageSize;
using tavimo::MessageIcon;

namespace {

// Starts the program for each test, so a test begins with the blank A3 page of 16845 x 23805 twips
// and no ruler.
class PaperSize : public ProgramFixture {
protected:
    PaperSize() { startProgram(); }

    // The dialog as an opener shows it.
    frmSetPageSize& open(const char* mode)
    {
        frmSetPageSize& dialog = forms->pageSize();
        // The mode goes in before show(), since the dialog fills its boxes from it: "Exist" takes
        // the size of the page, "New" proposes A4.
        dialog.lbl[0]->setText(QLatin1String(mode));
        dialog.show();
        dialog.activateWindow();
        // A widget has the focus only in the active window, so the hasFocus() check on a refused
        // box depends on this.
        QApplication::setActiveWindow(&dialog);
        return dialog;
    }

    // Yellow is the mark the dialog puts on a box it refuses.
    static bool yellow(const QLineEdit& box)
    {
        return box.palette().color(QPalette::Base) == QColor(255, 255, 0);
    }
};

TEST_F(PaperSize, OkTakesTenToFiftyCentimetresAndChecksTheHeightFirst)
{
    struct Case {
        const char* width;
        const char* height;
        const char* message; // nullptr: accepted
        bool heightBox;
    };
    // Both limits are inclusive: 10 and 50 pass, 9.99 and 50.01 do not. In "60 x 5" both boxes are
    // wrong and the message is about the 5, which shows that the height is checked first. An empty
    // width gets the message about the maximum.
    const Case cases[] = {
        {"50", "10", nullptr, false},
        {"10", "50", nullptr, false},
        {"20", "50.01", "The maximum page width is less than 50 cm.", true},
        {"20", "9.99", "This should be a minimum width of 10 cm.", true},
        {"50.01", "20", "The maximum page width is less than 50 cm.", false},
        {"9.99", "20", "This should be a minimum width of 10 cm.", false},
        {"", "20", "The maximum page width is less than 50 cm.", false},
        {"60", "5", "This should be a minimum width of 10 cm.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        services.messageBox.script = {};
        frmSetPageSize& dialog = open("Exist");
        // Switched off first, so that finding it enabled later proves the click did it.
        main().cmdAddPic->setEnabled(false);
        dialog.TxtPageWidth->setText(QLatin1String(c.width));
        dialog.TxtPageHeight->setText(QLatin1String(c.height));
        // Read before OK, because an accepted size unloads the dialog and the reference is of no
        // use after that.
        const float width = dialog.pageWidth();
        const float height = dialog.pageHeight();
        dialog.Cmd_Click(0);
        // The tools are enabled whatever the checks say.
        EXPECT_TRUE(main().cmdAddPic->Enabled());
        if (c.message == nullptr) {
            EXPECT_TRUE(messages().empty());
            EXPECT_FALSE(forms->hasPageSize());
            EXPECT_EQ(page().Width(), width);
            EXPECT_EQ(page().Height(), height);
            // The dialog is gone here, and the checks below would touch its boxes.
            continue;
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, c.message);
        EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
        EXPECT_EQ(messages()[0].title, tavimo::Forms::AppTitle);
        // A refused size must leave the dialog open; fatal, because its boxes are used next.
        ASSERT_TRUE(forms->hasPageSize());
        QLineEdit& box = c.heightBox ? *dialog.TxtPageHeight : *dialog.TxtPageWidth;
        EXPECT_TRUE(yellow(box));
        EXPECT_TRUE(box.hasFocus());
        // The next case then opens a new dialog, without the yellow box and the texts of this one.
        forms->unload(dialog);
    }
}

TEST_F(PaperSize, TheFormatsAreTheStandardSizesInWholePixels)
{
    // Centimetres become whole pixels at 96 to the inch, and a pixel is 15 twips. For 29.7 cm:
    // 29.7 / 2.54 * 96 = 1122.5, rounded to 1123, times 15 = 16845. Skipping the rounding would
    // give about 16838.
    const struct {
        int index;
        const char* width;
        const char* height;
        float widthTwips;
        float heightTwips;
    } formats[] = {
        {0, "29.7", "42", 16845, 23805}, {1, "21", "29.7", 11910, 16845}, {2, "14.8", "21", 8385, 11910},
        {3, "25", "35.3", 14175, 20010}, {4, "17.6", "25", 9975, 14175},
    };
    frmSetPageSize& dialog = open("New");
    for (const auto& f : formats) {
        SCOPED_TRACE(f.index);
        dialog.CmbFormSize->setCurrentIndex(f.index);
        EXPECT_EQ(dialog.TxtPageWidth->text(), f.width);
        EXPECT_EQ(dialog.TxtPageHeight->text(), f.height);
        // Exact comparison of floats is fine here, as these whole numbers are held without loss.
        EXPECT_EQ(dialog.pageWidth(), f.widthTwips);
        EXPECT_EQ(dialog.pageHeight(), f.heightTwips);
    }
    // "Custom Size" keeps the boxes.
    dialog.CmbFormSize->setCurrentIndex(5);
    // The 17.6 is left over from B5, the last format of the table.
    EXPECT_EQ(dialog.TxtPageWidth->text(), "17.6");
}

TEST_F(PaperSize, NewModeProposesA4AndStartUpMadeA3)
{
    EXPECT_EQ(page().Width(), 16845);
    EXPECT_EQ(page().Height(), 23805);
    frmSetPageSize& dialog = open("New");
    EXPECT_EQ(dialog.CmbFormSize->currentText(), "A4");
    EXPECT_TRUE(dialog.Cmd[0]->Enabled());
    dialog.Cmd_Click(0);
    // The proposed A4 replaces the A3 page of the start: 21 cm is 794 pixels, 11910 twips.
    EXPECT_EQ(page().Width(), 11910);
    EXPECT_EQ(page().Height(), 16845);
    // The main window's captions are brought up to date by OK, in centimetres and not in twips.
    EXPECT_EQ(main().LblInfo[1]->text(), "Page Width: 21 Centimeter");
    EXPECT_EQ(main().LblInfo[2]->text(), "Page Height: 29.7 Centimeter");
}

TEST_F(PaperSize, AnExistingPageReadsBackAsItsFormat)
{
    // A format is named when width and height both match. 11895 is one pixel, 15 twips, short of
    // A4's 11910 and so is "Custom Size". A match puts the format's own "21" and "29.7" in the
    // boxes, while other sizes show the page's measure with two decimals.
    const struct {
        float width;
        float height;
        const char* widthText;
        const char* heightText;
        const char* format;
    } pages[] = {
        {11910, 16845, "21", "29.7", "A4"},              // made as A4: the format fills the boxes
        {16845, 23805, "29.7", "42", "A3"},              // the start-up page
        {11895, 16845, "20.98", "29.71", "Custom Size"}, // a page of older formats
        {5955, 8385, "10.50", "14.79", "Custom Size"},   // A6, which the list lacks
        {23805, 16845, "41.98", "29.71", ""},            // A3 turned: A2's width, another height
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.format);
        page().setWidth(p.width);
        page().setHeight(p.height);
        frmSetPageSize& dialog = open("Exist");
        EXPECT_EQ(dialog.TxtPageWidth->text(), p.widthText);
        EXPECT_EQ(dialog.TxtPageHeight->text(), p.heightText);
        EXPECT_EQ(dialog.CmbFormSize->currentText(), p.format);
        // OK without a change keeps the page as it was.
        dialog.Cmd_Click(0);
        // Two decimals are fine enough to get the same pixel back: 20.98 cm is 792.9 pixels,
        // rounded to 793, times 15 = 11895. A coarser text would shift the page each time OK is
        // pressed.
        EXPECT_EQ(page().Width(), p.width);
        EXPECT_EQ(page().Height(), p.height);
    }
}

TEST_F(PaperSize, TheRulerStaysOnTopOfThePaper)
{
    options().CheckCentiMeter->setChecked(true);
    ASSERT_FALSE(page().PicCentiMeter->isHidden());
    frmSetPageSize& dialog = open("Exist");
    // The page is 375 taller than A3 while the ruler shows, so the dialog has to take the ruler
    // off before it looks for the format.
    EXPECT_EQ(dialog.CmbFormSize->currentText(), "A3");
    dialog.CmbFormSize->setCurrentIndex(1);
    dialog.Cmd_Click(0);
    // A4's height plus the ruler: OK must put the 375 back on, or hiding the ruler later would cut
    // the paper.
    EXPECT_EQ(page().Height(), 16845 + 375);
    options().CheckCentiMeter->setChecked(false);
    EXPECT_EQ(page().Height(), 16845);
}

TEST_F(PaperSize, OkColoursTheColourPageAndLeavesAPictureBackground)
{
    frmSetPageSize& dialog = open("Exist");
    EXPECT_TRUE(dialog.ColorPicker[0]->Enabled());
    dialog.ColorPicker[0]->setBackColor(0x80FFFF);
    page().lblSave.setText(QStringLiteral("Saved"));
    dialog.Cmd_Click(0);
    EXPECT_EQ(page().PicMain->BackColor(), 0x80FFFFu);
    EXPECT_EQ(main().ColorPicker[0]->BackColor(), 0x80FFFFu);
    // The new colour leaves a redraw of the grid waiting on its timer.
    EXPECT_TRUE(page().tmrDispalyGrid.isPending());
    // Changing an existing page counts as an edit; compare the new page in the last test, which
    // stays "Saved".
    EXPECT_EQ(page().lblSave.text(), "Not Save");

    // The second style is a background picture, for which the page colour has no use.
    main().ComboStyleForm->setCurrentIndex(1);
    frmSetPageSize& again = open("Exist");
    EXPECT_FALSE(again.ColorPicker[0]->Enabled());
    // Set from code although the picker is disabled, to show that OK itself ignores the colour and
    // does not rely on the picker being out of reach.
    again.ColorPicker[0]->setBackColor(0x0000FF);
    again.Cmd_Click(0);
    EXPECT_EQ(page().PicMain->BackColor(), 0x80FFFFu);
}

TEST_F(PaperSize, ANewPageStartsUnchanged)
{
    page().lblSave.setText(QStringLiteral("Saved"));
    frmSetPageSize& dialog = open("New");
    dialog.Cmd_Click(0);
    // OK in "New" mode makes a page, which is no edit of one, so nothing asks to be saved.
    EXPECT_EQ(page().lblSave.text(), "Saved");
}

} // namespace
