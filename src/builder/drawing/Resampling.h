#pragma once
// Resampling and the geometry of rotated boxes.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <array>
#include <string>

namespace brevora {

// Averages the source rectangle of `source` into the target rectangle of
// `target` (both rectangles in pixels; right and bottom ends exclusive, that
// is x() + width()). Target row i takes the source rows from
// trunc((i - r0) / ey + s0) up to, not including, trunc(s0 + (i - r0 + 1) / ey),
// where ey is the ratio of the target's to the source's height; columns
// likewise. A pixel whose source area is empty (outside the source picture)
// repeats the previous pixel, black for the first. Pixels outside `target`
// are skipped. Made for reductions; `target` must be RGB888.
void downscaleAreaAverage(const QImage& source, QImage& target, const QRect& targetRect,
                          const QRect& sourceRect);

// The end point of a segment rotated clockwise (on screen, y down) about its
// start point.
QPointF rotateSegmentEnd(QPointF start, QPointF end, double degrees);

// The corners of a rectangle rotated clockwise about its centre: top-left,
// top-right, bottom-right, bottom-left.
std::array<QPointF, 4> rotatedCorners(const QRectF& rect, double degrees);

// The size of the bounding box of the rotated corners, each side taken up to
// the next whole number.
QSize rotatedBoundingSize(const QRectF& rect, double degrees);

inline constexpr const char* kRotationErrorMessage = "allocation error";
inline constexpr const char* kRotationErrorCaption = "rotation error";

// Paints `source` rotated clockwise by `degrees` about the centre of a
// square, transparent work bitmap whose side is the larger side of the
// source plus 5, and records in `painted` the area the rotated picture
// covers. When the work bitmap cannot be made, fails and sets `error` to
// kRotationErrorMessage (shown with caption kRotationErrorCaption and the
// buttons OK and Cancel).
bool paintRotated(const QImage& source, double degrees, QImage& work, QRect& painted,
                  std::string* error = nullptr);

} // namespace brevora
