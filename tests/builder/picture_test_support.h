#pragma once
// Helpers of the picture tests: test bitmaps and reading GIFs back with giflib (the font
// tests' application is test_support's ensureGuiApplication).
#include "test_support.h"

#include <QImage>
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace brevora::test {

// A smooth, photo-like RGB888 picture: gradients with ripples.
QImage photoLikeImage(int width, int height);

// A picture of a few flat colours in long runs.
QImage runsImage(int width, int height);

// Noise that defeats LZW: every index equally likely.
QImage noiseImage(int width, int height, int colours);

// A GIF as giflib reads it.
struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;          // the global colour table
    std::vector<std::uint8_t> indices;  // one per pixel
    std::optional<int> transparentIndex;
    QRgb pixel(int x, int y) const { return palette[indices[std::size_t(y * width + x)]]; }
};

// Decodes the first image of GIF bytes with giflib; nothing on failure.
std::optional<DecodedGif> decodeGifWithGiflib(const QByteArray& bytes);

} // namespace brevora::test
