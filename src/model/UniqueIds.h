#pragma once
// Object IDs that no other thing in a document holds. An ID is made from the clock; when
// the document already holds it (an object, a cell, a page, a named colour, a style sheet
// or a stored picture), or it was handed out before, the next free number is taken.
// Nothing waits: a batch of new objects takes its IDs in a row.
#include "model/Document.h"

#include <cstdint>
#include <unordered_set>

namespace brevora {

class UniqueIds {
public:
    // Gathers every ID the document holds now.
    explicit UniqueIds(const Document& doc);
    // ... or only those its pages hold (their objects, cells and pictures).
    explicit UniqueIds(const ListManager<PageHeaderList>& pages);
    UniqueIds();

    // A new ID: the clock's, or the next number that nobody holds.
    std::int32_t next();

    // Counts an ID held elsewhere (a picture in the store) as taken.
    void reserve(std::int32_t id) { taken_.insert(id); }
    bool taken(std::int32_t id) const { return taken_.count(id) != 0; }

private:
    std::unordered_set<std::int32_t> taken_;
};

// One new ID for the document.
std::int32_t uniqueObjectID(const Document& doc);

// Every picture ID an object refers to (a picture box's two, each table cell's two).
template <class F>
void forEachPictureID(const PageObjectBase& object, F&& f);

} // namespace brevora

#include "model/PageObjects.h"

namespace brevora {

template <class F>
void forEachPictureID(const PageObjectBase& object, F&& f)
{
    if (const auto* p = as<PictureBox>(&object)) {
        f(p->pictureID);
        f(p->secondPictureID);
    } else if (const auto* t = as<TableBox>(&object)) {
        for (const TableCell& cell : t->cells) {
            f(cell.picture.pictureID);
            f(cell.picture.secondPictureID);
        }
    }
}

} // namespace brevora
