#include "builder/site/PhotoGallery.h"

#include "imports/ImportCommands.h"
#include "imports/ImportGrid.h"
#include "imports/PictureFormats.h"
#include "imports/PictureImport.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "settings/Preferences.h"

#include <QDir>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>

namespace brevora {

namespace {

bool isGalleryBox(const PageObjectBase* o)
{
    const auto* picture = as<PictureBox>(o);
    return picture && picture->dynContent == kGalleryPictureMarker;
}

std::string pageLink(const PageHeaderList* page) { return "#RefID" + std::to_string(page->pageID); }

// The box stops taking content and settings from its master object.
void detach(PageObjectBase& box)
{
    box.useMasterContent = false;
    box.useMasterSettings = false;
}

// The gallery's pictures, decoded a few ahead of the one being stored on other threads
// (decoding is most of the work), and handed out in file order. Only JPEG files are
// decoded ahead: each JPEG decode has memory bounds of its own, while the other formats'
// decoder shares one budget that decodes running side by side could exhaust.
class DecodeQueue {
public:
    DecodeQueue(const ImportContext& context, const std::vector<std::string>& files)
        : context_(context), files_(files), ahead_(std::size_t(std::clamp(QThread::idealThreadCount(), 1, 8)))
    {
        pool_.setMaxThreadCount(int(ahead_));
    }

    // The next file's picture.
    DecodedPicture next()
    {
        while (launched_ < files_.size() && pending_.size() <= ahead_)
            launch(files_[launched_++]);
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (p.here)
            (*p.here)();
        return p.result.get();
    }

private:
    using Task = std::packaged_task<DecodedPicture()>;
    struct Pending {
        std::future<DecodedPicture> result;
        std::shared_ptr<Task> here; // decoded on this thread when taken
    };

    void launch(const std::string& file)
    {
        auto task = std::make_shared<Task>(
            [context = context_, file] { return decodeForImport(context, file, kFirstProxyScale); });
        Pending p{task->get_future(), nullptr};
        if (decoderForPath(QString::fromStdString(file)) == PictureDecoder::Jpeg)
            pool_.start([task] { (*task)(); });
        else
            p.here = task;
        pending_.push_back(std::move(p));
    }

    ImportContext context_;
    const std::vector<std::string>& files_;
    std::size_t ahead_;
    std::size_t launched_ = 0;
    std::deque<Pending> pending_;
    QThreadPool pool_; // last: waits for its tasks before the rest goes
};

// Fills a gallery box with a picture; false (the box as it was) when it cannot be read.
bool fillGalleryBox(ImportContext& context, const Preferences& prefs, const std::string& file,
                    DecodedPicture decoded, bool linkOriginal, PictureBox& box)
{
    const std::unique_ptr<PageObjectBase> before = copyObject(box);
    if (!importPicture(context, file, box, true, std::move(decoded))) {
        assignObject(box, *before);
        return false;
    }
    box.expformat = publishFormatFor(file);
    copyBuildDefaults(box, prefs);
    if (prefs.autoAltText == 1)
        box.altText = autoAltTextFor(file);
    detach(box);
    box.dynContent.clear();
    if (linkOriginal)
        box.href = importFileName(file);
    return true;
}

// Rewrites the linked-word entries of a text box that link to `marker`: to the target
// page, or removed without one. True when there was such an entry.
bool linkWordsTo(GraphicTextBox& text, const std::string& marker, const PageHeaderList* target)
{
    const std::string suffix = "=" + marker;
    bool found = false;
    for (auto it = text.linkList.begin(); it != text.linkList.end();) {
        if (it->size() < suffix.size() || it->compare(it->size() - suffix.size(), suffix.size(), suffix) != 0) {
            ++it;
            continue;
        }
        found = true;
        if (target) {
            *it = it->substr(0, it->size() - suffix.size()) + "=" + pageLink(target);
            ++it;
        } else {
            it = text.linkList.erase(it);
        }
    }
    return found;
}

bool holdsMarkerEntry(const GraphicTextBox& text, const std::string& marker)
{
    const std::string suffix = "=" + marker;
    for (const std::string& entry : text.linkList)
        if (entry.size() >= suffix.size() && entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    return false;
}

// Turns the gallery markers of one box into links to the previous and next page.
void setPagingLinks(PageHeaderList& page, PageObjectBase& box, const PageHeaderList* previous,
                    const PageHeaderList* next, const BoxChangeHook& beforeChange)
{
    const struct {
        const char* marker;
        const PageHeaderList* target;
    } links[] = {{kGalleryNextMarker, next}, {kGalleryPreviousMarker, previous}};
    auto* text = as<GraphicTextBox>(&box);
    bool touched = false;
    auto touch = [&] {
        if (!touched && beforeChange)
            beforeChange(page, box);
        touched = true;
    };
    for (const auto& link : links) {
        const bool boxLink = box.href == link.marker;
        const bool wordLinks = text && holdsMarkerEntry(*text, link.marker);
        if (!boxLink && !wordLinks)
            continue;
        touch();
        if (wordLinks)
            linkWordsTo(*text, link.marker, link.target);
        // A text box whose marked words carry the link gives up its own; any other box
        // links as a whole.
        if (boxLink)
            box.href = wordLinks || !link.target ? std::string() : pageLink(link.target);
        detach(box);
    }
}

} // namespace

std::vector<std::string> galleryPictureFiles(const std::string& folder)
{
    std::vector<std::string> files;
    const QDir dir(QString::fromStdString(folder));
    const QStringList names = dir.entryList(QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (isPictureFile(name))
            files.push_back(dir.filePath(name).toStdString());
    return files;
}

std::string galleryLinkEntry(const std::string& words, const char* marker) { return words + "=" + marker; }

GalleryResult makePhotoGallery(Document& doc, const Preferences& prefs, const std::string& store,
                               const GalleryRequest& request, Progress& progress, Messenger& ui,
                               const BoxChangeHook& beforeChange)
{
    GalleryResult result;
    auto refuse = [&](GalleryOutcome outcome, const char* text) {
        progress.finish();
        ui.message("Brevora", text, MessageIcon::Warning);
        result.outcome = outcome;
        return result;
    };

    progress.start(1);
    progress.note("Making File List...");
    const std::vector<std::string> files = galleryPictureFiles(request.folder);
    for (const std::string& file : files)
        progress.note("Making File List...", "Scanning files: " + importFileName(file));
    if (files.empty())
        return refuse(GalleryOutcome::NoPictures, kGalleryNoPicturesMessage);

    const std::vector<PageHeaderList*> masters = masterPagesByNumber(doc);
    if (request.master < 0 || std::size_t(request.master) >= masters.size())
        return refuse(GalleryOutcome::MasterNotFound, kGalleryMasterNotFoundMessage);
    PageHeaderList& master = *masters[std::size_t(request.master)];
    int perPage = 0;
    for (const PageObjectBase* o : master.objects)
        perPage += isGalleryBox(o) ? 1 : 0;
    if (perPage == 0)
        return refuse(GalleryOutcome::NoGalleryBoxes, kGalleryNoBoxesMessage);

    progress.note("Adding Pages...");
    const std::size_t pageCount = (files.size() + std::size_t(perPage) - 1) / std::size_t(perPage);
    result.pages = addPages(doc, int(pageCount), &master, prefs);

    ImportContext context;
    prepareImportContext(context, doc, store, ui);
    const std::vector<PageHeaderList*> ordinary = ordinaryPages(doc);

    progress.start(int(files.size()));
    progress.note("Importing Images...");
    DecodeQueue pictures(context, files);
    std::size_t next = 0;
    for (PageHeaderList* page : ordinary) {
        for (PageObjectBase* o : page->objects) {
            if (next == files.size())
                break;
            if (!isGalleryBox(o))
                continue;
            const std::string& file = files[next++];
            progress.step();
            progress.note("Importing Images...", "Importing: " + importFileName(file));
            if (beforeChange)
                beforeChange(*page, *o);
            if (fillGalleryBox(context, prefs, file, pictures.next(), request.linkOriginal, *static_cast<PictureBox*>(o)))
                ++result.imported;
            else
                result.skipped.push_back(file);
        }
    }

    progress.note("Setting Paging Links...");
    for (std::size_t i = 0; i < ordinary.size(); ++i) {
        const PageHeaderList* previous = i > 0 ? ordinary[i - 1] : nullptr;
        const PageHeaderList* following = i + 1 < ordinary.size() ? ordinary[i + 1] : nullptr;
        for (PageObjectBase* o : ordinary[i]->objects)
            setPagingLinks(*ordinary[i], *o, previous, following, beforeChange);
    }
    progress.finish();
    result.importFailed = !result.skipped.empty();
    if (result.importFailed)
        ui.message("Brevora", kGalleryImportFailedMessage, MessageIcon::Warning);
    result.outcome = GalleryOutcome::Made;
    return result;
}

} // namespace brevora
