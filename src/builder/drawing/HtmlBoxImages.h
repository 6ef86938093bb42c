#pragma once
// Rendered pictures of HTML text boxes. The canvas draws an HTML box from the picture kept
// for it, which stays valid while the box's source, size and background are unchanged, so
// a redraw never waits for the HTML engine. A missing or outdated picture is asked of the
// renderer, which delivers it later; the window then repaints the box.
#include "model/Types.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brevora {

struct HtmlTextBox;

struct HTMLRenderRequest {
    std::int32_t objID = 0;
    std::string html;
    int width = 0, height = 0;
    Colour background = kNoColour; // -1: the page keeps its own background
};

struct HTMLRenderResult {
    QImage image;                   // null when the engine gave nothing in time
    std::vector<std::string> pictures; // the sources of the pictures the HTML shows
};

// The engine that turns HTML into a picture.
class HTMLRenderer {
public:
    virtual ~HTMLRenderer() = default;
    virtual void render(const HTMLRenderRequest& request,
                        std::function<void(const HTMLRenderResult&)> done) = 0;
};

class HtmlBoxImages {
public:
    explicit HtmlBoxImages(HTMLRenderer* renderer = nullptr) : renderer_(renderer) {}

    struct Entry {
        std::string html;
        int width = 0, height = 0;
        Colour background = kNoColour;
        QImage image;
        std::vector<std::string> pictures;
    };

    // The kept picture for the box at this inner size, or nullptr. When there is none (or
    // it is outdated) the renderer is asked for one, once per source and size.
    const Entry* lookup(const HtmlTextBox& box, int width, int height);

    // Keeps a picture for the box as rendered from its current source.
    void store(const HtmlTextBox& box, int width, int height, QImage image,
               std::vector<std::string> pictures = {});

    void forget(std::int32_t objID);
    void clear();
    bool waiting() const { return !inFlight_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // Called with the box's ID when a picture it waited for has arrived.
    std::function<void(std::int32_t objID)> onRendered;

private:
    static bool matches(const Entry& e, const HtmlTextBox& box, int w, int h);
    HTMLRenderer* renderer_;
    std::unordered_map<std::int32_t, Entry> entries_;
    std::unordered_map<std::int32_t, Entry> inFlight_; // what was asked, without image
};

} // namespace brevora
