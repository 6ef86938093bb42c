#include "builder/emitters/BuildState.h"

#include "builder/files/PageFolders.h"
#include "model/ObjectId.h"

namespace brevora {

void BuildProgress::step(std::string_view upper)
{
    progress_.step();
    upper_ = upper;
    progress_.note(upper_, lower_);
    pumpMessages(); // the status window repaints during the build
}

void BuildProgress::note(std::string_view lower)
{
    lower_ = lower;
    progress_.note(upper_, lower_);
    pumpMessages();
}

void BuildProgress::finish()
{
    upper_.clear();
    lower_.clear();
    progress_.note({}, {});
    progress_.finish();
}

std::string BuildState::link(const std::string& href) const
{
    if (!page)
        return href;
    if (pageIndex)
        return resolveHyperlink(*pageIndex, *page, href);
    return resolveHyperlink(doc.pages, *page, href);
}

std::string BuildState::resourceFolder() const
{
    return settings.resourcesMode == kResourcesSeparate ? pageFolder + "Resources/" : pageFolder;
}

std::string BuildState::resourceUrlPrefix() const
{
    return settings.resourcesMode == kResourcesSeparate ? "Resources/" : "";
}

const StyleSheet* BuildState::style(std::int32_t id) const
{
    for (const StyleSheet* s : doc.styles)
        if (s->refID == id)
            return s;
    return nullptr;
}

bool BuildState::check(const RenderResult& result)
{
    if (result.ok)
        return true;
    if (!aborted)
        ui.message("Brevora", result.error, MessageIcon::Error);
    aborted = true;
    return false;
}

} // namespace brevora
