/*
 * Builds the CSS of a positioned page box: placement, size, font, colours, border, stacking,
 * visibility and opacity, joined into one declaration string. boxStyle gathers the parts from the
 * helpers below in a fixed order and appends the box's own extra style last. boxOpeningTag either
 * puts that string inline on the div or, in any other CSS write mode, refers to the box by id and
 * class. Percent placements and sizes go through pagePercent, which rounds up against the page
 * dimension.
 */
#include "builder/BoxStyle.h"

#include "builder/Htmlhexcolor.h"
#include "model/PageObjects.h"

#include <cstdio>

namespace brevora {

// Only 1 to 99 counts as partial, so 0 and 100 write no opacity declarations.
bool hasPartialOpacity(const PageObjectBase& box) { return box.opacity > 0 && box.opacity < 100; }

std::string opacityDeclarations(int percent)
{
    char value[32];
    // The percent becomes a two-decimal fraction: 45 gives "0.45" and 5 gives "0.05".
    std::snprintf(value, sizeof value, "%d.%02d", percent / 100, percent % 100);
    return "filter:alpha(opacity=" + std::to_string(percent) + ");" + "opacity:" + value + ";"
        + "-moz-opacity:" + value + ";";
}

int pagePercent(int value, int size)
{
    // A zero page dimension would divide by zero, so it gives 0%.
    if (size == 0)
        return 0;
    // Exact integer ceiling of value x 100 / size, for any signs.
    const long long n = static_cast<long long>(value) * 100;
    const long long d = size;
    long long q = n / d;
    // Division truncates toward zero, so only a positive quotient with a remainder is raised. For
    // example, 333 of 1000 gives 33300 / 1000 = 33 remainder 300, which becomes 34, while -333
    // gives -33, already the ceiling.
    if ((n % d != 0) && ((n < 0) == (d < 0)))
        ++q;
    return static_cast<int>(q);
}

namespace {

// "20px;" for pixels, "4%;" for percent of the page dimension, nothing otherwise.
std::string placement(int value, int unit, int pageSize)
{
    if (unit == kUnitPixels)
        return std::to_string(value) + "px;";
    if (unit == kUnitPercent)
        return std::to_string(pagePercent(value, pageSize)) + "%;";
    return {};
}

const char* alignWord(int align)
{
    switch (align) {
    case kAlignCentre: return "center";
    case kAlignRight: return "right";
    default: return "left";
    }
}

struct SizeParts {
    std::string width, height;
};

SizeParts sizeParts(const PageObjectBase& box, const PageHeaderBase& page)
{
    const std::string w = std::to_string(box.bBoxW), h = std::to_string(box.bBoxH);
    // A table side measured in percent gets no declaration here.
    if (const auto* table = as<TableObj>(&box))
        return {table->widthUnit == kUnitPercent ? "" : "width:" + w + "px; ",
                table->heightUnit == kUnitPercent ? "" : "height:" + h + "px; "};
    if (const auto* line = as<LineObj>(&box)) {
        const std::string t = std::to_string(line->lineWidth);
        // A horizontal line takes the box width and uses its line thickness as height; any other
        // line type swaps the two.
        if (line->lineType == kLineHorizontal)
            return {"width:" + w + "px; ", "height:" + t + "px; "};
        return {"width:" + t + "px; ", "height:" + h + "px; "};
    }
    // For other boxes, bBoxW2 selects the unit of both sides. For example, percent with bBoxW 200
    // on a page 800 wide gives "width:25%;". Any other unit writes no size.
    if (box.bBoxW2 == kUnitPixels)
        return {"width:" + w + "px;", "height:" + h + "px;"};
    if (box.bBoxW2 == kUnitPercent)
        return {"width:" + std::to_string(pagePercent(box.bBoxW, page.pageW)) + "%;",
                "height:" + std::to_string(pagePercent(box.bBoxH, page.pageH)) + "%;"};
    return {};
}

std::string textPart(const TextObj& text, const BuildSettings& settings)
{
    std::string part = "font-family:" + text.fontName;
    if (text.bgclr != kNoColour)
        part += ";background-color:#" + colourToHex(text.bgclr);
    if (text.underline)
        part += ";text-decoration:underline ";
    // Setting 1 selects pixels; any other value gives points.
    part += ";font-size:" + std::to_string(text.fontSize) + (settings.fontSizeUnit == 1 ? "px" : "pt");
    part += std::string(";font-style:") + (text.italic ? "italic" : "normal");
    part += std::string(";font-weight:") + (text.bold ? "bold" : "normal");
    part += std::string(";text-align:") + alignWord(text.align);
    part += ";color:#" + colourToHex(text.textColor) + ";";
    return part;
}

} // namespace

std::string boxStyle(PageObjectBase& box, const PageHeaderBase& page, const BuildSettings& settings,
                     int z)
{
    const auto* line = as<LineObj>(&box);
    // This changes the box itself, so the border test below skips lines, and the change stays on
    // the box after the call.
    if (line)
        box.brdsize = -1; // lines are drawn by their background alone
    const auto* picture = as<PicObj>(&box);

    const SizeParts size = sizeParts(box, page);
    std::string style = "position:absolute; top:";
    // Positions are shifted by the build margins before the unit is applied.
    style += placement(box.bBoxT - settings.marginY, box.bBoxT2, page.pageH);
    style += " left:";
    style += placement(box.bBoxL - settings.marginX, box.bBoxL2, page.pageW);
    style += size.width;
    style += size.height;
    if (picture || (line && line->lineType == kLineHorizontal))
        style += "font-size:1px;";
    if (const auto* text = as<TextObj>(&box))
        style += textPart(*text, settings);
    if (box.bgclr != kNoColour)
        style += "background-color:#" + colourToHex(box.bgclr) + ";";
    // A border is written only for a size other than 0 and the line marker -1, and never for a
    // picture box that has a file.
    if (box.brdsize != 0 && box.brdsize != -1 && !(picture && !picture->file.empty()))
        style += "border-width:" + std::to_string(box.brdsize) + "px" + ";border-color:#"
            + colourToHex(box.brdclr) + ";border-style:solid;";
    style += "z-index:" + std::to_string(z) + ";";
    style += box.visible ? "visibility:visible; " : "visibility:hidden; ";
    if (hasPartialOpacity(box))
        style += opacityDeclarations(box.opacity);
    // This is appended last, so a property it repeats follows the generated declaration and takes
    // precedence under CSS ordering.
    style += box.extDivStyle;
    return style;
}

std::string boxOpeningTag(BuildState& state, PageObjectBase& box)
{
    if (state.settings.cssWriteMode == kCssInline)
        return "<div style=\"" + boxStyle(box, *state.page, state.settings, state.z) + "\" "
            + box.extDiv + ">\n";
    // The box's own "#c" rule in the style block places it; a style sheet adds its class.
    std::string tag = "<div id=\"c" + std::to_string(box.objID) + "\" ";
    // A styleRefID of zero or less means the box has no shared class.
    if (box.styleRefID > 0)
        tag += "class=\"c" + std::to_string(box.styleRefID) + "\" ";
    return tag + box.extDiv + ">\n";
}

} // namespace brevora
