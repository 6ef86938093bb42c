#pragma once
// The main of the benchmarks that need a Qt application but no screen (settings,
// pictures, uploads): a QCoreApplication around the Google Benchmark run. Include it in
// one file and call it from main.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace brevora::bench {

inline int runInCoreApplication(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace brevora::bench
