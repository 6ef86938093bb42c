#pragma once
// Colour notation of the generated pages: six upper-case hexadecimal digits, red first.
#include "model/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace brevora {

// "RRGGBB" for a colour value 0x00BBGGRR; the top byte is ignored. No "#".
std::string colourToHex(Colour colour);

// The colour whose digits are the first six characters of text, red first. Characters
// that are missing are left out of the number; a text that does not convert gives 0.
Colour hexToColour(std::string_view text);

// The same reading, with nothing for a text that does not convert (no digits, or a
// character that is not a hexadecimal digit among them).
std::optional<Colour> readHexColour(std::string_view text);

} // namespace brevora
