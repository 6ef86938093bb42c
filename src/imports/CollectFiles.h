#pragma once
// "Collect Files": copies the files a document's picture and media boxes were filled
// from, and the document file itself, into one folder, so that the site can move to
// another computer. The paths inside the document do not change; page backgrounds are
// not collected.
#include "model/Document.h"
#include "model/Progress.h"

#include <string>
#include <vector>

namespace brevora {

struct CollectResult {
    int collected = 0;           // files now in the folder (copied, or there already)
    bool documentCopied = false;
    // Files that are not in the folder after all, each with the reason ("path: reason"):
    // missing sources, a different file of the same name already there (from another
    // folder, or from before), copies that failed.
    std::vector<std::string> notCollected;
};

// Walks the pages in order and, on each, the picture and media boxes whose files exist,
// copying each into `folder` under its own name unless a file of that name is there
// already (an identical file counts as collected). Then the document file at
// documentPath, when it exists, replaces a file of its name in the folder, unless the
// folder is the document's own. Never removes or changes a source. The status shows
// "Collecting: " and each name; the bar runs to twice the number of pages.
CollectResult collectFiles(const Document& doc, const std::string& documentPath, const std::string& folder,
                           Progress& progress);

} // namespace brevora
