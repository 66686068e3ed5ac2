// The close request of the program, asked once when the main window closes.
#include "editor/frmMain.h"

#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"

namespace tavimo {

bool frmMain::QueryUnload()
{
    if (lblSave.text() != QLatin1String("Not Save") || Width() <= 0)
        return true;
    MessageBoxRequest request;
    request.icon = MessageIcon::Question;
    request.buttons = MessageButtons::YesNoCancel;
    request.title = QStringLiteral("Exit");
    request.text = QStringLiteral("Do you want save Muralo?\r\n");
    switch (services().messageBox->show(request)) {
    case MessageAnswer::No:
        return true;
    case MessageAnswer::Yes:
        // A changed document is never lost: a save that was cancelled or
        // failed keeps the program running.
        mnuSave_Click();
        return lblSave.text() == QLatin1String("Saved");
    default:
        return false;
    }
}

} // namespace tavimo
