#pragma once
// The program's own bitmaps drawn on the canvas: the badges for dynamic content and
// hyperlinks. Each is painted once and kept.
#include <QImage>
#include <optional>

namespace brevora {

enum class Glyph {
    Dynamic,           // "BMDYNAMIC"
    HrefLink,          // "BM_HREFLINK"
};

const QImage& glyphImage(Glyph g);

// The colour left out when the glyph is drawn, if any.
std::optional<QRgb> glyphTransparent(Glyph g);

// Draws the glyph into the image with its top-left at (x, y).
void drawGlyph(QImage& img, Glyph g, int x, int y);

} // namespace brevora
