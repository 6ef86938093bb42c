#pragma once
// The state of one build that the page writer and every emitter share: the document,
// the settings, the page being written and the text assembled for it.
#include "builder/files/BuildSettings.h"
#include "builder/files/PageFolders.h"
#include "builder/notation/PageEncodings.h"
#include "builder/emitters/PictureRenderer.h"
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"

#include <optional>
#include <string>
#include <string_view>

namespace brevora {

// The status window's bar and its two lines: steps name the page in the upper line,
// notes name the box in the lower one.
class BuildProgress {
public:
    explicit BuildProgress(Progress& progress) : progress_(progress) {}
    void start(int maximum) { progress_.start(maximum); }
    void step(std::string_view upper);
    void note(std::string_view lower);
    void finish();

private:
    Progress& progress_;
    std::string upper_;
    std::string lower_;
};

struct BuildState {
    BuildState(Document& doc, const BuildSettings& settings, PictureRenderer& renderer,
               Progress& progress, Messenger& ui)
        : doc(doc), settings(settings), renderer(renderer), progress(progress), ui(ui) {}

    Document& doc;
    const BuildSettings& settings;
    PictureRenderer& renderer;
    BuildProgress progress;
    Messenger& ui;
    PageEncodings encodings;
    // The pages by id; made when the build starts, after page folders are settled.
    std::optional<PageIndex> pageIndex;

    // The page being written.
    PageHeaderList* page = nullptr;
    std::string pageFolder; // where its file goes, ending in "/"
    std::string upPrefix;   // from its folder up to the site folder
    bool aspx = false;      // written as an ASP.NET page
    int z = 0;              // stacking counter of written boxes
    std::string out;        // the page text assembled so far
    std::string styleSheetFile; // "BVStyles.css" in external CSS mode

    // Set when a picture file could not be written; the build ends.
    bool aborted = false;

    // A hyperlink as written into the current page.
    std::string link(const std::string& href) const;
    // A file the build writes into the site folder, as the current page refers to it.
    std::string siteRef(const std::string& name) const { return upPrefix + name; }
    // Resource folder of the current page for pictures and HTML-box files, and the URL
    // prefix that leads there.
    std::string resourceFolder() const;
    std::string resourceUrlPrefix() const;
    // The document's style sheet with that id, or nullptr.
    const StyleSheet* style(std::int32_t id) const;
    // Records a renderer failure; shows its message and ends the build.
    bool check(const RenderResult& result);
};

} // namespace brevora
