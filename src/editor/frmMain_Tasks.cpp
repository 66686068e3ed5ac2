// The deferred tasks, the repeating timers and the load dispatch. The work
// behind the tasks and timers belongs to the document file (the page clear,
// the reader, the writer), the page's shell (clock, grid), the edit commands
// (paste, cut) and auto-save; each runs nothing until that work is built.
#include "editor/frmMain.h"

namespace tavimo {

void frmMain::TmrNewPage_Timer() { }

void frmMain::tmrLoadingInWizardPage_Timer() { }

void frmMain::tmrSave_Timer() { }

void frmMain::TimerPast_Timer() { }

void frmMain::TmrDeleet_Timer() { }

void frmMain::tmrAutoSave_Timer() { }

void frmMain::mnuSave_Click() { }

// Reads the object that txtLoad names. A name that is not an object's (an
// unknown kind, an index not written as the writer writes it, the template
// index 0) reads nothing, so no document reaches a template.
void frmMain::LoadDispatch()
{
    Loading = 1;
    lblObjectType.setText(QStringLiteral("Stop"));
    if (const std::optional<ObjectRef> object = parseZOrderName(txtLoad.text())) {
        LoadIndex = object->index;
        lblValue.setText(QString::number(object->index));
        ReadObjectSettings(object->kind);
    }
    Loading = 0;
}

void frmMain::ReadObjectSettings(ObjectKind /*kind*/) { }

} // namespace tavimo
