// Publishing a built site of 200 pages with 400 pictures to a branch of a Git
// repository, timed against the git program doing the same by hand in the same run:
// "git add -A && git commit -q && git push -q" of the same tree (the site's files, the
// record as "_r-siteinfo" and ".nojekyll") from a work tree to a bare repository of its
// own on the same server.
//
// Two transports (the benchmark's argument): 0 a file:// repository, 1 the same served by
// the tests' sshd on 127.0.0.1 (key login, known host key; sshd needs root, see
// tests/support/ssh_server.h). Two cases: the first publish into an empty repository
// (the upload also makes its private clone then), and a one-page change after it. Every
// iteration makes fresh repositories; only the publishing is timed. Counters: git_s and
// upload_s (seconds per run) and vs_git = upload / git (goal: at most 1.5).
// bench/git_upload_bench.sh builds and runs this.
#include "support/core_bench_main.h"
#include "publish/GitUploadTarget.h"
#include "publish/SiteUpload.h"
#include "ssh_server.h"
#include "support/upload_site.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::bench;
using namespace brevora::test;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Bench {
    UploadBenchSite site;
    TempDir home;
    std::unique_ptr<SshTestServer> server;
    int round = 0;

    Bench()
    {
        setenv("HOME", home.path().c_str(), 1);
        setenv("XDG_CACHE_HOME", home.file("cache").c_str(), 1);
        setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
        unsetenv("SSH_AUTH_SOCK");
        fs::create_directories(home.file(".ssh"));
        writeFile(home.file(".gitconfig"), "[user]\n\tname = Bench\n\temail = bench@example.org\n");
        if (!SshTestServer::unavailable()) {
            server = std::make_unique<SshTestServer>(SshServerOptions{false});
            if (server->running())
                writeFile(home.file(".ssh/known_hosts"), server->knownHostsLine());
        }
        // A built site that has been there a moment: git and the upload both take files
        // changed within the last second as possibly changing still, and read them again.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }

    bool sshReady() const { return server && server->running(); }

    // A new bare repository; its address over the transport.
    std::string newRepository(int transport, const std::string& name)
    {
        const std::string path = (transport == 1 ? server->rootFile("") : home.file("")) + name + "-"
                               + std::to_string(++round) + ".git";
        if (!git({"init", "-q", "--bare", QString::fromStdString(path)}, home.path()))
            return {};
        if (transport == 0)
            return "file://" + path;
        return "ssh://" + server->user() + "@" + server->host() + ":" + std::to_string(server->port()) + path;
    }

    bool git(const QStringList& args, const std::string& folder)
    {
        QProcess p;
        p.setWorkingDirectory(QString::fromStdString(folder));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (sshReady())
            env.insert("GIT_SSH_COMMAND",
                       QString::fromStdString("ssh -i " + server->clientKey() + " -o UserKnownHostsFile="
                                              + home.file(".ssh/known_hosts")
                                              + " -o BatchMode=yes -o StrictHostKeyChecking=yes"));
        p.setProcessEnvironment(env);
        p.start("git", args);
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "git %s failed: %s\n", args.join(' ').toLocal8Bit().constData(),
                         p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    // A work tree holding the tree the upload makes, with the repository as "origin".
    std::string newWorkTree(const std::string& url)
    {
        const std::string work = home.file("work-" + std::to_string(++round));
        for (const ProducedFile& f : producedFiles(site.doc.pages, {})) {
            const std::string path = withSlashes(f.path);
            fs::create_directories(fs::path(work + "/" + path).parent_path());
            fs::copy_file(site.site() + path, work + "/" + path);
        }
        fs::copy_file(site.site() + "_siteinfo", work + "/_r-siteinfo");
        writeFile(work + "/.nojekyll", "");
        if (!git({"init", "-q", "-b", "gh-pages"}, work) || !git({"remote", "add", "origin", QString::fromStdString(url)}, work))
            return {};
        return work;
    }

    // The reference: seconds, or -1.
    double byHand(const std::string& work)
    {
        const auto start = Clock::now();
        const bool ok = git({"add", "-A"}, work) && git({"commit", "-q", "-m", "Publish"}, work)
                     && git({"push", "-q", "origin", "gh-pages"}, work);
        return ok ? secondsSince(start) : -1;
    }

    // The upload: seconds, or -1.
    double upload(const std::string& url)
    {
        site.markAll(); // as after a build
        GitUploadOptions options;
        options.url = url;
        options.documentName = "bench.bvd";
        options.pageCount = UploadBenchSite::kPages;
        if (sshReady())
            options.keyFile = server->clientKey();
        GitUploadTarget target(options);
        StreamMessenger ui;
        const auto start = Clock::now();
        const UploadReport report = uploadSiteTo(target, site.doc, site.site(), {}, noProgress(), ui);
        return report.outcome == UploadOutcome::Uploaded && target.committed() ? secondsSince(start) : -1;
    }

    // One page's new bytes, in the site folder and in the work tree.
    void changeOnePage(const std::string& work)
    {
        const std::string page = "page1.html";
        const std::string bytes = "<html>changed " + std::to_string(++round) + "</html>";
        writeFile(site.site() + page, bytes);
        writeFile(work + "/" + page, bytes);
    }
};

Bench& bench()
{
    static Bench b;
    return b;
}

bool usable(benchmark::State& state, int transport)
{
    if (transport == 1 && !bench().sshReady()) {
        state.SkipWithError("no sshd here (it needs root)");
        return false;
    }
    return true;
}

// Each iteration makes a repository for git and one for the upload and a work tree for
// git, lets `prepare` bring both to the case's starting point (false: it failed), then
// times git and the upload. Counters: git_s, upload_s, vs_git and the number of files.
template <class Prepare>
void compare(benchmark::State& state, Prepare prepare)
{
    const int transport = int(state.range(0));
    if (!usable(state, transport))
        return;
    double byHandTotal = 0, uploadTotal = 0;
    for (auto _ : state) {
        const std::string reference = bench().newRepository(transport, "byhand");
        const std::string target = bench().newRepository(transport, "upload");
        const std::string work = bench().newWorkTree(reference);
        if (!prepare(work, target)) {
            state.SkipWithError("the first publish failed");
            return;
        }
        const double byHand = bench().byHand(work);
        const double upload = bench().upload(target);
        if (byHand < 0 || upload < 0) {
            state.SkipWithError(byHand < 0 ? "git failed" : "the upload failed");
            return;
        }
        state.SetIterationTime(upload);
        byHandTotal += byHand;
        uploadTotal += upload;
    }
    const double n = double(state.iterations());
    state.counters["git_s"] = byHandTotal / n;
    state.counters["upload_s"] = uploadTotal / n;
    state.counters["vs_git"] = uploadTotal / byHandTotal;
    state.counters["files"] = double(UploadBenchSite::files());
}

// The first publish, into empty repositories; the upload makes its private clone then.
void BM_GitFirstPublish(benchmark::State& state)
{
    compare(state, [](const std::string&, const std::string&) {
        fs::remove_all(bench().home.file("cache"));
        return true;
    });
}

// One page changed after the first publish.
void BM_GitOnePageChange(benchmark::State& state)
{
    compare(state, [](const std::string& work, const std::string& target) {
        if (bench().byHand(work) < 0 || bench().upload(target) < 0)
            return false;
        bench().changeOnePage(work);
        return true;
    });
}

BENCHMARK(BM_GitFirstPublish)->ArgName("ssh")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GitOnePageChange)->ArgName("ssh")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return brevora::bench::runInCoreApplication(argc, argv); }
