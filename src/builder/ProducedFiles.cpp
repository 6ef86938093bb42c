/*
 * Lists the files a build produces, page by page. addPageFiles adds the page file and its
 * background picture, then hands each box to addBoxFiles, which names the box's file by its kind.
 * Box pictures and HTML-box files get the resources prefix, which is built on the folder from
 * pageFolderPrefix.
 */
#include "builder/ProducedFiles.h"

#include "builder/GeneratedNames.h"
#include "model/PageObjects.h"

namespace brevora {

std::string pageFolderPrefix(const PageHeaderBase& page)
{
    // Leading "/" and "\" are dropped, so "/News" gives "News\". A path made only of separators
    // counts as the site folder.
    std::string folder = page.path;
    // Record paths never begin with a separator.
    const size_t start = folder.find_first_not_of("\\/");
    folder = start == std::string::npos ? std::string() : folder.substr(start);
    if (folder.empty() || folder == "[site]")
        return {};
    return folder + "\\";
}

namespace {

void addBoxFiles(std::vector<ProducedFile>& out, const PageHeaderList& page,
                 const PageObjectBase& box, const std::string& resources)
{
    const std::int32_t id = box.objID;
    switch (box.objType) {
    case kTextObj:
        // Text boxes published as HTML produce no file. The picture name has no folder prefix.
        if (box.expformat != kExportHTML)
            out.push_back({id, textPictureName(page.pageNumber, id, box.expformat),
                           ProducedKind::TextPicture, &box});
        break;
    case kPicObj: {
        const auto* pic = as<PicObj>(&box);
        // A picture box without a file produces nothing. Otherwise pass-through keeps the source's
        // own file name, and rendering names the file from the page number and box id.
        if (!pic || pic->file.empty())
            break;
        if (pic->passThrough)
            out.push_back({id, resources + fileNameOf(pic->file), ProducedKind::CopiedPicture, &box});
        else
            out.push_back({id, resources + renderedPictureName(page.pageNumber, id, box.expformat),
                           ProducedKind::RenderedPicture, &box});
        break;
    }
    case kMediaBox:
        if (const auto* media = as<MediaBox>(&box); media && !media->mediaFile.empty())
            out.push_back({id, fileNameOf(media->mediaFile), ProducedKind::Media, &box});
        break;
    case kHTMLboxObj:
        if (const auto* html = as<HTMLboxObj>(&box))
            for (const auto& entry : html->workList)
                if (std::string name = htmlFileEntryName(entry); !name.empty())
                    out.push_back({id, resources + name, ProducedKind::HtmlFile, &box});
        break;
    default:
        break;
    }
}

void addPageFiles(std::vector<ProducedFile>& out, const PageHeaderList& page, int resourcesMode)
{
    if (page.master)
        return;
    const std::string folder = pageFolderPrefix(page);
    // In resources mode 1, a page folder "News\" puts box files under "News\Resources\"; otherwise
    // they sit beside the page.
    const std::string resources = resourcesMode == kResourcesFolder ? folder + "Resources\\" : folder;
    out.push_back({page.pageID, folder + page.fileName, ProducedKind::Page});
    if (!page.bgImage.empty())
        out.push_back({page.bgPictureID, fileNameOf(page.bgImage), ProducedKind::Background});
    for (const PageObjectBase* box : page.objects)
        addBoxFiles(out, page, *box, resources);
}

} // namespace

std::vector<ProducedFile> pageProducedFiles(const PageHeaderList& page, int resourcesMode)
{
    std::vector<ProducedFile> out;
    addPageFiles(out, page, resourcesMode);
    return out;
}

std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, int resourcesMode)
{
    std::vector<ProducedFile> out;
    for (const PageHeaderList* page : pages)
        addPageFiles(out, *page, resourcesMode);
    return out;
}

} // namespace brevora
