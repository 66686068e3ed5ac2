// Start-up as the splash runs it: the order of the windows and of the
// first tick's work, one running copy, the required files, the bar.
#include "main_window/ProgramFixture.h"

#include "main_window/StatusBarPanels.h"
#include "widgets/button/kwbutton.h"
#include "widgets/progress_bar/ProgressBar.h"
#include <QScrollBar>

#include <QAction>
#include <QComboBox>
#include <QLockFile>
#include <QTemporaryDir>

using programtest::ProgramFixture;
using tavimo::MessageIcon;

namespace {

class StartUp : public ProgramFixture { };

// A page of 15000 x 20010 twips with one shape.
const QByteArray OnePageDocument
    = "[Page]\r\nHeight=20010\r\nWidth=15000\r\nBGStyle=0\r\nBGColor=15654348\r\n"
      "[Zorder]\r\nCount=1\r\n0=Shape1\r\n1=\r\n[Shape Settings]\r\nShapeShape1=3\r\n"
      "ShapeWidth1=1500\r\nShapeHeight1=1500\r\nShapeLeft1=600\r\nShapeTop1=7200\r\n"
      "ShapeVisible1=True\r\n";

TEST_F(StartUp, TheSettingsDecideBetweenTheBlankPageTheWizardTheTipAndThePanel)
{
    // later lists the windows that opened after the first ones, in order; "tip, splash" means that
    // the splash was still there when the tip opened. page is false where the wizard is left to
    // make the page.
    struct Case {
        const char* what;
        QStringList settings;
        QStringList later;
        bool page;
        bool panel;
        bool document = false; // one named on the command line
    };
    const Case cases[] = {
        {"the shipped settings make the blank A3 page and show the panel", {}, {}, true, true},
        {"the wizard opens after the splash has gone, before the panel shows",
         {"PageWizard=1"},
         {"wizard"},
         false,
         true},
        {"the tip opens while the splash still counts", {"TipDay=1"}, {"tip, splash"}, true, true},
        {"tip first, then the wizard over it",
         {"PageWizard=1", "TipDay=1"},
         {"tip, splash", "wizard"},
         false,
         true},
        {"without the properties setting the panel stays hidden", {"WindowSettings=0"}, {}, true, false},
        {"a document named on the command line opens in place of the wizard; the tip is still offered",
         {"PageWizard=1", "TipDay=1"},
         {"tip, splash"},
         true,
         true,
         true},
    };
    // Removed with its contents at the end of the test.
    QTemporaryDir documents;
    const QString document = documents.filePath(QStringLiteral("a page.Zuvk"));
    ASSERT_TRUE(programtest::writeFile(document, OnePageDocument));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folders.writeSettings(programtest::shippedSettingsWith(c.settings));
        // The fixture adds to this list, so the windows of the case before have to go.
        later.clear();
        startProgram(c.document ? document : QString());
        EXPECT_FALSE(forms->hasSplash());
        EXPECT_EQ(later, c.later);
        EXPECT_EQ(main().ToolbarLeft->isHidden(), !c.panel);
        if (c.page) {
            // 15000 x 20010 are the document's own sizes; otherwise the page is the blank A3.
            EXPECT_EQ(page().Width(), c.document ? 15000 : 16845);
            EXPECT_EQ(page().Height(), c.document ? 20010 : 23805);
            EXPECT_TRUE(main().cmdAddPic->Enabled());
            EXPECT_TRUE(page().mnuAddPic->isEnabled());
        } else {
            // No page has been made yet, so the tools that would put objects on it stay disabled
            // until the wizard is done.
            EXPECT_EQ(page().Width(), 0);
            EXPECT_FALSE(main().cmdAddPic->Enabled());
            EXPECT_FALSE(page().mnuAddPic->isEnabled());
        }
        // "1" shows that the wizard was opened; a document on the command line keeps it at "0"
        // although the setting asks for the wizard.
        EXPECT_EQ(forms->wizardLoaded().text(), c.page ? "0" : "1");
        EXPECT_EQ(page().Loaded.text(), "1");
        EXPECT_EQ(page().lblObjectType.text(), "Form");
        EXPECT_TRUE(messages().empty());
        forms.reset();
    }
}

TEST_F(StartUp, WindowsComeInTheirOrderAtStep71)
{
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(forms->splash().isVisible());
    // Starts at 1 and so stops one step short of the step that makes the windows.
    for (int i = 1; i < tavimo::frmSplash::EnablingStep; ++i)
        step();
    EXPECT_FALSE(forms->hasOptions());
    EXPECT_FALSE(forms->hasMainWindow());
    EXPECT_FALSE(forms->hasPage());
    // No settings file is read or copied before the settings dialog exists.
    EXPECT_FALSE(QFileInfo::exists(folders.settingsFile()));

    // Called directly, which runs this one step of the splash and nothing that waits on other
    // timers. The checks below can therefore see the main window with its first tick still
    // pending.
    forms->splash().Timer1_Timer();
    ASSERT_TRUE(forms->hasOptions());
    EXPECT_TRUE(forms->hasMainWindow());
    EXPECT_TRUE(forms->hasPage());
    EXPECT_TRUE(forms->hasPageSize());
    // The settings dialog is loaded but not shown: the other windows get their settings from it.
    EXPECT_FALSE(options().isVisible());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(main().windowTitle(), "Muralo Maker V1.3");
    // The main window armed its first tick; the settings were applied.
    EXPECT_TRUE(main().TmrWindow.isPending());
    EXPECT_FALSE(main().ToolAdd->isHidden());
    EXPECT_FALSE(main().StatusBar->isHidden());
    EXPECT_TRUE(main().ToolbarLeft->isHidden());
    // The wait cursor stays until the first tick has done its work, as the check after
    // runStartUp() shows.
    EXPECT_TRUE(main().cursor().shape() == Qt::WaitCursor);
    EXPECT_FALSE(main().VScroll1->isEnabled());
    // The first activation registered pictures 1 and 2, which the first
    // tick's page clear removes again.
    EXPECT_EQ(page().txtPicValue.text(), "2");
    EXPECT_EQ(page().lblSave.text(), "Saved");

    runStartUp();
    EXPECT_FALSE(forms->hasSplash());
    EXPECT_NE(main().cursor().shape(), Qt::WaitCursor);
    // By the end of the start the font list has been filled.
    EXPECT_GT(main().FontPicker1->count(), 0);
}

TEST_F(StartUp, TheBarStopsAt100AndTheEndWaitsForTheFirstTick)
{
    ASSERT_TRUE(startUp());
    // Direct calls again: the main window's tick, armed on the way, gets no turn however many
    // steps pass.
    for (int i = 1; i <= 100; ++i)
        forms->splash().Timer1_Timer();
    EXPECT_EQ(forms->splash().Progress->Value(), 100);
    // The first tick is still queued: step 101 does not end the splash.
    forms->splash().Timer1_Timer();
    ASSERT_TRUE(forms->hasSplash());
    // The value must stay at its end while the splash waits, and not run on to 101.
    EXPECT_EQ(forms->splash().Progress->Value(), 100);
    EXPECT_TRUE(main().TmrWindow.isPending());

    // step() also lets waiting timers run, so here the first tick is done; the splash goes with
    // the step after it.
    step();
    EXPECT_EQ(page().Loaded.text(), "1");
    step();
    EXPECT_FALSE(forms->hasSplash());
}

TEST_F(StartUp, ASecondCopySaysProgramIsRunningAndMakesNoWindow)
{
    // Holding the program's own lock file plays the part of the first copy.
    QLockFile first(folders.runtime() + QStringLiteral("/tavimo.lock"));
    // Zero means not to wait: the lock is taken now or the test ends.
    ASSERT_TRUE(first.tryLock(0));

    EXPECT_FALSE(startUp());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Program is running.");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(messages()[0].title, tavimo::Forms::AppTitle);
    EXPECT_FALSE(forms->splash().isVisible());
    EXPECT_FALSE(forms->hasOptions());
    EXPECT_FALSE(forms->hasMainWindow());
    // The refused copy must not have broken or removed the lock of the running one.
    EXPECT_TRUE(first.isLocked());

    // Once the first copy has gone, a start goes ahead.
    first.unlock();
    forms.reset();
    services.messageBox.script = {};
    EXPECT_TRUE(startUp());
}

TEST_F(StartUp, AMissingRequiredFileEndsTheProgramAtTheFirstStep)
{
    // Each file is missing in turn while the other two are in place, so each is shown to be
    // required by itself.
    for (const char* file : {"Settings.ini", "Gallery/Icon/clock-2.ico", "Gallery/Icon/date and time.ico"}) {
        SCOPED_TRACE(file);
        const QString path = folders.programFile(QLatin1String(file));
        // Kept so that the file can be put back for the next round.
        const QByteArray bytes = programtest::readFile(path);
        ASSERT_TRUE(QFile::remove(path));
        services.messageBox.script = {};

        ASSERT_TRUE(startUp());
        // The check belongs to the first step, long before the step that makes the windows.
        step();
        EXPECT_TRUE(forms->isEnding());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text,
                  "Some of the files needed to run the program are missing.\r\n"
                  "Please re-install the program.");
        EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(messages()[0].title, tavimo::Forms::AppTitle);
        EXPECT_FALSE(forms->splash().isVisible());
        // The timer has to stop, or later steps would go on to build windows in a program that is
        // ending.
        EXPECT_FALSE(forms->splash().Timer1.isActive());
        EXPECT_FALSE(forms->hasOptions());
        // The user's settings file lies elsewhere than the shipped one removed above, and must not
        // have been made.
        EXPECT_FALSE(QFileInfo::exists(folders.settingsFile()));

        forms.reset();
        ASSERT_TRUE(programtest::writeFile(path, bytes));
    }
}

TEST_F(StartUp, ADocumentOnTheCommandLineOpensInsteadOfTheBlankPage)
{
    QTemporaryDir documents;
    // Blanks in both the folder and the file name, to show that the path is not cut at the first
    // one.
    const QString document = documents.filePath(QStringLiteral("some folder/a page.Zuvk"));
    ASSERT_TRUE(programtest::writeFile(document, OnePageDocument));
    // Passed in quotes, as a command line has it; the file name checked below comes out without
    // them.
    ASSERT_TRUE(startUp(u'"' + document + u'"'));
    for (int i = 1; i <= tavimo::frmSplash::EnablingStep; ++i)
        forms->splash().Timer1_Timer();
    EXPECT_EQ(page().cd.FileName, document);
    // The load is queued first, and the main window's tick is not armed until it is done. In the
    // usual start that tick is already pending at this step.
    EXPECT_TRUE(page().tmrLoadingInWizardPage.isPending());
    EXPECT_FALSE(main().TmrWindow.isPending());

    runStartUp();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(page().Width(), 15000);
    EXPECT_EQ(page().Height(), 20010);
    // Shape1, the one entry in the document's order list.
    EXPECT_EQ(page().objectCount(), 1);
    // Reading a document must not count as an edit.
    EXPECT_EQ(page().lblSave.text(), "Saved");
    // The first tick followed the load and made no blank page over it.
    EXPECT_EQ(page().Loaded.text(), "1");
    // A waiting new-page timer would later replace the loaded page with a blank one.
    EXPECT_FALSE(page().TmrNewPage.isPending());
    EXPECT_TRUE(main().cmdAddPic->Enabled());
    EXPECT_TRUE(main().CmbObject->isEnabled());
    EXPECT_TRUE(page().mnuSave->isEnabled());
}

} // namespace
