#pragma once
// Table box (kind 5) with its grid of cells, stored row by row.
#include "model/PicObj.h"
#include "model/TextObj.h"

#include <array>
#include <vector>

namespace brevora {

enum VerticalAlign : std::int32_t { kVAlignTop = 0, kVAlignMiddle = 1, kVAlignBottom = 2 };

// A cell: its own common fields (its box is the cell's rectangle; bgclr -1 means no
// cell colour), a complete text and a complete background picture.
struct CellObj : PageObjectBase {
    CellObj() = default;
    CellObj(const CellObj&) = default;
    CellObj& operator=(const CellObj&) = default;

    std::int32_t verticalAlign = kVAlignTop;
    TextObj text;
    PicObj picture;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t int1 = 0, int2 = 0;
    // Cell and row extended attributes and row markup.
    std::array<std::string, 6> strings;
};

enum SizeUnit : std::int32_t { kUnitPixels = 0, kUnitPercent = 1 };

struct TableObj : PageObjectBase {
    TableObj()
    {
        objType = kTableObj;
        bgclr = kNoColour;
    }

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t cellSpacing = 0;
    std::int32_t cellPadding = 0;
    std::int32_t borderWidth = 0;
    std::int32_t widthUnit = kUnitPixels;
    std::int32_t heightUnit = kUnitPixels;
    std::int32_t widthValue = 100; // used for percent only, 1..100
    std::int32_t heightValue = 10;
    std::vector<CellObj> cells; // rows x columns, cell (r, c) at r x columns + c

    CellObj* cell(int r, int c)
    {
        const std::size_t i = std::size_t(r) * std::size_t(columns) + std::size_t(c);
        return (r < 0 || c < 0 || c >= columns || i >= cells.size()) ? nullptr : &cells[i];
    }
};

} // namespace brevora
