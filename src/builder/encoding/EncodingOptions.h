#pragma once
// How a rendered box picture is encoded: the box's own GIF and JPEG settings.
#include "model/GifJpegSettings.h"

namespace brevora {

// The nine dither modes of the build settings, in their list order.
enum GifDitherMode {
    GifDitherNearest = 0,
    GifDitherFloydSteinberg = 1,
    GifDitherStucki = 2,
    GifDitherSierra = 3,
    GifDitherJarvisJudiceNinke = 4,
    GifDitherStevensonArce = 5,
    GifDitherBurkes = 6,
    GifDitherOrdered = 7,
    GifDitherNone = 8,
};

// The encoders read nothing of a box but its GIF and JPEG settings.
using EncodingOptions = PictureExportSettings;

} // namespace brevora
