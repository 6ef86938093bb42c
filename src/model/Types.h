#pragma once
// Small value types shared by the whole document model.
#include <cstdint>

namespace brevora {

// A colour in the Windows layout 0x00BBGGRR (red in the low byte); -1 means no colour
// where a field allows it.
using Colour = std::int32_t;
constexpr Colour kNoColour = -1;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0;

// A 64-bit file time (100 ns units since 1601) held as two ints, low word first.
struct FileTime {
    std::int32_t low = 0;
    std::int32_t high = 0;
    bool operator==(const FileTime&) const = default;
};

// left, top, right, bottom.
struct Rect4 {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const Rect4&) const = default;
};

struct PointXY {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PointXY&) const = default;
};

} // namespace brevora
