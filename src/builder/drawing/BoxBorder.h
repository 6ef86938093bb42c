#pragma once
// The frame drawn around rendered boxes.
#include <QColor>
#include <QPainter>

namespace brevora {

// A width-1 outline through the pixels (0, 0), (W - 1, 0), (W - 1, H - 1),
// (0, H - 1).
void drawOutlineBorder(QPainter& painter, int width, int height, const QColor& colour);

// A closed path of pen width w through (w / 2, w / 2), (W - w / 2, w / 2),
// (W - w / 2, H - w / 2), (w / 2, H - w / 2), integer halves.
void drawClosedBorder(QPainter& painter, int width, int height, int penWidth, const QColor& colour);

// The picture box border: the outline for width 1, the closed path for
// wider pens.
void drawBoxBorder(QPainter& painter, int width, int height, int penWidth, const QColor& colour);

} // namespace brevora
