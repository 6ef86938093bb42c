#pragma once
// Table box (kind 5) with its grid of cells, stored row by row.
#include "model/PictureBox.h"
#include "model/GraphicTextBox.h"

#include <array>
#include <vector>

namespace brevora {

enum VerticalAlign : std::int32_t { kVAlignTop = 0, kVAlignMiddle = 1, kVAlignBottom = 2 };

// A cell: its own common fields (its box is the cell's rectangle; bgclr -1 means no
// cell colour), a complete text and a complete background picture.
struct TableCell : PageObjectBase {
    TableCell() = default;
    TableCell(const TableCell&) = default;
    TableCell& operator=(const TableCell&) = default;

    std::int32_t verticalAlign = kVAlignTop;
    GraphicTextBox text;
    PictureBox picture;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::array<std::int32_t, 2> keptValues{}; // stored and restored unchanged
    // Cell and row extended attributes and row markup.
    std::array<std::string, 6> strings;
};

enum SizeUnit : std::int32_t { kUnitPixels = 0, kUnitPercent = 1 };

struct TableBox : PageObjectBase {
    TableBox()
    {
        objType = kTableBox;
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
    std::vector<TableCell> cells; // rows x columns, cell (r, c) at r x columns + c

    TableCell* cell(int r, int c)
    {
        const std::size_t i = std::size_t(r) * std::size_t(columns) + std::size_t(c);
        return (r < 0 || c < 0 || c >= columns || i >= cells.size()) ? nullptr : &cells[i];
    }
};

} // namespace brevora
