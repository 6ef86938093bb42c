/*
 * Removes an object from its page and hands it to the undo record, together with any linked copies
 * taken off other pages.
 */
#include "model/ObjectDeletion.h"

namespace brevora {

std::vector<PageHeaderList*> deleteObject(Document& doc, PageHeaderList& page,
                                          PageObjectBase& object, Undo& undo)
{
    std::vector<PageHeaderList*> changed;
    if (page.objects.indexOf(&object) < 0)
        return changed;
    changed.push_back(&page);
    std::vector<RemovedCopy> copies;
    for (PageHeaderList* other : doc.pages) {
        if (other == &page)
            continue;
        // Links are collected first and acted on afterwards, because removing from other->objects
        // while walking it would break the walk.
        std::vector<PageObjectBase*> linked;
        for (PageObjectBase* o : other->objects)
            if (o->masterObject == &object)
                linked.push_back(o);
        for (PageObjectBase* o : linked) {
            if (page.master) {
                // The position is taken before removal so that Undo can put the copy back where it
                // stood.
                const int position = other->objects.indexOf(o);
                copies.push_back({other, position, other->objects.remove(o)});
                other->objectCount = std::max(0, other->objectCount - 1);
            } else {
                // Only master items have copies; a stray link must not outlive its target.
                o->masterObject = nullptr;
                o->masterObjectId = 0;
            }
        }
        if (!linked.empty())
            changed.push_back(other);
    }
    // The object itself goes last, so it stays alive while the copies are matched against its
    // address.
    std::unique_ptr<PageObjectBase> owned = page.objects.remove(&object);
    page.objectCount = std::max(0, page.objectCount - 1);
    undo.captureDeletion(std::move(owned), page, std::move(copies));
    return changed;
}

} // namespace brevora
