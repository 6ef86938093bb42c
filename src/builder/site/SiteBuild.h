#pragma once
// "Build Site": the checks before a build and the build itself.
#include "builder/site/SiteWriter.h"
#include "imports/ImportManager.h"

#include <functional>
#include <optional>
#include <string>

namespace brevora {

struct Preferences;

struct SiteBuildHooks {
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

// Runs the whole command on a document: site folder, import check, media times, then
// the page build with the document's settings, the preferences and resourcesMode.
SiteBuildResult buildSite(Document& doc, const Preferences& prefs, const std::string& documentPath,
                          int resourcesMode, PictureRenderer& renderer, Progress& progress, Messenger& ui,
                          const SiteBuildHooks& hooks);

} // namespace brevora
