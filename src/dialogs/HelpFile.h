#pragma once

#include <QString>

// The program's help: HTML pages in the program folder's help/ folder, opened
// with the desktop's browser through the link opener. The windows name the
// help by its old path (App.Path + "\help\help.chm"); its pages stand in for
// that file.
namespace tavimo::HelpFile {

enum class Outcome {
    Opened,
    // The help pages are not in the program folder.
    NoHelpFile,
    // Nothing on the desktop could open them.
    NoViewer,
};

// The help's first page in the program folder; empty when it is missing.
QString indexPage();

// Opens the help's first page.
Outcome open();

} // namespace tavimo::HelpFile
