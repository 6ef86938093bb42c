// The document window's pointer and keys: selecting and moving boxes, drawing new boxes
// with the drawing tools, the zoom tool, Alt-panning and guides pulled out of the rulers.
#include "canvas/ChildWin.h"

#include "canvas/Cursors.h"
#include "builder/Drawers.h"
#include "canvas/PageCanvas.h"
#include "canvas/ViewMath.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace brevora {

namespace {

QPoint toPage(QPoint c, double zoom) { return {canvasToPage(c.x(), zoom), canvasToPage(c.y(), zoom)}; }

// Unlike bandBetween, the far corner is pulled in by one pixel to fit QRect's inclusive edges. A
// drag from (20,10) to (50,30) gives right 49 and bottom 29, which is a 30 by 20 rect.
QRect normalised(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

// The tool that follows drawing a box with the tool.
ToolKind toolAfterDrawing(ToolKind t, const PreferencesClass& prefs)
{
    // Boxes that take typed content go straight to Edit. A picture box returns to Move when
    // afterDrawPic is non-zero and goes to Edit otherwise. Every other box returns to Move.
    switch (t) {
    case ToolKind::HTMLBox:
    case ToolKind::TextBox:
    case ToolKind::Table: return ToolKind::Edit;
    case ToolKind::PictureBox: return prefs.afterDrawPic != 0 ? ToolKind::Move : ToolKind::Edit;
    default: return ToolKind::Move;
    }
}

} // namespace

void TMDIChild::setTool(ToolKind t)
{
    // Only the cursor is refreshed here; press, move and release read tool_ on each event.
    tool_ = t;
    updateCursor(Qt::NoModifier);
}

void TMDIChild::updateCursor(Qt::KeyboardModifiers mods)
{
    // Alt means panning, so its hand cursor wins over any tool cursor. Move and Edit fall back to
    // the widget's unset cursor.
    if (mods & Qt::AltModifier)
        PaintBox1->setCursor(namedCursor(NamedCursor::Hand));
    else if (tool_ == ToolKind::Zoom)
        PaintBox1->setCursor(namedCursor(NamedCursor::MagPlus));
    else if (isDrawingTool(tool_))
        PaintBox1->setCursor(namedCursor(NamedCursor::SmallCross));
    else
        PaintBox1->unsetCursor();
}

PageObjectBase* TMDIChild::hitTest(QPoint p) const
{
    if (!currentPage)
        return nullptr;
    // Left and top edges count as inside but right and bottom do not: a box with bBoxL 10 and
    // bBoxW 5 holds x from 10 to 14.
    PageObjectBase* hit = nullptr;
    // The front-most box wins: the last one in list order that contains the point.
    for (PageObjectBase* o : currentPage->objects)
        if (p.x() >= o->bBoxL && p.x() < o->bBoxL + o->bBoxW && p.y() >= o->bBoxT
            && p.y() < o->bBoxT + o->bBoxH)
            hit = o;
    return hit;
}

void TMDIChild::canvasPress(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Set when Alt goes down mid-drag; any key release clears it in keyReleaseEvent.
    if (pressesBlocked_)
        return;
    // Takes keyboard focus so that arrows, Delete and Alt reach keyPressEvent.
    setFocus();
    const QPoint p = toPage(c, zoom);
    // Recorded before the Alt check, so a pan and a drag both start from this press.
    pressPoint_ = p;
    pressCanvas_ = c;
    moved_ = false;
    // An Alt press pans instead. buttonDown_ stays unset, so the moves and the release that follow
    // take only the panning path.
    if ((mods & Qt::AltModifier) && button == Qt::LeftButton) {
        panning_ = true;
        panGrab_ = p;
        return;
    }
    buttonDown_ = true;
    if (!currentPage)
        return;
    // Only Move and Edit pick boxes. Drawing and zoom tools treat every press as empty space,
    // which lets go of any selection.
    PageObjectBase* hit = (tool_ == ToolKind::Move || tool_ == ToolKind::Edit) ? hitTest(p) : nullptr;
    if (!hit) {
        if (selectedItem || !multiSelection.empty()) {
            multiSelection.clear();
            selectObject(nullptr);
        }
        return;
    }
    if (hit != selectedItem)
        selectObject(hit);
    // finishDrag subtracts this offset from the release point, so the spot under the pointer stays
    // at the same place inside the box.
    grabOffset_ = p - QPoint(hit->bBoxL, hit->bBoxT);
    // A guide shows a split cursor across its line: vertical guides move sideways, horizontal ones
    // up and down.
    if (hit->objType == kGuideOB)
        PaintBox1->setCursor(static_cast<GuideOB*>(hit)->orientation == kGuideVertical ? Qt::SplitHCursor
                                                                                       : Qt::SplitVCursor);
}

void TMDIChild::canvasMove(QPoint c, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    const QPoint p = toPage(c, zoom);
    if (panning_) {
        if ((buttons & Qt::LeftButton) && (mods & Qt::AltModifier)) {
            QScrollBar* h = ScrollBox1->horizontalScrollBar();
            QScrollBar* v = ScrollBox1->verticalScrollBar();
            // The scroll shift is the gap between the pointer in canvas pixels divided by zoom and
            // the grab point in page pixels. At zoom 2, a grab at page x 100 and the pointer at
            // canvas x 220 lower the bar by 10.
            h->setValue(int(h->value() - (c.x() / zoom - panGrab_.x())));
            v->setValue(int(v->value() - (c.y() / zoom - panGrab_.y())));
        } else {
            // The pan ends once the button or Alt is let go. The rulers it skipped are redrawn on
            // the next ordinary move.
            panning_ = false;
            rulersNeedRedraw_ = true;
        }
        return;
    }
    if (rulersNeedRedraw_) {
        rulersNeedRedraw_ = false;
        drawRulers();
    }
    // With the button up only the cursor can change. It shows the lock over a locked selected box
    // in Move and the tool cursor elsewhere; other cases leave it as it is.
    if (!buttonDown_ || !(buttons & Qt::LeftButton)) {
        if (selectedItem && selectedItem->locked && tool_ == ToolKind::Move) {
            const QRect box = objectRect(*selectedItem);
            if (box.contains(p))
                PaintBox1->setCursor(namedCursor(NamedCursor::Lock));
            else
                updateCursor(mods);
        }
        return;
    }
    // Marks the press as a drag, which finishDrag needs before it moves a box.
    moved_ = true;
    const QPoint delta = p - pressPoint_;
    if (selectedItem && tool_ == ToolKind::Move) {
        // A locked box gets no band; finishDrag checks the lock again.
        if (selectedItem->locked)
            return;
        QRect band;
        if (selectedItem->objType == kGuideOB) {
            const auto* g = static_cast<GuideOB*>(selectedItem);
            // A guide's band is a 2-pixel line across the whole bitmap, shifted only along its
            // free axis.
            if (g->orientation == kGuideVertical)
                band = QRect(selectedItem->bBoxL + delta.x(), 0, 2, pageBitmap.height());
            else
                band = QRect(0, selectedItem->bBoxT + delta.y(), pageBitmap.width(), 2);
        } else {
            band = objectRect(*selectedItem).translated(delta);
        }
        // The right and bottom edges are converted as exclusive edges (right + 1) and then pulled
        // back one canvas pixel, so the band covers the last page pixel's full width at the
        // current zoom.
        PaintBox1->setBand(QRect(QPoint(pageToCanvas(band.left(), zoom), pageToCanvas(band.top(), zoom)),
                                 QPoint(pageToCanvas(band.right() + 1, zoom) - 1,
                                        pageToCanvas(band.bottom() + 1, zoom) - 1)));
    } else if (!selectedItem || tool_ != ToolKind::Edit) {
        // With Edit and a selected box no band is drawn. Drawing, zoom and empty-space presses get
        // a rubber band from the press point.
        PaintBox1->setBand(normalised(pressCanvas_, c));
    }
}

void TMDIChild::canvasRelease(QPoint c, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (panning_) {
        // A release ends panning only when Alt is up too; the rulers are marked for redraw in
        // either case.
        if (!(mods & Qt::AltModifier))
            panning_ = false;
        rulersNeedRedraw_ = true;
        return;
    }
    // A release with no drag press before it does nothing, such as after a blocked press or a pan.
    if (!buttonDown_)
        return;
    // Puts back the tool cursor after the split cursor a guide press set.
    if (selectedItem && selectedItem->objType == kGuideOB)
        updateCursor(mods);
    // finishDrag reads the canvas band, so the band is cleared only after it returns.
    finishDrag(c);
    buttonDown_ = false;
    moved_ = false;
    PaintBox1->setBand(QRect());
}

void TMDIChild::finishDrag(QPoint c)
{
    const QPoint p = toPage(c, zoom);
    const QRect band = PaintBox1->band();
    // A real drag of an unlocked box in Move. The new top-left is the release point minus the grab
    // offset.
    if (tool_ == ToolKind::Move && selectedItem && moved_ && !selectedItem->locked) {
        const QRect old = objectRect(*selectedItem);
        const QPoint topLeft = p - grabOffset_;
        if (selectedItem->objType == kGuideOB) {
            if (static_cast<GuideOB*>(selectedItem)->orientation == kGuideVertical)
                selectedItem->bBoxL = topLeft.x();
            else
                selectedItem->bBoxT = topLeft.y();
            // A guide crosses the whole bitmap: its old line goes with a full repaint.
            markPageChanged();
            redrawAll();
            return;
        }
        // A master box that actually changes place gets copymsetting cleared.
        if (selectedItem->masterObj && topLeft != old.topLeft())
            selectedItem->copymsetting = false;
        selectedItem->bBoxL = topLeft.x();
        selectedItem->bBoxT = topLeft.y();
        // The old and new areas are both queued with a 4-pixel margin, so the box leaves no trace
        // behind.
        addDirty(old.adjusted(-4, -4, 4, 4));
        addDirty(objectRect(*selectedItem).adjusted(-4, -4, 4, 4));
        markPageChanged();
        drawPass();
        emit selectionChangedSignal();
        return;
    }
    if (tool_ == ToolKind::Zoom) {
        // The band goes back to page pixels with exclusive right and bottom edges, so w and h are
        // page sizes. A band with no area is ignored.
        const QRect r(QPoint(canvasToPage(band.left(), zoom), canvasToPage(band.top(), zoom)),
                      QPoint(canvasToPage(band.right() + 1, zoom), canvasToPage(band.bottom() + 1, zoom)));
        const int w = r.right() - r.left(), h = r.bottom() - r.top();
        if (band.isNull() || w <= 0 || h <= 0)
            return;
        // The zoom that fits that page area into the viewport. After it, the scroll bars put the
        // area's top-left at the view corner and the tool returns to Move.
        const double z = zoomToRect(ScrollBox1->maximumViewportSize(), w, h);
        if (!zoomAllowed(z))
            return;
        zoom = z;
        resizeCanvas();
        ScrollBox1->horizontalScrollBar()->setValue(pageToCanvas(r.left(), zoom));
        ScrollBox1->verticalScrollBar()->setValue(pageToCanvas(r.top(), zoom));
        emit toolRequested(ToolKind::Move);
        emit zoomTextChanged(zoomPercentTextFull(zoom));
        drawRulers();
        return;
    }
    const std::int32_t kind = toolObjectKind(tool_);
    // toolObjectKind gives 0 for tools that make no box. Bands only 1 canvas pixel wide or high
    // make nothing.
    if (kind != 0 && currentPage && !band.isNull() && band.width() > 1 && band.height() > 1) {
        // The band goes in canvas pixels with exclusive right and bottom, along with the zoom;
        // only the Radio tool passes true.
        PageObjectBase* o = createObjectFromDrag(*currentPage, kind, band.left(), band.top(),
                                                 band.right() + 1, band.bottom() + 1, zoom, prefs,
                                                 tool_ == ToolKind::Radio);
        if (!o)
            return;
        // The new box takes the page's master value.
        o->onMaster = currentPage->master;
        markPageChanged();
        selectObject(o);
        emit toolRequested(toolAfterDrawing(tool_, prefs));
    }
}

// --- rulers ---------------------------------------------------------------------------

namespace {

// A ruler point in the canvas's coordinates, as the canvas would receive it.
QPoint rulerToCanvas(RulerWidget* ruler, QPoint p, QWidget* canvas)
{
    // Goes through global coordinates, so a ruler point becomes the canvas point under the same
    // spot on the screen.
    return canvas->mapFromGlobal(ruler->mapToGlobal(p));
}

} // namespace

void TMDIChild::rulerPress(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // Only a left press with the Move tool pulls a guide out of a ruler.
    if (tool_ != ToolKind::Move || button != Qt::LeftButton || !currentPage)
        return;
    const int sx = ScrollBox1->horizontalScrollBar()->value();
    const int sy = ScrollBox1->verticalScrollBar()->value();
    // The guide goes at the pressed point plus the scroll offset, and never below 1. A press at x
    // 30 with the bar at 200 gives 230.
    if (ruler->vertical())
        addGuide(std::max(1, p.x() + sx), 0);
    else
        addGuide(0, std::max(1, p.y() + sy));
    guideRuler_ = ruler;
    // The canvas grabs the new guide as if it had been pressed there.
    PageObjectBase* g = selectedItem;
    // From here the press state matches a canvas press on the guide, so the ruler's moves and
    // release drag it through canvasMove and canvasRelease.
    buttonDown_ = true;
    moved_ = false;
    const QPoint c = rulerToCanvas(ruler, p, PaintBox1);
    pressCanvas_ = c;
    pressPoint_ = g ? QPoint(g->bBoxL, g->bBoxT) : toPage(c, zoom);
    // With a zero offset and the guide's own top-left as the press point, the guide lands where
    // the pointer is released.
    grabOffset_ = QPoint(0, 0);
    (void)mods;
}

void TMDIChild::rulerMove(RulerWidget* ruler, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    // Only the ruler that started the guide drag passes its moves on.
    if (guideRuler_ != ruler)
        return;
    canvasMove(rulerToCanvas(ruler, p, PaintBox1), buttons, mods);
}

void TMDIChild::rulerRelease(RulerWidget* ruler, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    if (guideRuler_ != ruler)
        return;
    guideRuler_ = nullptr;
    // The canvas release places the guide first; only then is the drop point checked against the
    // ruler.
    canvasRelease(rulerToCanvas(ruler, p, PaintBox1), button, mods);
    // Dropped back on the ruler it came from: the guide goes.
    const bool overRuler = ruler->vertical() ? (p.x() >= 0 && p.x() < ruler->width())
                                             : (p.y() >= 0 && p.y() < ruler->height());
    if (overRuler && selectedItem && selectedItem->objType == kGuideOB)
        deleteSelected();
}

// --- keys -----------------------------------------------------------------------------

void TMDIChild::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Alt) {
        // Alt going down mid-drag blocks new presses until a key is released.
        if (buttonDown_)
            pressesBlocked_ = true;
        updateCursor(e->modifiers() | Qt::AltModifier);
        return;
    }
    if (e->key() == Qt::Key_Delete && tool_ == ToolKind::Move) {
        deleteSelected();
        return;
    }
    // Arrow keys move by the nudge preference, at least 1 pixel, so a zero or negative nudge still
    // moves the box.
    const int step = std::max(1, prefs.nudge);
    QPoint d;
    switch (e->key()) {
    case Qt::Key_Left: d = {-step, 0}; break;
    case Qt::Key_Right: d = {step, 0}; break;
    case Qt::Key_Up: d = {0, -step}; break;
    case Qt::Key_Down: d = {0, step}; break;
    // Other keys go to QWidget's default handling.
    default: QWidget::keyPressEvent(e); return;
    }
    if (!selectedItem || tool_ != ToolKind::Move)
        return;
    // The area before and after the nudge is repainted. A guide spans the whole bitmap, so it gets
    // a full redraw instead.
    addDirty(objectRect(*selectedItem).adjusted(-4, -4, 4, 4));
    selectedItem->bBoxL += d.x();
    selectedItem->bBoxT += d.y();
    addDirty(objectRect(*selectedItem).adjusted(-4, -4, 4, 4));
    markPageChanged();
    if (selectedItem->objType == kGuideOB)
        redrawAll();
    else
        drawPass();
    emit selectionChangedSignal();
}

void TMDIChild::keyReleaseEvent(QKeyEvent* e)
{
    // Any key release lifts the press block set by Alt.
    pressesBlocked_ = false;
    if (e->key() == Qt::Key_Alt)
        updateCursor(Qt::NoModifier);
    QWidget::keyReleaseEvent(e);
}

} // namespace brevora
