// The benchmark binary's entry: one QApplication (offscreen unless a
// platform is given) for the whole run, made before the first benchmark and
// destroyed after the last, while Qt's own state still exists. The widget
// and painting benchmarks rely on it.
#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Google Benchmark takes its own options out of argv first; Qt sees the
    // rest.
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
