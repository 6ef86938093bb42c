// HTML boxes: the body of their HTML, with the local files they show copied next to
// the page and referred to there.
#include "builder/Emitters.h"
#include "builder/HtmlBoxFiles.h"
#include "builder/SiteFiles.h"
#include "model/PageObjects.h"

namespace brevora {

std::string htmlBoxContent(BuildState& state, PageObjectBase& box)
{
    auto& htmlBox = *as<HTMLboxObj>(&box);
    std::string content = htmlBodyContent(htmlBox.html);
    const std::string folder = state.resourceFolder();
    for (const std::string& entry : htmlBox.workList) {
        const std::optional<HtmlBoxFile> file = resolveHtmlBoxFile(entry);
        if (!file)
            continue;
        replaceFileMention(content, *file, state.resourceUrlPrefix() + file->urlName);
        copyFileInto(file->localPath, folder, file->fileName);
    }
    return content;
}

} // namespace brevora
