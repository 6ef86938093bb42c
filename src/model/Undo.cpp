#include "model/Undo.h"

#include "model/PageObjects.h"

#include <algorithm>

namespace brevora {

namespace {

bool pageInDocument(const Document& doc, const PageHeaderList* page)
{
    return std::find(doc.pages.begin(), doc.pages.end(), page) != doc.pages.end();
}

// The object's master, when that master still lies on a page of the document.
PageObjectBase* liveMaster(const Document& doc, const PageObjectBase& o)
{
    if (!o.masterObject)
        return nullptr;
    for (const PageHeaderList* page : doc.pages)
        if (page->master)
            for (PageObjectBase* m : page->objects)
                if (m == o.masterObject && m->objID == o.masterObjectId)
                    return m;
    return nullptr;
}

void unlink(PageObjectBase& o)
{
    o.masterObject = nullptr;
    o.masterObjectId = 0;
}

} // namespace

bool undoKeepsKindFields(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox:
    case kPictureBox:
    case kFormButton:
    case kFormCheckBox:
    case kFormTextField:
    case kFormTextArea:
    case kMediaBox:
    case kHotSpot: return true;
    default: return false;
    }
}

void Undo::clear()
{
    available_ = false;
    object_ = nullptr;
    objID_ = 0;
    snapshot_.reset();
    deleted_.reset();
    deletedFrom_ = nullptr;
    copies_.clear();
}

void Undo::capture(PageObjectBase* object)
{
    clear();
    if (!object)
        return;
    if (undoKeepsKindFields(object->objType)) {
        snapshot_ = copyObject(*object);
    } else {
        snapshot_ = makeObject(object->objType);
        if (snapshot_)
            assignCommonFields(*snapshot_, *object);
    }
    if (!snapshot_)
        return;
    object_ = object;
    objID_ = object->objID;
    rect_ = {object->bBoxL, object->bBoxT, object->bBoxL + object->bBoxW, object->bBoxT + object->bBoxH};
    operation_ = UndoOperation::Modify;
    available_ = true;
}

void Undo::captureDeletion(std::unique_ptr<PageObjectBase> object, PageHeaderList& page,
                           std::vector<RemovedCopy> copies)
{
    clear();
    if (!object)
        return;
    const PageObjectBase& o = *object;
    rect_ = {o.bBoxL, o.bBoxT, o.bBoxL + o.bBoxW, o.bBoxT + o.bBoxH};
    deleted_ = std::move(object);
    deletedFrom_ = &page;
    copies_ = std::move(copies);
    operation_ = UndoOperation::Delete;
    available_ = true;
}

PageObjectBase* Undo::liveObject(const Document& doc) const
{
    if (!available_ || operation_ != UndoOperation::Modify || !object_)
        return nullptr;
    // Compared by address first: nothing is read through the link before it is known
    // to be one of the document's objects.
    for (const PageHeaderList* page : doc.pages)
        for (PageObjectBase* o : page->objects)
            if (o == object_)
                return o->objID == objID_ && o->objType == snapshot_->objType ? o : nullptr;
    return nullptr;
}

Undo::Result Undo::undo(Document& doc, PageHeaderList& currentPage)
{
    Result result;
    if (!available_) {
        clear();
        return result;
    }
    if (operation_ == UndoOperation::Modify) {
        PageObjectBase* o = liveObject(doc);
        if (o) {
            // The captured fields come back; the object stays who it is and keeps the
            // links it has now.
            const std::int32_t id = o->objID;
            const std::int32_t mid = o->masterObjectId;
            const bool onMaster = o->onMaster;
            PageObjectBase* master = o->masterObject;
            if (undoKeepsKindFields(o->objType))
                assignObject(*o, *snapshot_);
            else
                assignCommonFields(*o, *snapshot_);
            o->objID = id;
            o->masterObjectId = mid;
            o->onMaster = onMaster;
            o->masterObject = master;
            result.object = o;
            for (PageHeaderList* page : doc.pages)
                if (page->objects.indexOf(o) >= 0)
                    result.page = page;
        }
        clear();
        return result;
    }

    // A deletion: the object goes on top of the page shown now.
    std::unique_ptr<PageObjectBase> object = std::move(deleted_);
    const bool homePage = deletedFrom_ == &currentPage && pageInDocument(doc, &currentPage);
    if (homePage) {
        if (!liveMaster(doc, *object))
            unlink(*object);
    } else {
        // As an object copied onto the page: no link, and on a master page it lies on it
        // and follows the master's settings.
        unlink(*object);
        if (currentPage.master)
            object->useMasterSettings = true;
    }
    object->onMaster = currentPage.master;
    PageObjectBase* restored = currentPage.objects.append(std::move(object));
    currentPage.objectCount += 1;
    result.object = restored;
    result.page = &currentPage;
    if (homePage) {
        // In the reverse order of their removal, so each goes back to its own place.
        for (auto it = copies_.rbegin(); it != copies_.rend(); ++it) {
            RemovedCopy& copy = *it;
            if (!copy.object || copy.page == &currentPage || !pageInDocument(doc, copy.page))
                continue;
            copy.object->masterObject = restored;
            copy.object->masterObjectId = restored->objID;
            copy.page->objects.insertAt(copy.position, std::move(copy.object));
            copy.page->objectCount += 1;
            if (std::find(result.others.begin(), result.others.end(), copy.page) == result.others.end())
                result.others.push_back(copy.page);
        }
    }
    clear();
    return result;
}

} // namespace brevora
