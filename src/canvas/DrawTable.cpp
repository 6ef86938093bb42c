// Table boxes: the cell grid with each cell's picture and text.
#include "canvas/DrawPass.h"
#include "canvas/DrawSupport.h"
#include "canvas/Drawers.h"

#include "model/PageHeader.h"
#include "model/TableObj.h"

#include <cmath>

namespace brevora {

namespace {

// The cell's frame: its box inside the table, moved in by half the spacing and the
// border's share.
QRect cellFrame(const TableObj& t, const CellObj& cell)
{
    const int b = t.borderWidth, s = t.cellSpacing;
    // Each cell moves in by half the spacing plus its share of the border; with border 4, spacing
    // 6 and 2 columns, left = box left + 3 + 2. The zero checks keep an empty table from dividing
    // by zero.
    const int left = t.bBoxL + cell.bBoxL + s / 2 + (t.columns ? b / t.columns : 0);
    const int top = t.bBoxT + cell.bBoxT + s / 2 + (t.rows ? b / t.rows : 0);
    return boxRect(left, top, t.bBoxL + cell.bBoxL + cell.bBoxW, t.bBoxT + cell.bBoxT + cell.bBoxH);
}

} // namespace

QRect cellRect(const TableObj& t, const CellObj& cell)
{
    // The whole cell box on the page, without spacing or border; used for the handles.
    return QRect(t.bBoxL + cell.bBoxL, t.bBoxT + cell.bBoxT, cell.bBoxW, cell.bBoxH);
}

QRect cellPictureRect(const TableObj& t, const CellObj& cell)
{
    const QRect frame = cellFrame(t, cell);
    const int p = t.cellPadding;
    // Padding comes off each side: a frame 100 wide with padding 4 gives width 92.
    return QRect(frame.left() + p, frame.top() + p, frame.width() - 2 * p, frame.height() - 2 * p);
}

void drawTable(DrawContext& ctx, TableObj& o)
{
    // Width from the page width, truncated: page 800 at 50% gives 400.
    if (o.widthUnit == kUnitPercent && ctx.page)
        o.bBoxW = static_cast<int>(std::trunc(ctx.page->pageW * o.widthValue / 100.0));
    if (o.heightUnit == kUnitPercent)
        o.bBoxH = static_cast<int>(std::trunc(o.heightValue / 100.0 * ctx.defPageH));
    framePixels(*ctx.bitmap, objectRect(o), canvas_colours::kBlue);
    // Negative counts count as zero; a shorter cell list draws fewer cells.
    const int cells = std::max(0, o.rows) * std::max(0, o.columns);
    for (int i = 0; i < cells && i < int(o.cells.size()); ++i) {
        CellObj& cell = o.cells[std::size_t(i)];
        framePixels(*ctx.bitmap, cellFrame(o, cell), canvas_colours::kBlue);
        PicObj& pic = cell.picture;
        const QRect inner = cellPictureRect(o, cell);
        // The picture box is reset to the padded frame on every draw, so it follows the table.
        pic.bBoxL = inner.left();
        pic.bBoxT = inner.top();
        pic.bBoxW = inner.width();
        pic.bBoxH = inner.height();
        drawPictureBox(ctx, pic);
        if (!cell.text.text.empty()) {
            TextObj& text = cell.text;
            // The text takes the picture's rectangle and is drawn over it.
            text.bBoxL = pic.bBoxL;
            text.bBoxT = pic.bBoxT;
            text.bBoxW = pic.bBoxW;
            text.bBoxH = pic.bBoxH;
            drawTextBox(ctx, text);
        }
        if (ctx.currentCell == &cell)
            drawHandles(*ctx.bitmap, cellRect(o, cell));
    }
    drawBoxOutline(ctx, o);
}

} // namespace brevora
