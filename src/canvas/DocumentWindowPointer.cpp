// The document window's pointer and keys: turning mouse events into the tool's events,
// Alt-panning, guides pulled out of the rulers, and the keys that reach the window.
#include "canvas/DocumentWindow.h"

#include "canvas/BoxResize.h"
#include "canvas/Cursors.h"
#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "canvas/ViewMath.h"
#include "model/PageObjects.h"

#include <QScrollArea>
#include <cmath>
#include <QScrollBar>

namespace brevora {

PointerEvent DocumentWindow::pointerEvent(QPoint c, Qt::MouseButton button, Qt::MouseButtons buttons,
                                     Qt::KeyboardModifiers mods) const
{
    return {c, {canvasToPage(c.x(), zoom), canvasToPage(c.y(), zoom)}, button, buttons, mods};
}

QRect DocumentWindow::bandToPage(const QRect& band) const
{
    return QRect(QPoint(canvasToPage(band.left(), zoom), canvasToPage(band.top(), zoom)),
                 QPoint(canvasToPage(band.right() + 1, zoom) - 1, canvasToPage(band.bottom() + 1, zoom) - 1));
}

QRect DocumentWindow::pageToBand(const QRect& r) const
{
    return QRect(QPoint(pageToCanvas(r.left(), zoom), pageToCanvas(r.top(), zoom)),
                 QPoint(pageToCanvas(r.right() + 1, zoom) - 1, pageToCanvas(r.bottom() + 1, zoom) - 1));
}

void DocumentWindow::setTool(ToolKind t)
{
    // Choosing the move tool closes the in-place editors with their text stored.
    if (t == ToolKind::Move)
        edits_.commitPending();
    tool_ = t;
    toolHandler_ = makeCanvasTool(t, *this);
    pointer = {};
    canvas->setBand(QRect());
    canvas->setOverlay(QImage(), QRect());
    updateCursor(Qt::NoModifier);
}

void DocumentWindow::updateCursor(Qt::KeyboardModifiers mods)
{
    // Alt shows the hand over everything; otherwise the canvas shows the tool's cursor.
    if (mods & Qt::AltModifier) {
        setScreenCursor(*this, namedCursor(NamedCursor::Hand));
        return;
    }
    pointer.screenCursor.reset();
    switch (toolInfo(tool_).cursor) {
    case ToolCursor::MagPlus: setCanvasCursor(*this, namedCursor(NamedCursor::MagPlus)); break;
    case ToolCursor::Cross: setCanvasCursor(*this, namedCursor(NamedCursor::SmallCross)); break;
    case ToolCursor::Default: setCanvasCursor(*this, QCursor()); break;
    }
}

PageObjectBase* DocumentWindow::hitTest(QPoint p) const
{
    if (!currentPage)
        return nullptr;
    PageObjectBase* hit = nullptr;
    // A line is hit within 3 screen pixels of its stroke, whatever the zoom.
    const int nearLine = int(std::ceil(kLineGrabPixels / zoom));
    // The front-most box wins: the last one in list order that contains the point.
    for (PageObjectBase* o : currentPage->objects) {
        const int grab = o->objType == kLineBox ? nearLine : 0;
        if (objectRect(*o).adjusted(-grab, -grab, grab, grab).contains(p))
            hit = o;
    }
    return hit;
}

void DocumentWindow::canvasPress(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (pressesBlocked_)
        return;
    setFocus();
    const PointerEvent ev = pointerEvent(c, button, button, mods);
    pointer.pressPoint = ev.page;
    pointer.pressCanvas = c;
    pointer.moved = false;
    pointer.grabbed = Handle::None;
    pointer.snap.clear();
    if ((mods & Qt::AltModifier) && button == Qt::LeftButton) {
        panning_ = true;
        panGrab_ = ev.page;
        return;
    }
    pointer.buttonDown = true;
    if (!currentPage || !toolHandler_)
        return;
    // A press on the handle the pointer hovers resizes the selection, whatever the tool.
    if (startResize(*this, ev))
        return;
    toolHandler_->press(ev);
}

void DocumentWindow::canvasMove(QPoint c, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    if (panning_) {
        if ((buttons & Qt::LeftButton) && (mods & Qt::AltModifier)) {
            QScrollBar* h = scrollArea->horizontalScrollBar();
            QScrollBar* v = scrollArea->verticalScrollBar();
            h->setValue(int(h->value() - (c.x() / zoom - panGrab_.x())));
            v->setValue(int(v->value() - (c.y() / zoom - panGrab_.y())));
        } else {
            panning_ = false;
            rulersNeedRedraw_ = true;
        }
        return;
    }
    if (rulersNeedRedraw_) {
        rulersNeedRedraw_ = false;
        drawRulers();
    }
    // Moves at the canvas's very edge are not taken.
    if (c.x() == 0 || c.y() == 0)
        return;
    const PointerEvent ev = pointerEvent(c, Qt::NoButton, buttons, mods);
    if (currentPage && toolHandler_) {
        if (pointer.grabbed != Handle::None) {
            dragResize(*this, ev);
        } else if (PageObjectBase* s = selectedItem(); s && s->locked) {
            // A locked box shows the lock and cannot be moved or resized by the pointer.
            pointer.hover = Handle::None;
            pointer.screenCursor.reset();
            setCanvasCursor(*this, objectRect(*s).contains(ev.page) ? namedCursor(NamedCursor::Lock) : QCursor());
        } else {
            if (!(mods & Qt::AltModifier))
                hoverHandles(*this, ev);
            toolHandler_->move(ev);
        }
    }
}

void DocumentWindow::canvasRelease(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (panning_) {
        if (!(mods & Qt::AltModifier))
            panning_ = false;
        rulersNeedRedraw_ = true;
        return;
    }
    if (!pointer.buttonDown)
        return;
    const PointerEvent ev = pointerEvent(c, button, Qt::NoButton, mods);
    if (const PageObjectBase* s = selectedItem(); s && s->objType == kGuide)
        resetScreenCursor(*this);
    pointer.releasePoint = pointer.snap.releasePoint(ev.page);
    pointer.snap.hold = 0;
    if (currentPage && toolHandler_) {
        if (pointer.grabbed != Handle::None) {
            commitResize(*this);
        } else {
            // A release after a press with a selection is one undo step.
            if (PageObjectBase* s = selectedItem())
                edits_.begin().capture(s);
            toolHandler_->release(ev);
        }
    }
    pointer.buttonDown = false;
    pointer.moved = false;
    pointer.grabbed = Handle::None;
    pointer.pressPoint = QPoint();
    canvas->setBand(QRect());
    canvas->setOverlay(QImage(), QRect());
}

void DocumentWindow::zoomToPageRect(const QRect& r)
{
    const int w = r.width(), h = r.height();
    if (w <= 0 || h <= 0)
        return;
    const double z = zoomToRect(scrollArea->maximumViewportSize(), w, h);
    if (!zoomAllowed(z))
        return;
    zoom = z;
    resizeCanvas();
    scrollArea->horizontalScrollBar()->setValue(pageToCanvas(r.left(), zoom));
    scrollArea->verticalScrollBar()->setValue(pageToCanvas(r.top(), zoom));
    emit toolRequested(ToolKind::Move);
    emit zoomTextChanged(zoomPercentTextFull(zoom));
    drawRulers();
}

// --- rulers ---------------------------------------------------------------------------

namespace {

// A ruler point in the canvas's coordinates, as the canvas would receive it.
QPoint rulerToCanvas(RulerWidget* ruler, QPoint p, QWidget* canvas)
{
    return canvas->mapFromGlobal(ruler->mapToGlobal(p));
}

} // namespace

void DocumentWindow::rulerPress(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers)
{
    if (tool_ != ToolKind::Move || button != Qt::LeftButton || !currentPage)
        return;
    const int sx = scrollArea->horizontalScrollBar()->value();
    const int sy = scrollArea->verticalScrollBar()->value();
    if (ruler->vertical())
        addGuide(std::max(1, p.x() + sx), 0);
    else
        addGuide(0, std::max(1, p.y() + sy));
    guideRuler_ = ruler;
    // The canvas grabs the new guide as if it had been pressed there.
    PageObjectBase* g = selectedItem();
    const QPoint c = rulerToCanvas(ruler, p, canvas);
    pointer.buttonDown = true;
    pointer.moved = false;
    pointer.grabbed = Handle::None;
    pointer.snap.clear();
    pointer.pressCanvas = c;
    pointer.pressPoint = g ? QPoint(g->bBoxL, g->bBoxT) : pointerEvent(c, button, button, {}).page;
    pointer.grabOffset = QPoint(0, 0);
}

void DocumentWindow::rulerMove(RulerWidget* ruler, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    if (guideRuler_ != ruler)
        return;
    canvasMove(rulerToCanvas(ruler, p, canvas), buttons, mods);
}

void DocumentWindow::rulerRelease(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (guideRuler_ != ruler)
        return;
    guideRuler_ = nullptr;
    canvasRelease(rulerToCanvas(ruler, p, canvas), button, mods);
    // Dropped back on the ruler it came from: the guide goes.
    const bool overRuler = ruler->vertical() ? (p.x() >= 0 && p.x() < ruler->width())
                                             : (p.y() >= 0 && p.y() < ruler->height());
    if (overRuler && selectedItem() && selectedItem()->objType == kGuide)
        deleteSelected();
}

} // namespace brevora
