/*
 * Maps page folder values to paths on disk and URLs between pages. folderLevels splits a value
 * into levels, and the other functions build on it. isUsableFolder checks each level on disk, and
 * settlePageFolders resets unusable values to "[site]" before pageFolderPath, siteUpPrefix and
 * relativePageUrl turn levels into paths. Internal "#RefID" links resolve through PageIndex, an
 * id-to-page map, into relative URLs.
 */
#include "builder/files/PageFolders.h"

#include "builder/files/SiteFiles.h"

#include <cctype>
#include <charconv>

namespace brevora {

namespace {
bool isSiteValue(std::string_view folder) { return folder.empty() || folder == kSiteFolderValue; }
} // namespace

std::vector<std::string> folderLevels(std::string_view folder)
{
    std::vector<std::string> levels;
    if (isSiteValue(folder))
        return levels;
    std::size_t start = 0;
    // Both "\" and "/" separate levels. "news\\2004\" gives news and 2004, because the doubled and
    // trailing separators leave empty spans, which are skipped.
    while (start <= folder.size()) {
        const std::size_t end = folder.find_first_of("\\/", start);
        const std::size_t stop = end == std::string_view::npos ? folder.size() : end;
        if (stop > start)
            levels.emplace_back(folder.substr(start, stop - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return levels;
}

bool isUsableFolder(std::string_view folder, const std::string& siteFolder)
{
    if (isSiteValue(folder))
        return true;
    // folder is not empty here, since isSiteValue has already returned for "".
    if (folder.front() == '\\' || folder.front() == '/')
        return false; // absolute
    if (folder.size() >= 2 && std::isalpha(static_cast<unsigned char>(folder[0])) && folder[1] == ':')
        return false; // a drive
    const std::vector<std::string> levels = folderLevels(folder);
    if (levels.empty())
        return false;
    // siteFolder is expected to end in "/", so each level is appended directly and checked as the
    // path grows, top level first.
    std::string path = siteFolder;
    for (const std::string& level : levels) {
        if (!isPlainFileName(level))
            return false;
        path += level;
        if (!isDirectory(path)) // missing, a file, or a link that may lead anywhere
            return false;
        path += '/';
    }
    return true;
}

void settlePageFolders(ListManager<PageHeaderList>& pages, const std::string& siteFolder)
{
    for (PageHeaderList* page : pages)
        if (!isSiteValue(page->path) && !isUsableFolder(page->path, siteFolder))
            page->path = kSiteFolderValue;
}

std::string pageFolderPath(const std::string& siteFolder, const PageHeaderBase& page)
{
    std::string path = siteFolder;
    for (const std::string& level : folderLevels(page.path))
        path += level + '/';
    return path;
}

std::string siteUpPrefix(const PageHeaderBase& page)
{
    std::string up;
    for (std::size_t i = folderLevels(page.path).size(); i > 0; --i)
        up += "../";
    return up;
}

std::string relativePageUrl(const PageHeaderBase& from, const PageHeaderBase& to)
{
    const std::vector<std::string> a = folderLevels(from.path);
    const std::vector<std::string> b = folderLevels(to.path);
    if (a == b)
        return to.fileName;
    std::size_t shared = 0;
    // From "news\2004" to "news\sport" one level is shared, so the URL is "../sport/" plus the
    // file name. From the site folder to "news" it is "news/" plus the name.
    while (shared < a.size() && shared < b.size() && a[shared] == b[shared])
        ++shared;
    std::string url;
    for (std::size_t i = shared; i < a.size(); ++i)
        url += "../";
    for (std::size_t i = shared; i < b.size(); ++i)
        url += b[i] + '/';
    return url + to.fileName;
}

std::optional<std::int32_t> internalLinkTarget(std::string_view href)
{
    if (href.find("#RefID") == std::string_view::npos)
        return std::nullopt;
    // The id is read from the seventh character, whatever stands before "#RefID", so "#RefID42"
    // gives 42 and "#RefID+7" gives 7.
    const std::string_view digits = href.size() > 6 ? href.substr(6) : std::string_view{};
    std::int32_t id = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, id);
    // Empty digits, a trailing non-digit or an out-of-range number give 0, which resolveHyperlink
    // turns into an empty link.
    if (ec != std::errc() || end != last || first == last)
        return 0;
    return id;
}

PageIndex::PageIndex(const ListManager<PageHeaderList>& pages)
{
    byId_.reserve(static_cast<std::size_t>(pages.count()));
    // emplace leaves an existing id untouched, so with duplicate ids the first page is the one
    // found.
    for (const PageHeaderList* page : pages)
        byId_.emplace(page->pageID, page);
}

const PageHeaderList* PageIndex::find(std::int32_t id) const
{
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::string resolveHyperlink(const PageIndex& pages, const PageHeaderBase& from, const std::string& href)
{
    const std::optional<std::int32_t> target = internalLinkTarget(href);
    if (!target)
        return href;
    if (*target == 0)
        return {}; // not a page number
    const PageHeaderList* page = pages.find(*target);
    return page ? relativePageUrl(from, *page) : std::string();
}

std::string resolveHyperlink(const ListManager<PageHeaderList>& pages, const PageHeaderBase& from,
                             const std::string& href)
{
    // Builds a whole index for a single link; to resolve many links, build one PageIndex and pass
    // it to the other overload.
    return resolveHyperlink(PageIndex(pages), from, href);
}

} // namespace brevora
