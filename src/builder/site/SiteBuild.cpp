/*
 * Runs the Build Site command in a fixed order: make sure there is a site folder, bring the
 * imports up to date, then write the pages. builtSummary and buildErrors turn the resulting report
 * into one summary line and a list of error lines. Each early return leaves result.outcome at its
 * default, Cancelled, except that a missing folder chooser makes it NoSiteFolder.
 */
#include "builder/site/SiteBuild.h"

#include "builder/files/SiteFiles.h"
#include "settings/Preferences.h"

namespace brevora {

std::string builtSummary(const BuildReport& report, const std::string& siteFolder)
{
    // A count of 1 reads "Built 1 page into site/"; any other count, including 0, takes "pages".
    return "Built " + std::to_string(report.pagesWritten) + (report.pagesWritten == 1 ? " page" : " pages") + " into "
           + withTrailingSlash(siteFolder);
}

std::vector<std::string> buildErrors(const BuildReport& report)
{
    std::vector<std::string> errors;
    for (const std::string& page : report.failedPages)
        errors.push_back("could not write the page " + page);
    if (report.styleSheetFailed)
        errors.push_back("could not write BVStyles.css");
    if (!report.siteRecordError.empty())
        errors.push_back("the site record was not written: " + report.siteRecordError);
    return errors;
}

SiteBuildResult buildSite(Document& doc, const Preferences& prefs, const std::string& documentPath,
                          int resourcesMode, PictureRenderer& renderer, Progress& progress, Messenger& ui,
                          const SiteBuildHooks& hooks)
{
    SiteBuildResult result;
    // This is a reference, so a folder chosen below is written back into the document's settings.
    std::string& site = doc.settings.siteFolder;
    // Creation is tried only when a folder is set but missing and the hook agrees; declining falls
    // through to choosing a folder.
    if (!site.empty() && !isDirectory(withTrailingSlash(site)) && hooks.createSiteFolder
        && hooks.createSiteFolder(site)) {
        std::string error;
        if (!makeSiteFolder(site, &error)) {
            ui.message("Build Site", "The site folder " + site + " could not be created: " + error + ".",
                       MessageIcon::Error);
            return result;
        }
    }
    // This is also reached after a declined creation, because the folder still fails the directory
    // test.
    if (site.empty() || !isDirectory(withTrailingSlash(site))) {
        std::optional<std::string> chosen = hooks.chooseSiteFolder ? hooks.chooseSiteFolder() : std::nullopt;
        if (!chosen || chosen->empty() || !isDirectory(withTrailingSlash(*chosen))) {
            // Without a chooser hook nobody could pick a folder, so the outcome says there is none
            // rather than that the user cancelled.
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

    // Settings are built after the folder step, so they see any folder just stored in the
    // document.
    const BuildSettings settings = BuildSettings::from(doc, prefs, documentPath, resourcesMode);
    SiteWriter writer(doc, settings, renderer, progress, ui);
    result.report = writer.buildPages();
    result.outcome = BuildOutcome::Built;
    return result;
}

} // namespace brevora
