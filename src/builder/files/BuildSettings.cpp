/*
 * Copies the document's site settings and the user's build preferences into one BuildSettings
 * value, giving the site folder exactly one trailing slash on the way.
 */
#include "builder/files/BuildSettings.h"

#include "model/Document.h"
#include "settings/Preferences.h"

namespace brevora {

// "a//" becomes "a/". "///" is trimmed only down to "/", which then gets no extra slash, so the
// root stays "/".
std::string withTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder != "/")
        folder += '/';
    return folder;
}

BuildSettings BuildSettings::from(const Document& doc, const Preferences& prefs,
                                  const std::string& documentPath, int resourcesMode)
{
    BuildSettings s;
    // An empty folder stays empty, because withTrailingSlash would turn "" into "/".
    s.siteFolder = doc.settings.siteFolder.empty() ? std::string() : withTrailingSlash(doc.settings.siteFolder);
    s.documentPath = documentPath;
    s.resourcesMode = resourcesMode;
    s.marginX = doc.settings.marginX;
    s.marginY = doc.settings.marginY;
    s.cssWriteMode = prefs.cssWriteMode;
    s.fontSizeUnit = prefs.defFontSizeUnit;
    s.aspxControls = prefs.ASPXcontrols;
    s.autoAltText = prefs.autoAltText;
    s.jobs = prefs.buildJobs;
    return s;
}

} // namespace brevora
