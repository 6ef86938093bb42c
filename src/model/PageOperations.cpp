/*
 * Implements the page-list commands on the document's page list and each page's object list. The
 * numbers that renumberPages assigns are what the listing and lookup helpers rely on, and
 * deletePage renumbers after removing a page. Master links are held both as pointers and as IDs,
 * so every unlink and every search checks both.
 */
#include "model/PageOperations.h"

#include "model/Pages.h"
#include "model/UniqueIds.h"

#include <cstdlib>
#include <unordered_set>

namespace brevora {

namespace {

// Takes the objects off the page and destroys them.
void destroyObjects(PageHeaderList& page, const std::vector<PageObjectBase*>& objects)
{
    // Only objects the list actually removed lower the count, and the count never drops below
    // zero.
    for (PageObjectBase* o : objects)
        if (page.objects.remove(o))
            page.objectCount = std::max(0, page.objectCount - 1);
}

bool clearMasterPageLink(PageHeaderList& page)
{
    // Returns false when there was no link, so callers report a change only when one was cleared.
    if (!page.masterPage && page.masterPageID == 0)
        return false;
    page.masterPage = nullptr;
    page.masterPageID = 0;
    return true;
}

} // namespace

void renumberPages(Document& doc)
{
    int masters = 0;
    for (const PageHeaderList* p : doc.pages)
        masters += p->master ? 1 : 0;
    // Masters take ascending numbers in list order, ending at 0. With three masters at the head
    // they become -2, -1 and 0, and the ordinary pages become 1, 2, ...
    std::int32_t masterNumber = 1 - masters;
    std::int32_t pageNumber = 1;
    for (PageHeaderList* p : doc.pages)
        p->pageNumber = p->master ? masterNumber++ : pageNumber++;
}

std::string pageListName(const PageHeaderList& page)
{
    if (!page.title.empty())
        return page.title;
    if (page.master)
        return "Master " + std::to_string(std::abs(static_cast<long long>(page.pageNumber)));
    return "page " + std::to_string(page.pageNumber);
}

std::vector<PageHeaderList*> masterPagesByNumber(const Document& doc)
{
    std::vector<PageHeaderList*> out;
    for (PageHeaderList* p : doc.pages)
        if (p->master)
            out.insert(out.begin(), p);
    return out;
}

std::vector<PageHeaderList*> ordinaryPages(const Document& doc)
{
    std::vector<PageHeaderList*> out;
    for (PageHeaderList* p : doc.pages)
        if (!p->master)
            out.push_back(p);
    return out;
}

PageHeaderList* pageByNumber(const Document& doc, std::int32_t pageNumber)
{
    for (PageHeaderList* p : doc.pages)
        if (p->pageNumber == pageNumber)
            return p;
    return nullptr;
}

void unlinkFromMaster(PageObjectBase& object)
{
    object.masterObject = nullptr;
    object.masterObjectId = 0;
    object.onMaster = false;
    object.useMasterContent = false;
    object.useMasterSettings = false;
}

bool breakMasterLink(PageHeaderList& page, bool removeItems)
{
    // Linked objects are gathered first so the object list is not changed while it is walked.
    std::vector<PageObjectBase*> linked;
    for (PageObjectBase* o : page.objects)
        if (o->masterObjectId != 0 || o->masterObject)
            linked.push_back(o);
    for (PageObjectBase* o : linked)
        unlinkFromMaster(*o);
    if (removeItems)
        destroyObjects(page, linked);
    const bool unlinked = clearMasterPageLink(page);
    return unlinked || !linked.empty();
}

PageDeletion deletePage(Document& doc, PageHeaderList& page, bool removeMasterItems)
{
    PageDeletion result;
    if (doc.pages.count() <= 1 || doc.pages.indexOf(&page) < 0)
        return result;
    std::unordered_set<const PageObjectBase*> items;
    std::unordered_set<std::int32_t> itemIDs;
    for (const PageObjectBase* o : page.objects) {
        items.insert(o);
        itemIDs.insert(o->objID);
    }
    // Copies are destroyed only when the deleted page is a master; copies of an ordinary page's
    // objects are only unlinked.
    const bool removeCopies = removeMasterItems && page.master;
    for (PageHeaderList* other : doc.pages) {
        if (other == &page)
            continue;
        std::vector<PageObjectBase*> copies;
        for (PageObjectBase* o : other->objects)
            if ((o->masterObject && items.count(o->masterObject)) || (o->masterObjectId != 0 && itemIDs.count(o->masterObjectId)))
                copies.push_back(o);
        for (PageObjectBase* o : copies)
            unlinkFromMaster(*o);
        if (removeCopies)
            destroyObjects(*other, copies);
        bool changed = !copies.empty();
        if (other->masterPage == &page || (page.master && other->masterPageID == page.pageID))
            changed = clearMasterPageLink(*other) || changed;
        if (changed)
            result.changed.push_back(other);
    }
    // The page is destroyed here; nothing may dereference it or the pointers gathered from its
    // objects afterwards.
    doc.pages.remove(&page); // destroyed here
    renumberPages(doc);
    result.show = pageByNumber(doc, 1);
    // With no ordinary page left, the head is shown; at least two pages existed, so one remains.
    if (!result.show)
        result.show = doc.pages.head();
    result.done = true;
    return result;
}

PageHeaderList* duplicatePage(Document& doc, const PageHeaderList& source, const std::string& title,
                              const Preferences& prefs)
{
    UniqueIds ids(doc);
    PageHeaderList* copy = source.master ? addPage(doc, true, prefs, source.title, &ids)
                                         : addPage(doc, false, prefs, std::nullopt, &ids);
    copyPageContent(source, *copy, ids);
    // Only the title is replaced; the file name stays the one addPage built from the source title
    // or the default page name.
    copy->title = title;
    return copy;
}

std::vector<PageHeaderList*> addPages(Document& doc, int count, const PageHeaderList* master,
                                      const Preferences& prefs)
{
    UniqueIds ids(doc);
    std::vector<PageHeaderList*> added;
    for (int i = 0; i < count; ++i) {
        PageHeaderList* page = addPage(doc, false, prefs, std::nullopt, &ids);
        if (master)
            applyMasterPage(*master, *page, ids);
        added.push_back(page);
    }
    return added;
}

} // namespace brevora
