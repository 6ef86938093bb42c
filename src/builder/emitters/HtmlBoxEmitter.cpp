// HTML boxes: the body of their HTML, with the local files they show copied next to
// the page and referred to there.
#include "builder/emitters/Emitters.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/files/HtmlBoxFiles.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "builder/files/SiteFiles.h"
#include "model/PageObjects.h"

namespace brevora {

std::string htmlBoxContent(BuildState& state, PageObjectBase& box)
{
    auto& htmlBox = *as<HtmlTextBox>(&box);
    std::string content = htmlBodyContent(htmlBox.html);
    const std::string folder = state.resourceFolder();
    for (const std::string& entry : htmlBox.workList) {
        const std::optional<HtmlBoxFile> file = resolveHtmlBoxFile(entry);
        if (!file)
            continue;
        if (copyRefusal(file->localPath, CopiedFileKind::Picture)) {
            // Left out of the site; the page does not name the local file either.
            replaceFileMention(content, *file, std::string());
            continue;
        }
        replaceFileMention(content, *file, state.resourceUrlPrefix() + file->urlName);
        copyFileInto(file->localPath, folder, file->fileName);
    }
    return content;
}

} // namespace brevora
