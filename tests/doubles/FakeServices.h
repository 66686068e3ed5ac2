#pragma once

#include "platform/FakeClock.h"
#include "platform/FakeColorDialog.h"
#include "platform/FakeFileDialog.h"
#include "platform/FakeFontDialog.h"
#include "platform/FakeLinkOpener.h"
#include "platform/FakeMessageBox.h"
#include "platform/FakePrinterDialog.h"
#include "platform/FakeProgramLauncher.h"
#include "platform/Services.h"

namespace platform {

// Every service as a scripted fake, installed while this object lives; the
// set it replaced is put back on destruction. Tests create one to keep every
// modal window away and to script and inspect what the code asked.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();

    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeMessageBox messageBox;
    FakeFileDialog fileDialog;
    FakeColorDialog colorDialog;
    FakeFontDialog fontDialog;
    FakePrinterDialog printerDialog;
    FakeLinkOpener linkOpener;
    FakeProgramLauncher programLauncher;
    FakeClock clock;

private:
    Services m_previous;
};

} // namespace platform
