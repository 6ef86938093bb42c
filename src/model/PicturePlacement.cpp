/*
 * Sets a picture box's offset, scale and box size so the box matches its source picture.
 * placeForPassThrough resets the scale to 100 % and then reuses fitBoxToPicture to size the box.
 */
#include "model/PicturePlacement.h"

#include <cmath>

namespace brevora {

bool fitBoxToPicture(PicObj& box)
{
    // Truncation toward zero: a 200-pixel source at scale 0.75 gives 150, while a scale small
    // enough to give 0 leaves the box untouched.
    const int w = static_cast<int>(std::trunc(box.sourceWidth * box.scaleX));
    const int h = static_cast<int>(std::trunc(box.sourceHeight * box.scaleY));
    if (w < 1 || h < 1)
        return false;
    box.offsetX = box.offsetY = 0;
    box.bBoxW = w;
    box.bBoxH = h;
    return true;
}

bool placeForPassThrough(PicObj& box)
{
    const bool scaled = box.scaleX != 1.0 || box.scaleY != 1.0;
    if (!scaled && box.storedWidth == box.bBoxW && box.storedHeight == box.bBoxH)
        return false;
    if (box.sourceWidth < 1 || box.sourceHeight < 1)
        return false;
    box.offsetX = box.offsetY = 0;
    box.scaleX = box.scaleY = 1.0;
    fitBoxToPicture(box);
    return true;
}

} // namespace brevora
