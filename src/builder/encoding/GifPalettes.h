#pragma once
// The colour tables a GIF can be reduced to.
#include <QImage>
#include <QRgb>
#include <vector>

namespace brevora {

using Palette = std::vector<QRgb>;

// The 216 web-safe colours: six levels (0, 51, ..., 255) per channel.
const Palette& webPalette();

// The 256-colour Windows palette: the 20 static system colours (ten first,
// ten last) around the 216-colour cube, with grey steps filling the rest.
const Palette& windowsPalette();

// An adaptive palette of at most `maxColours` (1 to 256) colours for an
// RGB888 bitmap: its own colours when it has no more than that, otherwise
// colours chosen by Wu's variance-minimising box cuts of the colour cube.
// `exact`, when given, tells whether the palette holds every colour of the
// bitmap.
Palette adaptivePalette(const QImage& rgb, int maxColours, bool* exact = nullptr);

} // namespace brevora
