/*
 * Tests the emitters that turn each box type into page HTML and side files: graphic text, HTML
 * text with linked words, pictures, lines, tables, media boxes, HTML boxes and hot spots.
 * TestBuild runs a whole document and reads the written pages back from its site folder.
 * EmitterBench calls one content function against a prepared state. Both keep the renderer's calls
 * as a list of path, GIF flag and transparent point, which lets tests check what was requested.
 * Progress text is checked too, and failWrites makes picture writes fail.
 */
#include "builder/emitters/Emitters.h"
#include "builder/files/HtmlBoxFiles.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "builder_fixtures.h"
#include "recording_messenger.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {
bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// Adds a hot-spot box with the given rectangle and link and returns it, so callers can adjust it
// further.
HotSpot* hotSpot(PageHeaderList& page, int id, int x, int y, int w, int h, const char* href)
{
    auto* spot = addBox<HotSpot>(page, id, x, y, w, h);
    spot->href = href;
    return spot;
}
} // namespace

// The GIF block gets alt text from its own text because autoAltText is on. Its link "#RefID2"
// becomes page 2's file b.html. Map coordinates are x, y, x + w, y + h, so the spot at (10, 5)
// sized 20 × 10 becomes "10,5,30,15". Spots starting exactly at x = 100 or y = 30 on the 100 × 30
// box are left out. The spot at (90, 25) starts inside, so it is kept whole, and its link to a
// missing page becomes empty.
TEST(GraphicText, LinkedGifWithAltTextOpacityAndImageMap)
{
    TestBuild build;
    build.settings.autoAltText = 1;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    addTestPage(doc, 2, "b.html");
    auto* text = addBox<GraphicTextBox>(*page, 10, 0, 0, 100, 30);
    text->expformat = kExportGIF;
    text->bgclr = kNoColour;
    text->text = "Hello";
    text->opacity = 50;
    text->extTag = "class=\"t\"";
    text->href = "#RefID2";
    hotSpot(*page, 11, 10, 5, 20, 10, "http://x/");
    hotSpot(*page, 12, 100, 0, 5, 5, "edge");    // on the right edge: not in the map
    hotSpot(*page, 13, 0, 30, 5, 5, "bottom");   // on the bottom edge: not in the map
    hotSpot(*page, 14, 90, 25, 50, 50, "#RefID9"); // extends beyond the box, kept whole
    build.run(doc);

    EXPECT_EQ(bodyOf(build.page("index.html")),
              "<div style=\"position:absolute; top:0px; left:0px;width:100px;height:30px;font-family:Arial;"
              "font-size:12pt;font-style:normal;font-weight:normal;text-align:left;color:#000000;z-index:2;"
              "visibility:visible; filter:alpha(opacity=50);opacity:0.50;-moz-opacity:0.50;\" >\n"
              // The opacity is the block's alone: a second one on the picture would square it.
              "<a href=\"b.html\" ><img src=\"txt22.gif\"  alt=\"Hello\"  border=\"0\" class=\"t\" "
              "usemap=\"#MapName10\"  ></a>\n"
              "<map name=\"MapName10\" ><area shape=\"rect\" coords=\"10,5,30,15\" href=\"http://x/\" >"
              "<area shape=\"rect\" coords=\"90,25,140,75\" href=\"\" ></map></div>\n");
    // With no background colour, the single render call asks for transparency at (1, 1).
    ASSERT_EQ(build.renderer.calls.size(), 1u);
    EXPECT_EQ(build.renderer.calls[0].path, build.site.file("txt22.gif"));
    EXPECT_TRUE(build.renderer.calls[0].gif);
    EXPECT_EQ(build.renderer.calls[0].transparentAt, (PointXY{1, 1}));
    EXPECT_EQ(build.progress.lower.front(), "Processing Graphic Textbox");
}

TEST(GraphicText, PlainJpegAndAGifWithBackground)
{
    TestBuild build;
    // The sub folder is made before the build, so the page placed in it has a folder to be written
    // to.
    QDir(QString::fromStdString(build.site.path())).mkpath("sub");
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html", "sub");
    auto* jpeg = addBox<GraphicTextBox>(*page, 20, 0, 0, 10, 10);
    jpeg->expformat = kExportJPEG;
    jpeg->text = "x";
    auto* gif = addBox<GraphicTextBox>(*page, 21, 0, 0, 10, 10);
    gif->expformat = kExportGIF;
    build.run(doc);
    const std::string text = build.page("sub/index.html");
    // Pictures of graphic text lie in the site folder; a page in a folder climbs up to them.
    EXPECT_NE(text.find("\" >\n<img src=\"../txt42.jpg\"   >\n</div>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("<img src=\"../txt44.gif\"   >\n"), std::string::npos);
    ASSERT_EQ(build.renderer.calls.size(), 2u);
    EXPECT_FALSE(build.renderer.calls[0].gif);
    EXPECT_EQ(build.renderer.calls[0].transparentAt, std::nullopt);
    // The second box sets no bgclr, and the expectation is no transparent point.
    EXPECT_EQ(build.renderer.calls[1].transparentAt, std::nullopt); // has a background colour
    EXPECT_TRUE(exists(build.site.file("txt42.jpg")));
}

// The box keeps its default export format, so its text goes out as HTML. The carriage return stays
// before <br>, as in linkWords with "\n" as the only break. The link style spells out font, size,
// colour and underline, and a textColor of kNoColour is written as #000000.
TEST(HtmlText, LinkedWordsWithLinkStyleAndLineBreaks)
{
    TestBuild build;
    Document doc;
    StyleSheet* style = addStyle(doc, 101, "Links");
    style->fontName = "Verdana";
    style->fontSize = 10;
    style->textColor = kNoColour;
    style->underline = true;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    addTestPage(doc, 2, "b.html");
    auto* text = addBox<GraphicTextBox>(*page, 30, 0, 0, 100, 30);
    text->bgclr = kNoColour;
    text->text = "Visit home\r\nor br";
    text->linkList = {"home=#RefID2", "br=http://b/"};
    text->hrefStyleRefID = 101;
    build.run(doc);
    const std::string link = " style=\"font-family:Verdana;font-size:10pt;color:#000000;text-decoration:underline \">";
    const std::string body = bodyOf(build.page("index.html"));
    // Everything up to the first ">\n" is the block's opening div, so cutting there leaves only
    // the text content.
    EXPECT_EQ(body.substr(body.find(">\n") + 2),
              "Visit <a href=\"b.html\"" + link + "home</a>\r<br>or <a href=\"http://b/\"" + link + "br</a></div>\n");
    EXPECT_EQ(build.progress.lower.front(), "Processing HTML Textbox");
}

// A link style that names no existing style adds nothing to the anchor. Once style 5 exists, its
// defaults fill the style, and textColor 0x0000FF is written #FF0000, red being the low byte.
TEST(HtmlText, LinkStyleNeedsAnExistingStyleAndDynamicContentWins)
{
    EmitterBench bench;
    auto* text = addBox<GraphicTextBox>(*bench.page, 30, 0, 0, 100, 30);
    text->text = "a b";
    text->linkList = {"b=u"};
    text->hrefStyleRefID = 5; // no such style
    EXPECT_EQ(htmlTextContent(bench.state, *text), "a <a href=\"u\" >b</a>");
    StyleSheet* style = addStyle(bench.doc, 5, "S");
    style->textColor = 0x0000FF;
    EXPECT_EQ(htmlTextContent(bench.state, *text),
              "a <a href=\"u\" style=\"font-family:Arial;font-size:12pt;color:#FF0000;text-decoration:none \">b</a>");
    // Dynamic content replaces the text even though the box asks for GIF export.
    text->dynContent = "<%= news %>";
    text->expformat = kExportGIF; // dynamic content is always written as HTML text
    EXPECT_EQ(htmlTextContent(bench.state, *text), "<%= news %>");
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* dyn = addBox<GraphicTextBox>(*page, 31, 0, 0, 10, 10);
    dyn->expformat = kExportGIF;
    dyn->dynContent = "<%= news %>";
    build.run(doc);
    // In a full build, such a box produces no render call, and its dynamic text goes into the page
    // unchanged.
    EXPECT_TRUE(build.renderer.calls.empty());
    EXPECT_NE(build.page("index.html").find("\" >\n<%= news %></div>\n"), std::string::npos);
}

TEST(PictureBox, EveryBranch)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNGDATA");
    struct Case {
        const char* name;
        int resources;
        std::function<void(PictureBox&)> set;
        std::string content;
    };
    const std::string photo = pictures.file("photo.png");
    // Dynamic content already carries its quotes and is used as the src value as written.
    // Pass-through uses the box size only when the file exists; a missing file gives its bare name
    // and no size. The "rendered jpeg" case sets kExportHTML and still expects a .jpg picture with
    // no opacity of its own.
    const Case cases[] = {
        {"dynamic source", 0, [](PictureBox& p) { p.dynContent = "\"<%=src%>\""; p.altText = "A"; },
         "<img src=\"<%=src%>\" alt=\"A\"  >"},
        {"dynamic source with link", 0,
         [](PictureBox& p) { p.dynContent = "\"x.gif\""; p.href = "http://e/"; p.extTag = "id=\"i\""; },
         "<a href=\"http://e/\" ><img src=\"x.gif\" border=\"0\" id=\"i\" ></a>\n"},
        {"no picture", 0, [](PictureBox&) {}, ""},
        {"pass-through in Resources", 1, [&](PictureBox& p) { p.file = photo; p.passThrough = true; },
         "<img src=\"Resources/photo.png\" width=\"40\" height=\"30\"  border=\"0\"  >\n"},
        {"pass-through of a missing file", 0, [&](PictureBox& p) { p.file = pictures.file("gone.png"); p.passThrough = true; },
         "<img src=\"gone.png\" border=\"0\"  >\n"},
        {"rendered gif with link", 0,
         [&](PictureBox& p) { p.file = photo; p.expformat = kExportGIF; p.href = "http://e/"; p.altText = "A"; },
         "<a href=\"http://e/\" ><img src=\"pic82.gif\" alt=\"A\"  border=\"0\"  ></a>\n"},
        {"rendered jpeg with opacity", 0, [&](PictureBox& p) { p.file = photo; p.expformat = kExportHTML; p.opacity = 20; },
         "<img src=\"pic82.jpg\" border=\"0\"  >\n"}, // the block carries the opacity
    };
    // Each case gets a fresh bench. The Resources folder is created only when a case's mode equals
    // kResourcesSeparate.
    for (const Case& c : cases) {
        EmitterBench bench;
        bench.settings.resourcesMode = c.resources;
        if (c.resources == kResourcesSeparate)
            QDir(QString::fromStdString(bench.site.path())).mkpath("Resources");
        auto* picture = addBox<PictureBox>(*bench.page, 40, 0, 0, 40, 30);
        picture->transpix = {3, 4};
        picture->bgclr = kNoColour;
        c.set(*picture);
        EXPECT_EQ(pictureContent(bench.state, *picture), c.content) << c.name;
    }
}

// With separate resources, both the copied and the rendered files go to a Resources folder beside
// the page in a/. The copy is byte for byte. Only the two GIF boxes reach the renderer.
TEST(PictureBox, FilesLandInTheResourceFolder)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNGDATA");
    TestBuild build;
    build.settings.resourcesMode = kResourcesSeparate;
    QDir(QString::fromStdString(build.site.path())).mkpath("a");
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "p.html", "a");
    auto* copied = addBox<PictureBox>(*page, 40, 0, 0, 40, 30);
    copied->file = pictures.file("photo.png");
    copied->passThrough = true;
    auto* rendered = addBox<PictureBox>(*page, 41, 0, 0, 40, 30);
    rendered->file = pictures.file("photo.png");
    rendered->expformat = kExportGIF;
    rendered->transpix = {3, 4};
    rendered->bgclr = kNoColour;
    auto* opaque = addBox<PictureBox>(*page, 42, 0, 0, 40, 30);
    opaque->file = pictures.file("photo.png");
    opaque->expformat = kExportGIF;
    build.run(doc);
    EXPECT_EQ(build.page("a/Resources/photo.png"), "PNGDATA");
    EXPECT_TRUE(exists(build.site.file("a/Resources/pic84.gif")));
    ASSERT_EQ(build.renderer.calls.size(), 2u);
    // The first GIF has no background and asks for transparency at its transpix. The second keeps
    // its default background, and the expectation is no transparent point.
    EXPECT_EQ(build.renderer.calls[0].transparentAt, (PointXY{3, 4}));
    EXPECT_EQ(build.renderer.calls[1].transparentAt, std::nullopt);
    EXPECT_NE(build.page("a/p.html").find("<img src=\"Resources/pic84.gif\" border=\"0\"  >\n"), std::string::npos);
    EXPECT_EQ(build.progress.lower.front(), "Processing PictureBox photo.png");
}

// The renderer fails every write. Page 1 is written, page 2 is left with nothing at all and page 3
// is never started. The report marks the build aborted with one page written. One message names
// the file that could not be written, and progress is still marked finished.
TEST(PictureBox, APictureThatCannotBeWrittenEndsTheBuild)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNGDATA");
    TestBuild build;
    build.renderer.failWrites = true;
    Document doc;
    addTestPage(doc, 1, "a.html");
    PageHeaderList* second = addTestPage(doc, 2, "b.html");
    addBox<PictureBox>(*second, 40, 0, 0, 40, 30)->file = pictures.file("photo.png");
    addTestPage(doc, 3, "c.html");
    test::RecordingMessenger ui;
    SiteWriter writer(doc, build.settings, build.renderer, build.progress, ui);
    const BuildReport report = writer.buildPages();
    EXPECT_TRUE(report.aborted);
    EXPECT_EQ(report.pagesWritten, 1);
    EXPECT_FALSE(build.page("a.html").empty());
    EXPECT_TRUE(build.page("b.html").empty()); // no half-written page
    EXPECT_TRUE(build.page("c.html").empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot write " + build.site.file("pic123.jpg")); // page 2, box 40
    EXPECT_TRUE(build.progress.finished);
}

// The source file already sits at the place a pass-through copy would go, and it must keep its
// contents after the build.
TEST(PictureBox, APictureAlreadyInPlaceIsNotDestroyed)
{
    TestBuild build;
    writeFile(build.site.file("logo.png"), "LOGO");
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* picture = addBox<PictureBox>(*page, 40, 0, 0, 40, 30);
    picture->file = build.site.file("logo.png");
    picture->passThrough = true;
    build.run(doc);
    EXPECT_EQ(build.page("logo.png"), "LOGO");
    EXPECT_NE(build.page("index.html").find("<img src=\"logo.png\" width=\"40\" height=\"30\"  border=\"0\"  >"),
              std::string::npos);
}

// A vertical line becomes an empty div. Its width is lineWidth (2), its height is the box height
// (200) and its colour is bgclr.
TEST(Line, IsAnEmptyBlock)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* line = addBox<LineBox>(*page, 5, 10, 20, 1, 200);
    line->lineType = kLineVertical;
    line->lineWidth = 2;
    line->bgclr = 0x0000FF;
    line->brdsize = 4;
    build.run(doc);
    EXPECT_EQ(bodyOf(build.page("index.html")),
              "<div style=\"position:absolute; top:20px; left:10px;width:2px; height:200px; "
              "background-color:#FF0000;z-index:2;visibility:visible; \" >\n</div>\n");
    // After the build, the box's brdsize holds −1 instead of 4.
    EXPECT_EQ(line->brdsize, -1);
    EXPECT_EQ(build.progress.lower.front(), "Processing Line");
}

// The 2 × 2 grid is built with several features. The width is 80% from widthUnit, while the height
// is the box's 100 pixels. Cell a's z-index comes from its text objID 501, and its bold, italic
// and centre alignment reach the span. Its "\r\n" gives two <BR> tags. The link to page 2 climbs
// to ../b.html because the page lies in sub.
TEST(Table, CellsWithColoursTextDynamicContentAndPictures)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNGDATA");
    TestBuild build;
    QDir(QString::fromStdString(build.site.path())).mkpath("sub");
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "t.html", "sub");
    addTestPage(doc, 2, "b.html");
    auto* table = addBox<TableBox>(*page, 50, 0, 0, 300, 100);
    table->rows = 2;
    table->columns = 2;
    table->borderWidth = 1;
    table->cellPadding = 2;
    table->cellSpacing = 3;
    table->widthUnit = kUnitPercent;
    table->widthValue = 80;
    table->extTag = "id=\"t\"";
    table->cells.resize(4);
    // Every cell is 150 × 50 with no background unless set below. That absence is why cell d's GIF
    // later asks for transparency.
    for (TableCell& cell : table->cells) {
        cell.bBoxW = 150;
        cell.bBoxH = 50;
        cell.bgclr = kNoColour;
    }
    TableCell& a = table->cells[0];
    a.bgclr = 0x0000FF;
    a.text.objID = 501;
    a.text.text = "A\r\nB";
    a.text.fontName = "Arial";
    a.text.fontSize = 10;
    a.text.italic = true;
    a.text.bold = true; // the weight and the alignment the canvas shows reach the page
    a.text.align = kAlignCentre;
    a.text.linkList = {"B=#RefID2"};
    table->cells[1].dynContent = "<b>dyn</b>";
    TableCell& c = table->cells[2];
    c.verticalAlign = kVAlignBottom;
    c.picture.file = pictures.file("photo.png");
    c.picture.passThrough = true;
    TableCell& d = table->cells[3];
    d.verticalAlign = kVAlignMiddle;
    d.picture.objID = 504;
    d.picture.file = pictures.file("photo.png");
    d.picture.expformat = kExportGIF;
    d.picture.transpix = {2, 2};
    // The pass-through picture becomes a cell background and is copied into the site root. The
    // rendered GIF also lands in the root, and middle alignment is written valign="center".
    build.run(doc);

    const std::string body = build.page("sub/t.html");
    const std::string expected =
        "<div style=\"position:absolute; top:0px; left:0px;height:100px; z-index:2;visibility:visible; \" >\n"
        "<table border=\"1\" cellpadding=\"2\" cellspacing=\"3\" width=\"80%\" height=\"100\"  id=\"t\">"
        "<tr><td width=\"150\" height=\"50\" valign=\"top\" align=\"center\" bgcolor=\"#FF0000\"   >"
        "<span style=\"font-family:Arial;font-size:10pt;font-style:italic;font-weight:bold;text-align:center;color:000000;"
        "border-style:solid;border-width:0;border-color:000000;z-index:501;word-wrap:break-word;\"  >\n "
        "A<BR><BR><a href=\"../b.html\">B</a></span>\n</td>"
        "<td width=\"150\" height=\"50\" valign=\"top\"   ><b>dyn</b></td></tr>"
        "<tr><td width=\"150\" height=\"50\" valign=\"bottom\"  background=\"../photo.png\" ></td>"
        "<td width=\"150\" height=\"50\" valign=\"center\"  background=\"../pic1010.gif\" ></td></tr>"
        "</table></div>\n";
    EXPECT_NE(body.find(expected), std::string::npos) << body;
    EXPECT_EQ(build.page("photo.png"), "PNGDATA");
    ASSERT_EQ(build.renderer.calls.size(), 1u);
    EXPECT_EQ(build.renderer.calls[0].path, build.site.file("pic1010.gif"));
    EXPECT_EQ(build.renderer.calls[0].transparentAt, (PointXY{2, 2}));
    EXPECT_EQ(build.progress.lower.front(), "Processing Table");
}

// The table's own background colour means the cell's GIF gets no transparent point, even though
// the cell has none. The default cell size gives width and height 0.
TEST(Table, ColouredTableGivesNoTransparencyAndADamagedGridStaysBounded)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNGDATA");
    EmitterBench bench;
    auto* table = addBox<TableBox>(*bench.page, 50, 0, 0, 300, 100);
    table->bgclr = 0xFFFFFF;
    table->heightUnit = kUnitPercent;
    table->heightValue = 50;
    table->rows = 1;
    table->columns = 1;
    table->cells.resize(1);
    table->cells[0].bgclr = kNoColour;
    table->cells[0].picture.file = pictures.file("photo.png");
    table->cells[0].picture.expformat = kExportGIF;
    EXPECT_EQ(tableContent(bench.state, *table),
              "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"300\" height=\"50%\"  bgcolor=\"#FFFFFF\"  >"
              "<tr><td width=\"0\" height=\"0\" valign=\"top\"  background=\"pic2.gif\" ></td></tr></table>");
    EXPECT_EQ(bench.renderer.calls.at(0).transparentAt, std::nullopt);

    // The grid now claims 10^18 cells while only one is stored. The expected output holds no rows
    // at all.
    table->rows = 1'000'000'000;
    table->columns = 1'000'000'000;
    EXPECT_EQ(tableContent(bench.state, *table),
              "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"300\" height=\"50%\"  bgcolor=\"#FFFFFF\"  ></table>");
}

// Every media type is tried with the page at the site root and in sub. Unknown and Director types
// give no markup and copy nothing. All other types copy the file into the site root and point at
// it through upPrefix.
TEST(MediaBox, EveryType)
{
    TempDir media;
    writeFile(media.file("clip.xyz"), "MEDIA");
    const std::string flash =
        "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\""
        "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=4,0,2,0\" width=\"320 \" "
        "height=\"240\"><param name=\"movie\" value=\"F\"><param name=\"quality\" value=\"best\">"
        "<param name=\"play\" value=\"true\"><embed src=\"F\" type=\"application/x-shockwave-flash\" width=\"320\" "
        "height=\"240\" pluginspage=\"http://www.macromedia.com/shockwave/download/index.cgi?"
        "P1_Prod_Version=ShockwaveFlash\" quality=\"best\" play=\"true\"></object>";
    struct Case {
        int type;
        std::string content;
        bool copied;
    };
    const std::vector<Case> cases = {
        {kMediaUnknown, "", false},
        {kMediaFlash, flash, true},
        {kMediaDownload, "<a href=\"F\" style=\"width:320px;height:240px;\">Download file: clip.xyz</a>", true},
        {kMediaPDF, "<embed src=\"F\" width=320 height=240 ></embed>", true},
        {kMediaPlugIn, "<embed src=\"F\" width=\"320\" height=\"240\">", true},
        {kMediaMovie, "<embed src=\"F\" width=\"320\" height=\"240\"  type=\"video/quicktime\" controller=\"false\" autoplay=\"true\">", true},
        {kMediaRealAudio, "<embed src=\"F\" width=\"320\" height=\"240\"  type=\"audio/x-pn-realaudio-plugin\">", true},
        {kMediaSVG, "<embed src=\"F\" width=\"320\" height=\"240\"  type=\"image/svg-xml\">", true},
        {kMediaJava, "<applet code=\"F\" width=\"320\" height=\"240\"></applet>", true},
        // Offered for download like "File Download": a link, the file copied.
        {kMediaMP3, "<a href=\"F\" style=\"width:320px;height:240px;\">Download file: clip.xyz</a>", true},
        {kMediaDirector, "", false},
    };
    for (const std::string& folder : {std::string("[site]"), std::string("sub")}) {
        for (const Case& c : cases) {
            EmitterBench bench;
            QDir(QString::fromStdString(bench.site.path())).mkpath("sub");
            bench.page->path = folder;
            // The bench state is set by hand here, so upPrefix must match the page's folder: "../"
            // for sub, empty at the root.
            bench.state.upPrefix = folder == "sub" ? "../" : "";
            auto* box = addBox<MediaBox>(*bench.page, 60, 0, 0, 320, 240);
            box->mediaFile = media.file("clip.xyz");
            box->mediaType = c.type;
            std::string expected = c.content;
            const std::string f = bench.state.upPrefix + "clip.xyz";
            // Replaces every quoted F placeholder, including both inside the Flash markup, with
            // the expected file reference.
            for (std::size_t at; (at = expected.find("\"F\"")) != std::string::npos;)
                expected.replace(at, 3, "\"" + f + "\"");
            EXPECT_EQ(mediaContent(bench.state, *box), expected) << c.type << " " << folder;
            EXPECT_EQ(exists(bench.site.file("clip.xyz")), c.copied) << c.type;
        }
    }
}

// The caption replaces the default "Download file:" text. The style gives font and size, a default
// colour and the box's size. A source file that does not exist still yields a link to its bare
// file name.
TEST(MediaBox, DownloadCaptionAndStyle)
{
    EmitterBench bench;
    StyleSheet* s = addStyle(bench.doc, 7, "S");
    s->fontName = "Courier";
    s->fontSize = 8;
    auto* box = addBox<MediaBox>(*bench.page, 60, 0, 0, 100, 20);
    box->mediaFile = "/nowhere/setup.exe";
    box->mediaType = kMediaDownload;
    box->caption = "Get it";
    box->styleRefID = 7;
    EXPECT_EQ(mediaContent(bench.state, *box),
              "<a href=\"setup.exe\" style=\"font-family:Courier;font-size:8pt;color:#000000;width:100px;height:20px;\">"
              "Get it</a>");
}

// Returns the inside of body, with tags matched regardless of case and body attributes dropped.
// Without </body>, the content runs to </html> or the end of the text. Without body, the head is
// removed and the rest of html is kept, including after leading spaces.
TEST(HtmlBox, BodyContent)
{
    struct Case {
        const char* html;
        const char* content;
    };
    const Case cases[] = {
        {"<html><head></head><body style=\"margin:0px;\"><p>x</p></body></html>", "<p>x</p>"},
        {"<HTML><BODY bgcolor=red>x</BODY></HTML>", "x"},
        {"<body>x</html>", "x"},
        {"<body>xyz", "xyz"},
        {"<p>a</p>", "<p>a</p>"},
        {"<html><head><title>t</title></head><p>a</p></html>", "<p>a</p>"},
        {"  <html lang=en><p>a</p></html>", "<p>a</p>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlBodyContent(c.html), c.content) << c.html;
}

TEST(HtmlBox, LocalPicturesAreCopiedAndReferredToNextToThePage)
{
    TempDir pictures;
    // Real PNG files are saved so the copies can be compared with readable originals.
    for (const auto& [name, colour] : {std::pair{"my pic.png", Qt::red}, std::pair{"b.png", Qt::blue}}) {
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(pictures.file(name))));
    }
    const std::string dir = pictures.path();
    TestBuild build;
    build.settings.resourcesMode = kResourcesSeparate;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* box = addBox<HtmlTextBox>(*page, 70, 0, 0, 200, 100);
    box->bgclr = kNoColour;
    box->html = "<html><head><title>x</title></head><body style=\"margin:0px;\"><p>Hi <img src=\"file://" + dir
        + "/my%20pic.png\"> <IMG SRC='" + dir + "/b.png'><img src=\"http://remote/c.png\"><img src=\"rel.png\">"
        + "</p></body></html>";
    build.run(doc);

    EXPECT_EQ(box->workList, (std::vector<std::string>{"file://" + dir + "/my%20pic.png", "file://" + dir + "/b.png"}));
    EXPECT_EQ(bodyOf(build.page("index.html")),
              "<div style=\"position:absolute; top:0px; left:0px;width:200px;height:100px;z-index:2;"
              "visibility:visible; \" >\n<p>Hi <img src=\"Resources/my%20pic.png\"> <IMG SRC='Resources/b.png'>"
              "<img src=\"http://remote/c.png\"><img src=\"rel.png\"></p></div>\n");
    EXPECT_EQ(build.page("Resources/my pic.png"), readFile(pictures.file("my pic.png")));
    EXPECT_EQ(build.page("Resources/b.png"), readFile(pictures.file("b.png")));
}

// Non-file schemes are refused, and the scheme is matched regardless of case. An encoded separator
// is decoded only into the last name, so the copy becomes "etc". Names that end up empty or as
// ".." are refused. localPath and fileName are decoded, while urlName keeps its escapes.
TEST(HtmlBox, FileEntriesThatCannotStandAsOneFileAreSkipped)
{
    EXPECT_EQ(resolveHtmlBoxFile("http://x/a.png"), std::nullopt);
    // An escaped separator cannot lead the copy anywhere but into the page's folder.
    const auto escaped = resolveHtmlBoxFile("file:///a/..%2F..%2Fetc");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->fileName, "etc");
    EXPECT_EQ(resolveHtmlBoxFile("file:///a/..%2F"), std::nullopt);
    EXPECT_EQ(resolveHtmlBoxFile("file:///a/.."), std::nullopt);
    const auto file = resolveHtmlBoxFile("FILE:///a/b%20c.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->localPath, "/a/b c.png");
    EXPECT_EQ(file->urlName, "b%20c.png");
    EXPECT_EQ(file->fileName, "b c.png");
}

// A line with dynamic content writes nothing, and an HTML box uses its html and not its dynamic
// content. In a full build, a hot spot with only dynamic content leaves the page body empty.
TEST(DynamicContent, LinesHtmlBoxesAndHotSpotsKeepItOutOfThePage)
{
    EmitterBench bench;
    auto* line = addBox<LineBox>(*bench.page, 1, 0, 0, 10, 1);
    line->dynContent = "<%= line %>";
    EXPECT_EQ(lineContent(bench.state, *line), "");
    auto* box = addBox<HtmlTextBox>(*bench.page, 2, 0, 0, 10, 10);
    box->html = "<body><i>x</i></body>";
    box->dynContent = "<%= html %>";
    EXPECT_EQ(htmlBoxContent(bench.state, *box), "<i>x</i>");

    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    addBox<HotSpot>(*page, 3, 0, 0, 10, 10)->dynContent = "<%= spot %>";
    build.run(doc);
    EXPECT_EQ(bodyOf(build.page("index.html")), "");
}
