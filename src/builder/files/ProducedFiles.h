#pragma once
// The files a build of the document produces, as the site info record lists
// them and the uploader sends them: paths relative to the site folder with "\"
// between levels. The external style sheet comes first (CSS mode 2); then, in
// page order, each page's file, its background picture and the files of its
// boxes in object-list order (a table's cell pictures in cell order). Master
// pages and boxes whose publish flag is off produce nothing, and so do boxes
// whose content is dynamic, and files the copy rule refuses
// (builder/files/CopiedFileRule.h); which boxes make files is decided in
// builder/GeneratedNames.h, which the emitters follow too.
#include "model/Document.h"
#include "model/ListManager.h"
#include "model/PageHeader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevora {

enum class ProducedKind {
    StyleSheet,      // "BVStyles.css", in CSS mode 2
    Page,
    Background,      // the page's background picture
    TextPicture,     // rendered graphic text box ("txt" ...)
    CopiedPicture,   // picture box (or table cell picture) with the pass-through flag
    RenderedPicture, // rendered picture box or table cell picture ("pic" ...)
    Media,           // media box file
    HtmlFile,        // file shown by an HTML box
};

struct ProducedFile {
    std::int32_t owner = 0; // id of the page or box, the background picture ID, 0 for the style sheet
    std::string path;
    ProducedKind kind = ProducedKind::Page;
    const PageObjectBase* box = nullptr; // the box (or cell picture) it comes from, if any
};

// The document's resources mode: 1 puts box pictures and HTML-box files of a
// page into a "Resources" folder inside the page's folder.
constexpr int kResourcesFolder = 1;

// What besides the pages decides the files of a build: the document's
// resources mode and the CSS mode of the preferences (2 writes the external
// style sheet "BVStyles.css").
struct SiteLayout {
    int resourcesMode = 0;
    int cssWriteMode = 0;
};

// The folder prefix of a page: empty for a page in the site folder (folder
// empty or "[site]"), otherwise its folder followed by "\".
std::string pageFolderPrefix(const PageHeaderBase& page);

// The files of one page that is not a master page, in record order (page file
// first). A master page produces nothing.
std::vector<ProducedFile> pageProducedFiles(const PageHeaderList& page, int resourcesMode);

// The files of the site that belong to no page: the style sheet in CSS mode 2.
std::vector<ProducedFile> siteProducedFiles(const SiteLayout& layout);

// Every file of the build: siteProducedFiles(), then each page's files.
std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, const SiteLayout& layout);

// A file the document names that the build does not copy (builder/files/CopiedFileRule.h).
struct LeftOutFile {
    const PageHeaderList* page = nullptr;
    const PageObjectBase* box = nullptr; // nothing for the page's background
    int x = 0, y = 0;                    // where the box lies on the page, in the page's pixels
    std::string path;
    std::string reason; // "it is not a picture" ...
};

// The files the published pages name that are left out of the build, in record order.
std::vector<LeftOutFile> filesLeftOut(const Document& doc);

// "PATH, named by the HTML box at 20, 140 on page 2 ("Home"), was not copied: it is not a
// picture."
std::string leftOutMessage(const LeftOutFile& file);

} // namespace brevora
