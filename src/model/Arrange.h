#pragma once
// Arranging boxes on a page: aligning several boxes, the stacking order, copies of a box
// on top of a page, where a pasted box lands, and fitting a picture and its box to each
// other. The commands of the Item and Style menus call these on the window's selection.
#include "model/Document.h"

#include <vector>

namespace brevora {

class UniqueIds;
struct PictureBox;

// What a box is aligned by: 1 top, 2 middle, 3 bottom, 4 left, 5 centre, 6 right.
enum class AlignMode { Top = 1, Middle, Bottom, Left, Centre, Right };

// Moves each box on one axis so that its reference value (an edge or its middle, halves
// in whole numbers) becomes the smallest reference value among them, for every mode.
void alignBoxes(const std::vector<PageObjectBase*>& boxes, AlignMode mode);

enum class StackMove { ToFront, ToBack, Forward, Backward };

struct StackResult {
    bool changed = false; // the page's order changed
    bool beep = false;    // "Send Backward" on the back-most box
};

// Moves the object within its page's stacking order; it becomes the list's current object.
StackResult restack(PageHeaderList& page, PageObjectBase& object, StackMove move);

// A copy of the object on top of the page's stack with a new ID from ids and no master
// link; on a master page it is a master-page item that follows the master's settings. A
// table's cells are laid out again.
PageObjectBase* placeCopy(const PageObjectBase& source, PageHeaderList& page, UniqueIds& ids);

// A box whose right or bottom edge lies beyond the page bitmap is moved back so that the
// edge lies on the bitmap's edge.
void keepInsideBitmap(PageObjectBase& box, int bitmapWidth, int bitmapHeight);

// The picture commands of the Style menu, on a picture box or a table cell's picture.
// Each returns false, changing nothing, when the picture has no file or no source size.
// "Center Picture": the picture, as it is drawn (source size x scale), centred in its box.
bool centrePicture(PictureBox& picture);
// "Fit Picture To Box": scales that make the source fill the box; the offset stays.
bool fitPictureToBox(PictureBox& picture);
// "Fit Picture To Box (Proportional)": one scale from the longer side, offset 0, 0.
bool fitPictureToBoxProportional(PictureBox& picture);
// "Fit Box To Picture": the box takes the picture's drawn size, offset 0, 0; false also
// when that size would be empty.
bool fitBoxToPicture(PictureBox& picture);
// Turning "Pass-through" on publishes the source file as it is: a scaled picture, or one
// whose stored size differs from the box, goes back to offset 0, 0 and 100 % and the box
// is fitted to it. True when anything changed.
bool placeForPassThrough(PictureBox& picture);

// The box takes over another box's picture: its IDs, file, source time, transparent
// colour, offset, scale, picture factor and picture sizes. Geometry and every other field
// stay.
void takePicture(PictureBox& target, const PictureBox& source);

// The box no longer holds a picture: no file, picture IDs and transparent colour -1.
void removePicture(PictureBox& picture);

} // namespace brevora
