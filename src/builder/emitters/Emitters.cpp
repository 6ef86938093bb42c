/*
 * Dispatches each box to the content function for its kind and wraps the result in the box's
 * positioned block, posting a status note first. emitterFor picks an entry by objType, and graphic
 * text boxes are split into a rendered form and an HTML form. Shared helpers build image tags,
 * image maps from the page's hot spots, and render targets with any old file removed.
 */
#include "builder/emitters/Emitters.h"

#include "builder/emitters/BoxStyle.h"
#include "model/PageObjects.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/files/SiteFiles.h"

#include <unistd.h>

namespace brevora {

namespace {

using Content = std::string (*)(BuildState&, PageObjectBase&);

// One dispatch entry: the note shown before the box and the function that produces its content.
struct Emitter {
    const char* note; // the status note, or nullptr for none
    Content content;
};

constexpr Emitter kGraphicText{"Processing Graphic Textbox", graphicTextContent};
constexpr Emitter kHtmlText{"Processing HTML Textbox", htmlTextContent};
// The trailing space separates the note from the picture's file name, which emitBox appends.
constexpr Emitter kPicture{"Processing PictureBox ", pictureContent};
constexpr Emitter kLine{"Processing Line", lineContent};
constexpr Emitter kTable{"Processing Table", tableContent};
constexpr Emitter kMedia{"Processing Media Box", mediaContent};
constexpr Emitter kHtmlBox{nullptr, htmlBoxContent};
constexpr Emitter kButton{"Processing Button", buttonContent};
constexpr Emitter kCheck{"Processing Check - Option Control", checkContent};
constexpr Emitter kTextField{nullptr, textFieldContent};
constexpr Emitter kTextArea{nullptr, textAreaContent};
constexpr Emitter kSelect{"Processing Selector Control", selectContent};

const Emitter* emitterFor(const PageObjectBase& box)
{
    switch (box.objType) {
    case kGraphicTextBox:
        // isRenderedTextBox chooses between the bitmap emitter and the HTML text emitter.
        return isRenderedTextBox(box) ? &kGraphicText : &kHtmlText;
    case kPictureBox: return &kPicture;
    case kLineBox: return &kLine;
    case kTableBox: return &kTable;
    case kMediaBox: return &kMedia;
    case kHtmlTextBox: return &kHtmlBox;
    case kFormButton: return &kButton;
    case kFormCheckBox: return &kCheck;
    case kFormTextField: return &kTextField;
    case kFormTextArea: return &kTextArea;
    case kFormList: return &kSelect;
    default: return nullptr; // guides, hot spots and unknown kinds
    }
}

} // namespace

void emitBox(BuildState& state, PageObjectBase& box)
{
    const Emitter* emitter = emitterFor(box);
    if (!emitter)
        return;
    if (emitter->note) {
        std::string note = emitter->note;
        if (const auto* picture = as<PictureBox>(&box))
            note += fileNameOf(picture->file);
        state.progress.note(note);
    }
    // The content first: it may render pictures, and a failed picture ends the build.
    std::string content = emitter->content(state, box);
    state.out += boxOpeningTag(state, box);
    state.out += content;
    state.out += kBoxClosingTag;
}

std::string imageTag(const std::optional<std::string>& url, const std::string& attributes)
{
    if (!url)
        return "<img " + attributes + " >\n";
    return "<a href=\"" + *url + "\" ><img " + attributes + " ></a>\n";
}

std::string imageMap(const BuildState& state, const PageObjectBase& box)
{
    std::string areas;
    for (const PageObjectBase* o : state.page->objects) {
        if (o->objType != kHotSpot)
            continue;
        // Only a hot spot's top-left corner is tested, so a spot may run past the box's edge.
        if (o->bBoxL < box.bBoxL || o->bBoxL >= box.bBoxL + box.bBoxW || o->bBoxT < box.bBoxT
            || o->bBoxT >= box.bBoxT + box.bBoxH)
            continue;
        // Coordinates are relative to the box: a spot at (110,60) sized 20 x 10 over a box at
        // (100,50) gives coords 10,10,30,20.
        const int x1 = o->bBoxL - box.bBoxL, y1 = o->bBoxT - box.bBoxT;
        areas += "<area shape=\"rect\" coords=\"" + std::to_string(x1) + "," + std::to_string(y1) + ","
            + std::to_string(x1 + o->bBoxW) + "," + std::to_string(y1 + o->bBoxH) + "\" href=\""
            + state.link(o->href) + "\" >";
    }
    if (areas.empty())
        return {};
    // The map is named "MapName" followed by the box's objID.
    return "<map name=\"MapName" + std::to_string(box.objID) + "\" >" + areas + "</map>";
}

std::string renderTarget(const std::string& folder, const std::string& name)
{
    const std::string path = folder + name;
    // An existing directory is left in place; only a non-directory entry is unlinked.
    if (pathExists(path) && !isDirectory(path))
        ::unlink(path.c_str());
    return path;
}

// A line has no inner content; its look comes wholly from the size and background in boxStyle.
std::string lineContent(BuildState&, PageObjectBase&) { return {}; }

} // namespace brevora
