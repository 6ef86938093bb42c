// Builds a 1,000-page site of 20 boxes a page (HTML text, lines, form controls) and
// compares the time with copying the built folder with cp and, when it is installed,
// with Hugo building the same pages from HTML content files. All in one run.
//
//   site_build_bench [pages] [runs] [build]   ("build": time the build alone, for profiling)
#include "builder/site/SiteWriter.h"
#include "builder/emitters/PageSkeleton.h"
#include "model/PageObjects.h"
#include "../tests/builder/builder_fixtures.h"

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

using namespace brevora;
using Clock = std::chrono::steady_clock;

namespace {

std::unique_ptr<Document> makeDocument(int pages)
{
    auto doc = std::make_unique<Document>();
    std::int32_t id = 1'000'000;
    for (int p = 1; p <= pages; ++p) {
        auto page = std::make_unique<PageHeaderList>();
        page->pageID = p;
        page->pageNumber = p;
        page->title = "Page " + std::to_string(p);
        page->fileName = "page" + std::to_string(p) + ".html";
        page->path = "[site]";
        page->pageW = 800;
        page->pageH = 1000;
        PageHeaderList& pg = *doc->pages.append(std::move(page));
        for (int i = 0; i < 8; ++i) {
            auto* t = test::addBox<GraphicTextBox>(pg, ++id, 10, 10 + 60 * i, 380, 50);
            t->text = "Paragraph " + std::to_string(i) + " of page " + std::to_string(p)
                + ".\r\nIt links to the next page and to the home page.";
            t->linkList = {"next page=#RefID" + std::to_string(p % pages + 1), "home page=#RefID1"};
        }
        for (int i = 0; i < 4; ++i)
            test::addBox<LineBox>(pg, ++id, 400, 10 + 120 * i, 380, 1)->lineWidth = 2;
        test::addBox<FormButton>(pg, ++id, 400, 500, 100, 24)->value = "Send";
        test::addBox<FormCheckBox>(pg, ++id, 400, 530, 150, 20)->text = "Subscribe";
        test::addBox<FormTextField>(pg, ++id, 400, 560, 200, 22)->name = "email";
        test::addBox<FormTextArea>(pg, ++id, 400, 590, 300, 80)->name = "message";
        auto* list = test::addBox<FormList>(pg, ++id, 400, 680, 150, 22);
        list->items = {"Red=r", "Green=g", "Blue=b"};
        test::addBox<FormTextField>(pg, ++id, 400, 710, 200, 22)->password = true;
        test::addBox<FormButton>(pg, ++id, 510, 500, 100, 24)->buttonType = kButtonReset;
        test::addBox<FormCheckBox>(pg, ++id, 400, 740, 150, 20)->checkKind = kRadioButton;
    }
    return doc;
}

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

    const auto doc = makeDocument(pages);
    NullPictureRenderer renderer;
    BuildSettings settings;
    settings.siteFolder = site;
    int written = 0;
    const double build = best(runs, [&] {
        return seconds([&] {
            SiteWriter writer(*doc, settings, renderer, noProgress(), silentMessenger());
            written = writer.buildPages().pagesWritten;
        });
    });

    if (argc > 3 && std::string(argv[3]) == "build") {
        std::printf("brevora build            %8.1f ms (%d pages)\n", build * 1000, written);
        return 0;
    }
    const QString copy = work.path() + "/copy";
    const double cp = best(runs, [&] {
        QDir(copy).removeRecursively();
        return seconds([&] { run("cp", {"-r", QString::fromStdString(site), copy}); });
    });

    std::printf("pages written            %d (%d boxes each)\n", written, 20);
    std::printf("brevora build            %8.1f ms\n", build * 1000);
    std::printf("cp -r of the built site  %8.1f ms   build / cp    = %.2f (goal <= 3)\n", cp * 1000, build / cp);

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
