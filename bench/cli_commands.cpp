// brevora-cli as a whole process, against the plainest program doing the same amount of
// file work, in alternating runs: "info" on a small document against cat of it (goal: at
// most 40 ms), "resave" of a 20,000-box document against cp of it (goal: at most 5x), and
// a fresh "build" of a 1,000-page site against cp -r of its output (goal: at most 2x).
// Prints the medians and their ratios. Built with -DBREVORA_BENCH=ON as bench_cli_commands.
#include "model/PageObjects.h"
#include "storage/DocumentFile.h"
#include "support/build_bench_site.h"

#include <QDir>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace brevora;

namespace {

using Clock = std::chrono::steady_clock;

Document makeDocument(int pages, int boxesPerPage)
{
    Document doc;
    for (int p = 1; p <= pages; ++p) {
        PageHeaderList* at = &bench::addBenchPage(doc, 1000 + p, p, 800, 600);
        for (int b = 0; b < boxesPerPage; ++b) {
            auto text = std::make_unique<GraphicTextBox>();
            text->objID = p * 1000 + b + 1;
            text->bBoxL = 100 + (b % 10) * 60;
            text->bBoxT = 100 + (b / 10) * 40;
            text->bBoxW = 55;
            text->bBoxH = 30;
            text->fontName = "Liberation Sans";
            text->text = "Box " + std::to_string(b) + " of page " + std::to_string(p);
            at->objects.append(std::move(text));
        }
    }
    return doc;
}

// Milliseconds one run of the program takes, from spawn to exit.
double run(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &quiet, nullptr, args.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", args[0]);
        std::exit(2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", args[0]);
        std::exit(1);
    }
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Alternating runs of the two commands, `before` (untimed) ahead of each; prints both
// medians and the ratio.
void compare(const char* what, const std::vector<std::string>& program, const std::vector<std::string>& reference,
             int runs, const char* goal, const std::function<void()>& before = [] {})
{
    std::vector<double> a, b;
    auto timed = [&](const std::vector<std::string>& argv) {
        before();
        return run(argv);
    };
    timed(program);
    timed(reference);
    for (int i = 0; i < runs; ++i) {
        a.push_back(timed(program));
        b.push_back(timed(reference));
    }
    std::printf("%-34s %8.1f ms   %-8s %8.1f ms   ratio %5.1fx   (%s)\n", what, median(a), reference[0].c_str(),
                median(b), median(a) / median(b), goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string cli = BREVORA_CLI_PATH;
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    // For profiling one command: the documents stay when BREVORA_BENCH_KEEP is set.
    if (qEnvironmentVariableIsSet("BREVORA_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("documents kept in %s\n", qPrintable(dir.path()));
    }
    const std::string small = dir.filePath("small.bvd").toStdString();
    const std::string big = dir.filePath("big.bvd").toStdString();
    const std::string out = dir.filePath("out.bvd").toStdString();
    const std::string site = dir.filePath("site").toStdString();
    const std::string copy = dir.filePath("copy").toStdString();
    const std::string pages = dir.filePath("pages.bvd").toStdString();
    DocumentFile file;
    if (!file.save(small, makeDocument(1, 3), "") || !file.save(big, makeDocument(200, 100), "")
        || !file.save(pages, *bench::makeBuildBenchDocument(1000), "")) {
        std::fprintf(stderr, "could not write the documents\n");
        return 2;
    }
    std::printf("medians of %d alternating runs\n", runs);
    compare("brevora-cli info (small document)", {cli, "info", small}, {"cat", small}, runs, "goal: at most 40 ms");
    compare("brevora-cli resave (20,000 boxes)", {cli, "resave", big, out}, {"cp", big, out}, runs,
            "goal: at most 5x");
    // A fresh build into an empty folder, and a copy of its output into an empty folder.
    auto emptyFolders = [&] {
        for (const std::string& folder : {site, copy}) {
            QDir(QString::fromStdString(folder)).removeRecursively();
            QDir().mkpath(QString::fromStdString(folder));
        }
    };
    emptyFolders();
    run({cli, "build", pages, "--site", site});
    const std::string built = dir.filePath("built").toStdString();
    run({"cp", "-r", site, built});
    compare("brevora-cli build (1,000 pages)", {cli, "build", pages, "--site", site}, {"cp", "-r", built + "/.", copy},
            runs, "goal: at most 2x", emptyFolders);
    return 0;
}
