// The settings file and the auto-save interval: loading and saving the ten
// settings, the interval box and its up-down, and clearing the recent list.
#include "dialogs/frmOptions.h"

#include "dialogs/ModReg.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/MDIForm1.h"
#include "main_window/StatusBarPanels.h"
#include "platform/core/AppFolders.h"
#include "platform/core/IniProfile.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/vb.h"
#include "platform/host/UpDown.h"
#include "widgets/button/kwbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>

#include <optional>
#include <vector>

namespace tavimo {

// The position in this list is the key's number: it must stay in step with the Key enumeration and
// LayoutValues, which are indexed by the same number.
const QStringList frmOptions::SavedKeys
    = {QStringLiteral("PageWizard"),    QStringLiteral("TipDay"),          QStringLiteral("WindowADD"),
       QStringLiteral("WindowToolBar"), QStringLiteral("WindowStatusBar"), QStringLiteral("WindowSettings"),
       QStringLiteral("AutoSaveValue"), QStringLiteral("QDeleet"),         QStringLiteral("FileRecent"),
       QStringLiteral("CentiM")};

namespace {

const QString Section = QStringLiteral("Settings");
const QString RegistryKey = QStringLiteral("Software\\KAVENORIX\\Tavimo\\");
const QString RecentKey = QStringLiteral("Software\\KAVENORIX\\Tavimo\\RecentFile");
// The same upper bound is set as the up-down's range and written out in the message of
// TxtAutoSave_Change, so the three have to change together.
constexpr int MinutesMax = 30;

// These numbers index SavedKeys, LayoutValues and the arrays in LoadSettings. KeyCount must stay
// last, since it sizes the arrays and ends the loops.
enum Key {
    PageWizard,
    TipDay,
    WindowADD,
    WindowToolBar,
    WindowStatusBar,
    WindowSettings,
    AutoSaveValue,
    QDeleet,
    FileRecent,
    CentiM,
    KeyCount
};

// What each key holds in the dialog's layout; a key that the file lacks, or
// that holds no valid value, takes it.
constexpr int LayoutValues[KeyCount] = {0, 0, 1, 1, 1, 1, 0, 0, 0, 1};

// The order LoadSettings applies the keys in.
constexpr Key ApplyOrder[KeyCount] = {PageWizard,     TipDay,     WindowADD, WindowToolBar, WindowStatusBar,
                                      WindowSettings, FileRecent, CentiM,    AutoSaveValue, QDeleet};

QString invalidValueText() { return QStringLiteral("Invalid property value"); }

} // namespace

// Translates a key number into its check box. The order of CheckWindow differs from that of the
// keys: WindowToolBar is box 2 and WindowStatusBar is box 1. CentiM has no case of its own and is
// answered by the final return, as is any other number, so a new key needs its own case here.
QCheckBox* frmOptions::boxOfKey(int keyIndex) const
{
    switch (keyIndex) {
    case PageWizard:
        return CheckfrmWizard;
    case TipDay:
        return CheckTipDay;
    case WindowADD:
        return CheckWindow[0];
    case WindowToolBar:
        return CheckWindow[2];
    case WindowStatusBar:
        return CheckWindow[1];
    case WindowSettings:
        return CheckWindow[3];
    case AutoSaveValue:
        return CheckAutoSave;
    case QDeleet:
        return CheckDeleteQuery;
    case FileRecent:
        return CheckRecentFile;
    default:
        break;
    }
    return CheckCentiMeter;
}

// Works in four steps: read and check all keys, apply them in ApplyOrder with saving switched off,
// fetch the interval from the registry, then save once if needed and report once. The texts as
// read are kept in read[] so that the last step can compare them with the boxes.
void frmOptions::LoadSettings()
{
    const QString file = AppFolders::settingsFile();
    const IniProfile profile = IniProfile::load(file).profile;

    // Every key is read and checked before anything is applied. The two
    // address keys are read as ever and used by nothing.
    int values[KeyCount];
    QString read[KeyCount];
    QStringList problems;
    QString firstProblem;
    for (int key = 0; key < KeyCount; ++key) {
        read[key] = profile.value(Section, SavedKeys[key], u"", IniProfile::StandardBufferSize);
        const vb::Converted<std::int16_t> number = vb::toInteger(read[key]);
        // The four window keys accept any number that converts, the others only 0 to 2. So
        // TipDay=7 is a problem and takes its layout value 0, while WindowADD=7 counts as valid,
        // matches neither branch below and leaves its box as it was; the later comparison of 7
        // with the box's value then causes a save.
        const bool isWindowKey = key >= WindowADD && key <= WindowSettings;
        const bool valid = number && (isWindowKey || (number.value() >= 0 && number.value() <= 2));
        values[key] = valid ? number.value() : LayoutValues[key];
        if (!valid) {
            problems << SavedKeys[key];
            // The first problem alone supplies the message text; the names of all the problem keys
            // are listed after it. A text that does not convert gives the conversion's error, a
            // number out of range the fixed text.
            if (firstProblem.isEmpty())
                firstProblem = number ? invalidValueText() : vb::errorText(number.error());
        }
    }
    static_cast<void>(profile.value(Section, u"AddressMonasebat", u"", IniProfile::StandardBufferSize));
    static_cast<void>(profile.value(Section, u"AddressM", u"", IniProfile::StandardBufferSize));

    MDIForm1& main = forms_.mainWindow();
    frmMain& page = forms_.page();
    // Setting a box runs its handler, which saves. Without this flag the first changed box would
    // write the boxes not yet applied over the settings just read.
    applyingSettings_ = true;
    for (const Key key : ApplyOrder) {
        const int value = values[key];
        // Each key's value goes to its box, and for the windows, the recent list and the ruler
        // also straight to the window's parts.
        switch (key) {
        case PageWizard:
        case TipDay:
        case AutoSaveValue:
            setCheckValue(boxOfKey(key), value);
            break;
        case QDeleet:
            setCheckValue(CheckDeleteQuery, value);
            // The page window read the file itself; a value that was not
            // there follows the box.
            if (problems.contains(SavedKeys[QDeleet]))
                page.lblQueryDel.setText(QString::number(checkValue(CheckDeleteQuery)));
            break;
        case WindowADD:
        case WindowToolBar:
        case WindowStatusBar:
        case WindowSettings: {
            QCheckBox* box = boxOfKey(key);
            // For 1 the bar and its menu item are set here as well, because a box that is already
            // checked does not change and so runs no handler. These boxes are checked in the
            // layout, so a 0 is a change and reaches the handler. A 2 leaves the box as it is.
            if (value == 1) {
                box->setChecked(true);
                if (key == WindowADD) {
                    main.ToolAdd->show();
                    page.mnuWindowAddObject->setChecked(true);
                } else if (key == WindowToolBar) {
                    main.ToolTop->show();
                    page.mnuWindowToolbar->setChecked(true);
                } else if (key == WindowStatusBar) {
                    main.StatusBar->show();
                    page.mnuWindowStatusBar->setChecked(true);
                } else {
                    // The panel itself shows at the end of start-up.
                    page.mnuWindowSettings->setChecked(true);
                }
            } else if (value == 0) {
                box->setChecked(false);
            }
            break;
        }
        case FileRecent:
            // Only 1 and 0 act here; a 2 passes the range check but leaves the box and the menu as
            // they are.
            if (value == 1) {
                CheckRecentFile->setChecked(true);
                page.mnuRecent->menuAction()->setVisible(true);
                page.mnuLine1->setVisible(true);
                cmdClearRecentFile->setEnabled(true);
            } else if (value == 0) {
                CheckRecentFile->setChecked(false);
                page.mnuRecent->menuAction()->setEnabled(false);
                page.mnuRecent->menuAction()->setVisible(false);
                page.mnuLine1->setVisible(false);
                cmdClearRecentFile->setEnabled(false);
            }
            break;
        case CentiM:
            if (value == 1) {
                CheckCentiMeter->setChecked(true);
                page.PicCentiMeter->show();
                page.mnuWindowCentimeter->setChecked(true);
            } else if (value == 0) {
                page.PicCentiMeter->hide();
                CheckCentiMeter->setChecked(false);
                // With the ruler hidden, the page picture moves up to the top edge of its
                // container.
                page.PicMain->setTop(0);
            }
            break;
        case KeyCount:
            break;
        }
    }
    // Has to be cleared before the save below, which would otherwise return at once.
    applyingSettings_ = false;

    // The interval from the registry.
    const QVariant seconds
        = ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RegistryKey, QStringLiteral("AutoSaveSecond"));
    TMLeft.setText(seconds.isValid() ? seconds.toString() : QString());
    ShowAutoSaveMinutes();

    // One write, and only when the file does not hold what the boxes show.
    bool differs = false;
    // The comparison is between texts, so a key stored as 01 differs from 1 and is rewritten in
    // the plain form. It uses the boxes and not values[], so it also notices a value that no box
    // took over.
    for (int key = 0; key < KeyCount; ++key)
        differs = differs || read[key] != QString::number(checkValue(boxOfKey(key)));
    if (differs)
        SaveSettings();
    // Reported last, so the file is already corrected when the message appears.
    if (!problems.isEmpty())
        reportFailure(firstProblem + QStringLiteral("\r\nSettings.ini: ")
                      + problems.join(QStringLiteral(", ")));
}

// Loads the file again and changes only the ten keys in it, so that whatever else the profile
// holds is written back with them. A file that does not exist yet is accepted and gets created.
void frmOptions::SaveSettings()
{
    if (applyingSettings_)
        return;
    const QString file = AppFolders::settingsFile();
    IniProfile::LoadResult loaded = IniProfile::load(file);
    // Any other load error stops the save, because writing would replace contents that could not
    // be read.
    if (loaded.error != IniProfile::Error::None && loaded.error != IniProfile::Error::NotFound) {
        reportFailure(IniProfile::errorText(loaded.error));
        return;
    }
    IniProfile& profile = loaded.profile;
    for (int key = 0; key < KeyCount; ++key)
        static_cast<void>(
            profile.setValue(Section, SavedKeys[key], QString::number(checkValue(boxOfKey(key)))));
    // The folder has to exist before the file can be written into it; a failure here is reported
    // as a failed write.
    if (!AppFolders::ensureUserFolder()) {
        reportFailure(IniProfile::errorText(IniProfile::Error::WriteFailed));
        return;
    }
    if (const IniProfile::Error error = profile.save(file); error != IniProfile::Error::None)
        reportFailure(IniProfile::errorText(error));
}

// Turns the seconds in TMLeft into minutes for the box: 600 gives 10, while 60 or less gives 1. A
// text that is no number leaves the box alone.
void frmOptions::ShowAutoSaveMinutes()
{
    const vb::Converted<double> seconds = vb::toDouble(TMLeft.text());
    if (!seconds)
        return;
    TxtAutoSave->setText(seconds.value() > 60 ? vb::doubleText(seconds.value() / 60) : QStringLiteral("1"));
}

// Keeps the number that TxtAutoSave_Change puts back after a refused entry. A text that does not
// convert leaves the earlier number in place.
void frmOptions::TxtAutoSave_Click()
{
    if (const vb::Converted<std::int16_t> minutes = vb::toInteger(TxtAutoSave->text()))
        rememberedMinutes = minutes.value();
}

// An accepted entry of 5 moves the up-down to 5 and stores 300 seconds in the dialog's TMLeft and
// in the page window's label and TMLeft. An entry of 45 is over the maximum, so the remembered
// number returns to the box and the limits are shown. Text that is no number, such as an empty box
// while typing, is ignored.
void frmOptions::TxtAutoSave_Change()
{
    const vb::Converted<double> number = vb::toDouble(TxtAutoSave->text());
    if (!number)
        return;
    const vb::Converted<std::int16_t> minutes = vb::toInteger(number.value());
    // Moving the up-down runs UDAutoSave_Change, which would write the whole number back over the
    // text being typed; the flag holds it off for this one call.
    settingUpDown_ = true;
    const bool accepted = minutes && UDAutoSave->setValue(minutes.value());
    settingUpDown_ = false;
    if (accepted) {
        // The seconds come from the number as typed, not from the whole minutes given to the
        // up-down.
        const QString seconds = vb::doubleText(number.value() * 60);
        TMLeft.setText(seconds);
        frmMain& page = forms_.page();
        page.lblTimeLeft.setText(seconds);
        page.TMLeft.setText(seconds);
        return;
    }
    // A refused number other than 0 and not above the maximum stays in the box without a message,
    // and no interval is stored.
    if (minutes && minutes.value() != 0 && minutes.value() <= MinutesMax)
        return;
    TxtAutoSave->setText(QString::number(rememberedMinutes));
    MessageBoxRequest request;
    request.icon = MessageIcon::Information;
    request.title = QStringLiteral("Auto Save");
    request.text
        = QStringLiteral("Please enter a number less than the following values:\r\nMax: 30\r\nMinimum: 1");
    static_cast<void>(services().messageBox->show(request));
}

// A step made by the user changes the text, and the text's own change then stores the interval, so
// there is a single place that computes the seconds.
void frmOptions::UDAutoSave_Change()
{
    if (!settingUpDown_)
        TxtAutoSave->setText(QString::number(UDAutoSave->Value()));
}

// Removes the entries 0 up to and including the stored number, so a Value of 3 removes 0, 1, 2 and
// 3. A missing or unreadable Value counts as 0, which still removes entry 0.
void frmOptions::cmdClearRecentFile_Click()
{
    frmMain& page = forms_.page();
    const QVariant count
        = ModReg::FetchRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, QStringLiteral("Value"));
    const int last = vb::toLong(count.toString()).valueOr(0);
    for (int i = 0; i <= last; ++i) {
        ModReg::RemoveRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, QString::number(i));
        // The registry may name more entries than the menu has items, so each index is checked
        // before the menu is touched; the registry value is removed in either case.
        if (static_cast<std::size_t>(i) < page.mnuRecentFile.size()) {
            page.mnuRecentFile[static_cast<std::size_t>(i)]->setText(QString());
            page.mnuRecentFile[static_cast<std::size_t>(i)]->setVisible(false);
        }
    }
    // The number is reset after the loop, which depends on the old one.
    ModReg::StoreRegValue(ModReg::HKEY_CURRENT_USER, RecentKey, QStringLiteral("Value"), QStringLiteral("0"),
                          ModReg::REG_SZ);
    page.mnuLine1->setEnabled(false);
    page.mnuRecent->menuAction()->setEnabled(false);
    MessageBoxRequest request;
    request.icon = MessageIcon::Information;
    request.title = Forms::AppTitle;
    request.text = QStringLiteral("List of recent files were cleaned.");
    static_cast<void>(services().messageBox->show(request));
}

} // namespace tavimo
