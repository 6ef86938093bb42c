#pragma once
// The frame of every page: head, body, wrapper block, form and trailer, the style
// blocks of the three CSS modes and the external style sheet.
#include "builder/emitters/BuildState.h"

#include <string>

namespace brevora {

// CSS declarations of the page's wrapper block, from its size and alignment.
std::string pageWrapperStyle(const PageHeaderBase& page);

// True when the page file is written as an ASP.NET page.
bool isAspxPage(const std::string& fileName, bool aspxControls);

// Everything up to and including the "After <BODY>" markup, appended to state.out.
void writePageHead(BuildState& state);

// The end of the page, appended to state.out.
void writePageTrailer(BuildState& state);

// The text of "BVStyles.css": style sheet rules, then page and box rules of every page.
std::string externalStyleSheet(Document& doc, const BuildSettings& settings);

// One style sheet as a class rule ".c<id>{...}".
std::string styleSheetRule(const StyleSheet& style);

} // namespace brevora
