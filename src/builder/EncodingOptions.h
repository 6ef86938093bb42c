#pragma once
// How a rendered box picture is encoded: one record per picture, copied from
// the box's build settings.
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

// A box's GIF and JPEG settings and, for picture boxes, pass-through and bilinear.
struct EncodingOptions : PictureExportSettings {
    bool passThrough = false;
    bool bilinear = false;
};

inline EncodingOptions encodingOptionsFrom(const PictureExportSettings& settings,
                                           bool passThrough = false, bool bilinear = false)
{
    EncodingOptions options;
    static_cast<PictureExportSettings&>(options) = settings;
    options.passThrough = passThrough;
    options.bilinear = bilinear;
    return options;
}

} // namespace brevora
