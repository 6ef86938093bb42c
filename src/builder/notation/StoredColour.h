#pragma once
// Colours stored in the Windows layout 0x00BBGGRR, -1 meaning none.
#include <QColor>
#include <QRgb>

namespace brevora {

inline QRgb rgbFromColour(int color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline QColor qColorFromColour(int color) { return QColor(rgbFromColour(color)); }

inline int colourFromRgb(QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16; }

} // namespace brevora
