/*
 * Implements the build's shared helpers. BuildProgress forwards steps and notes either to the live
 * progress window or, on a worker thread, to a DeferredEvents log, which replay later shows in
 * order through the main progress and messenger. BuildState resolves links and resource paths for
 * the current page, and it turns a failed render into one error message and an aborted build.
 */
#include "builder/emitters/BuildState.h"

#include "builder/files/PageFolders.h"
#include "model/ObjectId.h"

namespace brevora {

void BuildProgress::start(int maximum)
{
    // progress_ is null in a deferred instance, so start does nothing there; that instance's steps
    // and notes go to deferred_ instead.
    if (progress_)
        progress_->start(maximum);
}

void BuildProgress::step(std::string_view upper)
{
    if (deferred_) {
        deferred_->step(upper);
        return;
    }
    progress_->step();
    // The upper line is kept so a later note can redraw both lines together.
    upper_ = upper;
    progress_->note(upper_, lower_);
    pumpMessages(); // the status window repaints during the build
}

void BuildProgress::note(std::string_view lower)
{
    if (deferred_) {
        deferred_->note(lower);
        return;
    }
    lower_ = lower;
    progress_->note(upper_, lower_);
    pumpMessages();
}

void BuildProgress::finish()
{
    if (!progress_)
        return;
    upper_.clear();
    lower_.clear();
    progress_->note({}, {});
    progress_->finish();
}

void DeferredEvents::message(std::string_view caption, std::string_view text, MessageIcon icon)
{
    events_.push_back({Kind::Message, std::string(text), std::string(caption), icon});
}

void DeferredEvents::replay(BuildProgress& progress, Messenger& ui)
{
    for (const Event& e : events_) {
        switch (e.kind) {
        case Kind::Step:
            progress.step(e.text);
            break;
        case Kind::Note:
            progress.note(e.text);
            break;
        case Kind::Message:
            ui.message(e.caption, e.text, e.icon);
            break;
        }
    }
    // Clearing after replay means a second replay shows nothing.
    events_.clear();
}

void DeferredEvents::moveTo(DeferredEvents& other)
{
    other.events_ = std::move(events_);
    // The clear leaves this object known to be empty after the move, whatever the moved-from
    // vector holds.
    events_.clear();
}

std::string BuildState::link(const std::string& href) const
{
    if (!page)
        return href;
    // The page index, once built, is used in preference to the document's page list.
    if (pageIndex)
        return resolveHyperlink(*pageIndex, *page, href);
    return resolveHyperlink(doc.pages, *page, href);
}

std::string BuildState::resourceFolder() const
{
    return settings.resourcesMode == kResourcesSeparate ? pageFolder + "Resources/" : pageFolder;
}

std::string BuildState::resourceUrlPrefix() const
{
    return settings.resourcesMode == kResourcesSeparate ? "Resources/" : "";
}

const StyleSheet* BuildState::style(std::int32_t id) const
{
    for (const StyleSheet* s : doc.styles)
        if (s->refID == id)
            return s;
    return nullptr;
}

bool BuildState::check(const RenderResult& result)
{
    if (result.ok)
        return true;
    // Only the first failure is shown; later failures in an aborted build stay silent but still
    // return false.
    if (!aborted)
        ui.message("Brevora", result.error, MessageIcon::Error);
    aborted = true;
    return false;
}

} // namespace brevora
