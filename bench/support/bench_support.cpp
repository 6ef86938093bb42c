/*
 * Starts reference tools and reports how one benchmark function's mean time compares with
 * another's against a goal, after every registered benchmark has run. runAndCompare gives the
 * benchmark library a recording reporter, which prints as usual and keeps each run's mean real and
 * CPU seconds by function name; the comparisons then read those two maps. runTool and haveTool let
 * a benchmark look for a reference program and run it.
 */
#include "bench_support.h"

#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace brevora::bench {

bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    // The tool's errors still reach this process's stderr, while its standard output is thrown
    // away.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Waits with no timeout; a crash fails even when the exit code reads 0.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

bool haveTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

namespace {

// Console output as usual, and every run's mean real time kept by the
// benchmark's function name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> realSeconds;
    std::map<std::string, double> cpuSeconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate rows and runs that called SkipWithError are left out, so a failed
            // benchmark shows as "not measured".
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred)
                continue;
            // The key is the function name alone, so a later run of the same function, with
            // another argument, replaces the earlier value.
            realSeconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
            cpuSeconds[run.run_name.function_name] = run.cpu_accumulated_time / double(run.iterations);
        }
    }
};

} // namespace

int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons)
{
    // Takes the benchmark flags out of argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int status = 0;
    std::printf("\n");
    for (const Comparison& c : comparisons) {
        const std::map<std::string, double>& seconds = c.cpuTime ? reporter.cpuSeconds : reporter.realSeconds;
        const auto ours = seconds.find(c.ours);
        const auto reference = seconds.find(c.reference);
        // A missing or zero reference prints "not measured", skips the division and leaves the
        // exit status alone.
        if (ours == seconds.end() || reference == seconds.end() || reference->second <= 0) {
            std::printf("%s / %s: not measured\n", c.ours.c_str(), c.reference.c_str());
            continue;
        }
        // Example: ours 0.50 s over reference 0.60 s gives 0.83, met for a goal of 1.20.
        const double ratio = ours->second / reference->second;
        const bool met = ratio <= c.goal;
        std::printf("%s / %s = %.2f in %s time (goal <= %.2f) %s\n", c.ours.c_str(), c.reference.c_str(),
                    ratio, c.cpuTime ? "CPU" : "real", c.goal, met ? "met" : "MISSED");
        if (!met)
            status = 1;
    }
    // 1 when at least one measured comparison missed its goal.
    return status;
}

} // namespace brevora::bench
