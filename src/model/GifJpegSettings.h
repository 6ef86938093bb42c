#pragma once
// Publishing settings of boxes that can be written as GIF or JPEG pictures.
#include <cstdint>

namespace brevora {

// GIF palette index: "Adaptive", "Windows 256", "Web 216".
enum GifPalette : std::int32_t { kGifAdaptive = 0, kGifWindows256 = 1, kGifWeb216 = 2 };
// GIF compression index: "LZW", "RLE".
enum GifCompression : std::int32_t { kGifLZW = 0, kGifRLE = 1 };

struct PictureExportSettings {
    std::int32_t jpegQuality = 75;
    bool jpegProgressive = false;
    std::int32_t gifColors = 256;
    std::int32_t gifDither = 1; // nine modes, "Nearest color" first, "Floyd Steinberg Diffusion" second
    std::int32_t gifPalette = kGifAdaptive;
    std::int32_t gifCompression = kGifLZW;
    bool operator==(const PictureExportSettings&) const = default;
};

} // namespace brevora
