#include "builder/files/ProducedFiles.h"

#include "builder/files/BuildSettings.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/files/HtmlBoxFiles.h"
#include "model/PageObjects.h"

namespace brevora {

std::string pageFolderPrefix(const PageHeaderBase& page)
{
    std::string folder = page.path;
    // Record paths never begin with a separator.
    const size_t start = folder.find_first_not_of("\\/");
    folder = start == std::string::npos ? std::string() : folder.substr(start);
    if (folder.empty() || folder == "[site]")
        return {};
    return folder + "\\";
}

namespace {

// A published picture at folder (a record prefix): copied with the pass-through flag,
// otherwise rendered.
ProducedFile pictureFile(const PageHeaderList& page, const PictureBox& picture, const std::string& folder)
{
    return {picture.objID, folder + pictureFileName(page.pageNumber, picture),
            picture.passThrough ? ProducedKind::CopiedPicture : ProducedKind::RenderedPicture, &picture};
}

void addBoxFiles(std::vector<ProducedFile>& out, const PageHeaderList& page,
                 const PageObjectBase& box, const std::string& resources)
{
    if (!box.publish)
        return; // not written, so nothing of it is produced
    const std::int32_t id = box.objID;
    switch (box.objType) {
    case kGraphicTextBox:
        if (isRenderedTextBox(box))
            out.push_back({id, textPictureName(page.pageNumber, id, box.expformat),
                           ProducedKind::TextPicture, &box});
        break;
    case kPictureBox:
        if (const auto* pic = as<PictureBox>(&box); pic && publishesPictureFile(*pic))
            out.push_back(pictureFile(page, *pic, resources));
        break;
    case kTableBox:
        // Cell pictures are written into the site folder itself.
        if (const auto* table = as<TableBox>(&box))
            for (std::size_t i = 0; i < writtenCellCount(*table); ++i)
                if (const TableCell& cell = table->cells[i]; publishesCellPicture(cell))
                    out.push_back(pictureFile(page, cell.picture, {}));
        break;
    case kMediaBox:
        if (const auto* media = as<MediaBox>(&box);
            media && !media->mediaFile.empty() && mediaTypeCopiesFile(media->mediaType))
            out.push_back({id, fileNameOf(media->mediaFile), ProducedKind::Media, &box});
        break;
    case kHtmlTextBox:
        if (const auto* html = as<HtmlTextBox>(&box))
            for (const auto& entry : html->workList)
                if (const auto file = resolveHtmlBoxFile(entry))
                    out.push_back({id, resources + file->fileName, ProducedKind::HtmlFile, &box});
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

std::vector<ProducedFile> siteProducedFiles(const SiteLayout& layout)
{
    if (layout.cssWriteMode == kCssExternal)
        return {{0, kStyleSheetFileName, ProducedKind::StyleSheet}};
    return {};
}

std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, const SiteLayout& layout)
{
    std::vector<ProducedFile> out = siteProducedFiles(layout);
    for (const PageHeaderList* page : pages)
        addPageFiles(out, *page, layout.resourcesMode);
    return out;
}

} // namespace brevora
