/*
 * Lists the files a build produces, and the copied files it refuses, by walking each page with one
 * PageWalk. Each walk appends to a vector the caller owns. producedFiles() therefore gets the site
 * files first and then each page's files in page order, while filesLeftOut() keeps only the
 * refusals and throws away what was produced. Paths join pageFolderPrefix() to a name from the
 * naming helpers, with "\" between levels. A box's type decides whether it yields a rendered file,
 * a copied file or none, and copyRefusal() decides for each copied source whether it is produced
 * or left out.
 */
#include "builder/files/ProducedFiles.h"

#include "builder/files/BuildSettings.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/files/HtmlBoxFiles.h"
#include "model/PageObjects.h"

namespace brevora {

// Example: path "\news" loses its leading separator and gives "news\"; "/" alone, "" and "[site]"
// all give an empty prefix, so those pages' files land in the site folder itself.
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

// One walk over a page's files: the produced ones go to `out`, the copies the rule
// refuses to `leftOut` when it is given.
struct PageWalk {
    // The page being walked; its address goes into each LeftOutFile, so the page must outlive what
    // filesLeftOut() returns.
    const PageHeaderList& page;
    std::vector<ProducedFile>& out;
    // Null when only produced files are wanted; refused copies are then dropped without a trace.
    std::vector<LeftOutFile>* leftOut;

    // A file the build copies from `source`: produced unless the rule refuses it.
    void copied(ProducedFile file, const std::string& source, CopiedFileKind kind)
    {
        // A refused file goes to leftOut with coordinates 0, 0, which filesLeftOut() fills in
        // afterwards from the box; the entry keeps the source path, not the produced one.
        if (std::optional<std::string> reason = copyRefusal(source, kind)) {
            if (leftOut)
                leftOut->push_back({&page, file.box, 0, 0, source, std::move(*reason)});
            return;
        }
        out.push_back(std::move(file));
    }

    // A published picture at folder (a record prefix): copied with the pass-through
    // flag, otherwise rendered.
    void picture(const PictureBox& picture, const std::string& folder)
    {
        // Both kinds keep this same produced path; only a pass-through picture is checked against
        // the copy rule, on its source file.
        ProducedFile file{picture.objID, folder + pictureFileName(page.pageNumber, picture),
                          ProducedKind::RenderedPicture, &picture};
        if (!picture.passThrough)
            return out.push_back(std::move(file));
        file.kind = ProducedKind::CopiedPicture;
        copied(std::move(file), picture.file, CopiedFileKind::Media);
    }

    void box(const PageObjectBase& box, const std::string& resources)
    {
        if (!box.publish)
            return; // not written, so nothing of it is produced
        const std::int32_t id = box.objID;
        switch (box.objType) {
        case kGraphicTextBox:
            // Only text boxes the naming helper reports as rendered yield a picture, and no folder
            // prefix is added here, whatever the resources mode.
            if (isRenderedTextBox(box))
                out.push_back({id, textPictureName(page.pageNumber, id, box.expformat),
                               ProducedKind::TextPicture, &box});
            break;
        case kPictureBox:
            if (const auto* pic = as<PictureBox>(&box); pic && publishesPictureFile(*pic))
                picture(*pic, resources);
            break;
        case kTableBox:
            // Cell pictures are written into the site folder itself.
            if (const auto* table = as<TableBox>(&box))
                for (std::size_t i = 0; i < writtenCellCount(*table); ++i)
                    if (const TableCell& cell = table->cells[i]; publishesCellPicture(cell))
                        picture(cell.picture, {});
            break;
        case kMediaBox:
            // A media box with no file named, or whose type does not copy one, produces nothing;
            // the produced path is the source's bare file name, with no page folder.
            if (const auto* media = as<MediaBox>(&box);
                media && !media->mediaFile.empty() && mediaTypeCopiesFile(media->mediaType))
                copied({id, fileNameOf(media->mediaFile), ProducedKind::Media, &box}, media->mediaFile,
                       CopiedFileKind::Media);
            break;
        case kHtmlTextBox:
            if (const auto* html = as<HtmlTextBox>(&box))
                for (const auto& entry : html->workList)
                    if (const auto file = resolveHtmlBoxFile(entry))
                        copied({id, resources + file->fileName, ProducedKind::HtmlFile, &box}, file->localPath,
                               CopiedFileKind::Picture);
            break;
        default:
            break;
        }
    }

    void files(int resourcesMode)
    {
        // A master page yields nothing at all, not even its page file.
        if (page.master)
            return;
        const std::string folder = pageFolderPrefix(page);
        // Example: a page in folder "news" with resources mode 1 puts its box files under
        // "news\Resources\", while its page file stays at "news\".
        const std::string resources = resourcesMode == kResourcesFolder ? folder + "Resources\\" : folder;
        // The page file always comes first, has no box and is owned by the page ID.
        out.push_back({page.pageID, folder + page.fileName, ProducedKind::Page});
        // The background keeps only its file name, so it lands in the site folder; its owner is
        // the background picture ID.
        if (!page.bgImage.empty())
            copied({page.bgPictureID, fileNameOf(page.bgImage), ProducedKind::Background}, page.bgImage,
                   CopiedFileKind::Media);
        for (const PageObjectBase* o : page.objects)
            box(*o, resources);
    }
};

} // namespace

std::vector<ProducedFile> pageProducedFiles(const PageHeaderList& page, int resourcesMode)
{
    std::vector<ProducedFile> out;
    // No left-out list is given, so refused copies are simply missing from the result.
    PageWalk{page, out, nullptr}.files(resourcesMode);
    return out;
}

std::vector<ProducedFile> siteProducedFiles(const SiteLayout& layout)
{
    // Only external CSS mode adds a file; its owner is 0 because it belongs to no page.
    if (layout.cssWriteMode == kCssExternal)
        return {{0, kStyleSheetFileName, ProducedKind::StyleSheet}};
    return {};
}

std::vector<ProducedFile> producedFiles(const ListManager<PageHeaderList>& pages, const SiteLayout& layout)
{
    std::vector<ProducedFile> out = siteProducedFiles(layout);
    for (const PageHeaderList* page : pages)
        PageWalk{*page, out, nullptr}.files(layout.resourcesMode);
    return out;
}

std::vector<LeftOutFile> filesLeftOut(const Document& doc)
{
    std::vector<ProducedFile> produced;
    std::vector<LeftOutFile> leftOut;
    for (const PageHeaderList* page : doc.pages)
        PageWalk{*page, produced, &leftOut}.files(0);
    for (LeftOutFile& file : leftOut)
        if (file.box) {
            // Coordinates are made relative to the document margins; background entries keep 0, 0
            // because they have no box.
            file.x = file.box->bBoxL - doc.settings.marginX;
            file.y = file.box->bBoxT - doc.settings.marginY;
        }
    return leftOut;
}

std::string leftOutMessage(const LeftOutFile& file)
{
    std::string where = "the background of page ";
    if (const PageObjectBase* box = file.box) {
        // Every box type other than an HTML or media box is named "picture" in the message.
        const char* kind = box->objType == kHtmlTextBox ? "HTML box" : box->objType == kMediaBox ? "media box" : "picture";
        where = std::string("the ") + kind + " at " + std::to_string(file.x) + ", " + std::to_string(file.y)
            + " on page ";
    }
    where += std::to_string(file.page->pageNumber);
    // The title is appended in quotes only when the page has one.
    if (!file.page->title.empty())
        where += " (\"" + file.page->title + "\")";
    return file.path + ", named by " + where + ", was not copied: " + file.reason + ".";
}

} // namespace brevora
