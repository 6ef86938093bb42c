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

#include <string>
#include <string_view>
#include <vector>

namespace brevora {

class DeferredEvents;

// The status window's bar and its two lines: steps name the page in the upper line,
// notes name the box in the lower one.
class BuildProgress {
public:
    explicit BuildProgress(Progress& progress) : progress_(&progress) {}
    // Keeps the steps and notes of a page built on a worker thread, to be shown in order.
    explicit BuildProgress(DeferredEvents& deferred) : deferred_(&deferred) {}
    void start(int maximum);
    void step(std::string_view upper);
    void note(std::string_view lower);
    void finish();

private:
    Progress* progress_ = nullptr;
    DeferredEvents* deferred_ = nullptr;
    std::string upper_;
    std::string lower_;
};

// What a page built on a worker thread shows: its progress steps and notes and its
// messages, kept in order and shown by the thread that runs the build when the page's
// turn comes. Nobody can be asked from a worker: questions get No, Cancel or nothing.
class DeferredEvents final : public Messenger {
public:
    void step(std::string_view upper) { events_.push_back({Kind::Step, std::string(upper), {}, {}}); }
    void note(std::string_view lower) { events_.push_back({Kind::Note, std::string(lower), {}, {}}); }
    void message(std::string_view caption, std::string_view text, MessageIcon icon) override;
    Answer ask(std::string_view, std::string_view, MessageIcon, Buttons) override { return Answer::No; }
    int choose(std::string_view, std::string_view, const std::vector<std::string>&) override { return -1; }
    std::optional<std::string> input(std::string_view, std::string_view, std::string_view) override
    {
        return std::nullopt;
    }

    // Shows what was kept, in order, and forgets it.
    void replay(BuildProgress& progress, Messenger& ui);
    // Hands what was kept over to another object (leaving this one empty).
    void moveTo(DeferredEvents& other);

private:
    enum class Kind { Step, Note, Message };
    struct Event {
        Kind kind;
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    std::vector<Event> events_;
};

struct BuildState {
    BuildState(Document& doc, const BuildSettings& settings, PictureRenderer& renderer,
               Progress& progress, Messenger& ui)
        : doc(doc), settings(settings), renderer(renderer), progress(progress), ui(ui) {}
    // The state of a worker thread that builds pages beside `main`: the same build, with
    // progress and messages kept in `deferred`.
    BuildState(const BuildState& main, DeferredEvents& deferred)
        : doc(main.doc), settings(main.settings), renderer(main.renderer), progress(deferred), ui(deferred),
          pageIndex(main.pageIndex), styleSheetFile(main.styleSheetFile) {}

    Document& doc;
    const BuildSettings& settings;
    PictureRenderer& renderer;
    BuildProgress progress;
    Messenger& ui;
    PageEncodings encodings;
    // The pages by id; made when the build starts, after page folders are settled.
    const PageIndex* pageIndex = nullptr;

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
