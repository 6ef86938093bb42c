/*
 * Lists, for each non-master page, the files a build produces, each with the ID of the object it
 * belongs to and its kind. producedFiles walks the pages in order and adds the page file first,
 * then the background picture, then what addBoxFiles finds for each box. pageFolderPrefix gives
 * the backslash-ended folder prefix that page files and resources share.
 */
#include "publish/ProducedFiles.h"

#include "builder/GeneratedNames.h"
#include "model/PageObjects.h"

namespace brevora {

std::string pageFolderPrefix(const PageHeaderBase& page)
{
    std::string folder = page.path;
    // Record paths never begin with a separator.
    const size_t start = folder.find_first_not_of("\\/");
    // Leading slashes and backslashes are stripped, so "\\blog" gives "blog\\"; a path made only
    // of separators becomes empty.
    folder = start == std::string::npos ? std::string() : folder.substr(start);
    // Pages at the site root, with an empty path or "[site]", get no prefix.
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
        // A text box exported as HTML produces no picture; any other format produces a named
        // picture, which carries neither folder nor resources prefix.
        if (box.expformat != kExportHTML)
            out.push_back({id, textPictureName(page.pageNumber, id, box.expformat),
                           ProducedKind::TextPicture});
        break;
    case kPicObj: {
        const auto* pic = as<PicObj>(&box);
        if (!pic || pic->file.empty())
            break;
        // A pass-through picture keeps its source file's name; any other gets the rendered name
        // built from page number, box ID and format.
        if (pic->passThrough)
            out.push_back({id, resources + fileNameOf(pic->file), ProducedKind::CopiedPicture});
        else
            out.push_back({id, resources + renderedPictureName(page.pageNumber, id, box.expformat),
                           ProducedKind::RenderedPicture});
        break;
    }
    case kMediaBox:
        if (const auto* media = as<MediaBox>(&box); media && !media->mediaFile.empty())
            out.push_back({id, fileNameOf(media->mediaFile), ProducedKind::Media});
        break;
    case kHTMLboxObj:
        if (const auto* html = as<HTMLboxObj>(&box))
            for (const auto& entry : html->workList)
                if (std::string name = htmlFileEntryName(entry); !name.empty())
                    out.push_back({id, resources + name, ProducedKind::HtmlFile});
        break;
    default:
        break;
    }
}

} // namespace

std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, int resourcesMode)
{
    std::vector<ProducedFile> out;
    for (const PageHeaderList* page : pages) {
        if (page->master)
            continue;
        const std::string folder = pageFolderPrefix(*page);
        // With kResourcesFolder, resources go to "<folder>Resources\\"; otherwise they sit beside
        // the page.
        const std::string resources =
            resourcesMode == kResourcesFolder ? folder + "Resources\\" : folder;
        out.push_back({page->pageID, folder + page->fileName, ProducedKind::Page});
        if (!page->bgImage.empty())
            out.push_back({page->bgPictureID, fileNameOf(page->bgImage), ProducedKind::Background});
        for (const PageObjectBase* box : page->objects)
            addBoxFiles(out, *page, *box, resources);
    }
    return out;
}

} // namespace brevora
