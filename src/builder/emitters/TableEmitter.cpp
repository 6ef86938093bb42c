// Table boxes: an HTML table with one cell per TableCell.
#include "builder/emitters/BoxStyle.h"
#include "builder/emitters/Emitters.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/notation/HexColour.h"
#include "builder/notation/LinkedWords.h"
#include "builder/emitters/PictureFiles.h"
#include "model/PageObjects.h"

#include <algorithm>

namespace brevora {

namespace {

// Any value other than middle or bottom, unset included, gives top.
const char* valignWord(int align)
{
    switch (align) {
    case kVAlignMiddle: return "center";
    case kVAlignBottom: return "bottom";
    default: return "top";
    }
}

// Builds an inline span carrying the text box's font, colour and border, with z-index taken from
// its object id. CR/LF pairs become <BR>, and linked words become anchors through state.link.
std::string cellTextSpan(BuildState& state, const GraphicTextBox& text)
{
    std::string span = "<span style=\"font-family:" + text.fontName + ";font-size:"
        + std::to_string(text.fontSize) + "pt" + ";font-style:" + (text.italic ? "italic" : "normal")
        // The text's weight and underline, which the canvas shows, only where they are set.
        + (text.bold ? ";font-weight:bold" : "") + (text.underline ? ";text-decoration:underline" : "")
        + ";text-align:" + textAlignWord(text.align) + ";color:" + colourToHex(text.textColor)
        + ";border-style:solid" + ";border-width:" + std::to_string(text.brdsize)
        + ";border-color:" + colourToHex(text.brdclr) + ";z-index:" + std::to_string(text.objID)
        + ";word-wrap:break-word;" + "\" " + text.extTag + " >\n ";
    span += linkWords(text.text, "\r\n", "<BR>", text.linkList, [&](const std::string& url) {
        return "<a href=\"" + state.link(url) + "\">";
    });
    return span + "</span>\n";
}

std::string cellContent(BuildState& state, const TableBox& table, TableCell& cell)
{
    std::string colour;
    if (cell.bgclr != kNoColour)
        colour = "bgcolor=\"#" + colourToHex(cell.bgclr) + "\" ";
    std::string background;
    if (publishesCellPicture(cell)) {
        std::optional<PointXY> transparent;
        // The table's background colour decides, not the cell's: transparency is used only when
        // the table has none.
        if (table.bgclr == kNoColour)
            transparent = cell.picture.transpix;
        const std::optional<std::string> name =
            producePicture(state, cell.picture, state.settings.siteFolder, transparent);
        // A picture that could not be produced gives an empty string for the whole cell.
        if (!name)
            return {};
        background = "background=\"" + state.siteRef(*name) + "\"";
    }
    // The text's alignment goes on the cell too: the span's text-align is lost on an inline
    // element, and a browser would show the text left whatever it asks.
    std::string align;
    // Left is the cell's default, so align is written only for other alignments of shown text. A
    // cell with dynamic content takes none.
    if (!cell.text.text.empty() && cell.dynContent.empty() && cell.text.align != kAlignLeft)
        align = "align=\"" + std::string(textAlignWord(cell.text.align)) + "\" ";
    std::string td = "<td width=\"" + std::to_string(cell.bBoxW) + "\"" + " height=\""
        + std::to_string(cell.bBoxH) + "\" valign=\"" + valignWord(cell.verticalAlign) + "\" " + align + colour
        + " " + background + " >";
    // Dynamic content wins over the cell's text when both are set.
    if (!cell.dynContent.empty())
        td += cell.dynContent;
    else if (!cell.text.text.empty())
        td += cellTextSpan(state, cell.text);
    return td + "</td>";
}

} // namespace

std::string tableContent(BuildState& state, PageObjectBase& box)
{
    auto& table = *as<TableBox>(&box);
    const std::string width =
        table.widthUnit == kUnitPercent ? std::to_string(table.widthValue) + "%" : std::to_string(table.bBoxW);
    const std::string height = table.heightUnit == kUnitPercent ? std::to_string(table.heightValue) + "%"
                                                                : std::to_string(table.bBoxH);
    const std::string background =
        table.bgclr == kNoColour ? "" : " bgcolor=\"#" + colourToHex(table.bgclr) + "\" ";
    std::string out = "<table border=\"" + std::to_string(table.borderWidth) + "\" cellpadding=\""
        + std::to_string(table.cellPadding) + "\" cellspacing=\"" + std::to_string(table.cellSpacing)
        + "\" width=\"" + width + "\" height=\"" + height + "\" " + background + " " + table.extTag + ">";
    // Only rows that the cell array holds: a damaged row count cannot make the page grow
    // without bound.
    const std::size_t rows = table.columns > 0 ? writtenCellCount(table) / std::size_t(table.columns) : 0;
    for (std::size_t r = 0; r < rows; ++r) {
        out += "<tr>";
        for (int c = 0; c < table.columns; ++c) {
            out += cellContent(state, table, *table.cell(int(r), c));
            // After an abort, the whole table gives an empty string instead of a partial table.
            if (state.aborted)
                return {};
        }
        out += "</tr>";
    }
    return out + "</table>";
}

} // namespace brevora
