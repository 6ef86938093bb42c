#pragma once
// Graphic text box (kind 1): text drawn with one font, published as HTML text or as a
// picture. Also the text of every table cell.
#include "model/GifJpegSettings.h"
#include "model/PageObjectBase.h"

#include <array>
#include <string>
#include <vector>

namespace brevora {

enum TextAlign : std::int32_t { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

struct GraphicTextBox : PageObjectBase {
    GraphicTextBox() { objType = kGraphicTextBox; }

    std::array<std::int32_t, 4> workValues{}; // not saved
    std::int32_t align = kAlignLeft;
    std::string fontName = "Arial";
    std::int32_t fontSize = 12; // points
    Colour textColor = kBlack;
    std::int32_t textColorRefID = 0; // not saved
    bool bold = false, italic = false, underline = false;
    bool keptFlag = true; // stored and restored unchanged
    PictureExportSettings exportSettings;
    bool keptFlagAfterGif = false; // stored and restored unchanged
    std::string secondString;
    std::string text; // lines separated by CR LF
    // In-text hyperlinks, "words=target", in the order they were added.
    std::vector<std::string> linkList;
};

} // namespace brevora
