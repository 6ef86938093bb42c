#include "builder/site/SiteWriter.h"

#include "builder/emitters/Emitters.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "builder/files/PageFolders.h"
#include "builder/files/ProducedFiles.h"
#include "builder/emitters/PageSkeleton.h"
#include "builder/files/SiteFiles.h"
#include "builder/files/SiteInfoFile.h"

namespace brevora {

SiteWriter::SiteWriter(Document& doc, const BuildSettings& settings, PictureRenderer& renderer,
                       Progress& progress, Messenger& ui)
    : settings_(settings), state_(doc, settings_, renderer, progress, ui)
{
    settings_.siteFolder = withTrailingSlash(settings_.siteFolder);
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
    state_.pageIndex.emplace(doc.pages);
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

    state_.progress.start(2 * doc.pages.count());
    for (PageHeaderList* page : doc.pages) {
        state_.progress.step("Processing page: " + page->fileName);
        state_.page = page;
        state_.pageFolder = pageFolderPath(site, *page);
        state_.upPrefix = siteUpPrefix(*page);
        if (settings_.resourcesMode == kResourcesSeparate)
            ensureDirectory(state_.pageFolder + "Resources");
        if (page->master)
            continue;
        if (writePage(*page)) {
            ++report.pagesWritten;
        } else if (state_.aborted) {
            report.aborted = true;
            break;
        } else {
            report.failedPages.push_back(page->fileName);
        }
    }
    state_.page = nullptr;
    state_.progress.finish();
    return report;
}

bool SiteWriter::writePage(PageHeaderList& page)
{
    PageFile file;
    bool existed = false;
    const bool created = file.create(state_.pageFolder, page.fileName, &existed);
    // A page whose file is not there must be built, whatever happens next.
    const bool present = created ? existed : pathExists(state_.pageFolder + page.fileName);
    if (!present)
        page.dirty = 1;
    if (!created)
        return false;
    state_.aspx = isAspxPage(page.fileName, settings_.aspxControls);
    writePageHead(state_);

    state_.z = 1;
    for (PageObjectBase* box : page.objects) {
        if (!box->publish)
            continue;
        ++state_.z;
        emitBox(state_, *box);
        if (state_.aborted)
            return false;
    }

    state_.progress.step("Processing page: " + page.fileName);
    writePageTrailer(state_);
    if (!file.write(state_.out) || !file.commit())
        return false;
    page.dirty = 0;
    page.changed = true;
    return true;
}

} // namespace brevora
