/*
 * Converts between colour values laid out as 0x00BBGGRR and their six-digit page notation, red
 * first. Writing emits the low byte first, and reading puts the digit pairs back together in
 * reverse order.
 */
#include "builder/notation/HexColour.h"

#include <cctype>
#include <cstdint>

namespace brevora {

std::string colourToHex(Colour colour)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto value = static_cast<std::uint32_t>(colour);
    std::string out(6, '0');
    // Bytes are taken from low to high, so 0x00336699 writes 99, 66, 33 as "996633".
    for (int i = 0; i < 3; ++i) {
        const unsigned byte = (value >> (8 * i)) & 0xFF;
        out[2 * i] = digits[byte >> 4];
        out[2 * i + 1] = digits[byte & 0xF];
    }
    return out;
}

Colour hexToColour(std::string_view text) { return readHexColour(text).value_or(0); }

std::optional<Colour> readHexColour(std::string_view text)
{
    // Blue, green, red: characters 5-6, 3-4 and 1-2, whichever of them exist.
    auto piece = [&](std::size_t from) {
        return from < text.size() ? text.substr(from, 2) : std::string_view{};
    };
    std::string digits;
    // The pairs are joined blue first so the digits read as one number 0xBBGGRR. "996633" becomes
    // "336699", and a four-character "ABCD" becomes "CDAB" = 0xCDAB.
    digits += piece(4);
    digits += piece(2);
    digits += piece(0);
    // Surrounding blanks are trimmed; anything else that is not a digit fails.
    std::size_t b = 0, e = digits.size();
    while (b < e && std::isspace(static_cast<unsigned char>(digits[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(digits[e - 1])))
        --e;
    if (b == e)
        return std::nullopt;
    // At most six hex digits reach this loop, so value stays within 24 bits and cannot overflow.
    std::uint32_t value = 0;
    for (std::size_t i = b; i < e; ++i) {
        const int c = static_cast<unsigned char>(digits[i]);
        if (!std::isxdigit(c))
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(std::isdigit(c) ? c - '0' : std::toupper(c) - 'A' + 10);
    }
    return static_cast<Colour>(value);
}

} // namespace brevora
