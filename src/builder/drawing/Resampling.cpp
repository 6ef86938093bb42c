/*
 * Pixel helpers for scaled and rotated pictures. downscaleAreaAverage uses spans to map each
 * target row and each target column to a span of source rows or columns, then averages the source
 * block under each pixel into one RGB888 pixel. The rotation helpers build on rotateSegmentEnd:
 * rotatedCorners turns the four corners about the centre, and rotatedBoundingSize measures their
 * extent. paintRotated has QPainter draw the picture rotated into a square, transparent bitmap and
 * reports the area it covered.
 */
#include "builder/drawing/Resampling.h"

#include "imports/PictureLimits.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace brevora {

namespace {

struct SourceSpan {
    int begin, end;  // end exclusive
};

// The source span of every target index along one axis.
std::vector<SourceSpan> spans(int targetBegin, int targetEnd, int sourceBegin, int sourceEnd,
                              int sourceLimit)
{
    std::vector<SourceSpan> out;
    if (targetEnd <= targetBegin || sourceEnd <= sourceBegin)
        return out;
    // Example: target 0..2 from source 0..5 gives a ratio of 0.4. Index 0 takes rows [0,
    // trunc(2.5)) = [0, 2), and index 1 takes [2, 5).
    const double ratio = double(targetEnd - targetBegin) / double(sourceEnd - sourceBegin);
    for (int i = targetBegin; i < targetEnd; ++i) {
        int begin = int(std::trunc((i - targetBegin) / ratio + sourceBegin));
        int end = int(std::trunc(sourceBegin + (i - targetBegin + 1) / ratio));
        // Clamping to the picture shortens a span that runs past its edge, possibly to empty; an
        // empty span makes the pixel repeat the previous one.
        begin = std::clamp(begin, 0, sourceLimit);
        end = std::clamp(std::min(end, sourceEnd), 0, sourceLimit);
        out.push_back({begin, end});
    }
    return out;
}

} // namespace

void downscaleAreaAverage(const QImage& source, QImage& target, const QRect& targetRect,
                          const QRect& sourceRect)
{
    if (target.format() != QImage::Format_RGB888)
        return;
    // The three-byte layout lets each source pixel be read at columnSpan.begin * 3.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888); // shares source when it is RGB888
    const int r0 = targetRect.y(), r1 = targetRect.y() + targetRect.height();
    const int c0 = targetRect.x(), c1 = targetRect.x() + targetRect.width();
    const std::vector<SourceSpan> rows =
        spans(r0, r1, sourceRect.y(), sourceRect.y() + sourceRect.height(), rgb.height());
    const std::vector<SourceSpan> columns =
        spans(c0, c1, sourceRect.x(), sourceRect.x() + sourceRect.width(), rgb.width());
    // An empty target or source rectangle leaves the target untouched.
    if (rows.empty() || columns.empty())
        return;
    // Carried across both columns and rows, so an empty area repeats the last averaged pixel, even
    // from the row before.
    uchar previous[3] = {0, 0, 0};
    for (int i = r0; i < r1; ++i) {
        const SourceSpan& rowSpan = rows[std::size_t(i - r0)];
        const bool rowInside = i >= 0 && i < target.height();
        uchar* out = rowInside ? target.scanLine(i) : nullptr;
        for (int j = c0; j < c1; ++j) {
            const SourceSpan& columnSpan = columns[std::size_t(j - c0)];
            // The product is formed in long long so two large span lengths cannot overflow int.
            const long long count =
                (long long)std::max(0, rowSpan.end - rowSpan.begin) * std::max(0, columnSpan.end - columnSpan.begin);
            if (count > 0) {
                long long sum[3] = {0, 0, 0};
                for (int sy = rowSpan.begin; sy < rowSpan.end; ++sy) {
                    const uchar* p = rgb.constScanLine(sy) + columnSpan.begin * 3;
                    for (int sx = columnSpan.begin; sx < columnSpan.end; ++sx, p += 3) {
                        sum[0] += p[0];
                        sum[1] += p[1];
                        sum[2] += p[2];
                    }
                }
                for (int k = 0; k < 3; ++k)
                    previous[k] = uchar(sum[k] / count);
            }
            // The target rectangle may reach past the target image. Such pixels are still
            // averaged, which updates `previous`, but they are not written.
            if (out && j >= 0 && j < target.width()) {
                out[j * 3] = previous[0];
                out[j * 3 + 1] = previous[1];
                out[j * 3 + 2] = previous[2];
            }
        }
    }
}

QPointF rotateSegmentEnd(QPointF start, QPointF end, double degrees)
{
    // With y pointing down, the usual rotation turns clockwise on screen: rotating (1, 0) by 90
    // degrees about the origin gives (0, 1).
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    return {start.x() + dx * std::cos(a) - dy * std::sin(a), start.y() + dx * std::sin(a) + dy * std::cos(a)};
}

std::array<QPointF, 4> rotatedCorners(const QRectF& rect, double degrees)
{
    const QPointF centre = rect.center();
    const QPointF corners[4] = {rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()};
    std::array<QPointF, 4> out;
    for (int i = 0; i < 4; ++i)
        out[std::size_t(i)] = rotateSegmentEnd(centre, corners[i], degrees);
    return out;
}

QSize rotatedBoundingSize(const QRectF& rect, double degrees)
{
    const std::array<QPointF, 4> corners = rotatedCorners(rect, degrees);
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF& p : corners) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // A hair of floating-point noise must not add a whole pixel.
    return {int(std::ceil(right - left - 1e-9)), int(std::ceil(bottom - top - 1e-9))};
}

bool paintRotated(const QImage& source, double degrees, QImage& work, QRect& painted, std::string* error)
{
    // For example, 100 x 40 gives a side of 105. The rotated picture can still reach past the
    // square, so `painted` is clipped to it below.
    const int side = std::max(source.width(), source.height()) + 5;
    QImage square;
    // A side above the limit leaves square null, as a failed allocation does, and both are
    // reported as the error.
    if (side <= kMaxPictureSide)
        square = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    if (square.isNull()) {
        if (error)
            *error = kRotationErrorMessage;
        return false;
    }
    square.fill(Qt::transparent);
    QTransform transform;
    // Applied to points in reverse order: move the source centre to the origin, rotate, then move
    // to the square's centre.
    transform.translate(side / 2.0, side / 2.0);
    transform.rotate(degrees);
    transform.translate(-source.width() / 2.0, -source.height() / 2.0);
    {
        QPainter painter(&square);
        painter.setTransform(transform);
        painter.drawImage(0, 0, source);
    }
    // toAlignedRect rounds outward, so partly covered edge pixels count as painted.
    painted = transform.mapRect(QRectF(source.rect())).toAlignedRect().intersected(square.rect());
    work = std::move(square);
    return true;
}

} // namespace brevora
