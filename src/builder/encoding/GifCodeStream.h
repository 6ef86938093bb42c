#pragma once
// The compressed picture data of a GIF: variable-width codes as any GIF
// decoder reads them, packed least significant bit first.
#include <cstdint>
#include <vector>

namespace brevora {

// Ordinary LZW: strings of pixels are added to the code table as they are
// met; the table is cleared when it holds 4096 codes.
std::vector<std::uint8_t> lzwCodeStream(const std::vector<std::uint8_t>& pixels, int minCodeSize);

// Run-length coding inside the LZW code stream: only runs of one index are
// ever emitted, using the codes a decoder builds for repeated indices, so the
// result is a valid stream for every decoder.
std::vector<std::uint8_t> rleCodeStream(const std::vector<std::uint8_t>& pixels, int minCodeSize);

} // namespace brevora
