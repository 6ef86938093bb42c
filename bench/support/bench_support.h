#pragma once
// Helpers of the benchmark programs: running a reference tool, and printing
// how our timings compare with the reference's in the same run.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace brevora::bench {

// Runs a program to completion with its output discarded; true when it
// exited with status 0.
bool runTool(const QString& program, const QStringList& arguments);

// True when the program is on PATH.
bool haveTool(const QString& program);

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

// Runs the registered benchmarks with the usual console output, then prints
// one line per comparison ("ours / reference = 0.83 (goal <= 1.20) met").
// Returns the process exit status: 0, or 1 when a goal was missed.
int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

} // namespace brevora::bench
