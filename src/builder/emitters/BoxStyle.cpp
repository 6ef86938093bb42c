/*
 * Builds the CSS that positions and decorates a published box, and the opening div tag that
 * carries that CSS or refers to it. boxStyle assembles declarations in a fixed order: placement,
 * size, the 1px font size, the text part, background, border, z-index, visibility, opacity and
 * finally the box's own extra style. pagePercent converts coordinates for boxes laid out in
 * percent of the page. boxOpeningTag inlines that style in inline CSS mode, and otherwise writes
 * only an id and class that match rules written elsewhere. boxStyle writes -1 into a line's border
 * size in the document itself.
 */
#include "builder/emitters/BoxStyle.h"

#include "builder/notation/HexColour.h"
#include "model/PageObjects.h"

#include <charconv>
#include <cstdio>

namespace brevora {

bool hasPartialOpacity(const PageObjectBase& box) { return box.opacity > 0 && box.opacity < 100; }

std::string opacityDeclarations(int percent)
{
    char value[32];
    // Splits the percent into a decimal: 35 gives "0.35" and 5 gives "0.05"; the filter and -moz-
    // forms repeat the same value for browsers that read only those.
    std::snprintf(value, sizeof value, "%d.%02d", percent / 100, percent % 100);
    return "filter:alpha(opacity=" + std::to_string(percent) + ");" + "opacity:" + value + ";"
        + "-moz-opacity:" + value + ";";
}

const char* textAlignWord(int align)
{
    switch (align) {
    case kAlignCentre: return "center";
    case kAlignRight: return "right";
    default: return "left";
    }
}

int pagePercent(int value, int size)
{
    // A zero size returns 0 instead of dividing by zero.
    if (size == 0)
        return 0;
    // Exact integer ceiling of value x 100 / size, for any signs.
    const long long n = static_cast<long long>(value) * 100;
    const long long d = size;
    long long q = n / d;
    // Integer division truncates toward zero, so the quotient is raised only when there is a
    // remainder and the exact result is positive: 151 of 1000 gives 15.1, raised to 16, while -151
    // gives -15.1, truncated to -15, which is already its ceiling.
    if ((n % d != 0) && ((n < 0) == (d < 0)))
        ++q;
    return static_cast<int>(q);
}

namespace {

void appendInt(std::string& out, long long value)
{
    char digits[24];
    // 24 bytes hold any long long in decimal with its sign; to_chars writes no terminator, so only
    // the digits up to result.ptr are appended.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// "20px;" for pixels, "4%;" for percent of the page dimension, nothing otherwise.
void appendPlacement(std::string& out, int value, int unit, int pageSize)
{
    // Any unit other than pixels or percent appends nothing after the "top:" or "left:" that
    // boxStyle has already written.
    if (unit == kUnitPixels) {
        appendInt(out, value);
        out += "px;";
    } else if (unit == kUnitPercent) {
        appendInt(out, pagePercent(value, pageSize));
        out += "%;";
    }
}

// "width:" + value + unit, as the parts of the style join them.
void appendSize(std::string& out, const char* name, long long value, const char* unit)
{
    out += name;
    appendInt(out, value);
    out += unit;
}

void appendSizeParts(std::string& out, const PageObjectBase& box, const PageHeaderBase& page)
{
    // A table writes a pixel dimension only when that dimension's unit is not percent; a percent
    // dimension is left out.
    if (const auto* table = as<TableBox>(&box)) {
        if (table->widthUnit != kUnitPercent)
            appendSize(out, "width:", box.bBoxW, "px; ");
        if (table->heightUnit != kUnitPercent)
            appendSize(out, "height:", box.bBoxH, "px; ");
    } else if (const auto* line = as<LineBox>(&box)) {
        const bool horizontal = line->lineType == kLineHorizontal;
        appendSize(out, "width:", horizontal ? box.bBoxW : line->lineWidth, "px; ");
        appendSize(out, "height:", horizontal ? line->lineWidth : box.bBoxH, "px; ");
    } else if (box.bBoxW2 == kUnitPixels) {
        appendSize(out, "width:", box.bBoxW, "px;");
        appendSize(out, "height:", box.bBoxH, "px;");
    } else if (box.bBoxW2 == kUnitPercent) {
        appendSize(out, "width:", pagePercent(box.bBoxW, page.pageW), "%;");
        appendSize(out, "height:", pagePercent(box.bBoxH, page.pageH), "%;");
    }
}

void appendTextPart(std::string& out, const GraphicTextBox& text, const BuildSettings& settings)
{
    out += "font-family:";
    out += text.fontName;
    if (text.bgclr != kNoColour) {
        out += ";background-color:#";
        out += colourToHex(text.bgclr);
    }
    if (text.underline)
        out += ";text-decoration:underline ";
    // fontSizeUnit 1 selects pixels; every other value gives points.
    appendSize(out, ";font-size:", text.fontSize, settings.fontSizeUnit == 1 ? "px" : "pt");
    out += text.italic ? ";font-style:italic" : ";font-style:normal";
    out += text.bold ? ";font-weight:bold" : ";font-weight:normal";
    out += ";text-align:";
    out += textAlignWord(text.align);
    out += ";color:#";
    out += colourToHex(text.textColor);
    out += ';';
}

} // namespace

std::string boxStyle(PageObjectBase& box, const PageHeaderBase& page, const BuildSettings& settings,
                     int z)
{
    const auto* line = as<LineBox>(&box);
    // Setting brdsize to -1 changes the box itself, so the border test below skips it and later
    // readers of the box also see -1.
    if (line)
        box.brdsize = -1; // lines are drawn by their background alone
    const auto* picture = as<PictureBox>(&box);

    std::string style;
    style.reserve(256 + box.extDivStyle.size());
    style += "position:absolute; top:";
    appendPlacement(style, box.bBoxT - settings.marginY, box.bBoxT2, page.pageH);
    style += " left:";
    appendPlacement(style, box.bBoxL - settings.marginX, box.bBoxL2, page.pageW);
    appendSizeParts(style, box, page);
    if (picture || (line && line->lineType == kLineHorizontal))
        style += "font-size:1px;";
    if (const auto* text = as<GraphicTextBox>(&box))
        appendTextPart(style, *text, settings);
    if (box.bgclr != kNoColour) {
        style += "background-color:#";
        style += colourToHex(box.bgclr);
        style += ';';
    }
    // No border is written for lines (-1), for a zero width, or for a picture that names a file.
    if (box.brdsize != 0 && box.brdsize != -1 && !(picture && !picture->file.empty())) {
        appendSize(style, "border-width:", box.brdsize, "px");
        style += ";border-color:#";
        style += colourToHex(box.brdclr);
        style += ";border-style:solid;";
    }
    // The ";" passed as the unit closes the declaration, giving for example "z-index:5;".
    appendSize(style, "z-index:", z, ";");
    style += box.visible ? "visibility:visible; " : "visibility:hidden; ";
    if (hasPartialOpacity(box))
        style += opacityDeclarations(box.opacity);
    // The extra style comes last, so its declarations override any generated ones with the same
    // property.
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
    // Only a positive styleRefID names a class; 0 and negative ids add none.
    if (box.styleRefID > 0)
        tag += "class=\"c" + std::to_string(box.styleRefID) + "\" ";
    return tag + box.extDiv + ">\n";
}

} // namespace brevora
