/*
 * Holds the colour arithmetic behind the colour lists. A colour value packs red in the low byte,
 * then green, then blue. The colour list is the six fixed entries, built once from their entry
 * texts, followed by the document's colours. colourEntryAt() and colourEntryIndex() map between a
 * list position and an entry by that same order, and entry texts round-trip through
 * colourEntryText(), entryColour() and entryName().
 */
#include "builder/notation/ColourMaths.h"

#include "builder/notation/HexColour.h"

#include <algorithm>
#include <cmath>

namespace brevora {

int redOf(Colour c) { return c & 0xFF; }
int greenOf(Colour c) { return (c >> 8) & 0xFF; }
int blueOf(Colour c) { return (c >> 16) & 0xFF; }

Colour rgbColour(std::int64_t red, std::int64_t green, std::int64_t blue)
{
    // Masking before shifting keeps an out-of-range channel from spilling into the next one: red
    // 0x1FF gives red 0xFF and leaves green untouched.
    return Colour((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

Colour cmykColour(double cyan, double magenta, double yellow, double black)
{
    // Example: C=M=Y=K=0 gives k=255 and each channel 511, whose low byte 0xFF makes white; K=100
    // alone gives k=0 and each channel 256, whose low byte 0 makes black.
    const double k = 255.0 - (black + cyan * 0.25) * 2.55;
    auto channel = [k](double ink) {
        double v = 256.0 - ink * 2.55 + k;
        // A NaN or an infinity from an absurd input lands on an end of the range too.
        if (!(v >= 256.0))
            v = 256.0;
        // A v below 256 has already become 256 above, which is 0 after the mask.
        if (v > 511.0)
            v = 511.0;
        return static_cast<std::int64_t>(std::trunc(v));
    };
    return rgbColour(channel(cyan), channel(magenta), channel(yellow));
}

std::string colourEntryText(Colour value, std::string_view name)
{
    return (value == kNoColour ? std::string("-1-1-1") : colourToHex(value)) + " " + std::string(name);
}

Colour entryColour(std::string_view text)
{
    // Any text that starts with "-1-1-1" means no colour, whatever name follows.
    if (text.substr(0, 6) == "-1-1-1")
        return kNoColour;
    return hexToColour(text.substr(0, 6));
}

// Skips the six digits and the blank, so "FF0000 Red" gives "Red"; a text of seven characters or
// fewer gives an empty name.
std::string entryName(std::string_view text) { return text.size() > 7 ? std::string(text.substr(7)) : std::string(); }

const std::array<ColourEntry, kFixedColourEntries>& fixedColourEntries()
{
    // Built once, on the first call; each row's colour and name come from its own text, so the
    // text and the value always agree.
    static const std::array<ColourEntry, kFixedColourEntries> entries = [] {
        const struct {
            const char* text;
            std::int32_t refID;
        } rows[kFixedColourEntries] = {{"-1-1-1 None", -1}, {"000000 Black", 0}, {"FFFFFF White", 1},
                                       {"FF0000 Red", 2},   {"00FF00 Green", 3}, {"0000FF Blue", 4}};
        std::array<ColourEntry, kFixedColourEntries> out;
        for (int i = 0; i < kFixedColourEntries; ++i)
            out[i] = {rows[i].text, entryColour(rows[i].text), rows[i].refID, entryName(rows[i].text)};
        return out;
    }();
    return entries;
}

std::vector<ColourEntry> colourEntries(const Document& doc)
{
    std::vector<ColourEntry> out(fixedColourEntries().begin(), fixedColourEntries().end());
    for (const NamedColour* c : doc.colours)
        out.push_back({colourEntryText(c->value, c->name), c->value, c->refID, c->name});
    return out;
}

ColourEntry colourEntryAt(const Document& doc, int index)
{
    if (index >= 0 && index < kFixedColourEntries)
        return fixedColourEntries()[std::size_t(index)];
    // Positions past the fixed six index doc.colours from 0; a null result from at(), like a
    // negative index, falls through to the empty entry.
    if (const NamedColour* c = index >= kFixedColourEntries ? doc.colours.at(index - kFixedColourEntries) : nullptr)
        return {colourEntryText(c->value, c->name), c->value, c->refID, c->name};
    return {{}, kNoColour, 0, {}};
}

int colourEntryIndex(const Document& doc, std::int32_t refID)
{
    // RefIDs -1 to 4 map straight to positions 0 to 5, before any document colour is looked at.
    if (refID >= -1 && refID <= 4)
        return refID + 1;
    int i = kFixedColourEntries;
    // The search runs in list order, so the first colour with the RefID wins.
    for (const NamedColour* c : doc.colours) {
        if (c->refID == refID)
            return i;
        ++i;
    }
    return -1;
}

} // namespace brevora
