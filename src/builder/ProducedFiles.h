#pragma once
// The files a build of the document produces, as the site info record lists
// them: paths relative to the site folder with "\" between levels, in page
// order and, within a page, in the order page file, background picture,
// then the boxes in object-list order. Master pages produce nothing; boxes
// whose publish flag is off are listed all the same.
#include "model/ListManager.h"
#include "model/PageHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevora {

enum class ProducedKind {
    Page,
    Background,      // the page's background picture
    TextPicture,     // rendered graphic text box ("txt" ...)
    CopiedPicture,   // picture box with the pass-through flag
    RenderedPicture, // rendered picture box ("pic" ...)
    Media,           // media box file
    HtmlFile,        // file shown by an HTML box
};

struct ProducedFile {
    std::int32_t owner = 0; // id of the page or box, or the background picture ID
    std::string path;
    ProducedKind kind = ProducedKind::Page;
    const PageObjectBase* box = nullptr; // the box it comes from (none for page and background)
};

// The document's resources mode: 1 puts box pictures and HTML-box files of a
// page into a "Resources" folder inside the page's folder.
constexpr int kResourcesFolder = 1;

// The folder prefix of a page: empty for a page in the site folder (folder
// empty or "[site]"), otherwise its folder followed by "\".
std::string pageFolderPrefix(const PageHeaderBase& page);

// The files of one page that is not a master page, in record order (page file
// first). A master page produces nothing.
std::vector<ProducedFile> pageProducedFiles(const PageHeaderList& page, int resourcesMode);

std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, int resourcesMode);

} // namespace brevora
