#pragma once
// The settings one build runs with: where the site goes, how CSS is written, and the
// preferences the generated markup depends on.
#include <string>

namespace brevora {

struct Document;
struct Preferences;

// Resources setting of "Document Setup".
enum ResourcesMode : int { kResourcesSame = 0, kResourcesSeparate = 1, kResourcesGlobal = 2 };
// Preference cssWriteMode.
enum CssWriteMode : int { kCssInline = 0, kCssInHeader = 1, kCssExternal = 2 };

inline constexpr const char* kStyleSheetFileName = "BVStyles.css";

struct BuildSettings {
    std::string siteFolder;   // a POSIX path ending in "/"
    std::string documentPath; // the open document file; the renderer reads its picture store
    int resourcesMode = kResourcesSame;
    int marginX = 100, marginY = 100; // the page origin in page-bitmap pixels
    int cssWriteMode = kCssInline;
    int fontSizeUnit = 0; // 0 "pt", 1 "px"
    bool aspxControls = true;
    int autoAltText = 0;
    int jobs = 1; // pages composed at once; 0: one per processor core


    // The settings of a document and the user's preferences.
    static BuildSettings from(const Document& doc, const Preferences& prefs,
                              const std::string& documentPath, int resourcesMode);
};

// A folder path with exactly one trailing "/".
std::string withTrailingSlash(std::string folder);

} // namespace brevora
