#pragma once
// Picture box (kind 2); also the background picture of every table cell.
#include "model/GifJpegSettings.h"
#include "model/PageObjectBase.h"

#include <array>
#include <string>

namespace brevora {

struct PicObj : PageObjectBase {
    PicObj() { objType = kPicObj; }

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
    std::array<std::int32_t, 12> twelveValues{};
    bool passThrough = false;
    bool bilinear = false;
    PictureExportSettings exportSettings;
    bool flag = false;
    std::string altText;
};

} // namespace brevora
