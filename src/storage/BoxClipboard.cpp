/*
 * Moves pictures between a box and a picture store for the internal clipboard. readBoxPictures
 * collects the images behind both IDs of each shown picture that has a file name. adoptPictures
 * later rewrites those IDs for the target store and stores clipboard images under new IDs where
 * needed. Both walk the same pictures through forEachShownPicture, so table cells are handled like
 * a picture box.
 */
#include "storage/BoxClipboard.h"

#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "storage/PictureStore.h"

#include <QFile>
#include <unordered_set>
#include <vector>

namespace brevora {

namespace {

// The pictures of a box that show something: a picture box's, or each table cell's.
template <class Box, class F>
void forEachShownPicture(Box& box, F&& f)
{
    if (auto* p = as<PictureBox>(&box)) {
        f(*p);
    } else if (auto* t = as<TableBox>(&box)) {
        for (auto& cell : t->cells)
            f(cell.picture);
    }
}

// IDs 0 and PictureStore::kDeleted name no picture; they are never read, stored or renamed.
bool usable(std::int32_t id) { return id != 0 && id != PictureStore::kDeleted; }

std::unordered_set<std::int32_t> storedIDs(const std::string& store)
{
    std::unordered_set<std::int32_t> ids;
    std::vector<PictureRecord> records;
    // A missing store file or an index that cannot be listed gives an empty set, so every ID then
    // counts as foreign.
    if (QFile::exists(QString::fromStdString(store)) && PictureStore::listRecords(store, records))
        for (const PictureRecord& r : records)
            if (r.pictureID != PictureStore::kDeleted)
                ids.insert(r.pictureID);
    return ids;
}

} // namespace

ClipboardPictures readBoxPictures(const PageObjectBase& box, const std::string& store, Messenger& messenger)
{
    ClipboardPictures pictures;
    PictureStore mmi(messenger);
    forEachShownPicture(box, [&](const PictureBox& p) {
        if (p.file.empty())
            return;
        for (std::int32_t id : {p.pictureID, p.secondPictureID}) {
            // An ID that appears twice, in both slots or in several cells, is read only once.
            if (!usable(id) || pictures.count(id))
                continue;
            QImage image;
            if (mmi.readPicture(store, image, id) && !image.isNull())
                pictures.emplace(id, image);
        }
    });
    return pictures;
}

bool adoptPictures(PageObjectBase& box, bool sameDocument, const ClipboardPictures& pictures,
                   const std::string& store, UniqueIds& ids, Messenger& messenger)
{
    // The store's index is read once: its IDs are taken, and kept by a paste into the
    // document they came from.
    const std::unordered_set<std::int32_t> stored = storedIDs(store);
    for (std::int32_t id : stored)
        ids.reserve(id);
    std::map<std::int32_t, std::int32_t> renamed; // old ID -> ID in this store (0: none)
    bool ok = true;
    PictureStore mmi(messenger);
    auto adopt = [&](std::int32_t id, const std::string& name) -> std::int32_t {
        if (!usable(id))
            return id;
        if (sameDocument && stored.count(id))
            return id;
        // renamed makes each old ID map to one result, so a picture shared by several cells is
        // stored once and all of them get the same new ID; an ID with no clipboard image, or whose
        // store failed, maps to 0 at every use.
        if (auto it = renamed.find(id); it != renamed.end())
            return it->second;
        std::int32_t now = 0;
        if (auto pic = pictures.find(id); pic != pictures.end()) {
            const std::int32_t fresh = ids.next();
            // The fresh ID is taken from ids even when storing fails; the box then gets 0 and ok
            // becomes false.
            if (mmi.addPicture(store, name, pic->second, fresh))
                now = fresh;
            else
                ok = false;
        }
        renamed.emplace(id, now);
        return now;
    };
    forEachShownPicture(box, [&](PictureBox& p) {
        p.pictureID = adopt(p.pictureID, p.file);
        p.secondPictureID = adopt(p.secondPictureID, p.file);
    });
    return ok;
}

} // namespace brevora
