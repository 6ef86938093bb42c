// Picture boxes and the pictures of table cells: copied unchanged (pass-through) or
// rendered and encoded under a generated name.
#include "builder/emitters/BoxStyle.h"
#include "builder/emitters/Emitters.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/emitters/PictureFiles.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/files/SiteFiles.h"
#include "model/PageObjects.h"

namespace brevora {

// The name is fixed from the page number and picture before either branch, so copied and rendered
// files share one name. Pass-through fails only on a refused copy. Rendering fails when
// state.check rejects the renderer's result.
std::optional<std::string> producePicture(BuildState& state, PictureBox& picture, const std::string& folder,
                                          std::optional<PointXY> transparentAt)
{
    const std::string name = pictureFileName(state.page->pageNumber, picture);
    if (picture.passThrough) {
        if (copyRefusal(picture.file, CopiedFileKind::Media))
            return std::nullopt;
        copyFileInto(picture.file, folder, name);
        return name;
    }
    const bool gif = picture.expformat == kExportGIF;
    // Transparency is dropped for every format other than GIF.
    if (!gif)
        transparentAt.reset();
    if (!state.check(state.renderer.writePictureBox(picture, state.settings.documentPath,
                                                    renderTarget(folder, name), gif, transparentAt, state.ui)))
        return std::nullopt;
    return name;
}

std::string pictureContent(BuildState& state, PageObjectBase& box)
{
    auto& picture = *as<PictureBox>(&box);
    const std::string alt = picture.altText.empty() ? "" : " alt=\"" + picture.altText + "\" ";
    const bool linked = !picture.href.empty();
    const std::string url = linked ? state.link(picture.href) : std::string();

    // Dynamic content becomes the img src as written, with no file produced or copied.
    if (!picture.dynContent.empty()) {
        if (!linked)
            return "<img src=" + picture.dynContent + alt + " >";
        return "<a href=\"" + url + "\" ><img src=" + picture.dynContent + alt + " border=\"0\" "
            + picture.extTag + " ></a>\n";
    }
    if (!publishesPictureFile(picture))
        return {};

    const std::string folder = state.resourceFolder();
    std::optional<PointXY> transparent;
    // A transparent pixel is chosen only when the picture has no background colour.
    if (picture.bgclr == kNoColour)
        transparent = picture.transpix;
    const std::optional<std::string> name = producePicture(state, picture, folder, transparent);
    if (!name)
        return {};
    std::string size;
    // Explicit width and height are written only for an existing pass-through file. A rendered
    // picture is already painted at the box's size.
    if (picture.passThrough && pathExists(picture.file))
        size = " width=\"" + std::to_string(picture.bBoxW) + "\" height=\"" + std::to_string(picture.bBoxH)
            + "\" ";

    // The box's opacity is in its block's style, as for graphic text.
    const std::string map = imageMap(state, picture);
    // The object id ties usemap to its map, e.g. box 42 uses "#MapName42".
    const std::string usemap =
        map.empty() ? "" : " usemap=\"#MapName" + std::to_string(picture.objID) + "\" ";
    const std::string attributes = "src=\"" + state.resourceUrlPrefix() + *name + "\"" + size + alt
        + " border=\"0\" " + picture.extTag + usemap;
    // The map markup follows the image or link, so a linked picture keeps its map too.
    return imageTag(linked ? std::optional(url) : std::nullopt, attributes) + map;
}

} // namespace brevora
