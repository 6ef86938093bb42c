#pragma once
// The cell grid of a table box: every cell gets its column and row and an equal share of
// the table's width and height, less the spacing and the border. Runs when a table is
// made by duplication or paste, after a table or one of its cells is resized, and when
// its width, height or their units change.
#include "model/TableBox.h"

namespace brevora {

class UniqueIds;

// Lays out the table's cells; pageW and pageH give percent sizes their pixels. A cell's
// picture follows its cell and keeps its placement; a cell without a picture gets a fresh
// picture box of the cell's size (with an ID from ids). A table without rows or columns
// has no layout; only the cells the table holds are laid out.
void layoutCells(TableBox& table, int pageW, int pageH, UniqueIds& ids);

} // namespace brevora
