#pragma once
// How a rendered box picture is encoded: one record per picture, copied from
// the box's build settings.
namespace brevora {

enum GifPaletteKind { GifPaletteAdaptive = 0, GifPaletteWindows256 = 1, GifPaletteWeb216 = 2 };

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

enum GifCompression { GifCompressionLzw = 0, GifCompressionRle = 1 };

struct EncodingOptions {
    bool passThrough = false;
    bool bilinear = false;
    int jpegQuality = 75;        // 0 to 100
    bool jpegProgressive = false;
    int gifColors = 256;         // 1 to 256, for the adaptive palette
    int gifDither = GifDitherFloydSteinberg;
    int gifPalette = GifPaletteAdaptive;
    int gifCompression = GifCompressionLzw;
};

} // namespace brevora
