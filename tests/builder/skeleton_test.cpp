/*
 * Checks the page skeleton the build writes around each page's boxes: the doctype, head, body tag,
 * positioned wrapper div, optional form and trailer. It also checks the style rules that go into
 * the head or into a shared BVStyles.css. Most tests fill a Document with addTestPage and
 * addStyle, run a TestBuild over it and compare the written text, read back through build.page
 * with a path relative to the site folder. One test calls pageWrapperStyle directly. Markup slots
 * hold numbered braces so the expected text shows where each slot lands.
 */
#include "builder/emitters/PageSkeleton.h"
#include "builder_fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

TEST(PageSkeleton, EmptyPageWithDefaultSettings)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // dirty is cleared first so the test can show that writing the page sets changed but leaves
    // dirty at zero.
    page->dirty = 0;
    build.run(doc);
    EXPECT_EQ(build.page("index.html"), kDefaultHead + kDefaultTrailer);
    EXPECT_TRUE(page->changed);
    EXPECT_EQ(page->dirty, 0);
}

TEST(PageSkeleton, EveryPartOfTheHeadBodyAndTrailer)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // Each slot gets its own 1-based marker, {1} to {12} in the expected text, so the order of the
    // markers shows where in the head, body and trailer each slot is written.
    for (int i = 0; i < kMarkupSlotCount; ++i)
        page->markup[std::size_t(i)] = "{" + std::to_string(i + 1) + "}";
    page->metaTags = {"keywords=a,b", "author=me", "keywords=c"};
    // The expected text shows this encoding index written as the UTF-8 charset meta tag.
    page->encoding = 26;
    page->title = "Home";
    page->bodyAttributes = "text=\"#000000\"";
    // Colours are stored in the Windows layout, so 0x0000FF comes out as bgcolor '#FF0000'.
    page->bgColor = 0x0000FF;
    // Middle alignment centres the wrapper: width 781 gives left:50% and margin-left:-390px, half
    // the width rounded down.
    page->pageAlign = kPageMiddle;
    page->pageW = 781;
    page->pageH = 500;
    page->formAction = "send.php";
    page->formMethod = kFormPost;
    page->formAttributes = "enctype=\"x\"";
    // Each hidden field splits at '=' into name and value, so "id=7" becomes name="id" value="7".
    page->hiddenFields = {"id=7", "mode=fast"};
    build.run(doc);

    EXPECT_EQ(build.page("index.html"),
              "{1}<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n{2}{3}<head>\n{4}"
              "<meta name=\"keywords \" content=\"a,b\"><meta name=\"author \" content=\"me\">"
              "<meta name=\"keywords \" content=\"a,b\">"
              "<meta http-equiv=\"content-type\" content=\"text/html;charset=UTF-8\">"
              "<title>Home</title>\n\r"
              "{5}</head>\n{6}"
              "{7}<body bgcolor='#FF0000' text=\"#000000\" >\n"
              "<div style=\"position:absolute;width:781px;height:500px;left:50%;top:0px;margin-left:-390px;\" >"
              "<form name=\"MainForm\" action=\"send.php\" method=\"POST\" enctype=\"x\" >"
              "<input type=\"hidden\" name=\"id\" value=\"7\"><input type=\"hidden\" name=\"mode\" value=\"fast\">"
              "{8}"
              "</div>\n{9}</body>\n{10}{11}</form></html>{12}");
}

TEST(PageSkeleton, WrapperStyleByAlignment)
{
    PageHeaderBase page;
    page.pageW = 781;
    page.pageH = 300;
    page.pageAlign = kPageLeft;
    // Left alignment pins the wrapper at left:0px;top:0px with no margin.
    EXPECT_EQ(pageWrapperStyle(page), "position:absolute;width:781px;height:300px;left:0px;top:0px;");
    page.pageAlign = kPageMiddle;
    EXPECT_EQ(pageWrapperStyle(page), "position:absolute;width:781px;height:300px;left:50%;top:0px;margin-left:-390px;");
    page.pageAlign = kPageRight;
    EXPECT_EQ(pageWrapperStyle(page), "position:absolute;width:781px;height:300px;left:50%;top:0px;margin-left:-390px;");
    // An alignment value outside the known ones drops left, top and margin, leaving only position
    // and size.
    page.pageAlign = 7;
    EXPECT_EQ(pageWrapperStyle(page), "position:absolute;width:781px;height:300px;");
}

TEST(PageSkeleton, EncodingBeyondTheTableWritesAnEmptyCharset)
{
    TestBuild build;
    Document doc;
    // Index 40 lies past the encoding table; the page is still written, with the charset left
    // empty rather than the build failing.
    addTestPage(doc, 1, "index.html")->encoding = 40;
    build.run(doc);
    EXPECT_NE(build.page("index.html").find("<meta http-equiv=\"content-type\" content=\"text/html;charset=\">"),
              std::string::npos);
}

TEST(PageSkeleton, AspNetFormTags)
{
    struct Case {
        const char* file;
        bool aspxControls;
        const char* action;
        int method;
        const char* form; // expected form tag, "" for none
    };
    // Each row gives the file name, the aspxControls setting, form action and method, and the form
    // tag expected right after the wrapper div. The .aspx rows, whose extension matches in any
    // case, get a runat="server" form with a lower-case method. Turning aspxControls off, or an
    // .html page with no action, gives no form at all; an .html page with an action but kFormNone
    // gets method="".
    const Case cases[] = {
        {"page.aspx", true, "", kFormNone, "<form id=\"MainForm\" runat=\"server\" >"},
        {"page.ASPX", true, "a.aspx", kFormGet, "<form id=\"MainForm\" runat=\"server\"  action=\"a.aspx\" method=\"get\">"},
        {"page.aspx", true, "", kFormPost, "<form id=\"MainForm\" runat=\"server\"  method=\"post\">"},
        {"page.aspx", false, "", kFormNone, ""},
        {"page.html", true, "", kFormNone, ""},
        {"page.html", true, "go.cgi", kFormNone, "<form name=\"MainForm\" action=\"go.cgi\" method=\"\"  >"},
    };
    for (const Case& c : cases) {
        TestBuild build;
        build.settings.aspxControls = c.aspxControls;
        Document doc;
        PageHeaderList* page = addTestPage(doc, 1, c.file);
        page->formAction = c.action;
        page->formMethod = c.method;
        build.run(doc);
        const std::string text = build.page(c.file);
        // For a default left-aligned page the wrapper's opening tag ends with this text, so
        // everything after it is the form tag, the empty body and the trailer.
        const std::string wrapper = "left:0px;top:0px;\" >";
        const std::size_t at = text.find(wrapper);
        ASSERT_NE(at, std::string::npos);
        const std::string form = c.form;
        // The closing </form> is expected only when a form tag was written, and then just before
        // </html>.
        EXPECT_EQ(text.substr(at + wrapper.size()), form + "</div>\n</body>\n" + (form.empty() ? "" : "</form>") + "</html>")
            << c.file << " " << c.action;
    }
}

TEST(PageSkeleton, LinkColourBlock)
{
    TestBuild build;
    Document doc;
    StyleSheet* s1 = addStyle(doc, 101, "Hot");
    s1->fontName = "Verdana";
    s1->fontSize = 10;
    s1->italic = true;
    // Style align 1 is written as text-align:center and align 2 as text-align:right.
    s1->align = 1;
    s1->textColor = 0x0000FF;
    StyleSheet* s2 = addStyle(doc, 102, "Plain");
    // An empty font name, zero size and kNoColour each drop their property, so style 102 writes
    // only its text-align. Its underline flag adds nothing, while style 101 gets
    // text-decoration:none.
    s2->fontName = "";
    s2->fontSize = 0;
    s2->align = 2;
    s2->underline = true;
    s2->textColor = kNoColour;
    addStyle(doc, 103, "Unused");
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // Only the style IDs at odd positions are set; the expected block has a:hover from style 101
    // and a:link from style 102, and style 103, never referred to, writes nothing.
    page->linkStyles = {0, 102, 0, 101, 0, 101};
    // The link block must sit after the title and before this kBeforeHEADEnd marker.
    page->markup[kBeforeHEADEnd] = "{5}";
    build.run(doc);
    EXPECT_NE(build.page("index.html")
                  .find("<title>T</title>\n\r<style type=\"text/css\"><!--"
                        "a:hover{font-family:Verdana;font-size:10;font-style:italic;text-align:center;"
                        "text-decoration:none;color:#FF0000;}"
                        "a:link{text-align:right;}--></style>{5}</head>\n"),
              std::string::npos)
        << build.page("index.html");
}

TEST(PageSkeleton, NoLinkColourBlockWithoutStyleSheets)
{
    TestBuild build;
    Document doc;
    // IDs 5 and -1 name no style in the document, so no link block is written and the page matches
    // the default.
    addTestPage(doc, 1, "index.html")->linkStyles = {0, 5, 0, -1, 0, -1};
    build.run(doc);
    EXPECT_EQ(build.page("index.html"), kDefaultHead + kDefaultTrailer);
}

TEST(PageSkeleton, HeadStyleBlockInCssMode1)
{
    TestBuild build;
    // kCssInHeader gathers the page class, the box rules and the styles in use into one style
    // block, written after the kBeforeHEADEnd markup.
    build.settings.cssWriteMode = kCssInHeader;
    Document doc;
    StyleSheet* s1 = addStyle(doc, 101, "Hot");
    s1->fontName = "Verdana";
    s1->fontSize = 10;
    s1->italic = true;
    s1->align = 1;
    addStyle(doc, 102, "Unused");
    PageHeaderList* page = addTestPage(doc, 77, "index.html");
    page->markup[kBeforeHEADEnd] = "{5}";
    // The line box is unpublished: it still gets a #c5 rule in the head, with its height taken
    // from lineWidth (2px) and font-size:1px, but no div in the body.
    auto* line = addBox<LineBox>(*page, 5, 10, 20, 100, 1);
    line->lineWidth = 2;
    line->brdsize = 3;
    line->publish = false;
    // The text box refers to style 101, so its div carries class c101 and only style 101 gets a
    // rule, while style 102 is left out. z-index counts up in box order: 1 for the line, 2 for the
    // text.
    auto* text = addBox<GraphicTextBox>(*page, 6, 0, 0, 50, 20);
    text->text = "Hi";
    text->bgclr = kNoColour;
    text->styleRefID = 101;
    build.run(doc);

    EXPECT_EQ(build.page("index.html"),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n"
              "<title>T</title>\n\r{5}"
              "\n<style type=\"text/css\">\n<!--\n"
              ".c77{position:absolute;width:640px;height:480px;left:0px;top:0px;}\n"
              "#c5{position:absolute; top:20px; left:10px;width:100px; height:2px; font-size:1px;"
              "background-color:#000000;z-index:1;visibility:visible; }\n"
              "#c6{position:absolute; top:0px; left:0px;width:50px;height:20px;font-family:Arial;font-size:12pt;"
              "font-style:normal;font-weight:normal;text-align:left;color:#000000;z-index:2;visibility:visible; }\n"
              ".c101{border-color:#000000;background-color:#FFFFFF;font-family:Verdana;font-size:10;"
              "font-style:italic;text-align:center}\n"
              "-->\n</style></head>\n"
              "<body bgcolor='#FFFFFF'  >\n"
              "<div style=\"position:absolute;width:640px;height:480px;left:0px;top:0px;\" >"
              "<div id=\"c6\" class=\"c101\" >\nHi</div>\n"
              + kDefaultTrailer);
    EXPECT_EQ(line->brdsize, -1); // lines lose their border, published or not
}

TEST(PageSkeleton, ExternalStyleSheetInCssMode2)
{
    TestBuild build;
    // kCssExternal writes every rule into BVStyles.css in the site root and gives each page a link
    // to it.
    build.settings.cssWriteMode = kCssExternal;
    // The sub folder is made beforehand so page q.html can be written into it.
    QDir(QString::fromStdString(build.site.path())).mkpath("sub");
    Document doc;
    StyleSheet* s1 = addStyle(doc, 101, "Boxed");
    s1->borderWidth = 2;
    s1->borderColor = 0x00FF00;
    s1->fillColor = kNoColour;
    s1->fontName = "Georgia";
    s1->fontSize = 0;
    s1->align = 2;
    // Master page 900 is not written as a page, yet its class and box rules still go into the
    // shared sheet.
    PageHeaderList* master = addTestPage(doc, 900, "m.html", "[site]", true);
    addBox<GraphicTextBox>(*master, 7, 5, 5, 10, 10);
    PageHeaderList* page = addTestPage(doc, 901, "p.html");
    auto* line = addBox<LineBox>(*page, 8, 1, 2, 9, 50);
    // A vertical line takes its width from lineWidth (3px) and its height from the box (50px); the
    // horizontal line in the head-style test did the reverse.
    line->lineType = kLineVertical;
    line->lineWidth = 3;
    // fontSize 0 drops font-size from .c101, yet the button's inline style still writes
    // font-size:0pt; the kNoColour fill drops background-color from the class.
    auto* boxed = addBox<FormButton>(*page, 9, 0, 0, 80, 20);
    boxed->styleRefID = 101;
    boxed->bgclr = kNoColour;
    addTestPage(doc, 902, "q.html", "sub");
    build.run(doc);

    // Style rules come first, then each page's class followed by its box rules, in page order;
    // z-index numbers run on across pages, from 1 to 3.
    EXPECT_EQ(build.page("BVStyles.css"),
              ".c101{border-width:2;border-color:#00FF00;font-family:Georgia;text-align:right}\n"
              ".c900{position:absolute;width:640px;height:480px;left:0px;top:0px;}\n"
              "#c7{position:absolute; top:5px; left:5px;width:10px;height:10px;font-family:Arial;"
              "background-color:#FFFFFF;font-size:12pt;font-style:normal;font-weight:normal;text-align:left;"
              "color:#000000;background-color:#FFFFFF;z-index:1;visibility:visible; }\n"
              ".c901{position:absolute;width:640px;height:480px;left:0px;top:0px;}\n"
              "#c8{position:absolute; top:2px; left:1px;width:3px; height:50px; background-color:#000000;"
              "z-index:2;visibility:visible; }\n"
              "#c9{position:absolute; top:0px; left:0px;width:80px;height:20px;z-index:3;visibility:visible; }\n"
              ".c902{position:absolute;width:640px;height:480px;left:0px;top:0px;}\n");

    const std::string link = "<link rel=\"stylesheet\" type=\"text/css\" href=\"BVStyles.css\">";
    EXPECT_EQ(build.page("p.html"),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n"
              "<title>T</title>\n\r" + link + "</head>\n<body bgcolor='#FFFFFF'  >\n"
              "<div style=\"position:absolute;width:640px;height:480px;left:0px;top:0px;\" >"
              "<div id=\"c8\" >\n</div>\n"
              "<div id=\"c9\" class=\"c101\" >\n"
              "<input type=\"button\" name=\"\" value=\"\" "
              "style=\"font-family:Georgia;font-size:0pt;color:#000000;width:80px;height:20px;\" ></div>\n"
              + kDefaultTrailer);
    // A page in a sub folder links the sheet one level up.
    EXPECT_NE(build.page("sub/q.html").find("href=\"../BVStyles.css\">"), std::string::npos);
    EXPECT_TRUE(build.page("m.html").empty()); // master pages are not written
}

TEST(PageSkeleton, OnlyMasterPagesStillGiveTheStyleSheet)
{
    TestBuild build;
    build.settings.cssWriteMode = kCssExternal;
    Document doc;
    PageHeaderList* master = addTestPage(doc, 900, "m.html", "[site]", true);
    addBox<HotSpot>(*master, 3, 1, 1, 2, 2)->bgclr = kNoColour;
    // No page is written, so pagesWritten is 0, yet the sheet is still produced from the master
    // page.
    EXPECT_EQ(build.run(doc).pagesWritten, 0);
    EXPECT_EQ(build.page("BVStyles.css"),
              ".c900{position:absolute;width:640px;height:480px;left:0px;top:0px;}\n"
              "#c3{position:absolute; top:1px; left:1px;width:2px;height:2px;z-index:1;visibility:visible; }\n");
    QStringList files = QDir(QString::fromStdString(build.site.path())).entryList(QDir::Files);
    files.sort();
    // The site folder then holds only the sheet and the _siteinfo file.
    EXPECT_EQ(files, (QStringList{"BVStyles.css", "_siteinfo"}));
}

TEST(PageSkeleton, BackgroundPictureIsCopiedAndReferredFromFolders)
{
    TestBuild build;
    TempDir pictures;
    // Only the file contents matter; the copy in the site folder is compared with them below.
    writeFile(pictures.file("tile.gif"), "GIF89a");
    QDir(QString::fromStdString(build.site.path())).mkpath("a/b");
    Document doc;
    addTestPage(doc, 1, "index.html")->bgImage = pictures.file("tile.gif");
    // The folder is given with a backslash; the expected reference climbs one level per folder,
    // giving ../../tile.gif.
    addTestPage(doc, 2, "deep.html", "a\\b")->bgImage = pictures.file("tile.gif");
    // A background file that does not exist adds no background attribute, leaving the default
    // page.
    addTestPage(doc, 3, "none.html")->bgImage = pictures.file("missing.gif");
    build.run(doc);
    EXPECT_EQ(build.page("tile.gif"), "GIF89a");
    EXPECT_NE(build.page("index.html").find("<body bgcolor='#FFFFFF'  background=\"tile.gif\"  >\n"), std::string::npos);
    EXPECT_NE(build.page("a/b/deep.html").find("<body bgcolor='#FFFFFF'  background=\"../../tile.gif\"  >\n"),
              std::string::npos);
    EXPECT_EQ(build.page("none.html"), kDefaultHead + kDefaultTrailer);
}
