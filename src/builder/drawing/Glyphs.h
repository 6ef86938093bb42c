#pragma once
// The program's own bitmaps drawn on the canvas: form-control glyphs and the badges for
// dynamic content and hyperlinks. Each is painted once and kept.
#include <QImage>
#include <optional>

namespace brevora {

enum class Glyph {
    CheckXP0,          // "BM_CHECKXP0", unticked check box
    CheckXP1,          // "BM_CHECKXP1", ticked check box
    RadioXP0,          // "BM_RADIOXP0", empty radio button
    RadioXP1,          // "BM_RADIOXP1", chosen radio button
    DropDownArrowXP,   // "BM_DROPDOWNARROWXP"
    Dynamic,           // "BMDYNAMIC"
    HrefLink,          // "BM_HREFLINK"
};

const QImage& glyphImage(Glyph g);

// The colour left out when the glyph is drawn, if any.
std::optional<QRgb> glyphTransparent(Glyph g);

// Draws the glyph into the image with its top-left at (x, y).
void drawGlyph(QImage& img, Glyph g, int x, int y);

} // namespace brevora
