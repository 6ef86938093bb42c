// Uploading a built site of 200 pages with 400 pictures to the local FTP server
// (pyftpdlib on 127.0.0.1), timed against lftp's "mirror --reverse" of the same site
// folder to the same server in the same run.
//
// Every iteration empties the server folder and mirrors the site with lftp, then
// empties it again and runs the upload; only the upload is the benchmark's time.
// Counters: lftp_s and upload_s (seconds per run) and vs_lftp = upload / lftp (goal:
// at most 1.5). Argument 0 uses active data connections for both, 1 passive ones.
// lftp runs without parallel transfers and without setting permissions, which the
// upload does not do either. bench/site_upload_bench.sh installs lftp and runs this.
#include "support/core_bench_main.h"
#include "publish/FtpUploadTarget.h"
#include "publish/SiteUpload.h"
#include "support/upload_site.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::bench;

namespace {

const char* kUser = "bench";
const char* kPassword = "bench-pw";

using Clock = std::chrono::steady_clock;

struct Bench {
    UploadBenchSite site;
    QTemporaryDir serverDir;
    QProcess server;
    int port = 0;

    std::string root() const { return serverDir.path().toStdString(); }

    Bench()
    {
        const std::string script = (fs::path(__FILE__).parent_path() / "../tests/support/ftp_server.py").string();
        server.start("/usr/bin/python3", {QString::fromStdString(script), "--root", serverDir.path(), "--user",
                                          kUser, "--password", kPassword});
        QByteArray out;
        while (server.waitForReadyRead(15000) && !out.contains('\n'))
            out += server.readAllStandardOutput();
        if (out.startsWith("PORT "))
            port = out.mid(5).trimmed().toInt();
    }

    ~Bench()
    {
        server.closeWriteChannel();
        if (!server.waitForFinished(5000))
            server.kill();
    }

    // lftp's mirror of the site folder into the server's root; seconds, or -1.
    double mirror(bool passive)
    {
        const QString commands = QString("set ftp:passive-mode %1; set net:max-retries 1; "
                                         "open -u %2,%3 -p %4 127.0.0.1; mirror --reverse --no-perms %5 /")
                                     .arg(passive ? "on" : "off", kUser, kPassword)
                                     .arg(port)
                                     .arg(site.siteDir.path());
        const auto start = Clock::now();
        QProcess lftp;
        lftp.start("lftp", {"-c", commands});
        if (!lftp.waitForFinished(600000) || lftp.exitCode() != 0) {
            std::fprintf(stderr, "lftp failed: %s\n", lftp.readAllStandardError().constData());
            return -1;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The upload of the whole site; seconds, or -1.
    double upload(bool passive)
    {
        site.markAll();
        FtpConnectionOptions options;
        options.passive = passive;
        FtpUploadTarget target("127.0.0.1:" + std::to_string(port), "/", kUser, kPassword, options);
        StreamMessenger ui;
        const auto start = Clock::now();
        const UploadReport report = uploadSiteTo(target, site.doc, site.site(), {}, noProgress(), ui);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return report.outcome == UploadOutcome::Uploaded ? seconds : -1;
    }
};

void BM_UploadSite(benchmark::State& state)
{
    static Bench bench;
    const bool passive = state.range(0) == 1;
    if (bench.port <= 0) {
        state.SkipWithError("the FTP server did not start");
        return;
    }
    compareUploads(state, bench.root(), "lftp", [&] { return bench.mirror(passive); }, [&] { return bench.upload(passive); });
}

BENCHMARK(BM_UploadSite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return brevora::bench::runInCoreApplication(argc, argv); }
