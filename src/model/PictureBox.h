#pragma once
// Picture box (kind 2); also the background picture of every table cell.
#include "model/GifJpegSettings.h"
#include "model/PageObjectBase.h"

#include <array>
#include <string>

namespace brevora {

// The picture a box shows: where the document's store keeps it, the file it came from,
// its sizes and its placement in the box. Moving a picture to another box, or putting
// one back, copies it whole.
struct BoxPicture {
    std::int32_t pictureID = 0; // 0 = no picture
    std::int32_t secondPictureID = 0; // keeps its picture alive in the store
    std::string file; // path of the source picture
    Colour transparentColor = kNoColour;
    FileTime sourceTime;
    std::int32_t offsetX = 0, offsetY = 0;
    std::int32_t storedWidth = 0, storedHeight = 0;
    std::int32_t sourceWidth = 0, sourceHeight = 0;
    double pictureFactor = 1.0;
    double scaleX = 1.0, scaleY = 1.0;
};

struct PictureBox : PageObjectBase, BoxPicture {
    PictureBox() { objType = kPictureBox; }

    std::array<std::int32_t, 12> keptValues{}; // stored and restored unchanged
    bool passThrough = false;
    bool bilinear = false;
    PictureExportSettings exportSettings;
    bool flag = false;
    std::string altText;
};

} // namespace brevora
