/*
 * Carries a resize from the pointer or the keyboard to the selected box or the current table cell.
 * On hover, handleAt finds the handle under the pointer on the rectangle that handleTarget gives.
 * A press stores that handle in the window's PointerState as grabbed. Each drag redraws the band
 * on the canvas and emits a geometry preview, and the release turns the band into page pixels and
 * applies it within one edit. The PointerState is shared across these calls, so they depend on
 * running in the order hover, press, drag, release; resizeByKeys bypasses that state and edits
 * directly.
 */
#include "canvas/BoxResize.h"

#include "canvas/DocumentWindow.h"
#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "canvas/ViewMath.h"
#include "model/PageObjects.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"

#include <utility>

namespace brevora {

std::optional<QRect> handleTarget(const DocumentWindow& window)
{
    const PageObjectBase* selected = window.selectedItem();
    // A guide can be the selected item but never gets handles.
    if (!selected || selected->objType == kGuide)
        return std::nullopt;
    const auto* table = as<TableBox>(selected);
    // A selected table with a current cell puts the handles on the cell rather than on the table.
    if (const TableCell* cell = window.selection().currentCell(); table && cell)
        return cellRect(*table, *cell);
    return objectRect(*selected);
}

HandleSet offeredHandles(const DocumentWindow& window)
{
    const auto* line = as<LineBox>(window.selectedItem());
    if (!line)
        return HandleSet::All;
    // A line offers only its two end handles, chosen by whether it is vertical or horizontal.
    return line->lineType == kLineVertical ? HandleSet::VerticalEnds : HandleSet::HorizontalEnds;
}

void hoverHandles(DocumentWindow& window, const PointerEvent& ev)
{
    PointerState& p = window.pointer;
    // While a button is down the remembered handle is left alone, because startResize and the drag
    // read it.
    if (p.buttonDown)
        return;
    const std::optional<QRect> box = handleTarget(window);
    p.hover = box ? handleAt(*box, ev.page, offeredHandles(window)) : Handle::None;
    if (p.hover != Handle::None)
        setScreenCursor(window, handleCursor(p.hover));
    else
        resetScreenCursor(window);
}

bool startResize(DocumentWindow& window, const PointerEvent& ev)
{
    PointerState& p = window.pointer;
    const PageObjectBase* selected = window.selectedItem();
    const std::optional<QRect> box = handleTarget(window);
    // The handle must still be under the pointer: the selection may have changed since
    // the pointer last moved.
    if (p.hover == Handle::None || !box || selected->locked || !handleRect(*box, p.hover).contains(ev.page))
        return false;
    // grabbed holds the handle until commitResize clears it.
    p.grabbed = p.hover;
    p.pressPoint = fixedPoint(*box, p.grabbed);
    return true;
}

void dragResize(DocumentWindow& window, const PointerEvent& ev)
{
    PointerState& p = window.pointer;
    const std::optional<QRect> box = handleTarget(window);
    // With no target rectangle or no current page, nothing is drawn and moved stays as it was.
    if (!box || !window.currentPage)
        return;
    p.moved = true;
    QPoint at = ev.canvas;
    // A guide near the dragged edge catches it: the edge goes onto the guide and the band
    // holds still for a few moves.
    const bool held = p.snap.hold > 0;
    // The snapper is told which axes the grabbed handle moves, so a side handle can only be caught
    // along its own axis.
    if (p.snap.ask(*window.currentPage, ev.page, QPoint(0, 0), movesX(p.grabbed), movesY(p.grabbed))) {
        // A move during a hold leaves the band and the preview where they were.
        if (held)
            return;
        // Snapped guide positions are page coordinates, so they are scaled by the zoom before they
        // replace the pointer's canvas coordinate.
        if (p.snap.x)
            at.setX(pageToCanvas(*p.snap.x, window.zoom));
        if (p.snap.y)
            at.setY(pageToCanvas(*p.snap.y, window.zoom));
    }
    // The band is built in band coordinates from the box and the pointer, then converted back to
    // page pixels for the preview signal.
    const QRect band = handleBand(window.pageToBand(*box), p.grabbed, at);
    window.canvas->setBand(band);
    emit window.selection().geometryPreview(window.bandToPage(band));
}

namespace {

// Gives the selected box, or the current table cell, the rectangle r (page pixels).
void resizeSelection(DocumentWindow& window, EditSession::Edit& edit, const QRect& r)
{
    PageObjectBase* selected = window.selectedItem();
    edit.touch(selected);
    auto* table = as<TableBox>(selected);
    if (TableCell* cell = window.selection().currentCell(); table && cell) {
        // Cell coordinates are relative to the table. A cell dragged to page x 150 in a table at x
        // 100 gets bBoxL 50.
        cell->bBoxL = r.left() - table->bBoxL;
        cell->bBoxT = r.top() - table->bBoxT;
        cell->bBoxW = r.width();
        cell->bBoxH = r.height();
    } else {
        // The picture stays where it is on the page while the box's left or top edge moves.
        if (auto* pic = as<PictureBox>(selected)) {
            // Moving the left edge from 100 to 120 lowers offsetX by 20; moving only the right or
            // bottom edge leaves both offsets unchanged.
            pic->offsetX -= r.left() - selected->bBoxL;
            pic->offsetY -= r.top() - selected->bBoxT;
        }
        selected->bBoxL = r.left();
        selected->bBoxT = r.top();
        selected->bBoxW = r.width();
        selected->bBoxH = r.height();
    }
    if (table) {
        // Any change to a table, whether to the box or to one of its cells, lays its cells out
        // again for the current page's size.
        UniqueIds ids(window.doc);
        layoutCells(*table, window.currentPage->pageW, window.currentPage->pageH, ids);
    }
}

} // namespace

void commitResize(DocumentWindow& window)
{
    PointerState& p = window.pointer;
    // The handle is released first, so every early return below still leaves nothing grabbed.
    const Handle grabbed = std::exchange(p.grabbed, Handle::None);
    p.hover = Handle::None;
    resetScreenCursor(window);
    const std::optional<QRect> box = handleTarget(window);
    const QRect band = window.canvas->band();
    if (!box || band.isNull() || !window.currentPage)
        return;
    const std::optional<QRect> r = resizedBox(*box, grabbed, window.bandToPage(band));
    // An empty result leaves the box and its undo history untouched.
    if (!r)
        return;
    // The edit is opened only once a change will really be applied, so the resize becomes a single
    // undo step.
    auto edit = window.edits().begin();
    resizeSelection(window, edit, *r);
}

void resizeByKeys(DocumentWindow& window, QPoint delta)
{
    const std::optional<QRect> box = handleTarget(window);
    PageObjectBase* selected = window.selectedItem();
    if (!box || selected->locked || !window.currentPage)
        return;
    // Only the bottom-right corner moves. On a 10 by 10 box, delta (-5, 0) gives 5 by 10, while
    // (-10, 0) gives width 0 and the box is left as it is.
    const QRect r = box->adjusted(0, 0, delta.x(), delta.y());
    if (r.width() <= 0 || r.height() <= 0)
        return;
    auto edit = window.edits().begin();
    // The box is captured before resizeSelection changes it; commitResize relies on touch alone.
    edit.capture(selected);
    resizeSelection(window, edit, r);
}

} // namespace brevora
