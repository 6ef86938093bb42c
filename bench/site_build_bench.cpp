// Builds a 1,000-page site of 20 boxes a page (HTML text, lines, form controls) into an
// empty folder, with one job and with one job per core, and compares the time with
// copying the built folder with cp and, when it is installed, with Hugo building the
// same pages from HTML content files. All in one run.
//
//   site_build_bench [pages] [runs] [build]   ("build": time the build alone, for profiling)
#include "builder/site/SiteWriter.h"
#include "builder/emitters/PageSkeleton.h"
#include "support/build_bench_site.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using namespace brevora;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double best(int runs, const std::function<double()>& once)
{
    double b = 1e9;
    for (int i = 0; i < runs; ++i)
        b = std::min(b, once());
    return b;
}

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(600'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void writeText(const QString& path, const std::string& text)
{
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

// The same pages as a Hugo site: the boxes of every page as an HTML content file, in
// a layout with the same head and wrapper.
void makeHugoSite(const QString& dir, const std::string& site)
{
    QDir().mkpath(dir + "/content");
    QDir().mkpath(dir + "/layouts/_default");
    writeText(dir + "/config.toml",
              "baseURL = \"http://example.invalid/\"\ndisableKinds = [\"taxonomy\", \"term\", \"RSS\", "
              "\"sitemap\", \"robotsTXT\", \"404\", \"section\", \"home\"]\nuglyURLs = true\n");
    writeText(dir + "/layouts/_default/single.html",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n<title>{{ .Title }}"
              "</title>\n</head>\n<body bgcolor='#FFFFFF'  >\n<div style=\"position:absolute;width:800px;"
              "height:1000px;left:0px;top:0px;\" >{{ .Content }}</div>\n</body>\n</html>");
    QDir built(QString::fromStdString(site));
    for (const QString& name : built.entryList({"page*.html"}, QDir::Files)) {
        std::ifstream in((built.filePath(name)).toStdString(), std::ios::binary);
        std::string page((std::istreambuf_iterator<char>(in)), {});
        const std::size_t from = page.find("\" >") + 3, to = page.rfind("</div>\n</body>");
        writeText(dir + "/content/" + name,
                  "---\ntitle: \"" + name.toStdString() + "\"\n---\n" + page.substr(from, to - from));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int pages = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir work;
    const std::string site = work.path().toStdString() + "/site/";
    QDir().mkpath(QString::fromStdString(site));

    const auto doc = bench::makeBuildBenchDocument(pages);
    NullPictureRenderer renderer;
    // A fresh build into an empty site folder, the pages composed by `jobs` threads (0: one
    // per core).
    int written = 0;
    auto freshBuild = [&](int jobs) {
        return best(runs, [&] {
            QDir(QString::fromStdString(site)).removeRecursively();
            QDir().mkpath(QString::fromStdString(site));
            BuildSettings settings;
            settings.siteFolder = site;
            settings.jobs = jobs;
            return seconds([&] {
                SiteWriter writer(*doc, settings, renderer, noProgress(), silentMessenger());
                written = writer.buildPages().pagesWritten;
            });
        });
    };
    const double build = freshBuild(0);

    if (argc > 3 && std::string(argv[3]) == "build") {
        std::printf("brevora build            %8.1f ms (%d pages)\n", build * 1000, written);
        return 0;
    }
    const double serial = freshBuild(1);
    const QString copy = work.path() + "/copy";
    const double cp = best(runs, [&] {
        QDir(copy).removeRecursively();
        return seconds([&] { run("cp", {"-r", QString::fromStdString(site), copy}); });
    });

    std::printf("pages written            %d (%d boxes each), fresh builds, best of %d\n", written, 20, runs);
    std::printf("brevora build, 1 job     %8.1f ms   build / cp    = %.2f\n", serial * 1000, serial / cp);
    std::printf("brevora build, %u jobs    %8.1f ms   build / cp    = %.2f (goal <= 2)\n",
                std::thread::hardware_concurrency(), build * 1000, build / cp);
    std::printf("cp -r of the built site  %8.1f ms\n", cp * 1000);

    const QString hugo = QStandardPaths::findExecutable("hugo");
    if (hugo.isEmpty()) {
        std::printf("hugo                     not installed\n");
        return 0;
    }
    const QString hugoSite = work.path() + "/hugo";
    makeHugoSite(hugoSite, site);
    bool hugoOk = true;
    const double hugoTime = best(runs, [&] {
        QDir(hugoSite + "/public").removeRecursively();
        return seconds([&] { hugoOk = run(hugo, {"--quiet", "-s", hugoSite}) && hugoOk; });
    });
    std::printf("hugo (same pages)        %8.1f ms   hugo / build  = %.2f (goal >= 5)%s\n", hugoTime * 1000,
                hugoTime / build, hugoOk ? "" : "   (hugo reported an error)");
    return 0;
}
