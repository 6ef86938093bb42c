/*
 * Page-object editing: aligning boxes to a shared edge or centre, moving an object in the page's
 * stacking order, copying an object onto its own page, keeping a box inside a bitmap, and fitting
 * or centring a box's picture. The picture operations work from the source size, falling back to
 * the stored size through the proxy factor, together with the scale and offsets. Results in
 * doubles are clamped into the int32 range and truncated.
 */
#include "model/Arrange.h"

#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/TableLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brevora {

namespace {

// The value a box is aligned by.
std::int64_t reference(const PageObjectBase& o, AlignMode mode)
{
    // Sums are taken in int64 so that top plus height cannot overflow int32.
    switch (mode) {
    case AlignMode::Top: return o.bBoxT;
    case AlignMode::Middle: return std::int64_t(o.bBoxT) + o.bBoxH / 2;
    case AlignMode::Bottom: return std::int64_t(o.bBoxT) + o.bBoxH;
    case AlignMode::Left: return o.bBoxL;
    case AlignMode::Centre: return std::int64_t(o.bBoxL) + o.bBoxW / 2;
    case AlignMode::Right: return std::int64_t(o.bBoxL) + o.bBoxW;
    }
    return 0;
}

bool vertical(AlignMode mode) { return mode == AlignMode::Top || mode == AlignMode::Middle || mode == AlignMode::Bottom; }

// The picture's size on the page before clipping: its source size (or its stored size
// through the proxy factor when the source size is unknown) times its scale.
bool drawnSize(const PictureBox& p, double& w, double& h)
{
    if (p.file.empty())
        return false;
    // A factor of 0 is treated as 1.
    const double factor = p.pictureFactor == 0 ? 1.0 : p.pictureFactor;
    // Example: a stored width of 500 at factor 0.25 gives a source width of 2000.
    const double sw = p.sourceWidth > 0 ? p.sourceWidth : p.storedWidth / factor;
    const double sh = p.sourceHeight > 0 ? p.sourceHeight : p.storedHeight / factor;
    if (sw <= 0 || sh <= 0)
        return false;
    w = sw * p.scaleX;
    h = sh * p.scaleY;
    return true;
}

bool hasSourceSize(const PictureBox& p) { return !p.file.empty() && p.sourceWidth > 0 && p.sourceHeight > 0; }

std::int32_t clampInt(double v)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::trunc(std::clamp(v, lo, hi)));
}

} // namespace

void alignBoxes(const std::vector<PageObjectBase*>& boxes, AlignMode mode)
{
    if (boxes.empty())
        return;
    // The smallest reference wins for every mode, so boxes only move up or left: aligning Bottom
    // for boxes ending at 100 and 150 moves the second up by 50.
    std::int64_t a = std::numeric_limits<std::int64_t>::max();
    for (const PageObjectBase* o : boxes)
        a = std::min(a, reference(*o, mode));
    for (PageObjectBase* o : boxes) {
        // a is the minimum, so the shift is zero or negative.
        const std::int32_t shift = clampInt(double(a - reference(*o, mode)));
        if (vertical(mode))
            o->bBoxT += shift;
        else
            o->bBoxL += shift;
    }
}

StackResult restack(PageHeaderList& page, PageObjectBase& object, StackMove move)
{
    auto& list = page.objects;
    // An object not on the page, or one that cannot be made current, gives a default result.
    const int before = list.indexOf(&object);
    if (before < 0 || !list.setCurrent(&object))
        return {};
    StackResult result;
    switch (move) {
    case StackMove::ToFront: list.moveCurrentToTail(); break;
    case StackMove::ToBack: list.moveCurrentToHead(); break;
    case StackMove::Forward: list.moveCurrentForward(); break;
    // Only a backward move that reports failure asks for a beep.
    case StackMove::Backward: result.beep = !list.moveCurrentBackward(); break;
    }
    // The current position is set back to the object after the move.
    list.setCurrent(&object);
    // Moving an object that is already at the front reports no change.
    result.changed = list.indexOf(&object) != before;
    return result;
}

PageObjectBase* placeCopy(const PageObjectBase& source, PageHeaderList& page, UniqueIds& ids)
{
    // A copy made on the page it came from: never linked, and on a master page an item of
    // that master page.
    PageObjectBase* copy = copyObjectOntoPage(source, page, page, ids);
    // A copied table has its cells laid out again for the page's size.
    if (auto* table = as<TableBox>(copy))
        layoutCells(*table, page.pageW, page.pageH, ids);
    return copy;
}

void keepInsideBitmap(PageObjectBase& box, int bitmapWidth, int bitmapHeight)
{
    // A box wider than the bitmap ends with a negative left edge.
    if (std::int64_t(box.bBoxL) + box.bBoxW > bitmapWidth)
        box.bBoxL = bitmapWidth - box.bBoxW;
    if (std::int64_t(box.bBoxT) + box.bBoxH > bitmapHeight)
        box.bBoxT = bitmapHeight - box.bBoxH;
}

bool centrePicture(PictureBox& p)
{
    double w = 0, h = 0;
    if (!drawnSize(p, w, h))
        return false;
    // Example: a 400-wide box and a 600-wide picture give an offset of -100, so the overflow is
    // split equally on both sides.
    p.offsetX = clampInt((p.bBoxW - w) * 0.5);
    p.offsetY = clampInt((p.bBoxH - h) * 0.5);
    return true;
}

bool fitPictureToBox(PictureBox& p)
{
    if (!hasSourceSize(p))
        return false;
    // Each axis gets its own scale, so the aspect ratio can change.
    p.scaleX = double(p.bBoxW) / p.sourceWidth;
    p.scaleY = double(p.bBoxH) / p.sourceHeight;
    return true;
}

bool fitPictureToBoxProportional(PictureBox& p)
{
    if (!hasSourceSize(p))
        return false;
    // The width decides when the picture is wider than high; otherwise the height decides.
    // Example: 800x600 in a 400-wide box gives 0.5.
    const double s = p.sourceHeight < p.sourceWidth ? double(p.bBoxW) / p.sourceWidth
                                                    : double(p.bBoxH) / p.sourceHeight;
    p.scaleX = p.scaleY = s;
    p.offsetX = p.offsetY = 0;
    return true;
}

bool fitBoxToPicture(PictureBox& p)
{
    if (!hasSourceSize(p))
        return false;
    const std::int32_t w = clampInt(p.sourceWidth * p.scaleX);
    const std::int32_t h = clampInt(p.sourceHeight * p.scaleY);
    // Rejected before any member changes, so a zero or negative result leaves the box as it was.
    if (w <= 0 || h <= 0)
        return false;
    p.offsetX = p.offsetY = 0;
    p.bBoxW = w;
    p.bBoxH = h;
    return true;
}

bool placeForPassThrough(PictureBox& p)
{
    // Nothing to do when the scale is 1 and the stored bitmap already matches the box.
    const bool scaled = p.scaleX != 1.0 || p.scaleY != 1.0;
    if (!scaled && p.storedWidth == p.bBoxW && p.storedHeight == p.bBoxH)
        return false;
    if (p.sourceWidth < 1 || p.sourceHeight < 1)
        return false;
    p.offsetX = p.offsetY = 0;
    p.scaleX = p.scaleY = 1.0;
    // With the scale reset to 1, the box takes the picture's source size.
    fitBoxToPicture(p);
    return true;
}

void takePicture(PictureBox& target, const PictureBox& source)
{
    // Only the picture part is copied; the target's position and size stay.
    static_cast<BoxPicture&>(target) = source;
}

void removePicture(PictureBox& p)
{
    p.file.clear();
    // Both IDs are set to -1, which importPicture never assigns.
    p.pictureID = -1;
    p.secondPictureID = -1;
    p.transparentColor = kNoColour;
}

} // namespace brevora
