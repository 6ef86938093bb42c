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
#include "model/PageObjects.h"
#include "publish/FtpUploadTarget.h"
#include "publish/ProducedFiles.h"
#include "publish/SiteInfoFile.h"
#include "publish/SiteUpload.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;
using namespace brevora;

namespace {

constexpr int kPages = 200;
constexpr int kPicturesPerPage = 2;
constexpr int kFolders = 10; // pages 1-20 in the site folder, the rest in folders
constexpr size_t kPageBytes = 8 * 1024;
constexpr size_t kPictureBytes = 40 * 1024;
const char* kUser = "bench";
const char* kPassword = "bench-pw";

using Clock = std::chrono::steady_clock;

void writeBytes(const std::string& path, size_t size, std::mt19937& random)
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = char(random());
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void emptyFolder(const std::string& folder)
{
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

struct Bench {
    QTemporaryDir siteDir, serverDir;
    Document doc;
    QProcess server;
    int port = 0;

    std::string site() const { return siteDir.path().toStdString() + "/"; }
    std::string root() const { return serverDir.path().toStdString(); }

    Bench()
    {
        std::mt19937 random(7);
        std::int32_t id = 2000000;
        for (int n = 1; n <= kPages; ++n) {
            auto page = std::make_unique<PageHeaderList>();
            page->pageID = id++;
            page->pageNumber = n;
            page->fileName = "page" + std::to_string(n) + ".html";
            page->path = n <= kPages / kFolders ? "[site]" : "section" + std::to_string(n % kFolders);
            for (int p = 0; p < kPicturesPerPage; ++p) {
                auto pic = std::make_unique<PicObj>();
                pic->objID = id++;
                pic->file = "/pictures/photo.jpg";
                pic->expformat = p == 0 ? kExportJPEG : kExportGIF;
                page->objects.append(std::move(pic));
            }
            doc.pages.append(std::move(page));
        }
        for (const ProducedFile& f : producedFiles(doc.pages, {})) {
            std::string path = f.path;
            std::replace(path.begin(), path.end(), '\\', '/');
            writeBytes(site() + path, f.kind == ProducedKind::Page ? kPageBytes : kPictureBytes, random);
        }
        SiteInfoFile(doc.pages, site(), {}).writeRecord();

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
                                     .arg(siteDir.path());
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
        for (PageHeaderList* page : doc.pages)
            page->changed = true;
        FtpConnectionOptions options;
        options.passive = passive;
        FtpUploadTarget target("127.0.0.1:" + std::to_string(port), "/", kUser, kPassword, options);
        StreamMessenger ui;
        const auto start = Clock::now();
        const UploadReport report = uploadSiteTo(target, doc, site(), {}, noProgress(), ui);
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
    double lftpTotal = 0, uploadTotal = 0;
    for (auto _ : state) {
        emptyFolder(bench.root());
        const double lftp = bench.mirror(passive);
        emptyFolder(bench.root());
        const double upload = bench.upload(passive);
        if (lftp < 0 || upload < 0) {
            state.SkipWithError(lftp < 0 ? "lftp failed" : "the upload failed");
            return;
        }
        state.SetIterationTime(upload);
        lftpTotal += lftp;
        uploadTotal += upload;
    }
    const double n = double(state.iterations());
    state.counters["lftp_s"] = lftpTotal / n;
    state.counters["upload_s"] = uploadTotal / n;
    state.counters["vs_lftp"] = uploadTotal / lftpTotal;
    state.counters["files"] = double(kPages * (1 + kPicturesPerPage) + 1);
}

BENCHMARK(BM_UploadSite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
