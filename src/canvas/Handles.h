#pragma once
// The eight resize handles around the selected box: where each can be grabbed, the cursor
// it shows, the point that stays put while it is dragged, the band a drag shows and the
// box a release gives. Boxes are given as QRects of their left, top, width and height; a
// box's right and bottom edges are left + width and top + height.
#include <QPoint>
#include <QRect>
#include <optional>

namespace brevora {

// In the order the handles are tested.
enum class Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

constexpr int kHandleCount = 8;

// The hit rectangle of a handle, in page pixels (its right and bottom edges excluded).
QRect handleRect(const QRect& box, Handle h);

// The handles a box offers: all eight, or for a line only its two ends (left and right of
// a horizontal line, top and bottom of a vertical one), which lengthen it and keep its width.
enum class HandleSet { All, HorizontalEnds, VerticalEnds };
bool offers(HandleSet set, Handle h);

// The first offered handle whose rectangle holds the point, or None. A press inside a box
// smaller than 20 x 20 always lands in one when all eight are offered.
Handle handleAt(const QRect& box, QPoint p, HandleSet set = HandleSet::All);

// The cursor shown while the pointer is over the handle.
Qt::CursorShape handleCursor(Handle h);

// The corner or edge point of the box that stays where it is while the handle is dragged:
// the opposite corner, or for an edge handle a corner of the opposite edge.
QPoint fixedPoint(const QRect& box, Handle h);

// True for the handles that move the box's left or right edge, and its top or bottom.
bool movesX(Handle h);
bool movesY(Handle h);

// The band a handle drag shows, from the fixed point to the pointer p, normalised; an
// edge handle takes only p's y (top, bottom) or only p's x (left, right) and keeps the
// box's other extent. The box, p and the result are in the same pixels. The band's right
// and bottom edges are exclusive: band.right() + 1 is its right edge.
QRect handleBand(const QRect& box, Handle h, QPoint p);

// The box once the handle is released over the band (page pixels, as handleBand gives it):
// the edges the handle moves come from the band, the others stay. Nothing when the box
// would have no width or height.
std::optional<QRect> resizedBox(const QRect& box, Handle h, const QRect& band);

} // namespace brevora
