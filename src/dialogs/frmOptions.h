#pragma once

#include "platform/core/StateCell.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace tavimo {

class Forms;
class UpDown;
class ZuFrames;
class kwbutton;

// The settings dialog ("Settings") and the program's settings object: it
// owns the settings file, reads it each time it is created and applies it to
// the main window and the page window; every check box applies its setting
// to those windows at once and saves all ten settings. Other windows change a
// setting by setting the box and writing a new text into txtSave. Two tabs:
// General Settings and Printer Settings (the installed printers, the
// program's printer, the print setup and adding a printer). The auto-save
// interval lives in the registry.
//
// A check box's value is 0 (clear), 1 (checked) or 2 (grey), and every
// change of it runs the box's Click handler, whoever made it.
//
// Loading the settings reads every key first, applies them all (the boxes'
// handlers apply each setting to the windows but save nothing meanwhile),
// then writes the file once when it does not already hold what the boxes
// show; a key that is missing or holds no valid value keeps the box's layout
// value, and the problem is reported once for the whole file.
//
// Aspects: frmOptions.cpp (layout, load, tabs, the boxes' handlers, OK,
// Apply, Cancel, Help), frmOptions_Settings.cpp (the settings file, the
// auto-save interval, clearing the recent list), frmOptions_Printers.cpp
// (the printer tab).
class frmOptions : public QDialog {
    Q_OBJECT

public:
    static const QString Caption;
    // The keys of the settings file in the order SaveSettings writes them.
    static const QStringList SavedKeys;

    explicit frmOptions(Forms& forms, QWidget* parent = nullptr);
    ~frmOptions() override;

    // Creation's work: the interval from the page window, the size, the
    // settings file, the tab strip's place and the printer list.
    void Form_Load();

    // --- Layout -------------------------------------------------------------

    // The tab strip: a header picture with the two tab titles on it.
    QLabel* PicTab;
    std::array<QLabel*, 2> lblTabTitle;
    std::array<ZuFrames*, 2> FrameOptions;
    kwbutton *CmdHelpQuick, *cmdOK, *cmdCancel, *cmdApply;

    // General tab.
    QCheckBox *CheckfrmWizard, *CheckTipDay, *CheckAutoSave, *CheckDeleteQuery, *CheckRecentFile,
        *CheckCentiMeter;
    // 0 the add-object bar, 1 the status bar, 2 the top toolbar, 3 the
    // property panel.
    std::array<QCheckBox*, 4> CheckWindow;
    // The interval in minutes (at most 2 characters) and its up-down (1 to 30).
    QLineEdit* TxtAutoSave;
    UpDown* UDAutoSave;
    kwbutton* cmdClearRecentFile;
    // Captions: Lbl(4) "minute", Lbl(8) "Toolbar:", and the printer tab's.
    std::array<QLabel*, 21> Lbl;

    // Printer tab.
    kwbutton *CmdAddNewPrinter, *cmdPrinterSetup;
    QLabel *lblPrinterCount, *lblDefaultPrinter, *lblPrinterQuality;
    QListWidget* LstPrinterName;

    // --- Hidden state -------------------------------------------------------

    // Any change of its text saves all settings.
    StateCell txtSave;
    // Any change of its text loads the settings; nothing writes it.
    StateCell txtLoad;
    // The auto-save interval in seconds, the dialog's copy of frmMain.TMLeft.
    StateCell TMLeft;
    // The interval box's value when it was last clicked; 0 before.
    std::int16_t rememberedMinutes = 0;

    // --- Operations ---------------------------------------------------------

    void LoadSettings();
    void SaveSettings();
    void ShowAutoSaveMinutes();
    void FillPrinterList();

    // A check box's value, 0, 1 or 2, and setting it (which runs its Click
    // when it changes).
    static int checkValue(const QCheckBox* box);
    static void setCheckValue(QCheckBox* box, int value);

    // --- Handlers -----------------------------------------------------------

    void CheckWindow_Click(int index);
    void CheckCentiMeter_Click();
    void CheckDeleteQuery_Click();
    void CheckRecentFile_Click();
    void CheckAutoSave_Click();
    void TxtAutoSave_Click();
    void TxtAutoSave_Change();
    void UDAutoSave_Change();
    void lblTabTitle_Click(int index);
    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void CmdHelpQuick_Click();
    void cmdClearRecentFile_Click();
    void LstPrinterName_DblClick();
    void cmdPrinterSetup_Click();
    void CmdAddNewPrinter_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // frmOptions.cpp
    void buildGeneralTab();
    void buildPrinterTab();
    void connectHandlers();
    // Shows the failure's text the way the dialog's failures are shown.
    void reportFailure(const QString& text);

    // frmOptions_Settings.cpp
    QCheckBox* boxOfKey(int keyIndex) const;

    Forms& forms_;
    // While LoadSettings applies the file the boxes' handlers save nothing.
    bool applyingSettings_ = false;
    // While the interval rule moves the up-down, the up-down leaves the box
    // as it is.
    bool settingUpDown_ = false;
};

} // namespace tavimo
