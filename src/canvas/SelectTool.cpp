#include "canvas/SelectTool.h"

#include "canvas/DocumentWindow.h"
#include "canvas/BoxResize.h"
#include "canvas/Cursors.h"
#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "canvas/TextFocus.h"
#include "model/Arrange.h"
#include "model/PageObjects.h"

#include <QKeyEvent>
#include <utility>

namespace brevora {

namespace {

bool isGuide(const PageObjectBase& o) { return o.objType == kGuide; }
bool verticalGuide(const PageObjectBase& o)
{
    const auto* g = as<Guide>(&o);
    return g && g->orientation == kGuideVertical;
}

QPoint topLeft(const PageObjectBase& o) { return {o.bBoxL, o.bBoxT}; }

// Moves a box by delta; a guide moves across its own direction only.
void moveBy(PageObjectBase& o, QPoint delta)
{
    if (!isGuide(o) || verticalGuide(o))
        o.bBoxL += delta.x();
    if (!isGuide(o) || !verticalGuide(o))
        o.bBoxT += delta.y();
}

// The boxes the edit tool hands to the in-place editors.
bool editedInPlace(const PageObjectBase& o)
{
    return o.objType == kGraphicTextBox || o.objType == kHtmlTextBox || o.objType == kTableBox;
}

QCursor guideCursor(const PageObjectBase& o) { return verticalGuide(o) ? Qt::SplitHCursor : Qt::SplitVCursor; }

} // namespace

void SelectTool::press(const PointerEvent& ev)
{
    PageObjectBase* hit = window_.hitTest(ev.page);
    Selection& sel = window_.selection();
    if (!hit) {
        if (sel.selectedItem() || sel.hasMulti())
            window_.selectObject(nullptr);
        return;
    }
    // Shift or Ctrl held (by its key, or with the click) adds the box to the selection or
    // takes a selected one out; a plain click on a box outside the selection selects it
    // alone, on a member keeps the selection for dragging.
    const bool adding = sel.addToSelection || (ev.modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
    const bool member = sel.contains(hit) || hit == sel.selectedItem();
    if (adding && member) {
        takeOut(hit);
        return;
    }
    if (!adding && !member && sel.hasMulti())
        window_.selectObject(nullptr);
    const bool held = sel.addToSelection;
    sel.addToSelection = adding;
    window_.selectObject(hit);
    sel.addToSelection = held;
    window_.pointer.grabOffset = ev.page - topLeft(*hit);
    if (!moveTool() && editedInPlace(*hit)) {
        if (window_.pressOn)
            window_.pressOn(hit, ev.page);
        return;
    }
    if (!moveTool() && placedPicture(window_).picture)
        setCanvasCursor(window_, namedCursor(NamedCursor::Hand));
    if (isGuide(*hit))
        setScreenCursor(window_, guideCursor(*hit));
}

void SelectTool::takeOut(PageObjectBase* box)
{
    Selection& sel = window_.selection();
    window_.addDirty(markedArea(*box));
    sel.removeFromMulti(box);
    const bool held = std::exchange(sel.addToSelection, false);
    if (box == sel.selectedItem()) {
        window_.selectObject(sel.hasMulti() ? sel.multiSelection().back() : nullptr);
    } else {
        window_.selectionChanged();
        window_.drawPass();
    }
    sel.addToSelection = held;
    // This press moves nothing.
    window_.pointer.buttonDown = false;
}

void SelectTool::showCursorAt(QPoint page)
{
    const PageObjectBase* selected = window_.selectedItem();
    if (!moveTool()) {
        const PlacedPicture placed = placedPicture(window_);
        const bool hand = placed.picture && placed.area.contains(page);
        setCanvasCursor(window_, hand ? namedCursor(NamedCursor::Hand) : QCursor());
        return;
    }
    if (!selected || !objectRect(*selected).contains(page))
        setCanvasCursor(window_, QCursor());
    else
        setCanvasCursor(window_, isGuide(*selected) ? guideCursor(*selected) : QCursor(Qt::SizeAllCursor));
}

QRect SelectTool::movedBand(const PageObjectBase& selected, QPoint delta) const
{
    if (isGuide(selected)) {
        const QSize bitmap = window_.pageBitmap.size();
        return verticalGuide(selected) ? QRect(selected.bBoxL + delta.x(), 0, 2, bitmap.height())
                                       : QRect(0, selected.bBoxT + delta.y(), bitmap.width(), 2);
    }
    const Selection& sel = window_.selection();
    return (sel.hasMulti() ? sel.multiRect() | objectRect(selected) : objectRect(selected)).translated(delta);
}

void SelectTool::move(const PointerEvent& ev)
{
    PointerState& ptr = window_.pointer;
    if (ptr.hover == Handle::None && !(ev.modifiers & Qt::AltModifier))
        showCursorAt(ev.page);
    if (!ptr.buttonDown)
        return;
    ptr.moved = true;
    PageObjectBase* selected = window_.selectedItem();
    if (!selected) {
        window_.canvas->setBand(bandBetween(ptr.pressCanvas, ev.canvas));
        return;
    }
    if (moveTool()) {
        dragSelection(ev);
        return;
    }
    const PlacedPicture placed = placedPicture(window_);
    if (placed.picture && placed.area.contains(ptr.pressPoint))
        preview_.show(window_, placed, ev.page - ptr.pressPoint);
}

void SelectTool::dragSelection(const PointerEvent& ev)
{
    const PageObjectBase& selected = *window_.selectedItem();
    PointerState& ptr = window_.pointer;
    const QPoint delta = ev.page - ptr.pressPoint;
    // Near a guide the band stays where it is while the snap holds.
    if (!isGuide(selected) && ptr.snap.ask(*window_.currentPage, topLeft(selected) + delta, ptr.grabOffset))
        return;
    window_.canvas->setBand(window_.pageToBand(movedBand(selected, delta)));
    emit window_.selection().geometryPreview(isGuide(selected) ? movedBand(selected, delta)
                                                                : objectRect(selected).translated(delta));
}

void SelectTool::release(const PointerEvent&)
{
    const PointerState& ptr = window_.pointer;
    if (moveTool() && ptr.moved) {
        if (window_.selectedItem())
            moveSelection();
        else
            selectByBand();
        return;
    }
    if (preview_.active())
        placePicture();
}

void SelectTool::moveSelection()
{
    PageObjectBase* selected = window_.selectedItem();
    const PointerState& ptr = window_.pointer;
    const QPoint released = ptr.releasePoint;
    auto edit = window_.edits().begin();
    edit.touch(selected);
    moveBy(*selected, released - ptr.grabOffset - topLeft(*selected));
    // Every other member moves by the same distance, each once; locked ones stay.
    const QPoint delta = released - ptr.pressPoint;
    for (PageObjectBase* o : window_.selection().multiSelection()) {
        if (o == selected || o->locked)
            continue;
        edit.touch(o);
        moveBy(*o, delta);
    }
    if (isGuide(*selected))
        edit.repaintAll(); // a guide crosses the whole bitmap
}

void SelectTool::selectByBand()
{
    PageHeaderList* page = window_.currentPage;
    const QRect area = window_.bandToPage(window_.canvas->band());
    Selection& sel = window_.selection();
    std::vector<PageObjectBase*> members;
    for (PageObjectBase* o : page->objects)
        if (!isGuide(*o) && area.contains(topLeft(*o)))
            members.push_back(o);
    if (members.empty())
        return;
    sel.clearMulti();
    for (PageObjectBase* o : members)
        sel.addToMulti(o);
    const bool held = std::exchange(sel.addToSelection, true);
    window_.selectObject(members.front());
    sel.addToSelection = held;
}

void SelectTool::placePicture()
{
    const PlacedPicture placed = placedPicture(window_);
    const QPoint offset = preview_.offset();
    preview_.end(window_);
    if (!placed.picture)
        return;
    if (offset == QPoint(placed.picture->offsetX, placed.picture->offsetY))
        return;
    auto edit = window_.edits().begin();
    edit.touch(placed.owner);
    placed.picture->offsetX = offset.x();
    placed.picture->offsetY = offset.y();
    // A copy of a master item that places its own picture no longer takes the master's.
    if (placed.owner->masterObject)
        placed.owner->useMasterContent = false;
}

void SelectTool::nudge(QPoint step)
{
    PageObjectBase* selected = window_.selectedItem();
    // A move by the keys is one undo step, as a move by the pointer is.
    auto edit = window_.edits().begin();
    edit.capture(selected);
    edit.touch(selected);
    moveBy(*selected, step);
    if (isGuide(*selected))
        edit.repaintAll();
}

void SelectTool::nudgePicture(QPoint step)
{
    auto* picture = as<PictureBox>(window_.selectedItem());
    auto edit = window_.edits().begin();
    edit.capture(picture);
    edit.touch(picture);
    picture->offsetX += step.x();
    picture->offsetY += step.y();
}

bool SelectTool::key(QKeyEvent& e)
{
    // Keys a text control let pass (an arrow at the end of its text) stay with it.
    if (focusedTextControl())
        return false;
    PageObjectBase* selected = window_.selectedItem();
    auto* picture = as<PictureBox>(selected);
    if (e.key() == Qt::Key_Delete) {
        if (moveTool()) {
            window_.deleteSelected();
            return true;
        }
        if (!picture)
            return false;
        // The edit tool takes the picture out of its box.
        auto edit = window_.edits().begin();
        edit.touch(picture);
        removePicture(*picture);
        return true;
    }
    // Shift moves ten steps at a time.
    const int step = std::max(1, window_.prefs.nudge) * (e.modifiers() & Qt::ShiftModifier ? 10 : 1);
    QPoint d;
    switch (e.key()) {
    case Qt::Key_Left: d = {-step, 0}; break;
    case Qt::Key_Right: d = {step, 0}; break;
    case Qt::Key_Up: d = {0, -step}; break;
    case Qt::Key_Down: d = {0, step}; break;
    default: return false;
    }
    // The keys move boxes only while no in-place editor is open.
    if (!selected || window_.htmlEditor() || window_.textEditor())
        return false;
    // Alt with the arrows resizes the box from its bottom-right corner.
    if (e.modifiers() & Qt::AltModifier) {
        resizeByKeys(window_, d);
        return true;
    }
    if (moveTool())
        nudge(d);
    else if (picture)
        nudgePicture(d);
    else
        return false;
    return true;
}

} // namespace brevora
