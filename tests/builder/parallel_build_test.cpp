// Pages composed on several threads give the same site, the same progress and the same
// messages, in the same order, as pages composed one after another.
#include "builder/notation/GeneratedNames.h"
#include "builder/site/OrderedWork.h"
#include "builder/site/SitePictureRenderer.h"
#include "builder_fixtures.h"
#include "picture_test_support.h"
#include "recording_messenger.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>

using namespace brevora;
using namespace brevora::test;

namespace {

// Every progress call and every message, in the order they came.
class EventLog : public Progress, public RecordingMessenger {
public:
    // Progress calls and messages share this one list, so the tests also compare how the two
    // streams interleave.
    std::vector<std::string> events;
    void start(int maximum) override { events.push_back("start " + std::to_string(maximum)); }
    void step() override { events.push_back("step"); }
    void note(std::string_view upper, std::string_view lower) override
    {
        events.push_back("note " + std::string(upper) + " | " + std::string(lower));
    }
    void finish() override { events.push_back("finish"); }
    void message(std::string_view caption, std::string_view text, MessageIcon icon) override
    {
        events.push_back("message " + std::string(caption) + ": " + std::string(text));
        // Also records the message in the base class.
        RecordingMessenger::message(caption, text, icon);
    }
};

// The text with the site folder's path replaced by "SITE".
std::string withoutFolder(std::string text, const std::string& folder)
{
    // Each build writes into its own folder, so replacing every occurrence of the path lets events
    // and file bytes from different builds compare equal.
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder))
        text.replace(at, folder.size(), "SITE");
    return text;
}

// Every file under the folder with its bytes, by relative path (the site record names
// the folder itself).
std::map<std::string, std::string> filesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    const QDir root(QString::fromStdString(folder));
    // Only files are listed, including hidden ones, and subfolders are searched, so pages in
    // "more" are collected too.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are paths relative to the build folder, for example "more/page3.html", which match
        // across builds.
        files[root.relativeFilePath(path).toStdString()] = withoutFolder(readFile(path.toStdString()), folder);
    }
    return files;
}

// Twelve pages in two folders behind a master page: graphic text (rendered pictures,
// linked words), a picture from a file, a picture box whose stored picture cannot be
// read (a message per page), lines and form controls.
struct Site {
    TempDir files;
    Document doc;
    std::string picture;

    Site()
    {
        ensureGuiApplication(); // graphic text is drawn with the system's fonts
        picture = files.file("photo.png");
        photoLikeImage(120, 80).save(QString::fromStdString(picture));
        writeFile(files.file("site.bvd"), "stand-in for the open document");
        // Page id 900 is the master, and it stays first in doc.pages, ahead of the twelve ordinary
        // pages.
        addTestPage(doc, 900, "master.html", "[site]", true);
        std::int32_t id = 1000;
        for (int p = 1; p <= 12; ++p) {
            PageHeaderList& page =
                *addTestPage(doc, p, "page" + std::to_string(p) + ".html", p % 3 == 0 ? "more" : "[site]");
            for (int i = 0; i < 3; ++i) {
                auto* text = addBox<GraphicTextBox>(page, ++id, 10, 10 + 40 * i, 300, 30);
                text->text = "Heading " + std::to_string(i) + " of page " + std::to_string(p);
                text->fontName = "Liberation Sans";
                text->fontSize = 14 + i;
                // Each heading links to the next page, and page 12 wraps around: 12 % 12 + 1 gives
                // page 1.
                text->linkList = {"page=#RefID" + std::to_string(p % 12 + 1)};
                // The three headings on a page cover the GIF, JPEG and HTML export formats.
                text->expformat = i == 0 ? kExportGIF : i == 1 ? kExportJPEG : kExportHTML;
            }
            auto* photo = addBox<PictureBox>(page, ++id, 320, 10, 100, 70);
            photo->file = picture;
            auto* stored = addBox<PictureBox>(page, ++id, 320, 100, 50, 50);
            stored->pictureID = 77;
            // The file this box names is never created.
            stored->file = files.file("moved-away.png");
            addBox<LineBox>(page, ++id, 10, 200, 300, 2)->lineWidth = 2;
            addBox<FormTextField>(page, ++id, 10, 220, 200, 22)->name = "email";
            addBox<FormButton>(page, ++id, 220, 220, 80, 22)->value = "Send";
        }
        QDir(QString::fromStdString(files.path())).mkpath("site/more");
    }
};

struct Outcome {
    BuildReport report;
    std::vector<std::string> events;
    std::map<std::string, std::string> files;
    // Read from the shared document after the build: a page counts as written when dirty is 0 and
    // changed is set.
    std::map<std::string, bool> markedWritten; // by page file: not dirty, changed
};

Outcome build(Site& site, int jobs, const std::string& into, int resourcesMode = kResourcesSame)
{
    Outcome outcome;
    // The "more" folder must exist beforehand, since a missing folder would send those pages to
    // the site folder.
    QDir().mkpath(QString::fromStdString(into + "/more"));
    BuildSettings settings;
    settings.siteFolder = into;
    settings.documentPath = site.files.file("site.bvd");
    settings.resourcesMode = resourcesMode;
    settings.jobs = jobs;
    // No file is ever written at this store path.
    SitePictureRenderer renderer(site.files.file("missing-store.bvd~"));
    EventLog log;
    // The same log is passed as both the progress sink and the messenger, so both streams land in
    // one ordered list.
    SiteWriter writer(site.doc, settings, renderer, log, log);
    outcome.report = writer.buildPages();
    for (const std::string& event : log.events)
        outcome.events.push_back(withoutFolder(event, into));
    outcome.files = filesUnder(into);
    for (const PageHeaderList* page : site.doc.pages)
        outcome.markedWritten[page->fileName] = page->dirty == 0 && page->changed;
    return outcome;
}

void expectSameReports(const BuildReport& a, const BuildReport& b)
{
    EXPECT_EQ(a.pagesWritten, b.pagesWritten);
    EXPECT_EQ(a.failedPages, b.failedPages);
    EXPECT_EQ(a.aborted, b.aborted);
    EXPECT_EQ(a.leftOut, b.leftOut);
}

} // namespace

TEST(ParallelBuild, EveryJobCountGivesTheSerialSiteProgressAndMessages)
{
    Site site;
    for (int mode : {kResourcesSame, kResourcesSeparate}) {
        // Each resources mode and each job count builds into its own folder, so the outputs can be
        // compared afterwards.
        const Outcome serial = build(site, 1, site.files.file("serial" + std::to_string(mode)), mode);
        ASSERT_EQ(serial.report.pagesWritten, 12);
        ASSERT_FALSE(serial.report.aborted);
        // The unreadable stored picture is reported once for every page, in page order.
        int messages = 0;
        for (const std::string& e : serial.events)
            messages += e.rfind("message ", 0) == 0;
        EXPECT_EQ(messages, 12);
        for (int jobs : {2, 3, 8}) {
            SCOPED_TRACE("resources " + std::to_string(mode) + ", jobs " + std::to_string(jobs));
            const Outcome parallel =
                build(site, jobs, site.files.file("jobs" + std::to_string(jobs) + "-" + std::to_string(mode)), mode);
            expectSameReports(parallel.report, serial.report);
            EXPECT_EQ(parallel.events, serial.events);
            // Sizes are compared first, so the loop below only has to check that every serial file
            // exists with the same bytes.
            EXPECT_EQ(parallel.files.size(), serial.files.size());
            for (const auto& [name, bytes] : serial.files) {
                const auto it = parallel.files.find(name);
                ASSERT_TRUE(it != parallel.files.end()) << name;
                EXPECT_TRUE(it->second == bytes) << name;
            }
        }
    }
}

TEST(ParallelBuild, APictureThatCannotBeWrittenEndsTheBuildAtTheSamePage)
{
    Site site;
    const Outcome full = build(site, 1, site.files.file("full"));
    // doc.pages[0] is the master, so index 5 is page 5. The blocker is the rendered GIF name for
    // that page's first heading.
    const PageHeaderList& fifth = **std::next(site.doc.pages.begin(), 5);
    const auto* heading = as<GraphicTextBox>(*fifth.objects.begin());
    ASSERT_NE(heading, nullptr);
    const std::string blocker = textPictureName(fifth.pageNumber, heading->objID, heading->expformat);
    // The shared document was marked written by the full build. Resetting dirty and changed on
    // every page makes each run start over, so markedWritten reflects that run alone.
    auto run = [&](int jobs, const std::string& name) {
        for (PageHeaderList* page : site.doc.pages) {
            page->dirty = 1;
            page->changed = false;
        }
        const std::string into = site.files.file(name);
        // A folder occupying the picture's path makes that write fail. The serial build therefore
        // writes pages 1 to 4 and aborts at page 5.
        QDir().mkpath(QString::fromStdString(into + "/" + blocker)); // a folder where the picture goes
        return build(site, jobs, into);
    };
    // Mirrors Site: every third page lives in "more".
    auto pageFile = [](int p) { return (p % 3 == 0 ? "more/page" : "page") + std::to_string(p) + ".html"; };
    const Outcome serial = run(1, "serial");
    ASSERT_TRUE(serial.report.aborted);
    EXPECT_EQ(serial.report.pagesWritten, 4);
    for (int jobs : {2, 4}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const Outcome parallel = run(jobs, "parallel" + std::to_string(jobs));
        EXPECT_TRUE(parallel.report.aborted);
        EXPECT_EQ(parallel.report.failedPages, serial.report.failedPages);
        // The same progress and messages, up to the page that ended the build.
        EXPECT_EQ(parallel.events, serial.events);
        int beyond = 0;
        for (int p = 1; p <= 12; ++p) {
            const std::string name = "page" + std::to_string(p) + ".html";
            // Up to the failing page, the parallel build must match the serial one exactly.
            if (p <= 5) {
                EXPECT_EQ(parallel.files.count(pageFile(p)), serial.files.count(pageFile(p))) << name;
                EXPECT_EQ(parallel.markedWritten.at(name), serial.markedWritten.at(name)) << name;
                continue;
            }
            // A page a worker wrote beyond it is complete, current and marked as written.
            const auto it = parallel.files.find(pageFile(p));
            EXPECT_EQ(parallel.markedWritten.at(name), it != parallel.files.end()) << name;
            if (it == parallel.files.end())
                continue;
            ++beyond;
            EXPECT_TRUE(it->second == full.files.at(pageFile(p))) << name;
        }
        // The count of written pages includes the four before the failure plus any the workers
        // finished after it.
        EXPECT_EQ(parallel.report.pagesWritten, 4 + beyond);
    }
}

TEST(OrderedWork, HandsItemsOverInOrderWithinTheLookAheadAndStopsWhenAsked)
{
    for (int workers : {1, 2, 5}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        std::mutex guard;
        int composedBeyond = 0, handedOver = 0, maxAhead = 0;
        std::vector<int> order;
        std::atomic<int> composedCount = 0;
        OrderedWork work;
        work.count = 40;
        work.workers = workers;
        work.ahead = 3;
        // Records how far composing has run past the last item handed over. The worker index must
        // fall in the range 0 to workers - 1.
        work.compose = [&](int item, int worker) {
            EXPECT_GE(worker, 0);
            EXPECT_LT(worker, workers);
            std::lock_guard lock(guard);
            composedBeyond = std::max(composedBeyond, item);
            maxAhead = std::max(maxAhead, item - handedOver);
            ++composedCount;
        };
        work.handOver = [&](int item) {
            std::lock_guard lock(guard);
            order.push_back(item);
            handedOver = item + 1;
            // Returning false when item 29 is handed over stops the run, so items 30 to 39 are
            // never handed over.
            return item < 29; // the thirtieth item ends the run
        };
        runInOrder(work);
        std::vector<int> expected(30);
        for (int i = 0; i < 30; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(order, expected);
        // handedOver is the last handed item plus one. With ahead 3, once item 4 is handed over
        // (handedOver 5), composing may reach item 8 but not item 9.
        EXPECT_LT(maxAhead, 3 + 1);
        // At most the 30 handed items plus the look-ahead of 3 are composed.
        EXPECT_LE(composedCount.load(), 30 + 3);
    }
}

TEST(OrderedWork, AFailureOnAWorkerReachesTheCaller)
{
    for (int workers : {1, 3}) {
        OrderedWork work;
        work.count = 20;
        work.workers = workers;
        // Item 7 never finishes composing, so it cannot be handed over. The exception must surface
        // from runInOrder, with at most items 0 to 6 handed over.
        work.compose = [](int item, int) {
            if (item == 7)
                throw std::runtime_error("item 7 failed");
        };
        std::vector<int> handed;
        work.handOver = [&](int item) {
            handed.push_back(item);
            return true;
        };
        EXPECT_THROW(runInOrder(work), std::runtime_error);
        EXPECT_LE(handed.size(), 7u);
    }
}
