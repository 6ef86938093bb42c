#pragma once
// "Build Site": the checks before a build and the build itself.
#include "builder/site/SiteWriter.h"
#include "imports/ImportManager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevora {

struct Preferences;

struct SiteBuildHooks {
    // Asked when the site folder is set but does not exist: true creates it (and its
    // parents). Without it, or on false, the folder is chosen as for an unset one.
    std::function<bool(const std::string& folder)> createSiteFolder;
    // Asked when the site folder is unset or does not exist; the chosen folder, or
    // nothing when cancelled.
    std::function<std::optional<std::string>()> chooseSiteFolder;
    // Shown after Yes to the import question; updates the imports unless cancelled.
    std::function<bool()> importManagerDialog;
    // Off when the caller has checked the imports itself (brevora-cli).
    bool askAboutImports = true;
};

enum class BuildOutcome { Built, Cancelled, NoSiteFolder };

struct SiteBuildResult {
    BuildOutcome outcome = BuildOutcome::Cancelled;
    BuildReport report;
};

// What a finished build tells: "Built N pages into FOLDER" (the folder with its trailing
// "/"), and one line for each file that could not be written (an aborted build has told
// its reason through the messenger).
std::string builtSummary(const BuildReport& report, const std::string& siteFolder);
std::vector<std::string> buildErrors(const BuildReport& report);

// Runs the whole command on a document: site folder, import check, media times, then
// the page build with the document's settings, the preferences and resourcesMode.
SiteBuildResult buildSite(Document& doc, const Preferences& prefs, const std::string& documentPath,
                          int resourcesMode, PictureRenderer& renderer, Progress& progress, Messenger& ui,
                          const SiteBuildHooks& hooks);

} // namespace brevora
