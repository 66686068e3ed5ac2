// The deferred tasks, the repeating timers and the load dispatch. The work
// behind the tasks and timers belongs to the document file (the page clear,
// the reader, the writer: frmMain_Document.cpp), the page's shell (clock,
// grid), the edit commands (paste, cut) and auto-save; each runs nothing
// until that work is built.
#include "editor/frmMain.h"

namespace tavimo {

void frmMain::TimerPast_Timer() { }

void frmMain::TmrDeleet_Timer() { }

void frmMain::tmrAutoSave_Timer() { }

void frmMain::mnuSave_Click() { }

} // namespace tavimo
