#pragma once
// The emitters: one per kind of published box. Each writes the box's block into the
// current page: its status note, the opening tag, its content, the closing tag.
#include "builder/emitters/BuildState.h"

#include <optional>
#include <string>

namespace brevora {

// Writes one box; boxes of kinds that produce nothing of their own (guides, image-map
// hot spots) write nothing.
void emitBox(BuildState& state, PageObjectBase& box);

// Content of each kind, between the opening and the closing tag.
std::string graphicTextContent(BuildState& state, PageObjectBase& box);
std::string htmlTextContent(BuildState& state, PageObjectBase& box);
std::string pictureContent(BuildState& state, PageObjectBase& box);
std::string lineContent(BuildState& state, PageObjectBase& box);
std::string tableContent(BuildState& state, PageObjectBase& box);
std::string mediaContent(BuildState& state, PageObjectBase& box);
std::string htmlBoxContent(BuildState& state, PageObjectBase& box);
std::string buttonContent(BuildState& state, PageObjectBase& box);
std::string checkContent(BuildState& state, PageObjectBase& box);
std::string textFieldContent(BuildState& state, PageObjectBase& box);
std::string textAreaContent(BuildState& state, PageObjectBase& box);
std::string selectContent(BuildState& state, PageObjectBase& box);

// Helpers shared by several emitters.

// The image map of the hot spots whose top-left corner lies in the box; empty if none.
std::string imageMap(const BuildState& state, const PageObjectBase& box);

// An image tag, inside an anchor when the box has a hyperlink (url is then the link as
// written into the page).
std::string imageTag(const std::optional<std::string>& url, const std::string& attributes);

// The style attribute of a form control (also the download link of a media box).
std::string controlStyle(const BuildState& state, const PageObjectBase& box);

// Prepares folder + name for a file the renderer writes: an existing file (or link)
// there is removed first. Returns the path.
std::string renderTarget(const std::string& folder, const std::string& name);

} // namespace brevora
