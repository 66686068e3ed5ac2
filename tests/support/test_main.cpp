// Every test executable runs under one QApplication on the offscreen platform,
// so controls and painters work without a display.
#include <gmock/gmock.h>
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
