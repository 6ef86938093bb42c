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

struct EncodingOptions {
    bool passThrough = false;
    bool bilinear = false;
    int jpegQuality = 75;        // 0 to 100
    bool jpegProgressive = false;
    int gifColors = 256;         // 1 to 256, for the adaptive palette
    int gifDither = GifDitherFloydSteinberg;
    int gifPalette = kGifAdaptive;    // GifPalette
    int gifCompression = kGifLZW;     // GifCompression
};

// The options of a box: its GIF and JPEG settings and, for picture boxes,
// pass-through and bilinear.
inline EncodingOptions encodingOptionsFrom(const PictureExportSettings& settings,
                                           bool passThrough = false, bool bilinear = false)
{
    EncodingOptions options;
    options.passThrough = passThrough;
    options.bilinear = bilinear;
    options.jpegQuality = settings.jpegQuality;
    options.jpegProgressive = settings.jpegProgressive;
    options.gifColors = settings.gifColors;
    options.gifDither = settings.gifDither;
    options.gifPalette = settings.gifPalette;
    options.gifCompression = settings.gifCompression;
    return options;
}

} // namespace brevora
