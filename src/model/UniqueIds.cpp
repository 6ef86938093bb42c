/*
 * Builds a set of every ID a document already holds and hands out clock-based IDs outside it. The
 * constructors chain: the document one adds colours and styles to the pages' IDs, and those are
 * added to the two reserved "none" values.
 */
#include "model/UniqueIds.h"

#include "model/ObjectId.h"

namespace brevora {

UniqueIds::UniqueIds()
{
    // 0 and -1 mean "none" wherever an ID is kept.
    taken_.insert(0);
    taken_.insert(-1);
}

UniqueIds::UniqueIds(const Document& doc) : UniqueIds(doc.pages)
{
    for (const NamedColour* c : doc.colours)
        taken_.insert(c->refID);
    for (const StyleSheet* s : doc.styles)
        taken_.insert(s->refID);
}

UniqueIds::UniqueIds(const ListManager<PageHeaderList>& pages) : UniqueIds()
{
    for (const PageHeaderList* page : pages) {
        taken_.insert(page->pageID);
        taken_.insert(page->bgPictureID);
        for (const PageObjectBase* o : page->objects) {
            taken_.insert(o->objID);
            forEachPictureID(*o, [this](std::int32_t id) { taken_.insert(id); });
            if (const auto* t = as<TableBox>(o))
                for (const TableCell& cell : t->cells)
                    taken_.insert(cell.objID);
        }
    }
}

std::int32_t UniqueIds::next()
{
    std::int32_t id = newObjectID();
    // Counts up through unsigned arithmetic, so 0x7FFFFFFF wraps to INT32_MIN without signed
    // overflow; 0 and -1 are skipped like any other taken ID.
    while (taken_.count(id))
        id = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) + 1u);
    taken_.insert(id);
    return id;
}

std::int32_t uniqueObjectID(const Document& doc) { return UniqueIds(doc).next(); }

} // namespace brevora
