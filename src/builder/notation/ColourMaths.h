#pragma once
// The colour arithmetic of the colour dialogs and the colour lists: RGB channels, the
// CMYK rule of "Color Options", and the colour entries every colour list shows (six
// hexadecimal digits red first, a blank, the name; "-1-1-1 None" for no colour). The
// first six entries are fixed; the document's colours follow in list order, so an
// entry's position names its colour even when two colours share a name.
#include "model/Document.h"
#include "model/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

// Red, green and blue of a colour value (0x00BBGGRR).
int redOf(Colour c);
int greenOf(Colour c);
int blueOf(Colour c);

// A colour from three channels, of which only the low 8 bits count.
Colour rgbColour(std::int64_t red, std::int64_t green, std::int64_t blue);

// The CMYK rule of "Color Options", all in floating point: k = 255 - (K + C x 0.25) x 2.55;
// each channel v = 256 - ink x 2.55 + k (ink C for red, M for green, Y for blue), held to
// 256..511, truncated, its low 8 bits kept. 0/0/0/0 is white; K = 100 alone is black.
Colour cmykColour(double cyan, double magenta, double yellow, double black);

// One entry of a colour list.
struct ColourEntry {
    std::string text;   // "FF0000 Red", "-1-1-1 None"
    Colour value = kNoColour;
    std::int32_t refID = -1;
    std::string name;
};

inline constexpr int kFixedColourEntries = 6;

// The entry text of a colour: its six digits, a blank and the name ("-1-1-1 " for none).
std::string colourEntryText(Colour value, std::string_view name);
// What an entry text gives back: -1 for "-1-1-1...", otherwise its first six digits.
Colour entryColour(std::string_view text);
// The name: the text from its eighth character on.
std::string entryName(std::string_view text);

// "None", "Black", "White", "Red", "Green" (00FF00) and "Blue".
const std::array<ColourEntry, kFixedColourEntries>& fixedColourEntries();
// The fixed entries, then one per document colour in list order.
std::vector<ColourEntry> colourEntries(const Document& doc);
// The entry at a position of that list; nothing (refID 0, no colour) beyond its end.
ColourEntry colourEntryAt(const Document& doc, int index);
// The position of the entry of a RefID: -1 to 4 are the fixed entries, any other the
// document colour that has it; -1 when none has.
int colourEntryIndex(const Document& doc, std::int32_t refID);

} // namespace brevora
