#pragma once
// Where pages go inside the site folder and how they link to each other. A page's
// folder value is a path relative to the site folder with backslashes between levels;
// "" and "[site]" both mean the site folder itself.
#include "model/ListManager.h"
#include "model/PageHeader.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brevora {

inline constexpr const char* kSiteFolderValue = "[site]";

// The levels of a folder value: "news\2004" gives news and 2004; the site folder none.
// Empty levels (a doubled or trailing backslash) are left out.
std::vector<std::string> folderLevels(std::string_view folder);

// True for a folder value that names an existing real folder below siteFolder: not
// absolute, no drive, no "." or ".." level, and no level that is a symbolic link.
bool isUsableFolder(std::string_view folder, const std::string& siteFolder);

// Gives every page whose folder value is not usable the value "[site]". Runs before
// anything is written, so that the site record, the page files and every link agree.
void settlePageFolders(ListManager<PageHeaderList>& pages, const std::string& siteFolder);

// The folder a settled page is written to: siteFolder plus its levels, ending in "/".
std::string pageFolderPath(const std::string& siteFolder, const PageHeaderBase& page);

// "../" once per folder level of the page: the way from the page up to the site folder.
std::string siteUpPrefix(const PageHeaderBase& page);

// The URL of page `to` seen from page `from`: the bare file name when both are in the
// same folder, otherwise the relative path between the folders, "/" and the file name.
std::string relativePageUrl(const PageHeaderBase& from, const PageHeaderBase& to);

// The page id of an internal link ("#RefID" followed by the id, the id read from the
// seventh character on; a text that is not a number gives 0); nothing for other links.
std::optional<std::int32_t> internalLinkTarget(std::string_view href);

// The pages of a document by id, for resolving many links; the first page with an id
// wins, as a walk of the page list would find it.
class PageIndex {
public:
    explicit PageIndex(const ListManager<PageHeaderList>& pages);
    const PageHeaderList* find(std::int32_t id) const;

private:
    std::unordered_map<std::int32_t, const PageHeaderList*> byId_;
};

// A hyperlink as written into the page from `from`: an internal link becomes the
// relative URL of its page (empty when no page has that id); other links stay as they are.
std::string resolveHyperlink(const PageIndex& pages, const PageHeaderBase& from, const std::string& href);
std::string resolveHyperlink(const ListManager<PageHeaderList>& pages, const PageHeaderBase& from,
                             const std::string& href);

} // namespace brevora
