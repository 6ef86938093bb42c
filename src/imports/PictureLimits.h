#pragma once
// Bounds every picture decoder honours, so that a file that lies about its
// size, a truncated file or a decompression bomb fails instead of exhausting
// memory. They are checked against the picture's header before any pixel
// buffer is made.
#include "model/CheckedArithmetic.h"

#include <concepts>
#include <cstdint>

namespace brevora {

// Largest picture we decode: 50 million pixels (8660 x 5773), far beyond any
// picture a web page shows, and a side of at most 32767 pixels.
inline constexpr std::int64_t kMaxPicturePixels = 50000000;
inline constexpr int kMaxPictureSide = 32767;

// Largest picture file we read into memory.
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(512) * 1024 * 1024;

// Heap a single decode may take beyond the decoded bitmap itself.
inline constexpr std::int64_t kMaxDecoderMemoryBytes = std::int64_t(1024) * 1024 * 1024;

// True when a header's width and height, of whatever integer type the decoder
// reports them in, are within the bounds above.
template <std::integral W, std::integral H>
bool pictureSizeAllowed(W width, H height)
{
    const std::optional<int> w = checkedCast<int>(width);
    const std::optional<int> h = checkedCast<int>(height);
    if (!w || !h || *w <= 0 || *h <= 0 || *w > kMaxPictureSide || *h > kMaxPictureSide)
        return false;
    const std::optional<std::int64_t> pixels = checkedProduct(*w, *h);
    return pixels && *pixels <= kMaxPicturePixels;
}

} // namespace brevora
