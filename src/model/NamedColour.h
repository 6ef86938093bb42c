#pragma once
// A named colour of the document.
#include "model/Types.h"

#include <string>

namespace brevora {

struct NamedColour {
    std::int32_t refID = 0;
    Colour value = kBlack;
    std::string name;
};

} // namespace brevora
