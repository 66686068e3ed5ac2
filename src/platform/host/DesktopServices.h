#pragma once

namespace tavimo {

// Installs the Qt implementations of the message box, the file, colour, font
// and printer dialogs and the link opener into tavimo::services(). Called
// once at start-up, before any window can ask for one of them.
void installDesktopServices();

} // namespace tavimo
