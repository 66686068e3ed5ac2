// Every benchmark runs under one QApplication on the offscreen platform, as
// the program's painting does, so a benchmark measures the same code paths.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
