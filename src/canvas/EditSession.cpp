/*
 * Records what an edit is about to change and, on commit, works out what really changed. touch()
 * keeps each object's stored bytes and marked area from before the change. commit() compares those
 * bytes with the object's bytes now, so an object whose bytes match marks nothing. It then marks
 * the changed pages, sets the window modified, repaints the old and new areas (or the whole page)
 * and emits edited. undo() first writes pending editors, then puts the undo record back inside an
 * Edit, so it goes through the same commit.
 */
#include "canvas/EditSession.h"

#include "canvas/DocumentWindow.h"
#include "builder/drawing/Drawers.h"
#include "model/ObjectDeletion.h"
#include "model/Pages.h"
#include "storage/DocumentCodec.h"

#include <algorithm>

namespace brevora {

namespace {

void addPage(std::vector<PageHeaderList*>& pages, PageHeaderList* page)
{
    // Null pages are ignored and a page already listed is not added again, so each page is marked
    // once.
    if (page && std::find(pages.begin(), pages.end(), page) == pages.end())
        pages.push_back(page);
}

} // namespace

EditSession::EditSession(DocumentWindow& window) : window_(window) {}

EditSession::Edit::Edit(Edit&& other) noexcept
    : session_(std::exchange(other.session_, nullptr)), objects_(std::move(other.objects_)),
      pages_(std::move(other.pages_)), pageSettings_(other.pageSettings_), document_(other.document_), repaint_(other.repaint_),
      repaintAll_(other.repaintAll_)
{
}

EditSession::Edit::Touched* EditSession::Edit::find(const PageObjectBase* object)
{
    for (Touched& t : objects_)
        if (t.object == object)
            return &t;
    return nullptr;
}

EditSession::Edit& EditSession::Edit::capture(PageObjectBase* object)
{
    if (session_)
        session_->undo_.capture(object);
    return *this;
}

EditSession::Edit& EditSession::Edit::touch(PageObjectBase* object, PageHeaderList* page)
{
    // Only the first touch takes the bytes, so touching again after the change cannot hide it.
    if (!session_ || !object || find(object))
        return *this;
    page = page ? page : session_->window_.currentPage;
    if (!page)
        return *this;
    objects_.push_back({object, page, DocumentCodec::objectBytes(*object), markedArea(*object), false, false});
    return *this;
}

EditSession::Edit& EditSession::Edit::created(PageObjectBase* object, PageHeaderList* page)
{
    if (!session_ || !object)
        return *this;
    page = page ? page : session_->window_.currentPage;
    if (!page)
        return *this;
    // A touched object that is then created keeps its old bytes but counts as changed whatever
    // they are.
    if (Touched* t = find(object))
        t->created = true;
    else
        objects_.push_back({object, page, {}, markedArea(*object), true, false});
    return *this;
}

EditSession::Edit& EditSession::Edit::remove(PageObjectBase* object, PageHeaderList* page)
{
    if (!session_ || !object)
        return *this;
    DocumentWindow& w = session_->window_;
    page = page ? page : w.currentPage;
    // An object not found on the page is left alone.
    if (!page || page->objects.indexOf(object) < 0)
        return *this;
    // The object is touched while it can still be read; its area grows by any move made since the
    // first touch.
    touch(object, page);
    Touched* t = find(object);
    t->area |= markedArea(*object);
    w.selection().forget(object);
    w.htmlImages().forget(object->objID);
    // deleteObject returns the other pages it changed (linked copies), which commit marks too.
    for (PageHeaderList* p : deleteObject(w.doc, *page, *object, session_->undo_))
        addPage(pages_, p);
    // From here on the object belongs to the undo record and is not read again.
    t->removed = true;
    // A removal always redraws the whole shown page.
    repaintAll_ = true;
    return *this;
}

EditSession::Edit& EditSession::Edit::touchPage(PageHeaderList* page)
{
    if (!session_)
        return *this;
    addPage(pages_, page ? page : session_->window_.currentPage);
    // Makes commit emit pagesChanged.
    pageSettings_ = true;
    return *this;
}

EditSession::Edit& EditSession::Edit::touchDocument()
{
    document_ = true;
    return *this;
}

EditSession::Edit& EditSession::Edit::keepMasterLink(PageObjectBase* object)
{
    if (Touched* t = find(object))
        t->keepLink = true;
    return *this;
}

EditSession::Edit& EditSession::Edit::repaint(const QRect& area)
{
    repaint_ |= area;
    return *this;
}

EditSession::Edit& EditSession::Edit::repaintAll()
{
    repaintAll_ = true;
    return *this;
}

void EditSession::Edit::commit()
{
    // Taking the session clears it, so the destructor's call after an explicit commit does
    // nothing.
    EditSession* session = std::exchange(session_, nullptr);
    if (!session)
        return;
    DocumentWindow& w = session->window_;
    EditSummary summary;
    QRect dirty = repaint_;
    bool all = repaintAll_;
    for (Touched& t : objects_) {
        // Created and removed objects always count. Others compare bytes: a box moved by bBoxL +=
        // 10 serializes differently and is changed.
        bool changed = t.removed || t.created;
        if (!t.removed) {
            changed = changed || DocumentCodec::objectBytes(*t.object) != t.before;
            if (!changed)
                continue;
            // A linked copy edited on its own page keeps its edit: it stops taking the
            // master's settings, which leaving the master page would copy over it.
            if (!t.keepLink)
                detachFromMasterSettings(*t.object, *t.page);
            summary.objects.push_back(t.object);
            // Only objects on the shown page add to the repaint; old area | new area covers both
            // where the box was and where it is.
            if (t.page == w.currentPage)
                dirty |= t.area | markedArea(*t.object);
        } else {
            summary.removed = true;
            if (t.page == w.currentPage)
                dirty |= t.area;
        }
        addPage(summary.pages, t.page);
    }
    for (PageHeaderList* p : pages_) {
        addPage(summary.pages, p);
        // Any listed page that is the shown one forces a full redraw.
        all = all || p == w.currentPage;
    }
    for (PageHeaderList* p : summary.pages)
        p->markEdited();
    // Any marked page makes the document modified, as does touchDocument.
    summary.document = document_ || !summary.pages.empty();
    if (summary.document)
        w.setModified(true);
    if (all) {
        summary.area = w.pageBitmap.rect();
        w.redrawAll();
    } else if (!dirty.isEmpty()) {
        summary.area = dirty;
        w.addDirty(dirty);
        w.drawPass();
    }
    // A commit that only repainted areas emits nothing.
    if (summary.document || summary.removed)
        emit session->edited(summary);
    if (pageSettings_)
        emit w.pagesChanged();
}

bool EditSession::undo()
{
    // Open editors write first, so the undo acts on their committed text.
    commitPending();
    PageHeaderList* page = window_.currentPage;
    if (!page || !undo_.available())
        return false;
    Edit edit(*this);
    // Read before undo(), which changes the record.
    const bool deletion = undo_.operation() == UndoOperation::Delete;
    // The object the undo will overwrite is touched on the page that holds it (the last page
    // found), so its change is compared.
    if (PageObjectBase* live = undo_.liveObject(window_.doc)) {
        PageHeaderList* home = nullptr;
        for (PageHeaderList* p : window_.doc.pages)
            if (p->objects.indexOf(live) >= 0)
                home = p;
        edit.touch(live, home);
    }
    const Undo::Result result = undo_.undo(window_.doc, *page);
    // The edit still commits what it touched when it goes out of scope.
    if (!result.object)
        return false;
    // Undoing a deletion brings the object back, recorded as created.
    if (deletion)
        edit.created(result.object, result.page);
    for (PageHeaderList* other : result.others)
        edit.touchPage(other);
    // The object undone is the selection before the page is repainted, so its marks show.
    window_.selectionChanged();
    edit.commit();
    return true;
}

void EditSession::addPendingCommitter(QObject* owner, std::function<void()> commit)
{
    committers_.push_back({owner, std::move(commit)});
}

void EditSession::commitPending()
{
    // A committer that calls commitPending again returns here instead of recursing.
    if (committing_)
        return;
    committing_ = true;
    std::erase_if(committers_, [](const Committer& c) { return !c.owner; });
    // A copy is walked, since a committer may register another. The owner is checked again because
    // an earlier committer may have destroyed it.
    const std::vector<Committer> now = committers_;
    for (const Committer& c : now)
        if (c.owner && c.commit)
            c.commit();
    committing_ = false;
}

} // namespace brevora
