/*
 * Checks the CSS that boxStyle builds for each kind of box, the percent rounding of pagePercent,
 * the opacity helpers, and the opening div tag that boxOpeningTag writes in each CSS mode. Each
 * expected string follows from the box fields, the page size, the build margins and a stacking
 * index. A box's position is its corner minus the margin, its sizes come from the box, and the
 * last argument to boxStyle becomes the z-index.
 */
#include "builder/emitters/BoxStyle.h"
#include "builder_fixtures.h"
#include "model/ObjectCreation.h"
#include "settings/Preferences.h"

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {
// Builds settings whose margins act as the page origin, since boxStyle subtracts them from a box's
// left and top.
BuildSettings originAt(int x, int y)
{
    BuildSettings s;
    s.marginX = x;
    s.marginY = y;
    return s;
}

// Makes a 640 by 480 page, the base against which percent units are computed.
PageHeaderBase page640()
{
    PageHeaderBase p;
    p.pageW = 640;
    p.pageH = 480;
    return p;
}
} // namespace

// A box at 120,80 with margins of 100,50 lands at left 20, top 30. With no other text fields set,
// the style has Arial 12pt, left-aligned black text and no background-color, because the fill is
// kNoColour.
TEST(BoxStyle, TextBoxAtTheDocumentedPosition)
{
    GraphicTextBox text;
    text.bBoxL = 120;
    text.bBoxT = 80;
    text.bBoxW = 200;
    text.bBoxH = 40;
    text.bgclr = kNoColour;
    EXPECT_EQ(boxStyle(text, page640(), originAt(100, 50), 2),
              "position:absolute; top:30px; left:20px;width:200px;height:40px;font-family:Arial;font-size:12pt;"
              "font-style:normal;font-weight:normal;text-align:left;color:#000000;z-index:2;visibility:visible; ");
}

TEST(BoxStyle, ANewTextBoxIsPublishedWithoutFill)
{
    // Drawn on the page, a new box has no fill: the published page shows none either.
    Document doc;
    PageHeaderList page;
    Preferences prefs;
    PageObjectBase* text = createObjectFromDrag(doc, page, kGraphicTextBox, 20, 20, 220, 60, 1.0, prefs);
    // The assertion stops the test before a null result is dereferenced below.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bgclr, kNoColour);
    EXPECT_EQ(boxStyle(*text, page640(), originAt(0, 0), 2).find("background-color"), std::string::npos);
}

TEST(BoxStyle, TextBoxWithEveryTextPart)
{
    GraphicTextBox text;
    text.bBoxL = 100;
    text.bBoxT = 100;
    text.bBoxW = 10;
    text.bBoxH = 10;
    text.fontName = "Tahoma";
    text.fontSize = 9;
    // Colours are written with their byte order reversed: 0x00FFFF appears as #FFFF00 and 0xFF0000
    // as #0000FF in the expected string.
    text.bgclr = 0x00FFFF;
    text.underline = text.bold = text.italic = true;
    text.align = kAlignRight;
    text.textColor = 0xFF0000;
    text.brdsize = 2;
    text.brdclr = 0x0000FF;
    text.visible = false;
    text.opacity = 35;
    text.extDivStyle = "cursor:pointer;";
    BuildSettings s = originAt(100, 100);
    // A fontSizeUnit of 1 switches the font size from pt to px, so size 9 is written as 9px.
    s.fontSizeUnit = 1;
    EXPECT_EQ(boxStyle(text, page640(), s, 7),
              "position:absolute; top:0px; left:0px;width:10px;height:10px;font-family:Tahoma;"
              "background-color:#FFFF00;text-decoration:underline ;font-size:9px;font-style:italic;"
              "font-weight:bold;text-align:right;color:#0000FF;background-color:#FFFF00;"
              "border-width:2px;border-color:#FF0000;border-style:solid;z-index:7;visibility:hidden; "
              "filter:alpha(opacity=35);opacity:0.35;-moz-opacity:0.35;cursor:pointer;");
}

TEST(BoxStyle, PercentUnitsUseTheExactCeiling)
{
    FormButton box;
    box.bgclr = kNoColour;
    // With a margin of 100, the box corner is 64 of 640 and 48 of 480, exactly 10%. Width 65/640
    // is 10.16% and height 49/480 is 10.2%, and both are rounded up to 11%.
    box.bBoxL = 100 + 64;
    box.bBoxT = 100 + 48;
    box.bBoxW = 65;
    box.bBoxH = 49;
    // Only left, top and width get a unit here, yet height is also written in percent, following
    // width's unit.
    box.bBoxL2 = box.bBoxT2 = box.bBoxW2 = kUnitPercent;
    EXPECT_EQ(boxStyle(box, page640(), originAt(100, 100), 1),
              "position:absolute; top:10%; left:10%;width:11%;height:11%;z-index:1;visibility:visible; ");
    EXPECT_EQ(pagePercent(7, 700), 1);   // no rounding error pushes 1.0 up to 2
    // A third of a page is 33.3%, rounded up to 34. A negative third rounds up toward zero, to
    // -33, and a zero page size gives 0 instead of a division.
    EXPECT_EQ(pagePercent(1, 3), 34);
    EXPECT_EQ(pagePercent(-5, 100), -5);
    EXPECT_EQ(pagePercent(-1, 3), -33);
    EXPECT_EQ(pagePercent(50, 0), 0);    // an empty page
}

TEST(BoxStyle, OtherUnitValuesLeaveValuesOut)
{
    FormButton box;
    box.bgclr = kNoColour;
    // Unit values that are neither pixels nor percent drop the numbers: left and top keep only
    // their property names, and a width unit of 3 removes both width and height.
    box.bBoxL2 = 2;
    box.bBoxT2 = 5;
    box.bBoxW2 = 3;
    EXPECT_EQ(boxStyle(box, page640(), originAt(100, 100), 1),
              "position:absolute; top: left:z-index:1;visibility:visible; ");
}

TEST(BoxStyle, PicturesLinesAndTables)
{
    PictureBox picture;
    picture.bBoxL = picture.bBoxT = 100;
    picture.bBoxW = picture.bBoxH = 10;
    picture.bgclr = kNoColour;
    // With no file set, the picture's own border of 3 is written in black.
    picture.brdsize = 3;
    picture.brdclr = 0;
    EXPECT_EQ(boxStyle(picture, page640(), originAt(100, 100), 1),
              "position:absolute; top:0px; left:0px;width:10px;height:10px;font-size:1px;"
              "border-width:3px;border-color:#000000;border-style:solid;z-index:1;visibility:visible; ");
    picture.file = "/pics/a.png"; // the rendered picture carries its own frame
    EXPECT_EQ(boxStyle(picture, page640(), originAt(100, 100), 1),
              "position:absolute; top:0px; left:0px;width:10px;height:10px;font-size:1px;"
              "z-index:1;visibility:visible; ");
    // A negative border size writes no border at all, even when no file is set.
    picture.brdsize = -1;
    picture.file.clear();
    EXPECT_EQ(boxStyle(picture, page640(), originAt(100, 100), 1).find("border"), std::string::npos);

    LineBox line;
    line.bBoxL = line.bBoxT = 100;
    line.bBoxW = 300;
    line.bBoxH = 4;
    line.lineWidth = 4;
    line.brdsize = 2;
    line.bBoxW2 = 9; // size units do not apply to lines
    EXPECT_EQ(boxStyle(line, page640(), originAt(100, 100), 3),
              "position:absolute; top:0px; left:0px;width:300px; height:4px; font-size:1px;"
              "background-color:#000000;z-index:3;visibility:visible; ");
    // boxStyle changes the line's brdsize to -1 as a side effect of building its style.
    EXPECT_EQ(line.brdsize, -1);

    TableBox table;
    table.bBoxL = table.bBoxT = 100;
    table.bBoxW = 300;
    table.bBoxH = 90;
    // A table dimension in percent is left out of the style: a percent width drops width, and a
    // percent height drops height.
    table.widthUnit = kUnitPercent;
    EXPECT_EQ(boxStyle(table, page640(), originAt(100, 100), 1),
              "position:absolute; top:0px; left:0px;height:90px; z-index:1;visibility:visible; ");
    table.widthUnit = kUnitPixels;
    table.heightUnit = kUnitPercent;
    EXPECT_EQ(boxStyle(table, page640(), originAt(100, 100), 1),
              "position:absolute; top:0px; left:0px;width:300px; z-index:1;visibility:visible; ");
}

TEST(BoxStyle, OpacityDeclarations)
{
    // The percentage is written as an alpha filter and as a fraction of 1, so 35 gives 0.35 and 1
    // gives 0.01.
    EXPECT_EQ(opacityDeclarations(35), "filter:alpha(opacity=35);opacity:0.35;-moz-opacity:0.35;");
    EXPECT_EQ(opacityDeclarations(1), "filter:alpha(opacity=1);opacity:0.01;-moz-opacity:0.01;");
    PictureBox p;
    p.opacity = 100;
    // Neither 100 nor 0 counts as partial opacity, while 99 does.
    EXPECT_FALSE(hasPartialOpacity(p));
    p.opacity = 0;
    EXPECT_FALSE(hasPartialOpacity(p));
    p.opacity = 99;
    EXPECT_TRUE(hasPartialOpacity(p));
}

TEST(BoxStyle, OpeningTagsInTheThreeModes)
{
    EmitterBench bench;
    auto* box = addBox<LineBox>(*bench.page, 42, 1, 2, 30, 1);
    box->extDiv = "title=\"x\"";
    // The bench state's stacking counter supplies the z-index, so 5 appears in the style.
    bench.state.z = 5;
    // With the bench's own settings the style is written inline, followed by the box's extDiv text
    // as extra attributes.
    EXPECT_EQ(boxOpeningTag(bench.state, *box),
              "<div style=\"position:absolute; top:2px; left:1px;width:30px; height:1px; font-size:1px;"
              "background-color:#000000;z-index:5;visibility:visible; \" title=\"x\">\n");
    box->styleRefID = 9; // inline CSS has no use for the class
    EXPECT_EQ(boxOpeningTag(bench.state, *box).substr(0, 12), "<div style=\"");
    // In header and external modes the style is written elsewhere. The tag then carries only an id
    // made from the box id, so 42 gives c42, plus a class from styleRefID when it is nonzero.
    for (int mode : {kCssInHeader, kCssExternal}) {
        bench.settings.cssWriteMode = mode;
        box->styleRefID = 0;
        EXPECT_EQ(boxOpeningTag(bench.state, *box), "<div id=\"c42\" title=\"x\">\n");
        box->styleRefID = 9;
        EXPECT_EQ(boxOpeningTag(bench.state, *box), "<div id=\"c42\" class=\"c9\" title=\"x\">\n");
    }
}
