// Table boxes: the cell grid with each cell's picture and text.
#include "builder/DrawPass.h"
#include "builder/DrawSupport.h"
#include "builder/Drawers.h"

#include "model/PageHeader.h"
#include "model/TableObj.h"

#include <cmath>

namespace brevora {

void drawTable(DrawContext& ctx, TableObj& o)
{
    if (o.widthUnit == kUnitPercent && ctx.page)
        o.bBoxW = static_cast<int>(std::trunc(ctx.page->pageW * o.widthValue / 100.0));
    if (o.heightUnit == kUnitPercent)
        o.bBoxH = static_cast<int>(std::trunc(o.heightValue / 100.0 * ctx.defPageH));
    const int L = o.bBoxL, T = o.bBoxT;
    // The blue frames of the table and its cells are marks for editing, like the dotted
    // outlines: hidden with the guides, since the published table has none.
    if (ctx.showGuides)
        framePixels(*ctx.bitmap, QRect(L, T, o.bBoxW, o.bBoxH), canvas_colours::kBlue);
    const int b = o.borderWidth, s = o.cellSpacing, p = o.cellPadding;
    const int cells = std::max(0, o.rows) * std::max(0, o.columns);
    for (int i = 0; i < cells && i < int(o.cells.size()); ++i) {
        CellObj& cell = o.cells[std::size_t(i)];
        const int left = L + cell.bBoxL + s / 2 + (o.columns ? b / o.columns : 0);
        const int top = T + cell.bBoxT + s / 2 + (o.rows ? b / o.rows : 0);
        const int right = L + cell.bBoxL + cell.bBoxW;
        const int bottom = T + cell.bBoxT + cell.bBoxH;
        if (ctx.showGuides)
            framePixels(*ctx.bitmap, boxRect(left, top, right, bottom), canvas_colours::kBlue);
        PicObj& pic = cell.picture;
        pic.bBoxL = left + p;
        pic.bBoxT = top + p;
        pic.bBoxW = right - left - 2 * p;
        pic.bBoxH = bottom - top - 2 * p;
        drawPictureBox(ctx, pic);
        if (!cell.text.text.empty()) {
            TextObj& text = cell.text;
            text.bBoxL = pic.bBoxL;
            text.bBoxT = pic.bBoxT;
            text.bBoxW = pic.bBoxW;
            text.bBoxH = pic.bBoxH;
            drawTextBox(ctx, text);
        }
        if (ctx.currentCell == &cell)
            drawHandles(*ctx.bitmap, QRect(L + cell.bBoxL, T + cell.bBoxT, cell.bBoxW, cell.bBoxH));
    }
    drawBoxOutline(ctx, o);
}

} // namespace brevora
