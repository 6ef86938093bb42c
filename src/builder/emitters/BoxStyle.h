#pragma once
// The positioned block every published box is written in: the CSS that places and
// decorates a box, and the block's opening tag in each CSS mode.
#include "builder/emitters/BuildState.h"

#include <string>

namespace brevora {

// Opacity between 1 and 99 percent is written; 0 and 100 both mean opaque.
bool hasPartialOpacity(const PageObjectBase& box);

// "filter:alpha(opacity=35);opacity:0.35;-moz-opacity:0.35;"
std::string opacityDeclarations(int percent);

// The CSS text-align value of a text alignment: "left", "center" or "right".
const char* textAlignWord(int align);

// ceiling(value / size x 100), the percentage of a page dimension; 0 on an empty page.
int pagePercent(int value, int size);

// The declarations that place the box on its page, in a fixed order, ending with the
// box's own CSS text. Making the style of a line takes its border away (in the document).
std::string boxStyle(PageObjectBase& box, const PageHeaderBase& page, const BuildSettings& settings,
                     int z);

// The block's opening tag for the current page, by CSS mode; boxes carrying a style
// sheet also name its class.
std::string boxOpeningTag(BuildState& state, PageObjectBase& box);

inline constexpr const char* kBoxClosingTag = "</div>\n";

} // namespace brevora
