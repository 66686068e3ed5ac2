#pragma once

#include "editor/MainWindowLink.h"
#include "platform/core/StateCell.h"

namespace tavimo {

// Stands in while no main window is attached: every step into the main
// window is skipped and every add tool reads as disarmed.
class NoMainWindow : public MainWindowLink {
public:
    void addObjectListEntry(const QString&) override { }
    void setObjectListText(const QString&) override { }
    StateCell& SetToolBox() override { return toolBox_; }
    void setInfoLine(int, const QString&) override { }
    void setGeometryBox(GeometryBox, const QString&) override { }
    void setPanelLabelEnabled(int, bool) override { }
    void setPanelFieldEnabled(int, bool) override { }
    void setPanelFieldText(int, const QString&) override { }
    void setPanelCheck(int, int) override { }
    void setButtonEnabled(Button, bool) override { }
    bool isAddToolArmed(AddTool) const override { return false; }
    void setAddToolArmed(AddTool, bool) override { }

private:
    StateCell toolBox_;
};

} // namespace tavimo
