#pragma once

namespace tavimo {

class MessageBoxService;
class FileDialogService;
class ColorDialogService;
class FontDialogService;
class PrinterDialogService;
class LinkOpener;
class ProgramLauncher;
class Clock;

// The services the program takes from the desktop, reached through one set so
// that tests can put scripted fakes in place of every modal window. The
// services are not owned by the set.
struct Services {
    MessageBoxService* messageBox;
    FileDialogService* fileDialog;
    ColorDialogService* colorDialog;
    FontDialogService* fontDialog;
    PrinterDialogService* printerDialog;
    LinkOpener* linkOpener;
    ProgramLauncher* programLauncher;
    Clock* clock;
};

// The installed set. The clock and the program launcher need no desktop and
// are always there; the modal windows and the link opener are the desktop's
// and stay empty until installDesktopServices() (platform/host) puts the Qt
// implementations in, which the program does before it shows a window.
const Services& services();

// Installs a set whose services stay alive while it is installed, and answers
// the set it replaced, so the caller can put that back. A null pointer in the
// set keeps the service installed before.
Services installServices(const Services& replacement);

// Puts back a set that installServices() answered, empty slots included.
void restoreServices(const Services& previous);

} // namespace tavimo
