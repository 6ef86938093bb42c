#include "canvas/SelectTool.h"

#include "canvas/ChildWin.h"
#include "canvas/Cursors.h"
#include "builder/Drawers.h"
#include "canvas/PageCanvas.h"
#include "model/PageObjects.h"

#include <QKeyEvent>

namespace brevora {

namespace {

bool isGuide(const PageObjectBase& o) { return o.objType == kGuideOB; }
bool verticalGuide(const PageObjectBase& o)
{
    const auto* g = as<GuideOB>(&o);
    return g && g->orientation == kGuideVertical;
}

// Moves a box by delta; a guide moves across its own direction only.
void moveBy(PageObjectBase& o, QPoint delta)
{
    if (!isGuide(o) || verticalGuide(o))
        o.bBoxL += delta.x();
    if (!isGuide(o) || !verticalGuide(o))
        o.bBoxT += delta.y();
}

} // namespace

void SelectTool::press(const PointerEvent& ev)
{
    PageObjectBase* hit = window_.hitTest(ev.page);
    Selection& sel = window_.selection();
    if (!hit) {
        if (sel.selectedItem() || sel.hasMulti()) {
            sel.clearMulti();
            window_.selectObject(nullptr);
        }
        return;
    }
    // Shift held (by its key, or with the click) adds the box to the selection.
    const bool held = sel.addToSelection;
    sel.addToSelection = held || (ev.modifiers & Qt::ShiftModifier);
    window_.selectObject(hit);
    sel.addToSelection = held;
    window_.pointer.grabOffset = ev.page - QPoint(hit->bBoxL, hit->bBoxT);
    // The edit tool hands text, HTML and table boxes to their editors.
    const bool edited = hit->objType == kTextObj || hit->objType == kHTMLboxObj || hit->objType == kTableObj;
    if (tool_ == ToolKind::Edit && edited && window_.pressOn && window_.pressOn(hit, ev.page))
        return;
    if (isGuide(*hit))
        window_.PaintBox1->setCursor(verticalGuide(*hit) ? Qt::SplitHCursor : Qt::SplitVCursor);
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
    PageObjectBase* selected = window_.selectedItem();
    PointerState& ptr = window_.pointer;
    if (!ptr.buttonDown || !(ev.buttons & Qt::LeftButton)) {
        // Hovering: a locked box shows the lock.
        if (selected && selected->locked && moveTool()) {
            if (objectRect(*selected).contains(ev.page))
                window_.PaintBox1->setCursor(namedCursor(NamedCursor::Lock));
            else
                window_.updateCursor(ev.modifiers);
        }
        return;
    }
    ptr.moved = true;
    if (!moveTool())
        return;
    if (selected) {
        if (!selected->locked)
            window_.PaintBox1->setBand(window_.pageToBand(movedBand(*selected, ev.page - ptr.pressPoint)));
    } else {
        window_.PaintBox1->setBand(bandBetween(ptr.pressCanvas, ev.canvas));
    }
}

void SelectTool::release(const PointerEvent& ev)
{
    PageObjectBase* selected = window_.selectedItem();
    if (selected && isGuide(*selected))
        window_.updateCursor(ev.modifiers);
    if (moveTool() && window_.pointer.moved && !selected) {
        selectByBand();
        return;
    }
    if (!selected)
        return;
    // A release after a press with a selection is one undo step.
    auto edit = window_.edits().begin();
    edit.capture(selected);
    if (moveTool() && window_.pointer.moved && !selected->locked)
        moveSelection(ev);
}

void SelectTool::moveSelection(const PointerEvent& ev)
{
    PageObjectBase* selected = window_.selectedItem();
    const PointerState& ptr = window_.pointer;
    const QPoint delta = ev.page - ptr.pressPoint;
    auto edit = window_.edits().begin();
    edit.touch(selected);
    const QPoint topLeft = ev.page - ptr.grabOffset;
    moveBy(*selected, topLeft - QPoint(selected->bBoxL, selected->bBoxT));
    // Every other member moves by the same distance, each once; locked ones stay.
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
    const QRect area = window_.bandToPage(window_.PaintBox1->band());
    Selection& sel = window_.selection();
    std::vector<PageObjectBase*> members;
    for (PageObjectBase* o : page->objects)
        if (!isGuide(*o) && area.contains(QPoint(o->bBoxL, o->bBoxT)))
            members.push_back(o);
    if (members.empty())
        return;
    sel.clearMulti();
    for (PageObjectBase* o : members)
        sel.addToMulti(o);
    const bool held = sel.addToSelection;
    sel.addToSelection = true;
    window_.selectObject(members.front());
    sel.addToSelection = held;
    window_.addDirty(sel.multiRect().adjusted(-4, -4, 4, 4));
    window_.drawPass();
}

void SelectTool::nudge(QPoint step)
{
    PageObjectBase* selected = window_.selectedItem();
    auto edit = window_.edits().begin();
    edit.touch(selected);
    moveBy(*selected, step);
    if (isGuide(*selected))
        edit.repaintAll();
}

bool SelectTool::key(QKeyEvent& e)
{
    if (!moveTool())
        return false;
    if (e.key() == Qt::Key_Delete) {
        window_.deleteSelected();
        return true;
    }
    const int step = std::max(1, window_.prefs.nudge);
    QPoint d;
    switch (e.key()) {
    case Qt::Key_Left: d = {-step, 0}; break;
    case Qt::Key_Right: d = {step, 0}; break;
    case Qt::Key_Up: d = {0, -step}; break;
    case Qt::Key_Down: d = {0, step}; break;
    default: return false;
    }
    if (window_.selectedItem())
        nudge(d);
    return true;
}

} // namespace brevora
