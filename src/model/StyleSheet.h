#pragma once
// A named style of the document; also serves as a hyperlink style.
#include "model/Types.h"

#include <string>

namespace brevora {

struct StyleSheet {
    std::string name;
    std::int32_t refID = 0;
    std::int32_t unnamed1 = 0; // saved, not used further
    std::int32_t unnamed2 = 0; // set to 0 when a style is created
    Colour borderColor = kBlack;
    std::int32_t borderColorRefID = 0;
    std::int32_t borderWidth = 0;
    Colour fillColor = kWhite;
    std::int32_t fillColorRefID = 1;
    std::string fontName = "Arial";
    std::int32_t fontSize = 12;
    bool bold = false, italic = false, underline = false;
    std::int32_t align = 0;
    Colour textColor = kBlack;
    std::int32_t textColorRefID = 0;
};

} // namespace brevora
