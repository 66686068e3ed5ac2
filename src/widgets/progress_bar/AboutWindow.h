#pragma once

namespace tavimo {

// The program's about window as the progress bar reaches it: the dialogs
// install theirs at start-up; until then (and in tests without a fake)
// there is none and About shows nothing.
class AboutWindow {
public:
    virtual ~AboutWindow() = default;

    // Shows the window modeless and without an owner; nothing is passed in
    // and nothing comes back.
    virtual void Show() = 0;

    // Installs a window that stays alive while it is installed (nullptr for
    // none), and answers the one it replaced, so the caller can put it back.
    static AboutWindow* install(AboutWindow* window);
    static AboutWindow* installed();
};

} // namespace tavimo
