/*
 * Draws a DocumentWindow's page canvas and its rulers, and hands their input to the window.
 * Painting scales the window's page bitmap by its zoom, only where the screen was exposed, then
 * draws an overlay image, the rubber band and the focus marks over it. Mouse, key, Tab and
 * file-drop events go to the window's handlers, which decide what they mean. Whatever the canvas
 * does not take is ignored, so it goes on to its parents.
 */
#include "canvas/PageCanvas.h"

#include "canvas/DocumentWindow.h"
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace brevora {

// Returns the local files of a drop, or none when every local file is a ".bvd" document (checked
// case-sensitively). [a.bvd, b.png] gives both, while [a.bvd], or only non-local URLs, gives none,
// so the canvas refuses the drop.
QStringList canvasDropFiles(const QList<QUrl>& urls)
{
    QStringList files;
    bool onlyDocuments = true;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        files << url.toLocalFile();
        onlyDocuments = onlyDocuments && files.back().endsWith(".bvd", Qt::CaseSensitive);
    }
    return onlyDocuments ? QStringList() : files;
}

PageCanvas::PageCanvas(DocumentWindow* owner) : QWidget(nullptr), owner_(owner)
{
    // Qt does not clear the background before paintEvent runs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse tracking sends moves without a button held to canvasMove too.
    setMouseTracking(true);
    setAcceptDrops(true);
    // StrongFocus lets the canvas take the focus by click and by Tab, so keys reach canvasKey.
    setFocusPolicy(Qt::StrongFocus);
}

bool PageCanvas::takesDrop(const QMimeData* data) const
{
    // A drop is taken only when the window has set dropFiles.
    return owner_->dropFiles && data && !canvasDropFiles(data->urls()).isEmpty();
}

void PageCanvas::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void PageCanvas::dragMoveEvent(QDragMoveEvent* e)
{
    // What the canvas does not take goes on to the main window.
    if (takesDrop(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PageCanvas::dropEvent(QDropEvent* e)
{
    const QStringList files = canvasDropFiles(e->mimeData()->urls());
    // This is the same test as takesDrop, so a drop is refused exactly when its drag was.
    if (!owner_->dropFiles || files.isEmpty()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    owner_->dropFiles(files, e->position().toPoint());
}

namespace {

// The four one-pixel edges of a band, with a pixel to spare on either side.
QRegion outline(const QRect& r)
{
    if (r.isNull())
        return {};
    // For a band at 10,10 of 20x20, o is 9,9 of 22x22, and the top strip covers rows 9 to 11: the
    // band's edge and a pixel on either side.
    const QRect o = r.adjusted(-1, -1, 1, 1);
    QRegion edges;
    edges += QRect(o.left(), o.top(), o.width(), 3);
    edges += QRect(o.left(), o.bottom() - 2, o.width(), 3);
    edges += QRect(o.left(), o.top(), 3, o.height());
    edges += QRect(o.right() - 2, o.top(), 3, o.height());
    return edges;
}

} // namespace

void PageCanvas::setBand(const QRect& band)
{
    if (band == band_)
        return;
    // Only the old and the new frames are repainted. The band is drawn as an outline, so its
    // inside needs no repaint.
    const QRegion changed = outline(band_) + outline(band);
    band_ = band;
    update(changed);
}

void PageCanvas::setOverlay(const QImage& image, const QRect& at)
{
    // Both the old and the new place of the overlay are repainted, so moving it leaves no trace.
    QRegion changed = overlayRect();
    overlay_ = image;
    overlayAt_ = at;
    changed += overlayRect();
    update(changed);
}

void PageCanvas::paintEvent(QPaintEvent* e)
{
    QPainter g(this);
    const QImage& bmp = owner_->pageBitmap;
    const double z = owner_->zoom;
    // With no bitmap, or at zoom 0, which would divide by zero below, the exposed area is filled
    // dark.
    if (bmp.isNull() || z == 0) {
        g.fillRect(e->rect(), palette().dark());
        return;
    }
    // Only the exposed parts of the bitmap are scaled onto the screen.
    for (const QRect& exposed : e->region()) {
        // Each exposed rectangle is mapped back to bitmap pixels, rounded outwards with one more
        // pixel on the right and bottom, and clamped to the bitmap. At zoom 2, an exposed span of
        // 5 to 14 takes source pixels 2 to 8, drawn over 4 to 17 and clipped back to 5 to 14.
        const int sl = std::max(0, int(std::floor(exposed.left() / z)));
        const int st = std::max(0, int(std::floor(exposed.top() / z)));
        const int sr = std::min(bmp.width(), int(std::ceil((exposed.right() + 1) / z)) + 1);
        const int sb = std::min(bmp.height(), int(std::ceil((exposed.bottom() + 1) / z)) + 1);
        if (sr > sl && sb > st) {
            const QRectF source(sl, st, sr - sl, sb - st);
            const QRectF target(sl * z, st * z, (sr - sl) * z, (sb - st) * z);
            g.setClipRect(exposed);
            g.drawImage(target, bmp, source);
        }
    }
    if (!overlay_.isNull()) {
        g.setClipRegion(e->region());
        g.drawImage(QRectF(overlayAt_), overlay_, QRectF(overlay_.rect()));
    }
    if (!band_.isNull()) {
        g.setClipping(false);
        // XOR with a white dotted pen inverts the pixels under the band, so it shows on any
        // colour. The clip left by the bitmap loop is turned off first.
        g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel past a rectangle's right and bottom, so shrinking the
        // rectangle by one puts the frame on band_'s own edge pixels.
        g.drawRect(band_.adjusted(0, 0, -1, -1));
    }
    if (hasFocus())
        paintFocus(g);
}

void PageCanvas::paintFocus(QPainter& g)
{
    g.setClipping(false);
    // The XOR mode left by the band is reset, so the focus marks are drawn normally.
    g.setCompositionMode(QPainter::CompositionMode_SourceOver);
    g.setBrush(Qt::NoBrush);
    // The selected box, outlined whatever its kind, so that the keyboard shows where it is.
    if (const PageObjectBase* s = owner_->selectedItem()) {
        g.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DashLine));
        // The box's page rectangle is turned into canvas pixels and drawn three pixels out on the
        // left and top and two pixels out on the right and bottom.
        g.drawRect(owner_->pageToBand(objectRect(*s)).adjusted(-3, -3, 2, 2));
    }
    // The frame runs round the part of the canvas that is in view.
    const QRect view = visibleRegion().boundingRect();
    if (view.isEmpty())
        return;
    g.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
    // The rectangle is inset by half the pen's width, so the whole thick line falls inside the
    // visible part.
    g.drawRect(view.adjusted(kFocusFrameWidth / 2, kFocusFrameWidth / 2, -kFocusFrameWidth / 2 - 1,
                             -kFocusFrameWidth / 2 - 1));
}

void PageCanvas::keyPressEvent(QKeyEvent* e)
{
    // Keys the window does not use go on to the scroll box (arrows scroll the view).
    if (owner_->canvasKey(*e))
        e->accept();
    else
        e->ignore();
}

bool PageCanvas::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab step through the boxes of the page; without a page they move
    // the focus on as anywhere else.
    if (!owner_->currentPage)
        return QWidget::focusNextPrevChild(next);
    // Returning true keeps the focus on the canvas while the selection moves from box to box.
    owner_->selectNextBox(next);
    return true;
}

void PageCanvas::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    // The whole canvas is repainted, so the focus frame and box outline appear or go.
    update();
}

void PageCanvas::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void PageCanvas::mousePressEvent(QMouseEvent* e)
{
    owner_->canvasPress(e->position().toPoint(), e->button(), e->modifiers());
}

void PageCanvas::mouseMoveEvent(QMouseEvent* e)
{
    owner_->canvasMove(e->position().toPoint(), e->buttons(), e->modifiers());
}

void PageCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    owner_->canvasRelease(e->position().toPoint(), e->button(), e->modifiers());
}

// A double click reaches the window as one more press, with no handling of its own.
void PageCanvas::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

RulerWidget::RulerWidget(DocumentWindow* owner, bool vertical) : QWidget(nullptr), owner_(owner), vertical_(vertical)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerWidget::setImage(QImage img)
{
    image_ = std::move(img);
    update();
}

void RulerWidget::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    // White shows wherever the ruler image does not reach, as when there is no image yet.
    g.fillRect(rect(), Qt::white);
    if (!image_.isNull())
        g.drawImage(0, 0, image_);
}

void RulerWidget::mousePressEvent(QMouseEvent* e)
{
    // Each ruler passes itself, so the window knows which ruler the event came from.
    owner_->rulerPress(this, e->position().toPoint(), e->button(), e->modifiers());
}

void RulerWidget::mouseMoveEvent(QMouseEvent* e)
{
    owner_->rulerMove(this, e->position().toPoint(), e->buttons(), e->modifiers());
}

void RulerWidget::mouseReleaseEvent(QMouseEvent* e)
{
    owner_->rulerRelease(this, e->position().toPoint(), e->button(), e->modifiers());
}

} // namespace brevora
