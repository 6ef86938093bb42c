#pragma once
// The build object: lives for one build, walks the pages in document order and writes
// each page's file, with the style sheet, the site record and the generated pictures.
// Pages may be composed and written on several threads; their progress, messages and
// marks are taken in document order all the same.
#include "builder/emitters/BuildState.h"

#include <optional>
#include <string>
#include <vector>

namespace brevora {

struct BuildReport {
    int pagesWritten = 0;
    std::vector<std::string> failedPages; // file names of pages that could not be written
    bool aborted = false;                 // a picture could not be written; the build ended
    std::string siteRecordError;          // the site record could not be written
    bool styleSheetFailed = false;        // "BVStyles.css" could not be written
    std::vector<std::string> leftOut;     // files the pages name that were not copied, one message each
};

class SiteWriter {
public:
    SiteWriter(Document& doc, const BuildSettings& settings, PictureRenderer& renderer, Progress& progress,
               Messenger& ui);

    // The page build. The site folder must exist.
    BuildReport buildPages();

private:
    struct ComposedPage;
    void composePage(BuildState& state, PageHeaderList& page, ComposedPage& composed) const;
    void markWritten(PageHeaderList& page, const ComposedPage& composed, BuildReport& report);
    int jobsFor(int pages) const;

    BuildSettings settings_;
    BuildState state_;
    std::optional<PageIndex> pageIndex_;
};

} // namespace brevora
