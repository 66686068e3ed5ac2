/*
 * Tries the fake services that stand in during tests and then the ones that do the work. A fake
 * answers from a script in order and records what it was asked. The Qt dialogs block until they
 * are closed, so the tests queue a zero timer first; it fires inside the dialog's own event loop
 * and closes it. The launcher test starts a real process and waits for the file it creates.
 */
#include "doubles/FakeServices.h"
#include "platform/core/DetachedProgramLauncher.h"
#include "platform/host/QtFileDialog.h"
#include "platform/host/QtFontDialog.h"
#include "platform/host/QtMessageBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavimo;

TEST(Services, FakesAnswerInOrderAndRecordWhatWasAsked)
{
    const Services before = services();
    {
        // Takes the place of the global services while it lives; the checks after this block find
        // the earlier pointers back in place.
        FakeServices fakes;
        fakes.messageBox.script.push(MessageAnswer::Cancel);
        fakes.fileDialog.script.push(QStringLiteral("/tmp/a.Zuvk"));

        MessageBoxService& box = *services().messageBox;
        EXPECT_EQ(box.show({.icon = MessageIcon::Question,
                            .buttons = MessageButtons::YesNoCancel,
                            .title = QStringLiteral("Exit"),
                            .text = QStringLiteral("Do you want to save changes?")}),
                  MessageAnswer::Cancel);
        // Unscripted: the default button, as Enter would choose.
        EXPECT_EQ(box.show({.buttons = MessageButtons::YesNo, .defaultButton = DefaultButton::Second}),
                  MessageAnswer::No);
        // An Ok box has no third button, so the answer falls back to the one it has.
        EXPECT_EQ(box.show({.buttons = MessageButtons::Ok, .defaultButton = DefaultButton::Third}),
                  MessageAnswer::Ok);
        // Scripted and unscripted calls are both recorded. ASSERT, because the lines below index
        // the list.
        ASSERT_EQ(fakes.messageBox.script.requests().size(), 3u);
        EXPECT_EQ(fakes.messageBox.script.requests()[0].title, "Exit");
        EXPECT_EQ(fakes.messageBox.script.requests()[0].text, "Do you want to save changes?");
        EXPECT_EQ(fakes.messageBox.script.requests()[0].buttons, MessageButtons::YesNoCancel);

        const FileDialogRequest open{.title = QStringLiteral("Open Muralo")};
        EXPECT_EQ(services().fileDialog->choose(open), QStringLiteral("/tmp/a.Zuvk"));
        EXPECT_EQ(services().fileDialog->choose(open), std::nullopt); // run out: a cancel
        EXPECT_EQ(fakes.fileDialog.script.requests().size(), 2u);

        // With no script the colour dialog counts as cancelled, while starting a program and
        // opening a link count as done.
        EXPECT_EQ(services().colorDialog->choose(0xFF), std::nullopt);
        EXPECT_TRUE(services().programLauncher->start({QStringLiteral("viewer"), {QStringLiteral("a b;c")}}));
        EXPECT_EQ(fakes.programLauncher.script.requests()[0].arguments, QStringList{"a b;c"});
        EXPECT_TRUE(services().linkOpener->open(QStringLiteral("mailto:x@example.org")));

        fakes.clock.set(QDateTime(QDate(2026, 12, 16), QTime(23, 59, 59)));
        // 1000 ms after 23:59:59 is midnight, so the day turns.
        fakes.clock.advance(1000);
        EXPECT_EQ(services().clock->today(), QDate(2026, 12, 17));
    }
    EXPECT_EQ(services().messageBox, before.messageBox);
    EXPECT_EQ(services().clock, before.clock);
}

// The text alternates descriptions and patterns between bars. Semicolons become blanks, and "*.*"
// becomes "*", which in Qt also matches names without a dot. A description that lacks its pattern
// is dropped, and a closing bar adds no filter.
TEST(QtFileDialog, NameFiltersFromTheWindowsFilterTexts)
{
    EXPECT_EQ(QtFileDialog::nameFilters(QStringLiteral("Zu Muralo (*.Zuvk) |*.Zuvk|")),
              QStringList{"Zu Muralo (*.Zuvk) (*.Zuvk)"});
    EXPECT_EQ(QtFileDialog::nameFilters(QStringLiteral("Icon File |*.ico;*.cur|All Files (*.*)|*.*")),
              (QStringList{"Icon File (*.ico *.cur)", "All Files (*.*) (*)"}));
    EXPECT_EQ(QtFileDialog::nameFilters(QStringLiteral("No patterns||Dangling")), QStringList{});
    EXPECT_EQ(QtFileDialog::nameFilters(QString()), QStringList{});
}

TEST(QtMessageBox, StartsOnTheDefaultButtonAndAnswersTheButtonPressed)
{
    bool defaultWasNo = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        defaultWasNo = box->defaultButton() == box->button(QMessageBox::No);
        // The Windows line end \r\n reaches the box as a plain \n.
        EXPECT_EQ(box->text(), "line 1\nline 2");
        // Yes is not the default, so the answer can only come from the button pressed.
        box->button(QMessageBox::Yes)->click();
    });
    QtMessageBox messageBox;
    const MessageAnswer answer = messageBox.show({.icon = MessageIcon::Question,
                                                  .buttons = MessageButtons::YesNo,
                                                  .defaultButton = DefaultButton::Second,
                                                  .text = QStringLiteral("line 1\r\nline 2")});
    EXPECT_EQ(answer, MessageAnswer::Yes);
    EXPECT_TRUE(defaultWasNo);
}

TEST(DetachedProgramLauncher, PassesEachArgumentAsItStandsAndReportsAProgramThatCannotStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A shell would split this name at the blank and the semicolon.
    const QString path = folder.filePath(QStringLiteral("a b;c $(x)"));
    DetachedProgramLauncher launcher;
    EXPECT_TRUE(launcher.start({QStringLiteral("touch"), {path}}));
    // start() does not wait for the program to finish, so the file may appear a little later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 5000));
    // One file with the whole name shows that no shell took the argument apart or ran its $(x).
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"a b;c $(x)"});

    EXPECT_FALSE(launcher.start({QStringLiteral("/nonexistent/program"), {}}));
    EXPECT_FALSE(launcher.start({}));
}

TEST(QtFontDialog, AnswersTheFontShownWhenAcceptedAndNothingWhenCancelled)
{
    // Sizes count 10000 to the point: 82500 is 8.25 pt.
    const FontDescription initial{
        .name = QStringLiteral("DejaVu Sans"), .sizeUnits = 82500, .bold = true, .underline = true};
    const auto closeWith = [](bool accept) {
        // `accept` is captured by value, since the outer lambda has returned by the time the timer
        // fires.
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    QtFontDialog fontDialog;
    // The dialog shows 8.25 pt as 8; accepting it keeps 8.25.
    closeWith(true);
    EXPECT_EQ(fontDialog.choose(initial), initial);
    closeWith(false);
    EXPECT_EQ(fontDialog.choose(initial), std::nullopt);
}
