#include "builder/site/SiteWriter.h"

#include "builder/emitters/Emitters.h"
#include "builder/emitters/PageSkeleton.h"
#include "builder/files/PageFolders.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteFiles.h"
#include "builder/files/SiteInfoFile.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "builder/site/OrderedWork.h"
#include "model/ObjectId.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace brevora {

// One page as a worker wrote it, waiting for its turn to be reported.
struct SiteWriter::ComposedPage {
    bool done = false;    // the worker has finished the page
    bool master = false;  // master pages are not written
    bool aborted = false; // a picture could not be written; the build ends here
    bool existed = false; // a file (or folder) stood where the page goes
    bool written = false; // the page's file is complete
    DeferredEvents events; // progress and messages of a page composed on a worker
};

SiteWriter::SiteWriter(Document& doc, const BuildSettings& settings, PictureRenderer& renderer,
                       Progress& progress, Messenger& ui)
    : settings_(settings), state_(doc, settings_, renderer, progress, ui)
{
    settings_.siteFolder = withTrailingSlash(settings_.siteFolder);
}

int SiteWriter::jobsFor(int pages) const
{
    if (!state_.renderer.concurrent())
        return 1;
    const int wanted = settings_.jobs > 0 ? settings_.jobs : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(wanted, 1, std::max(1, pages));
}

BuildReport SiteWriter::buildPages()
{
    BuildReport report;
    Document& doc = state_.doc;
    const std::string& site = settings_.siteFolder;

    // Everything that names files is settled before the first file is touched, so that
    // the site record, the pages and the links between them agree.
    settlePageFolders(doc.pages, site);
    fillHtmlBoxFileLists(doc);
    pageIndex_.emplace(doc.pages);
    state_.pageIndex = &*pageIndex_;
    for (const LeftOutFile& file : filesLeftOut(doc))
        report.leftOut.push_back(leftOutMessage(file));

    // The record of what this build produces; files the previous build produced and
    // this one does not are deleted first.
    const SiteInfoFile record(doc.pages, site, SiteLayout{settings_.resourcesMode, settings_.cssWriteMode});
    record.removeStaleLocalFiles();
    record.writeRecord(&report.siteRecordError);

    if (settings_.cssWriteMode == kCssExternal) {
        state_.styleSheetFile = kStyleSheetFileName;
        PageFile sheet;
        report.styleSheetFailed = !sheet.create(site, kStyleSheetFileName)
            || !sheet.write(externalStyleSheet(doc, settings_)) || !sheet.commit();
    }

    const std::vector<PageHeaderList*> pages(doc.pages.begin(), doc.pages.end());
    if (settings_.resourcesMode == kResourcesSeparate)
        for (PageHeaderList* page : pages)
            ensureDirectory(pageFolderPath(site, *page) + "Resources");

    // A page composed on a worker keeps its progress and messages until its turn; one
    // composed on this thread shows them as it goes.
    const int jobs = jobsFor(static_cast<int>(pages.size()));
    std::vector<std::unique_ptr<DeferredEvents>> deferred;
    std::vector<std::unique_ptr<BuildState>> workers;
    for (int w = 0; jobs > 1 && w < jobs; ++w) {
        deferred.push_back(std::make_unique<DeferredEvents>());
        workers.push_back(std::make_unique<BuildState>(state_, *deferred.back()));
    }
    std::vector<ComposedPage> composed(pages.size());

    state_.progress.start(2 * doc.pages.count());
    OrderedWork work;
    work.count = static_cast<int>(pages.size());
    work.workers = jobs;
    work.ahead = 4 * jobs;
    work.compose = [&](int item, int worker) {
        ComposedPage& page = composed[static_cast<std::size_t>(item)];
        composePage(jobs > 1 ? *workers[static_cast<std::size_t>(worker)] : state_, *pages[static_cast<std::size_t>(item)],
                    page);
        if (jobs > 1)
            deferred[static_cast<std::size_t>(worker)]->moveTo(page.events);
        page.done = true;
    };
    int ended = -1; // the page whose picture ended the build
    work.handOver = [&](int item) {
        ComposedPage& page = composed[static_cast<std::size_t>(item)];
        page.events.replay(state_.progress, state_.ui);
        if (page.aborted) {
            report.aborted = true;
            ended = item;
            return false;
        }
        markWritten(*pages[static_cast<std::size_t>(item)], page, report);
        return true;
    };
    work.whileWaiting = pumpMessages;
    runInOrder(work);
    // Workers may have written pages beyond the one that ended the build; those files are
    // complete and current, and their marks say so (their progress and messages are not
    // shown: the build ended before them).
    for (std::size_t i = static_cast<std::size_t>(ended + 1); ended >= 0 && i < pages.size(); ++i)
        if (composed[i].done && !composed[i].aborted)
            markWritten(*pages[i], composed[i], report);

    state_.page = nullptr;
    state_.progress.finish();
    return report;
}

void SiteWriter::composePage(BuildState& state, PageHeaderList& page, ComposedPage& composed) const
{
    state.progress.step("Processing page: " + page.fileName);
    if (page.master) {
        composed.master = true;
        return;
    }
    state.page = &page;
    state.pageFolder = pageFolderPath(settings_.siteFolder, page);
    state.upPrefix = siteUpPrefix(page);
    state.aspx = isAspxPage(page.fileName, settings_.aspxControls);
    state.aborted = false;
    writePageHead(state);

    state.z = 1;
    for (PageObjectBase* box : page.objects) {
        if (!box->publish)
            continue;
        ++state.z;
        emitBox(state, *box);
        if (state.aborted) {
            composed.aborted = true;
            return;
        }
    }

    state.progress.step("Processing page: " + page.fileName);
    writePageTrailer(state);
    PageFile file;
    composed.written = file.create(state.pageFolder, page.fileName, &composed.existed) && file.write(state.out)
        && file.commit();
    // A file that could not be created may still stand there (a folder, say).
    if (!composed.written && !composed.existed)
        composed.existed = pathExists(state.pageFolder + page.fileName);
    state.out.clear();
}

void SiteWriter::markWritten(PageHeaderList& page, const ComposedPage& composed, BuildReport& report)
{
    if (composed.master)
        return;
    // A page whose file was not there must be built, whatever happens next.
    if (!composed.existed)
        page.dirty = 1;
    if (!composed.written) {
        report.failedPages.push_back(page.fileName);
        return;
    }
    page.dirty = 0;
    page.changed = true;
    ++report.pagesWritten;
}

} // namespace brevora
