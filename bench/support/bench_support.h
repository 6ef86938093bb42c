#pragma once
// Helpers of the benchmark programs, header only: running a reference tool,
// and printing how our timings compare with the reference's in the same run.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace brevora::bench {

// Runs a program to completion with its output discarded; true when it
// exited with status 0.
inline bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// True when the program is on PATH.
inline bool haveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// A ratio to report after the run: the mean time of the benchmark function
// `ours` divided by that of `reference`, against a goal. Real (wall) time,
// or CPU time for work that runs in this process on one thread, which the
// other programs sharing the machine disturb less.
struct Comparison {
    std::string ours;
    std::string reference;
    double goal;
    bool cpuTime = false;
};

namespace detail {

// Console output as usual, and every run's mean real and CPU times kept by
// the benchmark's function name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realSeconds;
    std::map<std::string, double> cpuSeconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            realSeconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
            cpuSeconds[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
        }
    }
};

} // namespace detail

// Runs the registered benchmarks with the usual console output, then prints
// one line per comparison ("ours / reference = 0.83 (goal <= 1.20) met").
// Returns the process exit status: 0, or 1 when a goal was missed.
inline int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons)
{
    benchmark::Initialize(&argc, argv);
    detail::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    std::printf("\n");
    for (const Comparison& c : comparisons) {
        const std::map<std::string, double>& seconds = c.cpuTime ? reporter.cpuSeconds : reporter.realSeconds;
        const auto ours = seconds.find(c.ours);
        const auto reference = seconds.find(c.reference);
        if (ours == seconds.end() || reference == seconds.end() || reference->second <= 0) {
            std::printf("%s / %s: not measured\n", c.ours.c_str(), c.reference.c_str());
            continue;
        }
        const double ratio = ours->second / reference->second;
        const bool met = ratio <= c.goal;
        std::printf("%s / %s = %.2f in %s time (goal <= %.2f) %s\n", c.ours.c_str(), c.reference.c_str(),
                    ratio, c.cpuTime ? "CPU" : "real", c.goal, met ? "met" : "MISSED");
        if (!met)
            status = 1;
    }
    return status;
}

} // namespace brevora::bench
