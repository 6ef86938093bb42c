// Text boxes: published as HTML text (with linked words) or as a rendered picture.
#include "builder/emitters/BoxStyle.h"
#include "builder/emitters/Emitters.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/notation/HexColour.h"
#include "builder/notation/LinkedWords.h"
#include "model/PageObjects.h"

namespace brevora {

namespace {

// The style attribute of the anchors of linked words, from the box's link style sheet.
std::string linkStyle(const BuildState& state, const GraphicTextBox& text)
{
    if (text.hrefStyleRefID == 0 || text.hrefStyleRefID == -1)
        return {};
    const StyleSheet* s = state.style(text.hrefStyleRefID);
    if (!s)
        return {};
    const std::string colour =
        s->textColor == kNoColour ? "color:#000000;" : "color:#" + colourToHex(s->textColor) + ";";
    return "style=\"font-family:" + s->fontName + ";font-size:" + std::to_string(s->fontSize) + "pt;"
        + colour + (s->underline ? "text-decoration:underline " : "text-decoration:none ") + "\"";
}

} // namespace

std::string graphicTextContent(BuildState& state, PageObjectBase& box)
{
    auto& text = *as<GraphicTextBox>(&box);
    const bool jpeg = text.expformat == kExportJPEG;
    const std::string name = textPictureName(state.page->pageNumber, text.objID, text.expformat);
    std::optional<PointXY> transparent;
    if (!jpeg && text.bgclr == kNoColour)
        transparent = PointXY{1, 1};
    if (!state.check(state.renderer.writeTextBox(
            text, renderTarget(state.settings.siteFolder, name), !jpeg, transparent, state.ui)))
        return {};

    const std::string alt = state.settings.autoAltText == 1 ? " alt=\"" + text.text + "\" " : "";
    // The box's opacity is in its block's style; the picture inside takes no second one,
    // which would make it fainter than the box asks.
    const std::string map = imageMap(state, text);
    const std::string usemap = map.empty() ? "" : " usemap=\"#MapName" + std::to_string(text.objID) + "\" ";
    const bool linked = !text.href.empty();
    const std::string attributes = "src=\"" + state.siteRef(name) + "\" " + alt
        + (linked ? " border=\"0\" " : " ") + text.extTag + usemap;
    return imageTag(linked ? std::optional(state.link(text.href)) : std::nullopt, attributes) + map;
}

std::string htmlTextContent(BuildState& state, PageObjectBase& box)
{
    auto& text = *as<GraphicTextBox>(&box);
    if (!text.dynContent.empty())
        return text.dynContent;
    const std::string style = linkStyle(state, text);
    return linkWords(text.text, "\n", "<br>", text.linkList, [&](const std::string& url) {
        return "<a href=\"" + state.link(url) + "\" " + style + ">";
    });
}

} // namespace brevora
