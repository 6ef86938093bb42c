// Uploading a built site of 200 pages with 400 pictures over SFTP to a local OpenSSH
// server (Debian's sshd on 127.0.0.1, started as the tests start it), timed against
// OpenSSH's own client, "sftp -b", sending the same files with the same folders to
// the same server in the same run.
//
// Every iteration empties the server folder and runs sftp with a batch of "-mkdir" and
// "put" commands (one per file, the record last, as the upload sends them), then
// empties it again and runs the upload; only the upload is the benchmark's time. Both
// log in with the same key and check the same known-hosts file. Counters: sftp_s and
// upload_s (seconds per run) and vs_sftp = upload / sftp (goal: at most 1.5).
// sshd needs root (see tests/support/ssh_server.h). bench/sftp_upload_bench.sh builds
// and runs this.
#include "support/core_bench_main.h"
#include "publish/SftpUploadTarget.h"
#include "publish/SiteUpload.h"
#include "ssh_server.h"
#include "support/upload_site.h"

#include <QCoreApplication>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::bench;
using namespace brevora::test;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kFolder = "site"; // below the login folder

struct Bench {
    UploadBenchSite site;
    TempDir home; // ~/.ssh/known_hosts of the runs
    std::unique_ptr<SshTestServer> server;
    std::string batch;

    std::string knownHosts() const { return home.file(".ssh/known_hosts"); }
    std::string root() const { return server->rootFile(kFolder); }

    Bench()
    {
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("SSH_AUTH_SOCK");
        if (SshTestServer::unavailable())
            return;
        server = std::make_unique<SshTestServer>();
        if (!server->running())
            return;
        fs::create_directories(home.file(".ssh"));
        writeFile(knownHosts(), server->knownHostsLine());
        fs::create_directories(root());

        // The same work for sftp: each folder once, then every file, the record last.
        std::set<std::string> folders;
        std::string puts;
        for (const ProducedFile& f : producedFiles(site.doc.pages, {})) {
            const std::string path = withSlashes(f.path);
            if (const size_t slash = path.rfind('/'); slash != std::string::npos && folders.insert(path.substr(0, slash)).second)
                batch += "-mkdir \"" + std::string(kFolder) + "/" + path.substr(0, slash) + "\"\n";
            puts += "put \"" + site.site() + path + "\" \"" + kFolder + "/" + path + "\"\n";
        }
        batch += puts + "put \"" + site.site() + "_siteinfo\" \"" + kFolder + "/_r-siteinfo\"\n";
        writeFile(home.file("batch"), batch);
    }

    // sftp -b with the batch; seconds, or -1.
    double reference()
    {
        const auto start = Clock::now();
        QProcess sftp;
        sftp.start("sftp", {"-b", QString::fromStdString(home.file("batch")), "-i",
                            QString::fromStdString(server->clientKey()), "-P", QString::number(server->port()), "-o",
                            "BatchMode=yes", "-o", "UserKnownHostsFile=" + QString::fromStdString(knownHosts()), "-o",
                            "StrictHostKeyChecking=yes", QString::fromStdString(server->user() + "@" + server->host())});
        if (!sftp.waitForFinished(600000) || sftp.exitCode() != 0) {
            std::fprintf(stderr, "sftp failed: %s\n", sftp.readAllStandardError().constData());
            return -1;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The upload of the whole site; seconds, or -1.
    double upload()
    {
        site.markAll();
        FtpConnectionOptions options;
        options.sftp = true;
        options.sshPort = server->port();
        options.keyFile = server->clientKey();
        SftpUploadTarget target(server->host(), kFolder, server->user(), "", options, {});
        StreamMessenger ui;
        const auto start = Clock::now();
        const UploadReport report = uploadSiteTo(target, site.doc, site.site(), {}, noProgress(), ui);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return report.outcome == UploadOutcome::Uploaded ? seconds : -1;
    }
};

void BM_SftpUploadSite(benchmark::State& state)
{
    static Bench bench;
    if (const auto why = SshTestServer::unavailable()) {
        state.SkipWithError(why->c_str());
        return;
    }
    if (!bench.server->running()) {
        state.SkipWithError(("sshd did not start: " + bench.server->error()).c_str());
        return;
    }
    compareUploads(state, bench.root(), "sftp", [&] { return bench.reference(); }, [&] { return bench.upload(); });
}

BENCHMARK(BM_SftpUploadSite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return brevora::bench::runInCoreApplication(argc, argv); }
