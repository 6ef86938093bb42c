/*
 * Finds the picture the edit tool may place, a picture box's own or the current table cell's, and
 * shows it moved during a drag without touching the page bitmap. show reads the picture from the
 * window's store only on the first call after the preview becomes active. Every call redraws the
 * box over a copy of the bitmap beneath it and sets that as the canvas overlay. end clears the
 * held picture and the overlay, so the next drag reads afresh.
 */
#include "canvas/PicturePreview.h"

#include "canvas/DocumentWindow.h"
#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "builder/drawing/PictureSource.h"
#include "model/PageObjects.h"

namespace brevora {

namespace {

// The one picture a preview draws, read once at the start of the drag.
class HeldPicture : public PictureSource {
public:
    explicit HeldPicture(const QImage& picture) : picture_(picture) {}
    // The ID is ignored: whatever picture the draw asks for, it gets the one held.
    bool readPicture(std::int32_t, QImage& out) const override
    {
        if (picture_.isNull())
            return false;
        out = picture_;
        return true;
    }

private:
    // A reference to the preview's own image, so a holder must not outlive the show call that
    // makes it.
    const QImage& picture_;
};

} // namespace

PlacedPicture currentPicture(DocumentWindow& window)
{
    PageObjectBase* selected = window.selectedItem();
    if (auto* p = as<PictureBox>(selected))
        return {p, selected, objectRect(*p)};
    auto* table = as<TableBox>(selected);
    // A cell counts only when the selected item is a table and it has a current cell.
    if (TableCell* cell = window.selection().currentCell(); table && cell)
        return {&cell->picture, selected, cellPictureRect(*table, *cell)};
    return {};
}

PlacedPicture placedPicture(DocumentWindow& window)
{
    const PlacedPicture current = currentPicture(window);
    // An empty file name means no picture to place, and a cell's picture needs the Picture content
    // mode.
    const bool cell = current.picture && current.owner->objType == kTableBox;
    if (!current.picture || current.picture->file.empty() || (cell && editContentMode() != EditContent::Picture))
        return {};
    return current;
}

void PicturePreview::show(DocumentWindow& window, const PlacedPicture& target, QPoint delta)
{
    if (!target.picture || target.area.isEmpty())
        return;
    DrawContext ctx = window.drawContext();
    // Only the first call of a drag reads the store; later calls reuse picture_.
    if (!active_) {
        active_ = true;
        picture_ = QImage();
        if (ctx.pictures)
            ctx.pictures->readPicture(target.picture->pictureID, picture_);
    }
    // Stored offset (10,4) dragged by (3,-2) gives (13,2).
    offset_ = QPoint(target.picture->offsetX + delta.x(), target.picture->offsetY + delta.y());
    // The box as the draw pass would draw it, over a copy of what lies beneath it.
    QImage work = window.pageBitmap.copy(target.area);
    PictureBox box = *target.picture;
    // The box is moved to the copy's origin at the area's size, so it is drawn in the copy's own
    // pixels.
    box.bBoxL = 0;
    box.bBoxT = 0;
    box.bBoxW = target.area.width();
    box.bBoxH = target.area.height();
    box.offsetX = offset_.x();
    box.offsetY = offset_.y();
    const HeldPicture held(picture_);
    ctx.bitmap = &work;
    ctx.pictures = &held;
    ctx.showGuides = false;
    drawPictureBox(ctx, box);
    window.canvas->setOverlay(work, window.pageToBand(target.area));
    emit window.selection().offsetPreview(offset_);
}

void PicturePreview::end(DocumentWindow& window)
{
    if (!active_)
        return;
    active_ = false;
    picture_ = QImage();
    window.canvas->setOverlay(QImage(), QRect());
}

} // namespace brevora
