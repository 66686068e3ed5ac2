#pragma once

#include "editor/ObjectKind.h"

namespace tavimo {

// The dialogs that a double click on an object opens, reached by the page
// window: the text dialog, filled from the selected text, and the calendar
// options dialog, each shown modal. The dialogs implement it and hand it to
// the page window (frmMain::setObjectEditors); until then a double click on
// a text or a calendar opens nothing. Tests install a fake that records.
class ObjectEditorLink {
public:
    virtual ~ObjectEditorLink() = default;

    // Kind Label (the dialog's lblControlName "LabelSpecial") or
    // LabelClassic ("LabelClassic"); the selection is that text.
    virtual void editText(ObjectKind kind) = 0;
    // The selection is the calendar.
    virtual void editCalendar() = 0;

protected:
    ObjectEditorLink() = default;
    ObjectEditorLink(const ObjectEditorLink&) = default;
    ObjectEditorLink& operator=(const ObjectEditorLink&) = default;
};

} // namespace tavimo
