/*
 * Computes equal cell rectangles for a table box from its pixel or percent size, and seeds each
 * cell's background picture box when it has no picture yet.
 */
#include "model/TableLayout.h"

#include "model/UniqueIds.h"

#include <algorithm>

namespace brevora {

void layoutCells(TableBox& t, int pageW, int pageH, UniqueIds& ids)
{
    if (t.rows < 1 || t.columns < 1)
        return;
    // Percent sizes truncate: a 640-pixel page at 50 % gives 320.
    const int width = t.widthUnit == kUnitPercent ? int(pageW * t.widthValue * 0.01) : t.bBoxW;
    const int height = t.heightUnit == kUnitPercent ? int(pageH * t.heightValue * 0.01) : t.bBoxH;
    const int b = t.borderWidth, s = t.cellSpacing;
    // Width 300, 3 columns, spacing 4 and border 3 give 300/3 - 4/2 - 3/3 = 97 per cell. Results
    // below 0 clamp to 0.
    const int cw = std::max(0, width / t.columns - s / 2 - b / t.columns);
    const int ch = std::max(0, height / t.rows - s / 2 - b / t.rows);
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            TableCell* cell = t.cell(r, c);
            if (!cell)
                return;
            cell->column = c;
            cell->row = r;
            // Cells are placed at cw times the column plus half the border, with no spacing added
            // between them. The picture takes the same rectangle.
            cell->bBoxL = cw * c + b / 2;
            cell->bBoxT = ch * r + b / 2;
            cell->bBoxW = cw;
            cell->bBoxH = ch;
            PictureBox& p = cell->picture;
            p.bBoxL = cell->bBoxL;
            p.bBoxT = cell->bBoxT;
            p.bBoxW = cw;
            p.bBoxH = ch;
            // A non-zero pictureID or a file name marks an existing picture.
            if (p.pictureID != 0 || !p.file.empty())
                continue; // a picture keeps its offset, scale and proxy factor
            // A seeded picture needs a fresh unique ID and a stored size equal to the cell, at 100
            // % with factor 1.
            p.objID = ids.next();
            p.objType = kPictureBox;
            p.offsetX = p.offsetY = 0;
            p.storedWidth = cw;
            p.storedHeight = ch;
            p.pictureFactor = 1.0;
            p.scaleX = p.scaleY = 1.0;
        }
    }
}

} // namespace brevora
