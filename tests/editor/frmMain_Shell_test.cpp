// The page window's shell in the running program: its load and first
// activation, the page-size lines, the dot grid, picture backgrounds and
// the Help menu.
#include "main_window/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QUrl>

using programtest::ProgramFixture;
using tavimo::MessageIcon;

namespace {

// Starts the whole program for each test and reads results from the drawn page image or from the
// widgets of its windows. Page sizes are in twips, 15 to a pixel, so a page of 3000 x 1500 has a
// canvas of 200 x 100.
class Shell : public ProgramFixture {
protected:
    Shell() { startProgram(); }

    void pageSize(float width, float height)
    {
        page().setWidth(width);
        page().setHeight(height);
    }

    const QImage& canvas() { return page().PicMain->surface().image(); }

    // Counts exact matches with alpha included, so the colour has to be an opaque one, as qRgb
    // makes it. Blended pixels do not count, which lets a test state the number of grid dots
    // exactly.
    int pixelsOf(QRgb colour)
    {
        int count = 0;
        const QImage& image = canvas();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == colour ? 1 : 0;
        return count;
    }

    // A picture file of the given size: red on the left half, blue on the right.
    QString pictureFile(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The unnamed painter is destroyed at the end of this statement, so painting has ended
        // before the image is saved. An odd column goes to the blue side: a width of 5 gives 2 red
        // and 3 blue.
        QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        // The name is fixed, so a second call overwrites the first picture, and a path returned
        // earlier then leads to the new one.
        const QString path = folders.programFile(QStringLiteral("background.bmp"));
        picture.save(path);
        return path;
    }

    void pictureBackground(const QString& path, int option)
    {
        main().txtPicAddress->setText(path);
        main().OptionForm[static_cast<std::size_t>(option)]->setChecked(true);
        // The path and the option are set first so that whatever the style change starts finds
        // them. A combo box sends no change signal when index 1 is already current, so a second
        // call in one test needs the explicit Form_Resize after it.
        main().ComboStyleForm->setCurrentIndex(1);
    }
};

TEST_F(Shell, TheLoadSetsTheDeleteQuestionTheHandlesAndTheOverlay)
{
    EXPECT_EQ(page().lblQueryDel.text(), "1");
    EXPECT_EQ(page().CalendarMove.BackStyle, 0);
    EXPECT_EQ(page().ImgResizeLeftTop.MousePointer, 8);
    EXPECT_EQ(page().ImgResizeRightTop.MousePointer, 6);
    EXPECT_EQ(page().ImgResizeCenterTop.MousePointer, 7);
    EXPECT_EQ(page().ImgResizeCenterRight.MousePointer, 9);
    EXPECT_EQ(page().PCalendar1.Template().FaselehLeft(), 2);
    EXPECT_EQ(page().PicMain->Left(), 0);
    EXPECT_EQ(page().PicMain->Top(), 0);
}

TEST_F(Shell, TheFirstActivationRegistersTwoPicturesOnceAndOnlyOnAPageWithoutThem)
{
    // Start-up's activation listed them; the blank page's clear removes them.
    EXPECT_EQ(main().CmbObject->findText(QStringLiteral("Picture 1")) >= 0,
              page().txtPicValue.text() == QLatin1String("2"));
    // As a page clear leaves it.
    page().lblObjectType.setText(QStringLiteral("Stop"));
    page().txtPicValue.setText(QStringLiteral("0"));
    page().LstZOrder.Clear();
    const int entries = main().CmbObject->count();
    // Set to the opposite value, so that Saved below can only come from the activation.
    page().lblSave.setText(QStringLiteral("Not Save"));
    page().Form_Activate();
    EXPECT_EQ(page().txtPicValue.text(), "2");
    EXPECT_EQ(main().CmbObject->count(), entries + 2);
    EXPECT_EQ(main().CmbObject->itemText(entries + 1), "Picture 2");
    EXPECT_EQ(page().LstZOrder.List(page().LstZOrder.ListCount() - 1), "Pic2");
    EXPECT_EQ(page().lblSave.text(), "Saved");
    EXPECT_EQ(page().ZuImage.Count(), 1);
    // With pictures registered, a later activation does nothing.
    page().Form_Activate();
    EXPECT_EQ(main().CmbObject->count(), entries + 2);
}

TEST_F(Shell, ThePageSizeLinesShowTheFirstFourCharactersOfTheCentimetres)
{
    // At 1440 twips to the inch, 11895 are 20.98 cm and 16845 are 29.71 cm. The text is cut, not
    // rounded: 20.98 shows as 20.9, where rounding would give 21.0.
    pageSize(11895, 16845);
    page().ShowPageSizeInfo();
    EXPECT_EQ(main().LblInfo[1]->text(), "Paper Width: 20.9 CentiMeter");
    EXPECT_EQ(main().LblInfo[2]->text(), "Paper Height: 29.7 CentiMeter");
    EXPECT_EQ(main().LblInfo[1]->x(), 30);
    // 1100 twips land on pixel 73, since the integer division drops the remainder.
    EXPECT_EQ(main().LblInfo[2]->y(), 1100 / 15);
    EXPECT_EQ(main().ImgInfoH->y(), main().LblInfo[2]->y() - 1);
    // The ruler is no part of the paper.
    options().CheckCentiMeter->setChecked(true);
    page().ShowPageSizeInfo();
    EXPECT_EQ(main().LblInfo[2]->text(), "Paper Height: 29.7 CentiMeter");
}

TEST_F(Shell, TheGridIsOneInvertedDotEveryTwelfthOfAnInch)
{
    pageSize(11895, 16845);
    // 11895 / 15 and 16845 / 15. The dot count below holds for this size, so another size ends the
    // test here.
    ASSERT_EQ(canvas().size(), QSize(793, 1123));
    page().mnuViewGrid->trigger();
    EXPECT_TRUE(page().mnuViewGrid->isChecked());
    // Dots stand 8 pixels apart and start at 8, not at 0: across at 8, 16, up to 792, which makes
    // 99, and down to 1120, which makes 140. A start at 0 would give 100 x 141.
    EXPECT_EQ(pixelsOf(qRgb(0, 0, 0)), 99 * 140);
    EXPECT_EQ(canvas().pixel(8, 8), qRgb(0, 0, 0));
    EXPECT_EQ(canvas().pixel(9, 8), qRgb(255, 255, 255));
    page().mnuViewGrid->trigger();
    EXPECT_FALSE(page().mnuViewGrid->isChecked());
    EXPECT_EQ(pixelsOf(qRgb(0, 0, 0)), 0);
}

TEST_F(Shell, TheGridTaskRedrawsOnAColourPageAndLeavesAPictureAlone)
{
    pageSize(11895, 16845);
    page().mnuViewGrid->trigger();
    // The grid is already drawn here. Inverting the same dots a second time would turn them white
    // again, so the full count shows that the redraw starts from a bare page.
    page().tmrDispalyGrid.post();
    step();
    EXPECT_EQ(pixelsOf(qRgb(0, 0, 0)), 99 * 140);
    EXPECT_FALSE(page().tmrDispalyGrid.isPending());

    // Stretched over the page, then a grid redraw: nothing is touched, and
    // the task does not spin; the style's change arms it again.
    pictureBackground(pictureFile(40, 20), 1);
    page().Form_Resize();
    // A copy, not a reference: the comparison after the task would otherwise hold the canvas
    // against itself.
    const QImage stretched = canvas();
    EXPECT_EQ(stretched.pixel(10, 500), qRgb(255, 0, 0));
    EXPECT_EQ(stretched.pixel(780, 500), qRgb(0, 0, 255));
    page().tmrDispalyGrid.post();
    step();
    EXPECT_FALSE(page().tmrDispalyGrid.isPending());
    EXPECT_EQ(canvas(), stretched);

    // Turning the grid off wipes the stretched picture too.
    page().mnuViewGrid->trigger();
    EXPECT_EQ(canvas().pixel(10, 500), qRgb(255, 255, 255));
}

TEST_F(Shell, APictureBackgroundIsShownAsIsStretchedOrTiled)
{
    // The tiles are 60 x 30 pixels, so they start at 0, 60, 120 and 180 across. Pixel 190 is
    // column 10 of the fourth tile and thus red; pixel 40 is in the blue half of the first.
    pageSize(3000, 1500); // 200 x 100 pixels
    const QString tile = pictureFile(60, 30);
    page().PicBGForm->setPicture(QImage(tile));
    ASSERT_EQ(page().PicBGForm->Width(), 900);

    pictureBackground(tile, 0);
    page().Form_Resize();
    EXPECT_EQ(page().PicMain->Picture().size(), QSize(60, 30));

    page().PicMain->setPicture(QImage());
    pictureBackground(tile, 2);
    page().Form_Resize();
    // Tiles every 60 pixels across and 30 down, the last ones cut by the edge.
    for (const int x : {10, 70, 130, 190})
        EXPECT_EQ(canvas().pixel(x, 95), qRgb(255, 0, 0)) << x;
    for (const int x : {40, 100, 160})
        EXPECT_EQ(canvas().pixel(x, 5), qRgb(0, 0, 255)) << x;

    // A tile wider than the page makes one column at x = 0.
    page().PicMain->Cls();
    // The file is rewritten under the path the background already uses. Of the 300 columns the
    // page shows 200, with blue from 150 on; row 65 lies in the third repeat downwards.
    page().PicBGForm->setPicture(QImage(pictureFile(300, 30)));
    page().Form_Resize();
    EXPECT_EQ(canvas().pixel(190, 65), qRgb(0, 0, 255));
    EXPECT_EQ(canvas().pixel(10, 65), qRgb(255, 0, 0));
}

TEST_F(Shell, HelpOpensTheHelpPagesAndSaysSoWhenNothingCan)
{
    page().mnuHelpIndex->trigger();
    ASSERT_EQ(services.linkOpener.script.requests().size(), 1u);
    EXPECT_EQ(QUrl(services.linkOpener.script.requests()[0]).toLocalFile(),
              folders.programFile(QStringLiteral("help/index.html")));
    EXPECT_TRUE(messages().empty());

    // Makes the next open request fail; the request is still recorded.
    services.linkOpener.script.push(false);
    page().mnuHelpIndex->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Help file not found.");
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);

    // Without the help pages the command does nothing.
    ASSERT_TRUE(QFile::remove(folders.programFile(QStringLiteral("help/index.html"))));
    page().mnuHelpIndex->trigger();
    // Still two: the failed attempt counted, and the command without its file asked for nothing.
    EXPECT_EQ(services.linkOpener.script.requests().size(), 2u);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(Shell, TheOtherHelpItemsOpenTheSiteTheMailAndTheirWindows)
{
    page().mnuHomePage->trigger();
    page().mnuSupport->trigger();
    const std::vector<QString>& links = services.linkOpener.script.requests();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], tavimo::Forms::HomePage);
    EXPECT_EQ(links[1],
              "mailto:" + tavimo::Forms::SupportMail
                  + "?subject=Muralo Maker &body=Please enter your request ......");
    page().mnuTipDay->trigger();
    page().mnuAbout->trigger();
    EXPECT_EQ(later, (QStringList{"tip, panel", "about, panel"}));
}

} // namespace
