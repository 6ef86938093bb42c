/*
 * Strokes the frame around a rendered box as an unfilled polygon without antialiasing.
 * drawBoxBorder uses a one-pixel outline along the outermost pixels for width 1, and a path inset
 * by half the pen width for wider pens.
 */
#include "builder/drawing/BoxBorder.h"

#include <QPen>
#include <QPolygon>

namespace brevora {

namespace {

void strokeClosed(QPainter& painter, const QPolygon& path, int penWidth, const QColor& colour)
{
    // The painter's state is saved and restored so this pen, brush and antialiasing setting do not
    // carry over into later drawing on the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour);
    pen.setWidth(penWidth);
    // Mitre joins and square caps keep the corners square and filled.
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(path);
    painter.restore();
}

} // namespace

void drawOutlineBorder(QPainter& painter, int width, int height, const QColor& colour)
{
    strokeClosed(painter, QPolygon({QPoint(0, 0), QPoint(width - 1, 0), QPoint(width - 1, height - 1),
                                    QPoint(0, height - 1)}),
                 1, colour);
}

void drawClosedBorder(QPainter& painter, int width, int height, int penWidth, const QColor& colour)
{
    // Integer halves: a pen of 4 gives half 2, so the path runs through (2, 2) and (W - 2, H - 2),
    // with the stroke centred on it inside the box.
    const int half = penWidth / 2;
    strokeClosed(painter, QPolygon({QPoint(half, half), QPoint(width - half, half),
                                    QPoint(width - half, height - half), QPoint(half, height - half)}),
                 penWidth, colour);
}

void drawBoxBorder(QPainter& painter, int width, int height, int penWidth, const QColor& colour)
{
    if (penWidth == 1)
        drawOutlineBorder(painter, width, height, colour);
    else
        drawClosedBorder(painter, width, height, penWidth, colour);
}

} // namespace brevora
