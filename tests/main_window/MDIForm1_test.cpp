// The main window: the command line, the start-up tick and its failures,
// digits-only boxes, the load's failure, the status bar and the close.
#include "main_window/ProgramFixture.h"

#include "main_window/StatusBarPanels.h"
#include "platform/core/IniProfile.h"
#include "widgets/button/kwbutton.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using programtest::ProgramFixture;
using tavimo::MDIForm1;
using tavimo::MessageAnswer;
using tavimo::MessageIcon;

namespace {

// A leading quote removes every quote in the line, inner ones included, so "/home/me/say
// "hi".Zuvk" becomes /home/me/say hi.Zuvk. Without it the line is kept as it stands, and spaces
// never split it into several paths.
TEST(CommandLine, IsOneDocumentPathAndLosesItsQuotesOnlyWhenItBeginsWithOne)
{
    const struct {
        const char* line;
        const char* document;
    } cases[] = {
        {"", ""},
        {"\"/home/me/My Calendars/2027.Zuvk\"", "/home/me/My Calendars/2027.Zuvk"},
        {"/home/me/My Calendars/2027.Zuvk", "/home/me/My Calendars/2027.Zuvk"},
        {"/home/me/say \"hi\".Zuvk", "/home/me/say \"hi\".Zuvk"},
        {"\"/home/me/say \"hi\".Zuvk\"", "/home/me/say hi.Zuvk"},
        {"\"\"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDIForm1::commandLineDocument(QString::fromUtf8(c.line)), QString::fromUtf8(c.document))
            << c.line;
}

class MainWindow : public ProgramFixture { };

TEST_F(MainWindow, AFailingStartUpTickIsReportedOnceAndDoesNotComeBack)
{
    startProgram();
    // Start-up must have been silent, or the single message counted below could not be put down to
    // the tick.
    ASSERT_TRUE(messages().empty());
    // The settings dialog repairs a bad file when it is made; the tick reads
    // the file again each time it runs.
    ASSERT_EQ(tavimo::IniProfile::write(folders.settingsFile(), QStringLiteral("Settings"),
                                        QStringLiteral("PageWizard"), QStringLiteral("x")),
              tavimo::IniProfile::Error::None);
    page().cd.FileName.clear();
    // Start-up has run until the splash went, so each step() from here on only runs the queued
    // tasks.
    main().TmrWindow.post();
    // Several steps, so that a tick which queued itself again would show up as a second message.
    for (int i = 0; i < 5; ++i)
        step();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Type mismatch");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages()[0].title, tavimo::Forms::AppTitle);
    EXPECT_FALSE(main().TmrWindow.isPending());
    EXPECT_EQ(tavimo::TaskQueue::application().pendingCount(), 0u);
}

TEST_F(MainWindow, TheTipOfTheDayIsOfferedAtTheFirstTickOnly)
{
    folders.writeSettings(programtest::shippedSettingsWith({"TipDay=1"}));
    startProgram();
    // This is one entry, not two: the tip was shown while the splash was still there. The missing
    // "panel" means that the property panel was hidden at that moment.
    EXPECT_EQ(later, QStringList{"tip, splash"});
    // The tick that follows a document load.
    page().cd.FileName = QStringLiteral("/tmp/a.Zuvk");
    main().TmrWindow.post();
    step();
    // The list only grows, so finding it unchanged proves that the second tick offered nothing.
    EXPECT_EQ(later, QStringList{"tip, splash"});
}

TEST_F(MainWindow, EveryTextBoxTakesDigitsOnlyFromTheKeyboard)
{
    startProgram();
    std::vector<QLineEdit*> boxes = {main().Txt[0],      main().Txt[6],        main().TxtEdit,
                                     main().txtFontSize, main().txtPicAddress, main().TxtWidth,
                                     main().txtInfo[0]};
    // The paper dialog that start-up made has gone; a fresh one has no such style.
    EXPECT_FALSE(forms->hasPageSize());
    for (QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(MDIForm1::hasNoNumbers(box));
        // Lifts the box's other limits, so that the digit filter alone can drop a typed character.
        // Of "a1-b2 3" it must keep 123.
        box->setReadOnly(false);
        box->setEnabled(true);
        box->setMaxLength(32767);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("a1-b2 3"));
        EXPECT_EQ(box->text(), "123");
        // Text set by the program is not filtered.
        box->setText(QStringLiteral("x9"));
        EXPECT_EQ(box->text(), "x9");
    }
    // The interval box of the settings dialog that start-up made.
    QLineEdit* interval = options().TxtAutoSave;
    EXPECT_TRUE(MDIForm1::hasNoNumbers(interval));
    // A disabled box takes no keys.
    interval->setEnabled(true);
    interval->clear();
    QTest::keyClicks(interval, QStringLiteral("a5"));
    EXPECT_EQ(interval->text(), "5");

    // Switching the filter off must let letters through again, so "a1" arrives whole.
    MDIForm1::SetNoNumbers(main().TxtEdit, false);
    main().TxtEdit->clear();
    QTest::keyClicks(main().TxtEdit, QStringLiteral("a1"));
    EXPECT_EQ(main().TxtEdit->text(), "a1");
}

TEST_F(MainWindow, AnUnreadableStatusIconStopsTheLoadWithItsMessage)
{
    // Overwrites the good icon that the fixture copied in. It has to happen before the start,
    // because the load reads the file then.
    ASSERT_TRUE(programtest::writeFile(folders.programFile(QStringLiteral("Gallery/Icon/clock-2.ico")),
                                       QByteArray("not an icon")));
    startProgram();
    // Stops the test here if there is no message, as the lines below index the first one.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Problem in access to needed documents.\r\nPlease re-install the program.");
    EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(messages()[0].title, "Error");
    EXPECT_FALSE(main().BgInfo->isEnabled());
    // Without the rest of the load no tick makes a page; start-up went on.
    EXPECT_FALSE(forms->hasSplash());
    EXPECT_EQ(page().Width(), 0);
    EXPECT_TRUE(page().Loaded.text().isEmpty());
}

TEST_F(MainWindow, TheStatusBarShowsTheClockAndTheDateLinesTheirDay)
{
    // Set before the start, so that whatever start-up reads from the clock falls on this day too.
    services.clock.set(QDateTime(QDate(2027, 3, 21), QTime(9, 5, 7)));
    startProgram();
    // Calls the timer's handler directly, so that the panels are filled without waiting for real
    // time to pass.
    page().TimerClock_Timer();
    EXPECT_EQ(main().StatusBar->panelText(1), "Time: 09:05:07");
    // The expected date is built with the same default locale, so the test doesn't depend on the
    // machine's regional settings.
    EXPECT_EQ(main().StatusBar->panelText(2),
              "Date: " + QLocale().toString(QDate(2027, 3, 21), QLocale::ShortFormat));
    EXPECT_TRUE(main().StatusBar->hasPanelPicture(1));
    EXPECT_TRUE(main().StatusBar->hasPanelPicture(2));
    EXPECT_EQ(main().LblInfo[10]->text(), "Date Info:");
    EXPECT_EQ(main().LblInfo[5]->text(),
              "Today Is: " + QLocale().toString(QDate(2027, 3, 21), QLocale::ShortFormat));
    // 21 March 2027 is the first day of the solar year 1406.
    EXPECT_EQ(main().LblInfo[8]->text(), "Shamsi: 1406/01/01");
    EXPECT_EQ(main().LblInfo[9]->text(), "Month Name: " + QLocale().standaloneMonthName(3));
    // Items count from zero, so 7 is the eighth month.
    EXPECT_EQ(main().CmbMonth->itemText(7), "Auguest");
    EXPECT_EQ(main().CmbYear->count(), 20);
}

TEST_F(MainWindow, ClosingAsksThePageOnceAndEndsOnlyWhenNothingIsLost)
{
    struct Case {
        const char* what;
        bool changed;
        MessageAnswer answer;
        // How many questions one close asks, and whether the program is then ending.
        std::size_t asked;
        bool ends;
    };
    const Case cases[] = {
        {"an unchanged page ends without a question", false, MessageAnswer::No, 0, true},
        {"No ends", true, MessageAnswer::No, 1, true},
        {"Cancel keeps the program running", true, MessageAnswer::Cancel, 1, false},
        {"a Yes whose save saved nothing keeps it running", true, MessageAnswer::Yes, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The services outlive each round's program, so the requests recorded in the previous case
        // have to be dropped before counting again.
        services.messageBox.script = {};
        startProgram();
        // The label's text is what marks the page as changed for the close.
        page().lblSave.setText(c.changed ? QStringLiteral("Not Save") : QStringLiteral("Saved"));
        // Queued only after start-up, so that no message box shown there can use up the answer.
        services.messageBox.script.push(c.answer);
        main().close();
        EXPECT_EQ(messages().size(), c.asked);
        if (c.asked != 0) {
            EXPECT_EQ(messages()[0].text, "Do you want save Muralo?\r\n");
            EXPECT_EQ(messages()[0].title, "Exit");
            EXPECT_EQ(messages()[0].buttons, tavimo::MessageButtons::YesNoCancel);
        }
        EXPECT_EQ(forms->isEnding(), c.ends);
        EXPECT_EQ(main().isVisible(), !c.ends);
        // Once ending, nothing asks again.
        main().close();
        // After Cancel or a fruitless Yes the program still runs, so a second close asks again and
        // the total becomes 2. After No it is ending and the total stays 1.
        EXPECT_EQ(messages().size(), c.ends ? c.asked : 2 * c.asked);
        // Destroys this program before the next round builds one. startUp() creates the new Forms
        // before the pointer lets go of the old, so without this two would exist at once.
        forms.reset();
    }
}

} // namespace
