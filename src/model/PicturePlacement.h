#pragma once
// Where a picture sits in its box: the placement rules shared by the commands and the
// property palette.
#include "model/PicObj.h"

namespace brevora {

// "Fit Box To Picture": the offset becomes 0, 0 and the box as large as the source
// picture at its scales (truncated). A box whose picture has no size keeps its own, so
// that it never shrinks to nothing; false then.
bool fitBoxToPicture(PicObj& box);

// Turning "Pass-through" on publishes the source file as it is: a scaled picture, or one
// whose stored size differs from the box, goes back to offset 0, 0 and 100 % and the box
// is fitted to it. True when anything changed.
bool placeForPassThrough(PicObj& box);

} // namespace brevora
