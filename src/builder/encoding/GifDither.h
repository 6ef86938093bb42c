#pragma once
// Reduces an RGB888 bitmap to indices into a palette, with one of the nine
// dither modes of the build settings.
#include "builder/encoding/GifPalettes.h"

#include <QImage>
#include <cstdint>
#include <vector>

namespace brevora {

// One palette index per pixel, rows top-down. `exact` tells that every colour
// of the bitmap is in the palette (an adaptive palette of its own colours):
// pixels then map to their own colour and nothing is dithered. A dither mode
// outside 0 to 8 dithers as Floyd-Steinberg.
std::vector<std::uint8_t> mapToPalette(const QImage& rgb, const Palette& palette, int ditherMode,
                                       bool exact);

} // namespace brevora
