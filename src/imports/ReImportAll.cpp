/*
 * Re-imports the picture of every box whose source file exists into a fresh store in the swap
 * folder. It then copies from the old store each other picture the document refers to, and deletes
 * the old store only after that succeeds. Each box's picture part is saved before its import. If a
 * carry-over write fails, every saved box is restored and the fresh store is removed, so the
 * document keeps pointing at the old store.
 */
#include "imports/ReImportAll.h"

#include "imports/ImportGrid.h"
#include "imports/ImportManager.h"
#include "imports/PictureImport.h"
#include "model/PageObjects.h"
#include "storage/DocumentFile.h"
#include "storage/PictureStore.h"

#include <QDir>
#include <QFile>
#include <unordered_map>
#include <unordered_set>

namespace brevora {

namespace {

// A box's picture before its re-import, to put back when the new store cannot be finished.
struct SavedPicture {
    // Points into the page's object list, so restore relies on no box being removed between the
    // snapshot and a failure.
    PictureBox* box;
    BoxPicture picture;

    explicit SavedPicture(PictureBox& p) : box(&p), picture(p) {}
    // Only the BoxPicture part of the box is put back; members outside it keep their current
    // values.
    void restore() const { static_cast<BoxPicture&>(*box) = picture; }
};

// Copies every picture the document refers to and the new store lacks from the old
// store. False when one could not be written.
bool carryOver(const Document& doc, const std::string& from, const std::string& to, Messenger& ui)
{
    std::vector<PictureRecord> old;
    // With no old store, or one whose records cannot be listed, there is nothing to carry and the
    // call succeeds.
    if (from.empty() || !QFile::exists(QString::fromStdString(from)) || !PictureStore::listRecords(from, old))
        return true;
    std::unordered_set<std::int32_t> present;
    std::vector<PictureRecord> fresh;
    // IDs the fresh store already holds, mainly the pictures just re-imported, are skipped so that
    // no picture is written twice.
    if (QFile::exists(QString::fromStdString(to)) && PictureStore::listRecords(to, fresh))
        for (const PictureRecord& r : fresh)
            present.insert(r.pictureID);
    std::unordered_map<std::int32_t, std::string> names;
    // Deleted records are ignored; for a repeated ID, emplace keeps the first record's name.
    for (const PictureRecord& r : old)
        if (r.pictureID != PictureStore::kDeleted)
            names.emplace(r.pictureID, r.name);
    PictureStore mmi(ui);
    for (std::int32_t id : referencedPictureIDs(doc)) {
        auto it = names.find(id);
        // The insert also marks the ID, so an ID that referencedPictureIDs lists twice is copied
        // only once.
        if (it == names.end() || !present.insert(id).second)
            continue;
        QImage image;
        // An unreadable record is skipped rather than failing the whole rebuild.
        if (!mmi.readPicture(from, image, id))
            continue; // a damaged record stays behind; the box shows no picture, as before
        // A single failed write fails everything; the caller then restores the boxes.
        if (!mmi.addPicture(to, it->second, image, id))
            return false;
    }
    return true;
}

} // namespace

ReImportResult reImportAllPictures(Document& doc, const std::string& store, const std::string& swapFolder,
                                   Progress& progress, Messenger& ui, const BoxChangeHook& beforeChange)
{
    ReImportResult result;
    ImportContext context;
    prepareImportContext(context, doc, store, ui);
    if (needsAttention(context)
        && ui.ask("Brevora", kReImportMissingQuestion, MessageIcon::Warning) != Answer::Yes)
        return result;

    QDir().mkpath(QString::fromStdString(swapFolder));
    // Because the fresh path differs from the old store, the old store stays intact until
    // carryOver has succeeded.
    const std::string fresh = DocumentFile::newSwapPath(swapFolder);
    context.storePath = fresh;
    std::vector<SavedPicture> saved;
    // Two steps per page: one before its boxes and one after.
    progress.start(2 * doc.pages.count());
    for (PageHeaderList* page : doc.pages) {
        progress.step();
        for (PageObjectBase* o : page->objects) {
            auto* box = as<PictureBox>(o);
            // Boxes whose file is missing are not imported; they are counted as kept after the
            // rebuild and their pictures come over through carryOver.
            if (!box || box->file.empty() || !importFileExists(box->file))
                continue;
            progress.note("Re-Importing: " + importFileName(box->file));
            if (beforeChange)
                beforeChange(*page, *box);
            // The snapshot comes before importPicture, because that call changes the source time
            // even when it fails.
            saved.emplace_back(*box);
            // A box whose file does not decode keeps its picture; it is carried over below.
            if (importPicture(context, box->file, *box, kFirstProxyScale, false))
                ++result.reimported;
            else
                ++result.kept;
        }
        progress.step();
    }

    if (!carryOver(doc, store, fresh, ui)) {
        // Every saved box is restored, including those whose import failed, so their source times
        // are put back too.
        for (const SavedPicture& s : saved)
            s.restore();
        QFile::remove(QString::fromStdString(fresh));
        ui.message("Brevora", "The pictures could not be written to " + fresh + ". Nothing was re-imported.",
                   MessageIcon::Error);
        progress.finish();
        return result;
    }
    // The store != fresh check keeps the just-built store from being deleted.
    if (!store.empty() && store != fresh)
        QFile::remove(QString::fromStdString(store));
    // Counted here, apart from the decode failures counted in the loop, so kept includes both
    // kinds.
    for (const PageHeaderList* page : doc.pages)
        for (const PageObjectBase* o : page->objects)
            if (const auto* box = as<PictureBox>(o); box && !box->file.empty() && !importFileExists(box->file))
                ++result.kept;
    result.done = true;
    result.store = fresh;
    progress.finish();
    return result;
}

} // namespace brevora
