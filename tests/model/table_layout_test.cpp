// The cell grid of a table box.
#include "model/TableLayout.h"
#include "model/UniqueIds.h"

#include <array>
#include <gtest/gtest.h>

using namespace brevora;

namespace {
TableBox table(int rows, int columns, int w, int h)
{
    TableBox t;
    t.rows = rows;
    t.columns = columns;
    t.bBoxW = w;
    t.bBoxH = h;
    t.cells.resize(std::size_t(rows * columns));
    return t;
}
} // namespace

TEST(TableLayout, CellsShareTheWidthLessSpacingAndBorder)
{
    TableBox t = table(2, 4, 400, 100);
    t.borderWidth = 5;
    t.cellSpacing = 5;
    UniqueIds ids;
    layoutCells(t, 640, 480, ids);
    for (int c = 0; c < 4; ++c) {
        const TableCell* cell = t.cell(1, c);
        EXPECT_EQ(cell->bBoxW, 97);
        EXPECT_EQ(cell->bBoxL, (std::array{2, 99, 196, 293}[std::size_t(c)]));
        EXPECT_EQ(cell->column, c);
        EXPECT_EQ(cell->row, 1);
        EXPECT_EQ(cell->bBoxH, 100 / 2 - 2 - 5 / 2);
        EXPECT_EQ(cell->picture.bBoxW, 97);
    }
    // A percent width takes the page's width.
    TableBox p = table(1, 2, 10, 10);
    p.widthUnit = kUnitPercent;
    p.widthValue = 50;
    layoutCells(p, 600, 480, ids);
    EXPECT_EQ(p.cell(0, 0)->bBoxW, 150);
    EXPECT_EQ(p.cell(0, 1)->bBoxL, 150);
    // A cell resized by its handles falls back into the uniform grid.
    t.cells[5].bBoxW = 160;
    t.cells[5].bBoxH = 7;
    layoutCells(t, 640, 480, ids);
    for (const TableCell& cell : t.cells) {
        EXPECT_EQ(cell.bBoxW, 97);
        EXPECT_EQ(cell.bBoxH, 46);
    }
}

TEST(TableLayout, ACellPictureFollowsItsCellAndKeepsItsPlacement)
{
    TableBox t = table(1, 2, 200, 50);
    PictureBox& pic = t.cells[1].picture;
    pic.pictureID = 77;
    pic.offsetX = 12;
    pic.scaleX = 0.5;
    pic.pictureFactor = 0.25;
    UniqueIds ids;
    layoutCells(t, 640, 480, ids);
    EXPECT_EQ(pic.bBoxL, 100);
    EXPECT_EQ(pic.offsetX, 12);
    EXPECT_EQ(pic.scaleX, 0.5);
    EXPECT_EQ(pic.pictureFactor, 0.25);
    // The cell without a picture gets a fresh picture box of its size.
    const PictureBox& empty = t.cells[0].picture;
    EXPECT_NE(empty.objID, 0);
    EXPECT_EQ(empty.storedWidth, 100);
    EXPECT_EQ(empty.scaleY, 1.0);
}

TEST(TableLayout, DegenerateTablesLayOutNothingAndNeverGoNegative)
{
    UniqueIds ids;
    TableBox none = table(0, 3, 100, 100);
    layoutCells(none, 640, 480, ids);
    EXPECT_TRUE(none.cells.empty());
    // Fewer cells than rows x columns: only those are laid out.
    TableBox shortTable = table(2, 2, 100, 100);
    shortTable.cells.resize(3);
    layoutCells(shortTable, 640, 480, ids);
    EXPECT_EQ(shortTable.cells[2].row, 1);
    // A border wider than the table leaves cells of width 0, not below.
    TableBox narrow = table(1, 2, 4, 4);
    narrow.borderWidth = 40;
    layoutCells(narrow, 640, 480, ids);
    EXPECT_EQ(narrow.cells[0].bBoxW, 0);
}
