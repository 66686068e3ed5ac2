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
    enum class Button { cmdDelete, CmdAddCalendar, CmdPast };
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

    // --- What the document file reaches; without a main window nothing,
    // and the page's background reads as its colour.

    // The panel's page background, which the document stores: the style
    // list ComboStyleForm (0 "Normal color", 1 "Background image", -1 none
    // chosen), the picture path field txtPicAddress and the first chosen of
    // the options OptionForm(0..2) (as is, stretched, tiled; -1 none).
    // Writing the style or an option runs its handler, which lays the
    // background on the page.
    virtual int backgroundStyle() const { return 0; }
    virtual void setBackgroundStyle(int /*listIndex*/) { }
    virtual QString backgroundPath() const { return {}; }
    virtual void setBackgroundPath(const QString& /*path*/) { }
    virtual int backgroundOption() const { return -1; }
    virtual void setBackgroundOption(int /*option*/) { }
    // The panel's page-colour chooser ColorPicker(0); with paperDialogToo
    // the paper-size dialog's chooser as well.
    virtual void setPageColour(std::uint32_t /*oleColor*/, bool /*paperDialogToo*/) { }
    // The Information tab's path field txtInfo(0).
    virtual void setDocumentPathField(const QString& /*text*/) { }
    // Panel n (1 ... 5) of the status bar.
    virtual void setStatusPanel(int /*panel*/, const QString& /*text*/) { }
    // While a document loads: the hourglass, the object list and the panel
    // container hidden, the window disabled; false puts each back.
    virtual void setLoading(bool /*loading*/) { }
    // The width (twips) the load's progress bar may take: the main window's
    // less its shown side bars and 400; 0 lets the page use its own.
    virtual float progressWidth() const { return 0; }
    // The object list emptied to its one entry "Page", selected.
    virtual void resetObjectList() { }
    // The panel's controls hidden and its check boxes cleared, as before
    // each object a document load reads.
    virtual void hidePanelControls() { }
    // The special-text re-apply cell txtChange, whose handler applies the
    // special text of that index again and re-places the handles.
    virtual void setSpecialTextChange(const QString& /*index*/) { }
    // After a document load, successful or not: the tools, buttons, object
    // list, properties page and tab strip enabled, the settings step posted.
    virtual void documentLoaded() { }

protected:
    MainWindowLink() = default;
    MainWindowLink(const MainWindowLink&) = default;
    MainWindowLink& operator=(const MainWindowLink&) = default;
};

} // namespace tavimo
