// The document window's pages: preparing a document, switching pages, page sizes with
// their effect on pages that use a master page, guides, redrawing and the selection.
#include "canvas/DocumentWindow.h"

#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "model/Messenger.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/StoredText.h"
#include "model/UniqueIds.h"

#include <QComboBox>

namespace brevora {

namespace {

// A page bitmap larger than this many pixels (2 GB) is not attempted.
constexpr std::int64_t kMaxBitmapPixels = std::int64_t(1) << 29;

// Returns a null image when a side is zero or negative, when the area passes the limit, or when
// the pixels cannot be allocated, and callers report every null as lack of memory. The product is
// taken in 64 bits, so 40000 × 40000 (1.6e9, past int's range) is still compared correctly against
// 2^29 and refused.
QImage newPageBitmap(QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || std::int64_t(size.width()) * size.height() > kMaxBitmapPixels)
        return {};
    QImage bitmap(size, QImage::Format_RGB32);
    if (!bitmap.isNull())
        bitmap.fill(Qt::white);
    return bitmap;
}

} // namespace

// Zero margins become 100 on each side, so an 800 × 600 default page gives a 1000 × 800 bitmap;
// showPageBitmap and drawContext later use the same margins.
bool DocumentWindow::prepare()
{
    if (marginX == 0)
        marginX = 100;
    if (marginY == 0)
        marginY = 100;
    // The first bitmap follows the document's default page size; a page with its own size gets its
    // bitmap resized by showPageBitmap when it is shown.
    const int w = static_cast<int>(doc.settings.pageW) + 2 * marginX;
    const int h = static_cast<int>(doc.settings.pageH) + 2 * marginY;
    QImage bitmap = newPageBitmap(QSize(w, h));
    if (bitmap.isNull()) {
        messenger().message("Brevora", "Not enough memory: Document too large", MessageIcon::Error);
        return false;
    }
    pageBitmap = bitmap;
    canvas->show();
    resizeCanvas();
    return true;
}

// One title per page, in list order, decoded by fromStored (UTF-8, otherwise byte by byte).
QStringList DocumentWindow::pageTitles() const
{
    QStringList titles;
    for (const PageHeaderList* p : doc.pages)
        titles << fromStored(p->title);
    return titles;
}

int DocumentWindow::currentPagePosition() const { return currentPage ? doc.pages.indexOf(currentPage) : -1; }

// The page is looked up by its pageNumber field, not by position; the first page carrying that
// number is shown, and false means none does.
bool DocumentWindow::showPage(int pageNumber)
{
    for (PageHeaderList* p : doc.pages)
        if (p->pageNumber == pageNumber)
            return showPageAt(doc.pages.indexOf(p));
    return false;
}

bool DocumentWindow::showPageAt(int position)
{
    PageHeaderList* page = doc.pages.at(position);
    if (!page)
        return false;
    // Pending in-place edits are committed while the old page is still current, so their text
    // lands on that page.
    edits_.commitPending();
    PageHeaderList* left = currentPage;
    doc.pages.setCurrent(page);
    currentPage = page;
    emit pagesChanged();
    // The new page starts with nothing selected: its current object is cleared, the
    // multi-selection is emptied and the selection is synced to the new page.
    page->objects.setCurrent(nullptr);
    selection_.clearMulti();
    selectionChanged();
    // Switching pages is not an edit: the page keeps its size, flags and the document
    // its modified state.
    showPageBitmap(page->pageW, page->pageH);
    // Leaving a master page for another page carries its new or changed items to the pages that
    // use it, before the full redraw.
    if (left && left != page && left->master)
        carryMasterItems(left);
    redrawAll();
    return true;
}

// The bitmap is reallocated only when the page plus both margins differs from its present size. If
// that fails, the old bitmap stays, the layout is untouched and false is returned; otherwise the
// canvas, the window layout and the rulers follow the new size.
bool DocumentWindow::showPageBitmap(int w, int h)
{
    const QSize wanted(w + 2 * marginX, h + 2 * marginY);
    if (pageBitmap.size() != wanted) {
        QImage bitmap = newPageBitmap(wanted);
        if (bitmap.isNull()) {
            messenger().message("Brevora", "Not enough memory: Document too large", MessageIcon::Error);
            return false;
        }
        pageBitmap = bitmap;
    }
    resizeCanvas();
    layoutWindow();
    drawRulers();
    return true;
}

// Both sides must be at least 10. The bitmap is resized before the page's fields change, so a
// failed allocation leaves the page at its old size.
bool DocumentWindow::setPageSize(int w, int h)
{
    if (w < 10) {
        messenger().message("Brevora",
                            "The page size could no be changed. The minium page width is 10 pixels.",
                            MessageIcon::Error);
        return false;
    }
    if (h < 10) {
        messenger().message("Brevora",
                            "The page size could no be changed. The minium page height is 10 pixels.",
                            MessageIcon::Error);
        return false;
    }
    if (!showPageBitmap(w, h))
        return false;
    // Pages changed below are recorded on this edit, which asks for a full repaint even when there
    // is no current page or the size did not change.
    auto edit = edits_.begin();
    edit.repaintAll();
    if (!currentPage)
        return true;
    const int oldW = currentPage->pageW, oldH = currentPage->pageH;
    if (oldW == w && oldH == h)
        return true;
    edit.touchPage(currentPage);
    currentPage->pageW = w;
    currentPage->pageH = h;
    // Only pages using this master whose size still equalled its old size follow it: with a master
    // going from 800 × 600 to 1024 × 768, a page at 800 × 600 follows and one at 640 × 480 keeps
    // its size.
    if (currentPage->master) {
        // Pages that had their master page's size keep following it.
        for (PageHeaderList* p : doc.pages) {
            if (p == currentPage || p->masterPage != currentPage || p->pageW != oldW || p->pageH != oldH)
                continue;
            edit.touchPage(p);
            p->pageW = w;
            p->pageH = h;
        }
    }
    return true;
}

// Master items are matched to a page's items through masterObject, and the last match in list
// order is used. One UniqueIds serves the whole pass, so copies made for different pages draw
// their ids from the same source. The page is marked edited even if the copy cannot be made. A
// copy that follows the master takes its settings but keeps its own locked state.
void DocumentWindow::carryMasterItems(PageHeaderList* master)
{
    UniqueIds ids(doc);
    for (PageHeaderList* p : doc.pages) {
        if (p == master || p->masterPage != master)
            continue;
        for (PageObjectBase* masterItem : master->objects) {
            PageObjectBase* copy = nullptr;
            for (PageObjectBase* o : p->objects)
                if (o->masterObject == masterItem)
                    copy = o;
            if (!copy) {
                // An item added to the master page since it was applied.
                copy = copyObjectOntoPage(*masterItem, *master, *p, ids);
                if (copy)
                    copy->onMaster = false;
                p->markEdited();
            } else if (copy->useMasterSettings) {
                const bool before = copy->locked;
                copyMasterSettings(*copy);
                copy->locked = before;
                p->markEdited();
            }
        }
    }
}

// The context points into this window's own bitmap and image store; currentCell comes from the
// selection as it stands at this call.
DrawContext DocumentWindow::drawContext()
{
    DrawContext ctx;
    ctx.bitmap = &pageBitmap;
    ctx.page = currentPage;
    ctx.document = &doc;
    ctx.marginX = marginX;
    ctx.marginY = marginY;
    ctx.defPageW = static_cast<int>(doc.settings.pageW);
    ctx.defPageH = static_cast<int>(doc.settings.pageH);
    ctx.showGuides = showGuides;
    ctx.pictures = pictures_;
    ctx.htmlImages = &htmlImages_;
    ctx.currentCell = selection_.currentCell();
    return ctx;
}

// The whole bitmap is marked dirty, so the pass redraws every pixel.
void DocumentWindow::redrawAll()
{
    dirtyRect = pageBitmap.rect();
    drawPass();
}

// Nothing happens while no bitmap exists. The dirty area grows only when it is already non-empty,
// so an empty pass stays empty. Guides are left out. The drawer returns the area it actually
// changed, and only that area is invalidated on screen.
void DocumentWindow::drawPass()
{
    if (pageBitmap.isNull())
        return;
    // The marks of the selection are inverted pixels: repaint beneath them first, so they
    // are drawn once over fresh pixels.
    auto underMarks = [this](const PageObjectBase* o) {
        if (o && o->objType != kGuide && !dirtyRect.isEmpty())
            dirtyRect |= markedArea(*o);
    };
    underMarks(selectedItem());
    for (const PageObjectBase* o : selection_.multiSelection())
        underMarks(o);
    DrawContext ctx = drawContext();
    DrawSelection sel{selectedItem(), &selection_.multiSelection(), suppressMarks};
    const QRect changed = brevora::drawPass(ctx, dirtyRect, sel);
    invalidatePageArea(changed);
}

// At least one coordinate must be zero; when both are non-zero, nothing is made and null is
// returned. The guide is detached from any master, guides are made visible, its creation is
// recorded with a full repaint, and it becomes the selection.
PageObjectBase* DocumentWindow::addGuide(int x, int y)
{
    if (!currentPage || (x != 0 && y != 0))
        return nullptr;
    PageObjectBase* g = createGuide(doc, *currentPage, x, y, zoom, pageBitmap.width(), pageBitmap.height());
    if (!g)
        return nullptr;
    g->masterObjectId = 0;
    g->masterObject = nullptr;
    showGuides = true;
    edits_.begin().created(g).repaintAll();
    selectObject(g);
    return g;
}

void DocumentWindow::selectionChanged() { selection_.sync(currentPage); }

// Marks are collected before and after the change, so the old marks are wiped and the new ones
// drawn in a single pass. No pass runs when nothing is dirty, and nothing happens at all without a
// current page.
void DocumentWindow::selectObject(PageObjectBase* o)
{
    if (!currentPage)
        return;
    edits_.commitPending();
    // The marks of everything selected before and after are repainted.
    auto marks = [this] {
        if (PageObjectBase* s = selectedItem())
            addDirty(markedArea(*s));
        for (const PageObjectBase* m : selection_.multiSelection())
            addDirty(markedArea(*m));
    };
    marks();
    currentPage->objects.setCurrent(o);
    selectionChanged();
    marks();
    if (!dirtyRect.isEmpty())
        drawPass();
}

// Only the single selected item is removed; a multi-selection alone does nothing here.
void DocumentWindow::deleteSelected()
{
    PageObjectBase* victim = selectedItem();
    if (!currentPage || !victim)
        return;
    edits_.commitPending();
    edits_.begin().remove(victim);
    currentPage->objects.setCurrent(nullptr);
    selectionChanged();
    updateCursor(Qt::NoModifier);
}

} // namespace brevora
