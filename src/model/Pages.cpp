/*
 * Builds pages and links them. addPage places a master at the head of the list and an ordinary
 * page at the tail. copyObjectOntoPage and copyPageContent copy objects and settings between
 * pages, and applyMasterPage links the page to its master after the copy. resolveLinks rebuilds
 * the in-memory pointers from the stored IDs after reading.
 */
#include "model/Pages.h"

#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "settings/Preferences.h"

#include <unordered_map>

namespace brevora {

PageHeaderList* addPage(Document& doc, bool master, const Preferences& prefs,
                        const std::optional<std::string>& name, UniqueIds* ids)
{
    auto page = std::make_unique<PageHeaderList>();
    PageHeaderList* p = page.get();
    if (master) {
        // A new master takes one less than the head's number: with page 1 at the head it gets 0,
        // and with master -1 there it gets -2.
        p->pageNumber = doc.pages.empty() ? 0 : doc.pages.head()->pageNumber - 1;
        p->master = true;
        doc.pages.prepend(std::move(page));
    } else {
        // An ordinary page takes one more than the tail's number, so it gets 1 when the tail is
        // master 0.
        p->pageNumber = doc.pages.empty() ? 1 : doc.pages.tail()->pageNumber + 1;
        p->master = false;
        doc.pages.append(std::move(page));
    }
    p->pageW = static_cast<std::int32_t>(doc.settings.pageW);
    p->pageH = static_cast<std::int32_t>(doc.settings.pageH);
    p->pageID = ids ? ids->next() : uniqueObjectID(doc);
    if (name) {
        p->title = *name;
        p->fileName = *name + prefs.defExt;
    } else {
        p->title = "page " + std::to_string(p->pageNumber);
        // Page 3 without a name gets the title "page 3" and the file name "page3" followed by the
        // default extension.
        p->fileName = "page" + std::to_string(p->pageNumber) + prefs.defExt;
    }
    p->path = "[site]";
    p->pageAlign = kPageLeft;
    p->dirty = 1;
    p->encoding = prefs.defEncoding;
    return p;
}

PageObjectBase* copyObjectOntoPage(const PageObjectBase& source, const PageHeaderList& sourcePage,
                                   PageHeaderList& target, UniqueIds& ids)
{
    const std::int32_t id = ids.next();
    std::unique_ptr<PageObjectBase> copy = copyObject(source);
    // copyObject returns nullptr for an unknown kind; then nothing is added and the count stays.
    if (!copy)
        return nullptr;
    copy->objID = id;
    if (auto* table = as<TableBox>(copy.get()))
        for (TableCell& cell : table->cells)
            cell.objID = ids.next();
    copy->onMaster = target.master;
    // A copy from a master page points back at its source by pointer and by ID; any other copy
    // starts unlinked.
    if (sourcePage.master) {
        copy->masterObject = const_cast<PageObjectBase*>(&source);
        copy->masterObjectId = source.objID;
    } else {
        copy->masterObject = nullptr;
        copy->masterObjectId = 0;
    }
    // A copy onto a master page is never linked, even when its source is also a master, and it
    // always takes master settings.
    if (target.master) {
        copy->onMaster = true;
        copy->useMasterSettings = true;
        copy->masterObjectId = 0;
        copy->masterObject = nullptr;
    }
    target.objectCount += 1;
    // The tail is the front of the stack, so the copy lies above every object already on the page.
    return target.objects.append(std::move(copy));
}

void copyPageContent(const PageHeaderList& source, PageHeaderList& target, UniqueIds& ids)
{
    for (const PageObjectBase* o : source.objects)
        copyObjectOntoPage(*o, source, target, ids);
    target.bgColor = source.bgColor;
    target.bgColorRefID = source.bgColorRefID;
    target.bgImage = source.bgImage;
    target.bgPictureID = source.bgPictureID;
    target.linkStyles = source.linkStyles;
    target.pageW = source.pageW;
    target.pageH = source.pageH;
    target.dirty = source.dirty;
    target.formAction = source.formAction;
    target.formMethod = source.formMethod;
    target.formAttributes = source.formAttributes;
    target.hiddenFields = source.hiddenFields;
    target.metaTags = source.metaTags;
    target.bodyAttributes = source.bodyAttributes;
    // Of the markup texts only the first slot is handed on. The target's title, file name, path,
    // alignment, encoding and master page ID stay as they were.
    target.markup[kBeforeHTML] = source.markup[kBeforeHTML];
    target.markEdited();
}

void applyMasterPage(Document& doc, const PageHeaderList& master, PageHeaderList& page)
{
    UniqueIds ids(doc);
    applyMasterPage(master, page, ids);
}

void applyMasterPage(const PageHeaderList& master, PageHeaderList& page, UniqueIds& ids)
{
    copyPageContent(master, page, ids);
    page.masterPageID = master.pageID;
    page.masterPage = const_cast<PageHeaderList*>(&master);
}

void copyMasterSettings(PageObjectBase& object)
{
    // A missing master or one of another kind is skipped, because assignObject would throw
    // std::bad_cast on a kind mismatch.
    if (!object.masterObject || object.masterObject->objType != object.objType)
        return;
    // Everything of the master except the object's identity, place in the link chain and
    // its own master link.
    const std::int32_t id = object.objID;
    const std::int32_t mid = object.masterObjectId;
    const bool onMaster = object.onMaster;
    PageObjectBase* master = object.masterObject;
    // assignObject also copies objID and the master link fields from the master, which is why they
    // are saved above and restored below.
    assignObject(object, *master);
    object.objID = id;
    object.masterObjectId = mid;
    object.onMaster = onMaster;
    object.masterObject = master;
}

void detachFromMasterSettings(PageObjectBase& box, const PageHeaderList& page)
{
    if (box.masterObject && !page.master)
        box.useMasterSettings = false;
}

void resolveLinks(Document& doc)
{
    // Most documents link few objects: the index of objects is made only when one does.
    bool linked = false;
    std::size_t objects = 0;
    // Every masterObject is cleared first, so a link whose ID names no object ends up null while
    // its masterObjectId is kept.
    doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) {
        o.masterObject = nullptr;
        linked = linked || o.masterObjectId > 0;
        ++objects;
    });
    if (linked) {
        std::unordered_map<std::int32_t, PageObjectBase*> byID;
        byID.reserve(objects);
        doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) { byID.emplace(o.objID, &o); });
        doc.forEachObject([&](const PageHeaderList&, PageObjectBase& o) {
            if (o.masterObjectId <= 0)
                return;
            auto it = byID.find(o.masterObjectId);
            // emplace keeps the first object of a repeated ID, and an object whose master ID
            // equals its own ID is not linked to itself.
            if (it != byID.end() && it->second != &o)
                o.masterObject = it->second;
        });
    }
    std::unordered_map<std::int32_t, PageHeaderList*> pagesByID;
    for (PageHeaderList* page : doc.pages)
        pagesByID.emplace(page->pageID, page); // the first page of an id, as a search would find
    for (PageHeaderList* page : doc.pages) {
        page->masterPage = nullptr;
        for (PageObjectBase* o : page->objects)
            o->onMaster = page->master;
        // Master pages keep their masterPageID and get no master page pointer; an ID of 0 or below
        // means no master page.
        if (page->master || page->masterPageID <= 0)
            continue;
        const auto it = pagesByID.find(page->masterPageID);
        page->masterPage = it == pagesByID.end() ? nullptr : it->second;
        if (!page->masterPage)
            page->masterPageID = 0;
    }
}

PageHeaderList* findPage(const Document& doc, std::int32_t pageID)
{
    for (PageHeaderList* p : doc.pages)
        if (p->pageID == pageID)
            return p;
    return nullptr;
}

int ordinaryPageCount(const Document& doc)
{
    int n = 0;
    for (PageHeaderList* p : doc.pages)
        n += p->master ? 0 : 1;
    return n;
}

} // namespace brevora
