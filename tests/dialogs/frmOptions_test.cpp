// The settings dialog: the settings file applied to the windows and saved,
// the auto-save interval, the registry value of OK, the Tools menu's
// toggles, and the printer tab.
#include "main_window/ProgramFixture.h"

#include "dialogs/ModReg.h"
#include "main_window/StatusBarPanels.h"
#include "platform/core/IniProfile.h"
#include "platform/host/UpDown.h"
#include "widgets/button/kwbutton.h"
#include "widgets/group_frame/ZuFrames.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using programtest::ProgramFixture;
using tavimo::MessageIcon;
using tavimo::ModReg::HKEY_CURRENT_USER;

namespace {

// The key under HKEY_CURRENT_USER where the interval is read back, and where a value is planted
// for the next dialog.
const QString TavimoKey = QStringLiteral("Software\\KAVENORIX\\Tavimo\\");

// Reads the outcome of a start from two sides: shown() takes it from the live windows, keyOfFile()
// from the settings file on disk.
class Settings : public ProgramFixture {
protected:
    // What the windows show of the settings, one word per setting.
    QStringList shown()
    {
        QStringList state;
        // Joins the window's state and its menu item's check, so a bar and a menu that disagree
        // show up as "ruler=0" without " unchecked". isHidden() is the widget's own flag and does
        // not depend on whether its parent is on screen.
        const auto bar = [&](const char* name, QWidget* widget, QAction* item) {
            state << QStringLiteral("%1=%2%3")
                         .arg(QLatin1String(name))
                         .arg(widget->isHidden() ? 0 : 1)
                         .arg(item->isChecked() ? "" : " unchecked");
        };
        bar("add", main().ToolAdd, page().mnuWindowAddObject);
        bar("toolbar", main().ToolTop, page().mnuWindowToolbar);
        bar("status", main().StatusBar, page().mnuWindowStatusBar);
        bar("panel", main().ToolbarLeft, page().mnuWindowSettings);
        bar("ruler", page().PicCentiMeter, page().mnuWindowCentimeter);
        state << QStringLiteral("recent=%1").arg(page().mnuRecent->menuAction()->isVisible() ? 1 : 0);
        state << QStringLiteral("ask=%1").arg(page().lblQueryDel.text());
        return state;
    }

    QString keyOfFile(const char* key) const
    {
        return tavimo::IniProfile::read(folders.settingsFile(), u"Settings", QString::fromLatin1(key),
                                        u"<none>", tavimo::IniProfile::StandardBufferSize);
    }
};

TEST_F(Settings, TheFileIsAppliedToBarsMenusAndRulerAndSavedOnceWhenItDiffers)
{
    // An entry of changes is either "Key=value" or a bare key, which stands for the key being
    // missing. problem is the one message expected, or empty for none.
    struct Case {
        const char* what;
        QStringList changes;
        QStringList shown;
        // Whether the file keeps its bytes; otherwise the keys it holds after.
        bool unchanged;
        QStringList after;
        QString problem;
    };
    // The panel reads 0 in these rows because the windows are looked at before the start-up tick,
    // which is what shows it. A bad value falls back to what the layout has: AutoSaveValue=7 is
    // written back as 0, WindowADD without a value as 1.
    const Case cases[] = {
        {"the shipped file",
         {},
         {"add=1", "toolbar=1", "status=1", "panel=0", "ruler=0 unchecked", "recent=1", "ask=1"},
         true,
         {},
         {}},
        {"add bar off and recent list on, as the file says",
         {"WindowADD=0", "FileRecent=1"},
         {"add=0 unchecked", "toolbar=1", "status=1", "panel=0", "ruler=0 unchecked", "recent=1", "ask=1"},
         true,
         {},
         {}},
        {"a status bar of 2 stays as the layout has it; the box stays checked",
         {"WindowStatusBar=2"},
         {"add=1", "toolbar=1", "status=0 unchecked", "panel=0", "ruler=0 unchecked", "recent=1", "ask=1"},
         false,
         {"WindowStatusBar=1"},
         {}},
        {"the ruler on",
         {"CentiM=1"},
         {"add=1", "toolbar=1", "status=1", "panel=0", "ruler=1", "recent=1", "ask=1"},
         true,
         {},
         {}},
        {"a missing key keeps the layout value, is reported once and written",
         {"QDeleet"},
         {"add=1", "toolbar=1", "status=1", "panel=0", "ruler=0 unchecked", "recent=1", "ask=0"},
         false,
         {"QDeleet=0"},
         "Type mismatch\r\nSettings.ini: QDeleet"},
        {"several bad keys make one report",
         {"TipDay=x", "WindowADD", "AutoSaveValue=7"},
         {"add=1", "toolbar=1", "status=1", "panel=0", "ruler=0 unchecked", "recent=1", "ask=1"},
         false,
         {"TipDay=0", "WindowADD=1", "AutoSaveValue=0"},
         "Type mismatch\r\nSettings.ini: TipDay, WindowADD, AutoSaveValue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the recorded messages, so that the counts below belong to this case alone.
        services.messageBox.script = {};
        // Kept to compare the file byte for byte later, which also catches a rewrite that leaves
        // the values the same.
        const QByteArray file = programtest::shippedSettingsWith(c.changes);
        folders.writeSettings(file);
        ASSERT_TRUE(startUp());
        // Runs up to the step that makes the windows and applies the settings, and stops before
        // the start-up tick has had its turn.
        for (int i = 0; i < tavimo::frmSplash::EnablingStep; ++i)
            step();
        EXPECT_EQ(shown(), c.shown);
        if (c.unchanged) {
            EXPECT_EQ(folders.settings(), file);
        }
        // Splits at the first equals sign: "WindowADD=1" asks for the key WindowADD and expects 1.
        for (const QString& entry : c.after)
            EXPECT_EQ(keyOfFile(entry.section(u'=', 0, 0).toLatin1().constData()), entry.section(u'=', 1));
        if (c.problem.isEmpty()) {
            EXPECT_TRUE(messages().empty());
        } else {
            // Fatal, as the lines below index the first message.
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.problem);
            EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
        }
        // The start-up tick then reads a complete file.
        runStartUp();
        // Still the single report from before, or none: a second reading that found the file
        // incomplete would add another.
        EXPECT_EQ(messages().size(), c.problem.isEmpty() ? 0u : 1u);
        // Drops the windows, so that the next case starts the program from nothing with its own
        // file.
        forms.reset();
    }
}

TEST_F(Settings, TheIntervalBoxKeepsMinutesWithinOneToThirty)
{
    startProgram();
    tavimo::frmOptions& dialog = options();
    // The value the box falls back to when a number is refused: 3 minutes, 180 seconds.
    dialog.rememberedMinutes = 3;
    struct Case {
        const char* typed;
        const char* box;
        const char* seconds;
        bool message;
    };
    // The rows run in order on one dialog. 5 gives 5 * 60 = 300 seconds; 45 and 0 lie outside 1 to
    // 30 and bring back 3, so 180; the empty box is left empty without a message, with the
    // interval still at 180; 30 is the upper limit and is taken as 1800.
    const Case cases[] = {
        {"5", "5", "300", false}, {"45", "3", "180", true},    {"0", "3", "180", true},
        {"", "", "180", false},   {"30", "30", "1800", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.messageBox.script = {};
        // A mark that no interval looks like, so the check below can tell whether the countdown
        // label was written anew.
        page().lblTimeLeft.setText(QStringLiteral("-"));
        // Setting the text runs the box's change handling at once; no OK is needed for the
        // interval to reach the page.
        dialog.TxtAutoSave->setText(QLatin1String(c.typed));
        EXPECT_EQ(dialog.TxtAutoSave->text(), c.box);
        EXPECT_EQ(page().TMLeft.text(), c.seconds);
        if (c.message) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].title, "Auto Save");
            EXPECT_EQ(messages()[0].text,
                      "Please enter a number less than the following values:\r\nMax: 30\r\nMinimum: 1");
            EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
        } else {
            EXPECT_TRUE(messages().empty());
            // A taken interval restarts the countdown at once.
            if (*c.typed != 0) {
                EXPECT_EQ(page().lblTimeLeft.text(), c.seconds);
            }
        }
    }
}

TEST_F(Settings, OkKeepsTheIntervalInTheRegistryEvenOnAFreshInstall)
{
    startProgram();
    // Without this the check for "120" could be met by a value left from earlier, and the fresh
    // install of the test's name would not be tested.
    ASSERT_FALSE(tavimo::ModReg::FetchRegValue(HKEY_CURRENT_USER, TavimoKey, QStringLiteral("AutoSaveSecond"))
                     .isValid());
    options().TxtAutoSave->setText(QStringLiteral("2"));
    options().cmdOK_Click();
    // OK unloads the dialog. That matters below: options() then loads a new one, which has to read
    // the registry again.
    EXPECT_FALSE(forms->hasOptions());
    // 2 minutes are stored in seconds, as text: 2 * 60 = "120".
    EXPECT_EQ(tavimo::ModReg::FetchRegValue(HKEY_CURRENT_USER, TavimoKey, QStringLiteral("AutoSaveSecond"))
                  .toString(),
              "120");

    // The next dialog shows it again: 90 seconds read as 1.5 minutes, the
    // up-down on 2, the page's interval staying 90.
    tavimo::ModReg::StoreRegValue(HKEY_CURRENT_USER, TavimoKey, QStringLiteral("AutoSaveSecond"),
                                  QStringLiteral("90"), tavimo::ModReg::REG_SZ);
    tavimo::frmOptions& again = options();
    // The fraction survives in the box: 90 / 60 = 1.5.
    EXPECT_EQ(again.TxtAutoSave->text(), "1.5");
    EXPECT_EQ(again.UDAutoSave->Value(), 2);
    // Had the up-down written its rounded 2 back into the box, the interval would have become 120.
    EXPECT_EQ(page().TMLeft.text(), "90");
}

TEST_F(Settings, CancelUndoesNothingOfWhatWasClickedAndSaved)
{
    startProgram();
    // The whole file, so that a change to any key by Cancel would be noticed.
    const QByteArray before = folders.settings();
    // Boxes without a Click handler are saved only by a save.
    options().CheckTipDay->setChecked(true);
    options().cmdCancel_Click();
    EXPECT_EQ(folders.settings(), before);

    // This box has a Click handler that shows the ruler and saves straight away, so the Cancel
    // that follows comes too late to undo either.
    options().CheckCentiMeter->setChecked(true);
    options().cmdCancel_Click();
    EXPECT_FALSE(page().PicCentiMeter->isHidden());
    EXPECT_EQ(keyOfFile("CentiM"), "1");
}

TEST_F(Settings, TheSaveCellSavesOncePerNewText)
{
    startProgram();
    options().CheckTipDay->setChecked(true);
    // A new text in the cell is the signal to save; the boxes are then written as they stand.
    options().txtSave.setText(QStringLiteral("LoadTipsAtStartup1"));
    EXPECT_EQ(keyOfFile("TipDay"), "1");
    // The same text again does not save.
    options().CheckTipDay->setChecked(false);
    // The box is off by now, so a save here would have written 0 and failed the next check.
    options().txtSave.setText(QStringLiteral("LoadTipsAtStartup1"));
    EXPECT_EQ(keyOfFile("TipDay"), "1");
    // A different text saves again, and the file catches up with the box.
    options().txtSave.setText(QStringLiteral("LoadTipsAtStartup0"));
    EXPECT_EQ(keyOfFile("TipDay"), "0");
}

TEST_F(Settings, TheToolsMenuTogglesABarKeepsTheBoxAndWritesItsState)
{
    startProgram();
    QStringList saved;
    // Records each new text of the cell and then saves, because the keyOfFile() checks below need
    // the file written.
    options().txtSave.setHandler([&] {
        saved << options().txtSave.text();
        options().SaveSettings();
    });
    // The height without the ruler, to which the page has to return exactly.
    const float paper = page().Height();

    page().mnuWindowCentimeter->trigger();
    EXPECT_FALSE(page().PicCentiMeter->isHidden());
    EXPECT_TRUE(page().mnuWindowCentimeter->isChecked());
    // The ruler's 375 is added to the page and the paper moves down by as much, so the paper
    // itself loses nothing.
    EXPECT_EQ(page().Height(), paper + 375);
    EXPECT_EQ(page().PicMain->Top(), 375);
    page().mnuWindowCentimeter->trigger();
    EXPECT_TRUE(page().PicCentiMeter->isHidden());
    // Hiding takes off the same 375; a second toggle must not leave the page taller or shorter.
    EXPECT_EQ(page().Height(), paper);
    EXPECT_EQ(page().PicMain->Top(), 0);

    page().mnuWindowStatusBar->trigger();
    EXPECT_TRUE(main().StatusBar->isHidden());
    EXPECT_FALSE(page().mnuWindowStatusBar->isChecked());
    // The settings dialog's box follows the menu. If it did not, the save would write the old
    // state from the box and the key checked next would still be 1.
    EXPECT_EQ(options().CheckWindow[1]->checkState(), Qt::Unchecked);
    EXPECT_EQ(keyOfFile("WindowStatusBar"), "0");
    // Start-up showed the panel.
    page().mnuWindowSettings->trigger();
    EXPECT_TRUE(main().ToolbarLeft->isHidden());
    EXPECT_EQ(keyOfFile("WindowSettings"), "0");

    // Each toggle leaves the menu item's name with its new state, once. A double entry would mean
    // that updating the box from the menu had set off a second save.
    EXPECT_EQ(saved,
              (QStringList{"mnuWindowCentimeterTrue", "mnuWindowCentimeterFalse", "mnuWindowStatusBarFalse",
                           "mnuWindowSettingsFalse"}));
}

TEST_F(Settings, GeneralSettingsShowsTheGeneralTabModally)
{
    startProgram();
    page().mnuSettings->trigger();
    // The fixture notes modal windows by name, so the list shows that one window opened and which.
    EXPECT_EQ(modal, QStringList{"frmOptions"});
    // The bold title marks the chosen tab.
    EXPECT_TRUE(options().lblTabTitle[0]->font().bold());
    EXPECT_FALSE(options().lblTabTitle[1]->font().bold());
    // isVisibleTo() asks whether the frame would show if the dialog did, so the check holds even
    // while the dialog itself is not on screen.
    EXPECT_TRUE(options().FrameOptions[0]->isVisibleTo(&options()));
    EXPECT_EQ(options().FrameOptions[0]->Top(), 480);

    // Calls the title's click handler directly; it has to hide the old frame as well as show the
    // new one, or both would lie over each other.
    options().lblTabTitle_Click(1);
    EXPECT_FALSE(options().FrameOptions[0]->isVisibleTo(&options()));
    EXPECT_TRUE(options().FrameOptions[1]->isVisibleTo(&options()));
    EXPECT_EQ(options().FrameOptions[1]->Left(), 240);
    EXPECT_TRUE(options().lblTabTitle[1]->font().bold());
}

// Adds nothing to Settings; it gives the printer tests a suite name of their own.
class PrinterTab : public Settings { };

TEST_F(PrinterTab, ListsThePrintersAndChoosesTheOneTheProgramPrintsOn)
{
    // Set before the start, because the list, the captions and PrinterInstalled() are filled from
    // these while the program loads.
    printers.names = {QStringLiteral("Office Laser"), QStringLiteral("Photo Inkjet")};
    printers.defaultName = QStringLiteral("Office Laser");
    printers.quality = {{QStringLiteral("Office Laser"), 600}, {QStringLiteral("Photo Inkjet"), 1200}};
    startProgram();
    tavimo::frmOptions& dialog = options();
    ASSERT_EQ(dialog.LstPrinterName->count(), 2);
    EXPECT_EQ(dialog.lblPrinterCount->text(), "The number of active printers: 2");
    EXPECT_EQ(dialog.lblDefaultPrinter->text(), "Default Printer: Office Laser");
    EXPECT_EQ(dialog.lblPrinterQuality->text(), "Quality: 600 dpi");
    EXPECT_TRUE(main().PrinterInstalled());

    // The double-click handler takes the current row, so row 1, "Photo Inkjet", has to be selected
    // first.
    dialog.LstPrinterName->setCurrentRow(1);
    dialog.LstPrinterName_DblClick();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Photo Inkjet was selected as the default printer.");
    EXPECT_EQ(messages()[0].title, "Default printer");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
    // Still two: filling the tab again after the choice must not append the printers a second
    // time.
    EXPECT_EQ(dialog.LstPrinterName->count(), 2);
    EXPECT_EQ(dialog.lblDefaultPrinter->text(), "Default Printer: Photo Inkjet");
    EXPECT_EQ(dialog.lblPrinterQuality->text(), "Quality: 1200 dpi");
    // The choice reaches the catalog that printing uses, not just the tab's captions.
    EXPECT_EQ(tavimo::PrinterCatalog::current(), "Photo Inkjet");
    // PrinterCatalog holds the choice outside the dialog, so it is put back for whatever runs
    // next.
    ASSERT_TRUE(tavimo::PrinterCatalog::setCurrent(QStringLiteral("Office Laser")));
}

TEST_F(PrinterTab, WithoutPrintersKeepsItsCaptionsAndSaysSoAtSetup)
{
    startProgram();
    tavimo::frmOptions& dialog = options();
    EXPECT_EQ(dialog.LstPrinterName->count(), 0);
    // The count is written even when it is 0, while the two captions below keep the text of the
    // layout with nothing after the colon.
    EXPECT_EQ(dialog.lblPrinterCount->text(), "The number of active printers: 0");
    EXPECT_EQ(dialog.lblDefaultPrinter->text(), "Default Printer:");
    EXPECT_EQ(dialog.lblPrinterQuality->text(), "Print Quality:");
    EXPECT_FALSE(main().PrinterInstalled());

    // One answer is queued: the first setup uses it up, and the second finds none and counts as
    // cancelled.
    services.printerDialog.script.push(tavimo::PrinterSetupAnswer::NoPrinter);
    dialog.cmdPrinterSetup_Click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Printer is not installed.");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
    // A cancelled setup says nothing.
    dialog.cmdPrinterSetup_Click();
    // The message of the first setup is still the only one.
    EXPECT_EQ(messages().size(), 1u);
}

} // namespace
