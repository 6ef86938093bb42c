// Table boxes: the cell grid with each cell's colour, picture and text as the published
// table shows them, the border the published table has, and the blue frames of the cells
// while the guides show.
#include "builder/drawing/DrawPass.h"
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/notation/GeneratedNames.h"

#include "model/PageHeader.h"
#include "model/TableBox.h"

#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace brevora {

namespace {

// The colours browsers give the border of a table with a border width: the table's own
// border stands out (lighter on its top and left), each cell's is sunk (darker there).
const QColor kBorderLight(168, 168, 168);
const QColor kBorderDark(84, 84, 84);

void raisedFrame(QImage& img, const QRect& r, int width, const QColor& topLeft, const QColor& bottomRight)
{
    for (int i = 0; i < width && r.width() > 2 * i && r.height() > 2 * i; ++i) {
        const QRect f = r.adjusted(i, i, -i, -i);
        fillPixels(img, QRect(f.left(), f.top(), f.width(), 1), topLeft);
        fillPixels(img, QRect(f.left(), f.top(), 1, f.height()), topLeft);
        fillPixels(img, QRect(f.left(), f.bottom(), f.width(), 1), bottomRight);
        fillPixels(img, QRect(f.right(), f.top(), 1, f.height()), bottomRight);
    }
}

// The border of the published table as a browser lays it out: the table's border of b
// pixels around the box, then the cells side by side with the cell spacing between them,
// each column as wide as its first row's cell asks, shrunk or grown in proportion to fill
// the table's width, each row as high as its first cell; every cell one sunk pixel.
void drawPublishedBorder(QImage& img, const TableBox& o, int rows, int columns)
{
    const int b = o.borderWidth, s = std::max(0, o.cellSpacing);
    if (b <= 0 || rows <= 0 || columns <= 0)
        return;
    const QRect box(o.bBoxL, o.bBoxT, o.bBoxW, o.bBoxH);
    raisedFrame(img, box, b, kBorderLight, kBorderDark);
    const auto& cells = o.cells;
    std::vector<int> widths(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        widths[std::size_t(c)] = std::max(0, cells[std::size_t(c)].bBoxW);
    const long asked = std::accumulate(widths.begin(), widths.end(), 0L);
    const long room = std::max(0L, long(o.bBoxW) - 2L * b - long(columns + 1) * s);
    int y = box.top() + b + s;
    for (int r = 0; r < rows; ++r) {
        const int height = std::max(0, cells[std::size_t(r * columns)].bBoxH);
        int x = box.left() + b + s;
        long given = 0, taken = 0;
        for (int c = 0; c < columns; ++c) {
            given += widths[std::size_t(c)];
            const long end = asked > 0 ? given * room / asked : room * (c + 1) / columns;
            const int width = int(end - taken);
            taken = end;
            raisedFrame(img, QRect(x, y, width, height) & box, 1, kBorderDark, kBorderLight);
            x += width + s;
        }
        y += height + s;
    }
}

// The cell's frame: its box inside the table, moved in by half the spacing and the
// border's share.
QRect cellFrame(const TableBox& t, const TableCell& cell)
{
    const int b = t.borderWidth, s = t.cellSpacing;
    const int left = t.bBoxL + cell.bBoxL + s / 2 + (t.columns ? b / t.columns : 0);
    const int top = t.bBoxT + cell.bBoxT + s / 2 + (t.rows ? b / t.rows : 0);
    return boxRect(left, top, t.bBoxL + cell.bBoxL + cell.bBoxW, t.bBoxT + cell.bBoxT + cell.bBoxH);
}

} // namespace

QRect cellRect(const TableBox& t, const TableCell& cell)
{
    return QRect(t.bBoxL + cell.bBoxL, t.bBoxT + cell.bBoxT, cell.bBoxW, cell.bBoxH);
}

QRect cellPictureRect(const TableBox& t, const TableCell& cell)
{
    const QRect frame = cellFrame(t, cell);
    const int p = t.cellPadding;
    return QRect(frame.left() + p, frame.top() + p, frame.width() - 2 * p, frame.height() - 2 * p);
}

void drawTable(DrawContext& ctx, TableBox& o)
{
    if (o.widthUnit == kUnitPercent && ctx.page)
        o.bBoxW = static_cast<int>(std::trunc(ctx.page->pageW * o.widthValue / 100.0));
    if (o.heightUnit == kUnitPercent)
        o.bBoxH = static_cast<int>(std::trunc(o.heightValue / 100.0 * ctx.defPageH));
    // The blue frames of the table and its cells are marks for editing, like the dotted
    // outlines: hidden with the guides, since the published table has none.
    if (ctx.showGuides)
        framePixels(*ctx.bitmap, objectRect(o), canvas_colours::kBlue);
    const int cells = std::min(std::max(0, o.rows) * std::max(0, o.columns), int(o.cells.size()));
    for (int i = 0; i < cells; ++i) {
        TableCell& cell = o.cells[std::size_t(i)];
        // The cell's colour fills the cell as the page's td does; its picture is the
        // cell's background where the page has one.
        if (cell.bgclr != kNoColour)
            fillPixels(*ctx.bitmap, cellFrame(o, cell), toQColor(cell.bgclr));
        if (ctx.showGuides)
            framePixels(*ctx.bitmap, cellFrame(o, cell), canvas_colours::kBlue);
        PictureBox& pic = cell.picture;
        const QRect inner = cellPictureRect(o, cell);
        pic.bBoxL = inner.left();
        pic.bBoxT = inner.top();
        pic.bBoxW = inner.width();
        pic.bBoxH = inner.height();
        if (publishesCellPicture(cell)) {
            drawPictureBox(ctx, pic);
        } else if (ctx.showGuides) {
            // Only its marks: the page shows neither a picture nor the picture's colour.
            const Colour fill = std::exchange(pic.bgclr, kNoColour);
            drawPictureBox(ctx, pic);
            pic.bgclr = fill;
        }
        cell.text.bBoxL = inner.left();
        cell.text.bBoxT = inner.top();
        cell.text.bBoxW = inner.width();
        cell.text.bBoxH = inner.height();
        drawCellText(ctx, cell, inner);
        if (ctx.currentCell == &cell)
            drawHandles(*ctx.bitmap, cellRect(o, cell));
    }
    // Over the cells' pictures, as a browser draws borders over backgrounds.
    const int columns = std::max(0, o.columns);
    drawPublishedBorder(*ctx.bitmap, o, columns > 0 ? int(writtenCellCount(o)) / columns : 0, columns);
    drawBoxOutline(ctx, o);
}

} // namespace brevora
