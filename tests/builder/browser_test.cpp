// Loads built pages in headless Chromium and measures where every published box lands.
#include "builder_fixtures.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace brevora;
using namespace brevora::test;

namespace {

// Written into the page before </body>: the rectangle of every box relative to the
// page wrapper, which box is on top at a point, and the computed font style of a box.
const char* kMeasureScript = R"(<script>
(function () {
  var wrapper = document.body.getElementsByTagName('div')[0];
  var w = wrapper.getBoundingClientRect();
  var out = 'wrapper:' + w.left + ',' + w.top + ',' + w.width + ',' + w.height + ';';
  var boxes = document.querySelectorAll('[data-box]');
  for (var i = 0; i < boxes.length; i++) {
    var r = boxes[i].getBoundingClientRect();
    out += boxes[i].getAttribute('data-box') + ':' + (r.left - w.left) + ',' + (r.top - w.top) + ','
        + r.width + ',' + r.height + ';';
  }
  var top = document.elementFromPoint(w.left + 405, w.top + 305);
  top = top && top.closest('[data-box]');
  out += 'top:' + (top ? top.getAttribute('data-box') : 'none') + ';';
  var styled = document.querySelector('[data-box="styled"]');
  out += 'fontStyle:' + getComputedStyle(styled).fontStyle + ';';
  var p = document.createElement('pre');
  p.id = 'measured';
  p.textContent = out;
  document.body.appendChild(p);
})();
</script>)";

// A box rectangle as the measuring script reports it, relative to the page wrapper.
struct Rect {
    double x, y, w, h;
};

// The parsed script output: rectangles by data-box name, with the wrapper's own rectangle under
// the key wrapper, the name of the topmost box at the probe point, and the styled box's computed
// font style.
struct Measured {
    std::map<std::string, Rect> rects;
    std::string top, fontStyle;
};

// Returns the path of a chromium executable on PATH. findExecutable gives an empty string when
// there is none, and the browser test then skips.
std::string chromium()
{
    return QStandardPaths::findExecutable("chromium").toStdString();
}

// Runs headless chromium on the built page with --dump-dom and recovers the pre element that the
// injected script appended. Returns nullopt when the browser times out or the element is missing.
std::optional<Measured> measure(const std::string& pagePath)
{
    // A throwaway profile directory keeps each run apart from any other chromium profile.
    TempDir profile;
    QProcess browser;
    browser.start(QString::fromStdString(chromium()),
                  {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--allow-file-access-from-files", "--window-size=1200,800",
                   QString::fromStdString("--user-data-dir=" + profile.path()), "--dump-dom",
                   QString::fromStdString("file://" + pagePath)});
    // After 90 seconds the browser is killed and reaped before giving up, so no process outlives
    // the call.
    if (!browser.waitForFinished(90'000)) {
        browser.kill();
        browser.waitForFinished();
        return std::nullopt;
    }
    const std::string dom = browser.readAllStandardOutput().toStdString();
    const std::string open = "<pre id=\"measured\">";
    const std::size_t at = dom.find(open);
    if (at == std::string::npos)
        return std::nullopt;
    // Takes the text between the opening pre tag and the first closing pre tag after it.
    const std::string text = dom.substr(at + open.size(), dom.find("</pre>", at) - at - open.size());
    Measured m;
    std::stringstream in(text);
    std::string item;
    // Items are name:value pairs separated by semicolons. The keys top and fontStyle hold plain
    // strings, and any other key holds a rectangle.
    while (std::getline(in, item, ';')) {
        const std::size_t colon = item.find(':');
        const std::string key = item.substr(0, colon), value = item.substr(colon + 1);
        if (key == "top")
            m.top = value;
        else if (key == "fontStyle")
            m.fontStyle = value;
        else {
            Rect r{};
            char c;
            // Reads x, y, w and h, with c swallowing each comma; a value that fails to parse
            // leaves the remaining fields at zero.
            std::stringstream(value) >> r.x >> c >> r.y >> c >> r.w >> c >> r.h;
            m.rects[key] = r;
        }
    }
    return m;
}

// Adds a box and records where the browser should find it. The data-box attribute lets the script
// select it, a zero border keeps its measured size equal to its box size, and the expected
// rectangle is the box's own unless at gives one. An at.x of -1 means none is given.
template <class T>
T* box(PageHeaderList& page, std::map<std::string, Rect>& expected, const std::string& name, int id, int x, int y,
       int w, int h, Rect at = {-1, 0, 0, 0})
{
    T* b = addBox<T>(page, id, x, y, w, h);
    b->extDiv = "data-box=\"" + name + "\"";
    b->brdsize = 0;
    expected[name] = at.x >= 0 ? at : Rect{double(x), double(y), double(w), double(h)};
    return b;
}

// A page with one box of every kind, a hidden one, a translucent one, one in percent
// units, a styled one and two that overlap.
std::map<std::string, Rect> fillPage(Document& doc, PageHeaderList& page, const std::string& pictureDir)
{
    std::map<std::string, Rect> e;
    auto* text = box<GraphicTextBox>(page, e, "html-text", 1, 10, 10, 200, 40);
    text->text = "Some text\r\nwith two lines";
    auto* graphic = box<GraphicTextBox>(page, e, "graphic-text", 2, 220, 10, 120, 30);
    graphic->expformat = kExportGIF;
    graphic->text = "Picture";
    // A horizontal line of height 0 is expected to measure its line width, 3, as its height. The
    // vertical line below is likewise expected 2 wide.
    box<LineBox>(page, e, "h-line", 3, 10, 60, 300, 0, Rect{10, 60, 300, 3})->lineWidth = 3;
    auto* vline = box<LineBox>(page, e, "v-line", 4, 350, 10, 0, 120, Rect{350, 10, 2, 120});
    vline->lineType = kLineVertical;
    vline->lineWidth = 2;
    auto* picture = box<PictureBox>(page, e, "picture", 5, 360, 10, 80, 60);
    picture->file = pictureDir + "/photo.png";
    picture->passThrough = true;
    auto* button = box<FormButton>(page, e, "button", 6, 10, 80, 90, 24);
    button->value = "Press";
    box<FormCheckBox>(page, e, "check", 7, 110, 80, 120, 20)->text = "Tick";
    box<FormTextField>(page, e, "field", 8, 240, 80, 150, 22)->name = "q";
    auto* area = box<FormTextArea>(page, e, "area", 9, 10, 110, 200, 60);
    area->rows = 3;
    area->columns = 20;
    auto* list = box<FormList>(page, e, "list", 10, 220, 110, 120, 60);
    list->size = 3;
    list->items = {"One=1", "Two=2"};
    auto* table = box<TableBox>(page, e, "table", 11, 10, 180, 300, 80);
    table->rows = 1;
    table->columns = 2;
    table->cells.resize(2);
    for (TableCell& cell : table->cells) {
        cell.bBoxW = 150;
        cell.bBoxH = 80;
        cell.bgclr = kNoColour;
        cell.text.text = "cell";
    }
    auto* media = box<MediaBox>(page, e, "download", 12, 320, 180, 100, 20);
    media->mediaType = kMediaDownload;
    media->mediaFile = pictureDir + "/photo.png";
    auto* html = box<HtmlTextBox>(page, e, "html-box", 13, 430, 180, 150, 80);
    html->html = "<html><body><p>An <b>HTML</b> box</p></body></html>";
    box<FormButton>(page, e, "hidden", 14, 450, 10, 50, 20)->visible = false;
    box<PictureBox>(page, e, "translucent", 15, 510, 10, 60, 40)->opacity = 40;
    // On the 640 by 480 wrapper, the percent values resolve back to exactly these pixels.
    auto* percent = box<FormButton>(page, e, "percent", 16, 64, 288, 128, 48, Rect{64, 288, 128, 48});
    percent->bBoxL2 = percent->bBoxT2 = percent->bBoxW2 = kUnitPercent; // 10%, 60%, 20%, 10%
    // The style sheet gives the styled box an italic font, which the script reads back as the
    // computed font style.
    StyleSheet* style = addStyle(doc, 101, "Slanted");
    style->italic = true;
    style->fontName = "Liberation Serif";
    style->borderWidth = 0;
    box<FormButton>(page, e, "styled", 17, 220, 300, 100, 30)->styleRefID = 101;
    // These two overlap around the script's probe point, 405,305 from the wrapper corner. The
    // second one is added later, so the test expects it on top.
    box<FormButton>(page, e, "under", 18, 380, 280, 60, 60);
    box<FormButton>(page, e, "over", 19, 390, 290, 60, 60);
    box<FormButton>(page, e, "unpublished", 20, 0, 0, 10, 10)->publish = false;
    // Dropped from the expectations, so the count comparison proves no element was written for it.
    e.erase("unpublished");
    return e;
}

} // namespace

TEST(Browser, EveryPublishedBoxLandsWhereTheDocumentPutsIt)
{
    // Without chromium the test is skipped rather than failed.
    if (chromium().empty())
        GTEST_SKIP() << "chromium is not installed";
    TempDir pictures;
    // The picture and download boxes both point at this file.
    writeFile(pictures.file("photo.png"), "not really a picture");

    // Each CSS mode and page alignment is built and measured separately, and the trace names the
    // combination in any failure.
    for (int cssMode : {kCssInline, kCssInHeader, kCssExternal}) {
        for (int align : {kPageLeft, kPageMiddle}) {
            SCOPED_TRACE("css mode " + std::to_string(cssMode) + ", alignment " + std::to_string(align));
            TestBuild build;
            build.settings.cssWriteMode = cssMode;
            Document doc;
            PageHeaderList* page = addTestPage(doc, 500, "index.html");
            page->pageAlign = align;
            // The measuring script is placed before the end of the body, so it runs after every
            // box element exists.
            page->markup[kBeforeBODYEnd] = kMeasureScript;
            const std::map<std::string, Rect> expected = fillPage(doc, *page, pictures.path());
            build.run(doc);

            const std::optional<Measured> m = measure(build.site.file("index.html"));
            ASSERT_TRUE(m) << "chromium gave no measurement";
            const Rect wrapper = m->rects.at("wrapper");
            // Middle alignment centres the 640-wide wrapper in the 1200-wide window: (1200 - 640)
            // / 2 = 280.
            EXPECT_EQ(wrapper.x, align == kPageLeft ? 0 : 600 - 320);
            EXPECT_EQ(wrapper.y, 0);
            EXPECT_EQ(wrapper.w, 640);
            EXPECT_EQ(wrapper.h, 480);
            // The count is one more than expected because the wrapper is reported too.
            EXPECT_EQ(m->rects.size(), expected.size() + 1);
            for (const auto& [name, want] : expected) {
                ASSERT_TRUE(m->rects.count(name)) << name;
                const Rect got = m->rects.at(name);
                EXPECT_EQ(got.x, want.x) << name;
                EXPECT_EQ(got.y, want.y) << name;
                EXPECT_EQ(got.w, want.w) << name;
                EXPECT_EQ(got.h, want.h) << name;
            }
            EXPECT_EQ(m->top, "over");
            // Inline mode writes no class, so the style sheet's italic reaches the box only in the
            // other two modes.
            if (cssMode != kCssInline)
                EXPECT_EQ(m->fontStyle, "italic"); // the style sheet's class applies
        }
    }
}
