#pragma once

#include <QString>

#include <cstdint>

namespace tavimo {

class StateCell;

// What the page window reaches in the main window: its object list, the
// panel's cell and boxes that the page fills, and the toolbar buttons and add
// tools that the page enables or reads. The main window implements it and
// hands it to the page window (frmMain::setMainWindow); until then the page
// window does without (a link that does nothing stands in). Tests install a
// fake that records.
//
// Every write below runs the main window's own handler of that control, as a
// user's change would, when the value changes.
class MainWindowLink {
public:
    // The toolbar buttons whose Enabled the page sets.
    enum class Button { cmdDelete, CmdAddCalendar, CmdPast, CmdCopy, cmdQuickInfo };
    // The add tools whose Value (armed) the page reads and clears.
    enum class AddTool { cmdAddLabelClassic, CmdAddCalendar, cmdAddLabelSpecial, cmdAddPic, cmdAddShape };
    // The panel's geometry boxes.
    enum class GeometryBox { TxtWidth, txtHeight, txtLeft, txtTop };

    virtual ~MainWindowLink() = default;

    // The object list CmbObject: AddItem, and setting its text, which selects
    // the entry of that text and runs the list's Click.
    virtual void addObjectListEntry(const QString& name) = 0;
    virtual void setObjectListText(const QString& name) = 0;

    // The cell SetToolBox, whose change lays the panel out for a kind.
    virtual StateCell& SetToolBox() = 0;
    // The Information tab's line LblInfo(index).
    virtual void setInfoLine(int index, const QString& text) = 0;
    virtual void setGeometryBox(GeometryBox box, const QString& text) = 0;
    // The panel's pool controls lbl(i), Txt(i) and Check(i).
    virtual void setPanelLabelEnabled(int index, bool enabled) = 0;
    virtual void setPanelFieldEnabled(int index, bool enabled) = 0;
    virtual void setPanelFieldText(int index, const QString& text) = 0;
    virtual void setPanelCheck(int index, int value) = 0;

    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    virtual bool isAddToolArmed(AddTool tool) const = 0;
    virtual void setAddToolArmed(AddTool tool, bool armed) = 0;

    // --- What the canvas and the objects' handlers reach; without a main
    // window nothing.

    // Panel n (1 ... 5) of the status bar.
    virtual void setStatusPanel(int /*panel*/, const QString& /*text*/) { }
    // The panel's page-colour chooser ColorPicker(0); with paperDialogToo
    // the paper-size dialog's chooser as well.
    virtual void setPageColour(std::uint32_t /*oleColor*/, bool /*paperDialogToo*/) { }

protected:
    MainWindowLink() = default;
    MainWindowLink(const MainWindowLink&) = default;
    MainWindowLink& operator=(const MainWindowLink&) = default;
};

} // namespace tavimo
