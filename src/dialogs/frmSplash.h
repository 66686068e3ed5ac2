#pragma once

#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace tavimo {

class Forms;
class ProgressBar;

// The start-up window, the first one the program makes: it refuses to run
// beside another copy, then a 1 ms timer walks its progress bar through 101
// steps. Each step checks the program's required files; steps 71 on make it
// topmost and enable the settings dialog, whose creation at step 71 brings up
// the main window and the page window and applies the settings; step 101
// fills the font lists, closes the splash, shows the new-document wizard when
// the start-up tick asked for it, and shows the property panel when the
// settings say so.
//
// The end step waits while the start-up tick or the after-load task of a
// command-line document is still queued, so the wizard's request is always in
// place before it is read. Tests stop Timer1 and call Timer1_Timer themselves.
class frmSplash : public QWidget {
    Q_OBJECT

public:
    static constexpr int EnablingStep = 71;

    explicit frmSplash(Forms& forms, QWidget* parent = nullptr);
    ~frmSplash() override;

    ProgressBar* Progress;
    QTimer Timer1;
    // The steps taken.
    std::int16_t step() const { return step_; }

    // The second-copy test, then the steps start and the window shows. False
    // when the program ends at once.
    bool Form_Load();
    // One step.
    void Timer1_Timer();
    // False when a required file is missing: the program then ends.
    bool CheckRequiredFiles();
    void ReportMissingFiles();
    // Keeps the window above the others (flag true) or not; 1 when it was
    // made topmost, 0 otherwise.
    static std::int32_t SetWindowTopmost(QWidget& window, bool topmost);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void enablingStep();
    // False while start-up work the end step depends on is still queued.
    bool endStep();

    Forms& forms_;
    std::int16_t step_ = 0;
};

} // namespace tavimo
