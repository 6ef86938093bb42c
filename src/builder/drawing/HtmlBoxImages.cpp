#include "builder/drawing/HtmlBoxImages.h"

#include "model/OtherObjects.h"

namespace brevora {

bool HtmlBoxImages::matches(const Entry& e, const HtmlTextBox& box, int w, int h)
{
    return e.width == w && e.height == h && e.background == box.bgclr && e.html == box.html;
}

namespace {
// Whether two entries are pictures of the same request.
bool sameRequest(const HtmlBoxImages::Entry& a, const HtmlBoxImages::Entry& b)
{
    return a.width == b.width && a.height == b.height && a.background == b.background && a.html == b.html;
}
} // namespace

const HtmlBoxImages::Entry* HtmlBoxImages::lookup(const HtmlTextBox& box, int w, int h)
{
    auto it = entries_.find(box.objID);
    if (it != entries_.end() && matches(it->second, box, w, h))
        return &it->second;
    if (!renderer_ || w <= 0 || h <= 0)
        return nullptr;
    auto asked = inFlight_.find(box.objID);
    if (asked != inFlight_.end() && matches(asked->second, box, w, h))
        return nullptr; // already on its way
    Entry request{box.html, w, h, box.bgclr, {}, {}};
    inFlight_[box.objID] = request;
    const std::int32_t id = box.objID;
    renderer_->render({id, box.html, w, h, box.bgclr}, [this, id, request](const HTMLRenderResult& r) {
        auto pending = inFlight_.find(id);
        // A newer request for the same box replaces this one; its answer is dropped.
        if (pending == inFlight_.end() || !sameRequest(pending->second, request))
            return;
        inFlight_.erase(pending);
        Entry done = request;
        done.image = r.image;
        done.pictures = r.pictures;
        if (done.image.isNull()) {
            // Nothing in time: keep an empty picture so the box is not asked for again.
            done.image = QImage(request.width, request.height, QImage::Format_RGB32);
            done.image.fill(Qt::white);
        }
        entries_[id] = std::move(done);
        if (onRendered)
            onRendered(id);
    });
    // A renderer that answers at once (brevora-cli's) has kept the picture already.
    it = entries_.find(box.objID);
    if (it != entries_.end() && matches(it->second, box, w, h))
        return &it->second;
    return nullptr;
}

void HtmlBoxImages::store(const HtmlTextBox& box, int w, int h, QImage image,
                          std::vector<std::string> pictures)
{
    inFlight_.erase(box.objID);
    entries_[box.objID] = Entry{box.html, w, h, box.bgclr, std::move(image), std::move(pictures)};
}

void HtmlBoxImages::forget(std::int32_t objID)
{
    entries_.erase(objID);
    inFlight_.erase(objID);
}

void HtmlBoxImages::clear()
{
    entries_.clear();
    inFlight_.clear();
}

} // namespace brevora
