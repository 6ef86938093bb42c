#pragma once
// The main of the benchmarks that run widgets: an offscreen Qt application around the
// Google Benchmark run. Include it in one file and call it from main.
#include <QApplication>
#include <benchmark/benchmark.h>

namespace brevora::bench {

inline int runInApplication(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace brevora::bench
