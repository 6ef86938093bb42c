#pragma once
// Rotation of a bitmap about a point by inverse mapping to the nearest pixel.
#include <QImage>
#include <QRgb>

namespace brevora {

// Makes `target` a 24-bit bitmap of the source's size holding the source
// rotated clockwise by `degrees` about (cx, cy). Every target pixel (x, y)
// takes the source pixel found with doubled coordinates (h = 2x - 2cx + 1,
// g = 2y - 2cy + 1, theta = -degrees): o = trunc(h cos - g sin),
// t = trunc(h sin + g cos), sx = trunc((o - 1) / 2) + cx,
// sy = trunc((t - 1) / 2) + cy; a pixel whose source lies outside takes
// `background`.
void rotateBitmap(QRgb background, const QImage& source, QImage& target, double degrees, int cx,
                  int cy);

} // namespace brevora
