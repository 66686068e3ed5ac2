// The frame as the page window reaches it (MainWindowLink) and as the
// calendars reach the panel's auto-size box.
#include "main_window/MDIForm1.h"

#include "dialogs/frmSetPageSize.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/StatusBarPanels.h"
#include "page_objects/picture/ZuImage.h"
#include "platform/core/Twips.h"
#include "widgets/button/kwbutton.h"
#include "widgets/color_picker/ColorPicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace tavimo {

// --- MainWindowLink ---------------------------------------------------------

void MDIForm1::addObjectListEntry(const QString& name) { CmbObject->addItem(name); }

// The match is exact and case-sensitive. findText gives -1 for a name that is not in the list, and
// the current selection then stays as it is; of duplicate names the first is selected.
void MDIForm1::setObjectListText(const QString& name)
{
    const int entry = CmbObject->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0)
        CmbObject->setCurrentIndex(entry);
}

// Valid indexes are 0 to 10, the size of LblInfo. Any other index is ignored, so a caller needs no
// range check of its own.
void MDIForm1::setInfoLine(int index, const QString& text)
{
    if (index >= 0 && static_cast<std::size_t>(index) < LblInfo.size())
        LblInfo[static_cast<std::size_t>(index)]->setText(text);
}

// The text goes in as given, with no unit conversion. The digits-only filter acts on key presses
// alone, so a minus sign or a decimal point set here is not refused.
void MDIForm1::setGeometryBox(GeometryBox box, const QString& text)
{
    switch (box) {
    case GeometryBox::TxtWidth:
        TxtWidth->setText(text);
        break;
    case GeometryBox::txtHeight:
        txtHeight->setText(text);
        break;
    case GeometryBox::txtLeft:
        txtLeft->setText(text);
        break;
    case GeometryBox::txtTop:
        txtTop->setText(text);
        break;
    }
}

void MDIForm1::setPanelLabelEnabled(int index, bool enabled)
{
    if (index >= 0 && static_cast<std::size_t>(index) < lbl.size())
        lbl[static_cast<std::size_t>(index)]->setEnabled(enabled);
}

void MDIForm1::setPanelFieldEnabled(int index, bool enabled)
{
    if (index >= 0 && static_cast<std::size_t>(index) < Txt.size())
        Txt[static_cast<std::size_t>(index)]->setEnabled(enabled);
}

// Indexes outside 0 to 6 are dropped, as in setPanelFieldEnabled.
void MDIForm1::setPanelFieldText(int index, const QString& text)
{
    if (index >= 0 && static_cast<std::size_t>(index) < Txt.size())
        Txt[static_cast<std::size_t>(index)]->setText(text);
}

void MDIForm1::setPanelCheck(int index, int value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Check.size())
        return;
    QCheckBox* box = Check[static_cast<std::size_t>(index)];
    // 2 gives the partly checked state, 0 the unchecked one, and any other value, such as 1 or -1,
    // the checked one.
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

// Enabling is separate from arming: CmdAddCalendar is switched on and off here, while its pressed
// state goes through setAddToolArmed.
void MDIForm1::setButtonEnabled(Button button, bool enabled)
{
    switch (button) {
    case Button::cmdDelete:
        cmdDelete->setEnabled(enabled);
        break;
    case Button::CmdAddCalendar:
        CmdAddCalendar->setEnabled(enabled);
        break;
    case Button::CmdCopy:
        CmdCopy->setEnabled(enabled);
        break;
    case Button::CmdPast:
        CmdPast->setEnabled(enabled);
        break;
    case Button::cmdQuickInfo:
        cmdQuickInfo->setEnabled(enabled);
        break;
    }
}

// Maps a tool to its toggle button, for both the reading and the setting of the armed state.
// cmdAddShape leaves the switch and takes the final return, so every path yields a button.
kwbutton* MDIForm1::addTool(AddTool tool) const
{
    switch (tool) {
    case AddTool::cmdAddLabelClassic:
        return cmdAddLabelClassic;
    case AddTool::CmdAddCalendar:
        return CmdAddCalendar;
    case AddTool::cmdAddLabelSpecial:
        return cmdAddLabelSpecial;
    case AddTool::cmdAddPic:
        return cmdAddPic;
    case AddTool::cmdAddShape:
        break;
    }
    return cmdAddShape;
}

bool MDIForm1::isAddToolArmed(AddTool tool) const { return addTool(tool)->Value(); }

void MDIForm1::setAddToolArmed(AddTool tool, bool armed) { addTool(tool)->setValue(armed); }

// Check[4] is the panel's auto-size box.
void MDIForm1::clearAutoSizeBox() { Check[4]->setChecked(false); }

// --- What the document file reaches ------------------------------------------

int MDIForm1::backgroundStyle() const { return ComboStyleForm->currentIndex(); }

void MDIForm1::setBackgroundStyle(int listIndex) { ComboStyleForm->setCurrentIndex(listIndex); }

QString MDIForm1::backgroundPath() const { return txtPicAddress->text(); }

void MDIForm1::setBackgroundPath(const QString& path) { txtPicAddress->setText(path); }

// Returns the index of the first checked option, or -1 when none is checked. Passing that -1 to
// setBackgroundOption changes nothing, so it does not clear a choice made since.
int MDIForm1::backgroundOption() const
{
    for (std::size_t i = 0; i < OptionForm.size(); ++i)
        if (OptionForm[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void MDIForm1::setBackgroundOption(int option)
{
    if (option >= 0 && static_cast<std::size_t>(option) < OptionForm.size())
        OptionForm[static_cast<std::size_t>(option)]->setChecked(true);
}

void MDIForm1::setPageColour(std::uint32_t oleColor, bool paperDialogToo)
{
    // The page-size dialog has a colour chooser of its own, which follows the panel's only on
    // request.
    if (paperDialogToo)
        forms_.pageSize().ColorPicker[0]->setBackColor(oleColor);
    ColorPicker[0]->setBackColor(oleColor);
}

void MDIForm1::setDocumentPathField(const QString& text) { txtInfo[0]->setText(text); }

void MDIForm1::setStatusPanel(int panel, const QString& text) { StatusBar->setPanelText(panel, text); }

// Disabling the frame blocks input to all its child widgets while a document loads. Enabling it
// again leaves the buttons that were disabled individually as they were, so their states survive
// the load.
void MDIForm1::setLoading(bool loading)
{
    if (loading)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    CmbObject->setVisible(!loading);
    Bgtool->setVisible(!loading);
    setEnabled(!loading);
}

// Width in twips left beside the two side bars, less a margin of 400. isHidden() is true only for
// a bar hidden itself, so a bar still counts before the frame is shown. With a frame of 15000,
// ToolAdd hidden and ToolbarLeft at 3285, the result is 11315.
float MDIForm1::progressWidth() const
{
    float room = pixelsToTwips(width());
    if (!ToolAdd->isHidden())
        room -= pixelsToTwips(ToolAdd->width());
    if (!ToolbarLeft->isHidden())
        room -= pixelsToTwips(ToolbarLeft->width());
    return room - 400;
}

// "Page" becomes entry 0, ahead of the names addObjectListEntry appends afterwards.
void MDIForm1::resetObjectList()
{
    CmbObject->clear();
    CmbObject->addItem(QStringLiteral("Page"));
    CmbObject->setCurrentIndex(0);
}

void MDIForm1::HidePanelControls()
{
    for (QLabel* label : lbl)
        label->hide();
    for (QLineEdit* box : Txt)
        box->hide();
    for (QRadioButton* option : OptionForm)
        option->hide();
    for (tavimo::ColorPicker* chooser : ColorPicker) {
        chooser->hide();
        chooser->setToolTipText(QString());
    }
    // Tool tips and checks are cleared as well as hidden, so the next layout does not inherit
    // them. Text boxes keep their text.
    for (QCheckBox* box : Check) {
        box->hide();
        box->setToolTip(QString());
        box->setChecked(false);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             static_cast<QWidget*>(ZuImage1), FontPicker1, txtCalendarPic, txtPicAddress, TxtEdit, CmbMonth,
             CmbYear, ComboStyleForm, txtFontSize, LabelRotate0, ToolSize})
        control->hide();
}

void MDIForm1::hidePanelControls() { HidePanelControls(); }

void MDIForm1::setSpecialTextChange(const QString& index) { txtChange.setText(index); }

// The tick makes no blank page when page_.cd.FileName is set; it still handles the tip of the day
// and marks the page as loaded.
void MDIForm1::documentLoaded()
{
    TmrWindow.post();
    enablePageCommands(true);
}

} // namespace tavimo
