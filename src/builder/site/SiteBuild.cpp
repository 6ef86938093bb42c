#include "builder/site/SiteBuild.h"

#include "builder/files/SiteFiles.h"
#include "settings/Preferences.h"

namespace brevora {

SiteBuildResult buildSite(Document& doc, const Preferences& prefs, const std::string& documentPath,
                          int resourcesMode, PictureRenderer& renderer, Progress& progress, Messenger& ui,
                          const SiteBuildHooks& hooks)
{
    SiteBuildResult result;
    std::string& site = doc.settings.siteFolder;
    if (site.empty() || !isDirectory(withTrailingSlash(site))) {
        std::optional<std::string> chosen = hooks.chooseSiteFolder ? hooks.chooseSiteFolder() : std::nullopt;
        if (!chosen || chosen->empty() || !isDirectory(withTrailingSlash(*chosen))) {
            result.outcome = hooks.chooseSiteFolder ? BuildOutcome::Cancelled : BuildOutcome::NoSiteFolder;
            return result;
        }
        site = *chosen;
    }

    ImportContext imports;
    imports.pages = &doc.pages;
    if (hooks.askAboutImports) {
        if (!checkBeforeBuild(imports, ui, hooks.importManagerDialog))
            return result; // cancelled
    } else {
        refreshMediaTimes(imports, ui);
    }

    const BuildSettings settings = BuildSettings::from(doc, prefs, documentPath, resourcesMode);
    SiteWriter writer(doc, settings, renderer, progress, ui);
    result.report = writer.buildPages();
    result.outcome = BuildOutcome::Built;
    return result;
}

} // namespace brevora
