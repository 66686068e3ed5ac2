// Every test executable runs under one QApplication on the offscreen platform,
// so controls and painters work without a display.
#include <gmock/gmock.h>
#include <QApplication>

#include <unistd.h>

#include <cstdlib>

// The sanitizers' settings for every test, whoever starts it (ctest, a
// developer, the unprivileged run): the runtimes ask for these before main.
// A run whose user cannot read the source tree goes without suppressions.
extern "C" const char* __lsan_default_options()
{
    return access(TAVIMO_LSAN_SUPPRESSIONS, R_OK) == 0 ? "suppressions=" TAVIMO_LSAN_SUPPRESSIONS
                                                         ":print_suppressions=0"
                                                       : "print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
