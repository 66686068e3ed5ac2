#pragma once

#include "doubles/FakeClock.h"
#include "doubles/FakeColorDialog.h"
#include "doubles/FakeFileDialog.h"
#include "doubles/FakeFontDialog.h"
#include "doubles/FakeLinkOpener.h"
#include "doubles/FakeMessageBox.h"
#include "doubles/FakePrinterDialog.h"
#include "doubles/FakeProgramLauncher.h"
#include "platform/core/Services.h"

namespace tavimo {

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
    Services previous_;
};

} // namespace tavimo
