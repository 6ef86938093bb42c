#pragma once
// Resizing the selected box, or the current table cell, by one of its eight handles: the
// hover that shows a handle's cursor, the press that grabs it, the band of the drag and
// the commit at the release. Every tool offers the handles of the selection.
#include "canvas/Handles.h"

#include <QPoint>
#include <QRect>
#include <optional>

namespace brevora {

class DocumentWindow;
struct PointerEvent;

// The rectangle whose handles show, in page pixels: the current table cell's, or the
// selected box's; nothing for no selection or a guide.
std::optional<QRect> handleTarget(const DocumentWindow& window);
// The handles it offers: a selected line's two ends, else all eight.
HandleSet offeredHandles(const DocumentWindow& window);

// Button up: remembers the handle under the pointer and shows its cursor.
void hoverHandles(DocumentWindow& window, const PointerEvent& ev);
// A press on the handle the pointer hovers grabs it (never on a locked box); true when it
// did. The press point becomes the point of the box that stays put.
bool startResize(DocumentWindow& window, const PointerEvent& ev);
// Shows the band of the grabbed handle at the pointer.
void dragResize(DocumentWindow& window, const PointerEvent& ev);
// Gives the box (or cell) the band's edges. A box that would have no width or height
// keeps its rectangle. A picture box keeps its picture where it is on the page; a table
// is laid out again.
void commitResize(DocumentWindow& window);
// Alt+arrow keys: moves the bottom-right corner of the box (or cell) by delta as one undo
// step, the other edges staying. A locked box, and a size that would come to 0 or less,
// stay as they are.
void resizeByKeys(DocumentWindow& window, QPoint delta);

} // namespace brevora
