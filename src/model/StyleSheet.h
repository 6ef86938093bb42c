#pragma once
// A named style of the document; also serves as a hyperlink style.
#include "model/Types.h"

#include <array>
#include <string>

namespace brevora {

struct StyleSheet {
    std::string name;
    std::int32_t refID = 0;
    // Stored and restored unchanged; the second is 0 for a new style.
    std::array<std::int32_t, 2> keptValues{};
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
