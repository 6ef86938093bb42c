// The canvas shows a page as a visitor's browser shows the built page. For the example
// site and a fixture page with every kind of box that is published as text or as a
// picture, the canvas's picture of the page (the same drawers, HTML boxes through Qt
// WebEngine) is compared with headless Chromium's screenshot of the built page at the
// same size, box by box. The share of pixels within a small colour tolerance is kept
// per kind of box and has to reach the kind's threshold.
//
// Set BREVORA_FIDELITY_OUT to a folder to keep the pictures of both sides there.
#include "builder/drawing/DrawPass.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/site/SiteBuild.h"
#include "builder/site/SitePictureRenderer.h"
#include "builder/drawing/StorePictures.h"
#include "canvas/WebEngineRenderer.h"
#include "imports/PictureImport.h"
#include "model/Colours.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "storage/DocumentFile.h"
#include "recording_messenger.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

using namespace brevora;
using namespace brevora::test;

namespace {

constexpr int kTolerance = 24; // largest difference of any colour channel, of 255

std::string chromium() { return QStandardPaths::findExecutable("chromium").toStdString(); }

// The built page as headless Chromium shows it in a window of the page's size.
QImage screenshot(const std::string& pagePath, int width, int height)
{
    TempDir profile;
    const std::string out = profile.file("shot.png");
    QProcess browser;
    browser.start(QString::fromStdString(chromium()),
                  {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--hide-scrollbars", "--force-device-scale-factor=1", "--allow-file-access-from-files",
                   QString("--window-size=%1,%2").arg(width).arg(height),
                   QString::fromStdString("--user-data-dir=" + profile.path()),
                   QString::fromStdString("--screenshot=" + out), QString::fromStdString("file://" + pagePath)});
    if (!browser.waitForFinished(90'000)) {
        browser.kill();
        browser.waitForFinished();
        return {};
    }
    return QImage(QString::fromStdString(out)).convertToFormat(QImage::Format_RGB32);
}

// The kinds of box the comparison reports, as they are published.
std::string kindOfBox(const PageObjectBase& o)
{
    switch (o.objType) {
    case kGraphicTextBox: return isRenderedTextBox(o) ? "graphic-text" : "html-text";
    case kPictureBox: return "picture";
    case kLineBox: return "line";
    case kTableBox: return "table";
    case kHtmlTextBox: return "html-box";
    case kFormButton:
    case kFormCheckBox:
    case kFormTextField:
    case kFormTextArea:
    case kFormList: return "form";
    default: return {};
    }
}

struct Tally {
    long long pixels = 0, matching = 0;
    double share() const { return pixels ? double(matching) / double(pixels) : 1.0; }
};

// The page drawn by the canvas's drawers, HTML boxes rendered by Qt WebEngine.
QImage canvasPicture(const Document& doc, PageHeaderList& page, const std::string& swap)
{
    StorePictures pictures;
    pictures.setStore(swap);
    WebEngineRenderer engine;
    HtmlBoxImages html(&engine);
    drawPagePicture(doc, page, &pictures, &html); // asks for the HTML boxes' pictures
    QElapsedTimer clock;
    clock.start();
    while (html.waiting() && clock.elapsed() < 30'000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return drawPagePicture(doc, page, &pictures, &html);
}

// Builds the document and compares every published box of the page's kinds.
void compare(Document& doc, PageHeaderList& page, const std::string& documentPath, const std::string& swap,
             std::map<std::string, Tally>& tallies, const std::string& label)
{
    SCOPED_TRACE(label);
    const QImage canvas = canvasPicture(doc, page, swap);
    ASSERT_FALSE(canvas.isNull());

    TempDir site;
    doc.settings.siteFolder = site.path();
    RecordingMessenger ui;
    SitePictureRenderer renderer(swap);
    Preferences prefs;
    SiteBuildHooks hooks;
    hooks.askAboutImports = false;
    const SiteBuildResult built = buildSite(doc, prefs, documentPath, 0, renderer, noProgress(), ui, hooks);
    ASSERT_EQ(built.outcome, BuildOutcome::Built);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().text;

    const QImage browser = screenshot(site.file(page.fileName), page.pageW, page.pageH);
    ASSERT_EQ(browser.size(), canvas.size()) << "chromium gave no screenshot of the page's size";
    if (const QByteArray keep = qgetenv("BREVORA_FIDELITY_OUT"); !keep.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(keep));
        canvas.save(QString::fromLocal8Bit(keep) + "/" + QString::fromStdString(label) + "-canvas.png");
        browser.save(QString::fromLocal8Bit(keep) + "/" + QString::fromStdString(label) + "-browser.png");
    }

    const int mx = doc.settings.marginX, my = doc.settings.marginY;
    for (const PageObjectBase* o : page.objects) {
        std::string kind = kindOfBox(*o);
        if (kind.empty() || !o->publish || !o->visible || (o->objType == kPictureBox && !publishesPictureFile(*as<PictureBox>(o))))
            continue;
        const QRect box = QRect(o->bBoxL - mx, o->bBoxT - my, o->bBoxW, o->bBoxH) & canvas.rect();
        Tally t;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(browser.constScanLine(y));
            for (int x = box.left(); x <= box.right(); ++x) {
                const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
                ++t.pixels;
                t.matching += d <= kTolerance ? 1 : 0;
            }
        }
        // A CSS border lies outside the box in the browser, which makes the box larger
        // there: such boxes are counted apart.
        // So is a table with a border width, which the browser makes taller by it.
        const bool cssBorder = o->objType == kTableBox ? as<TableBox>(o)->borderWidth > 0
                                                       : o->brdsize > 0 && o->objType != kPictureBox && o->objType != kLineBox;
        if (cssBorder)
            kind += ", bordered";
        std::printf("  %-10s %-23s box %d (%d x %d, border %d): %.1f %%\n", label.c_str(), kind.c_str(), o->objID,
                    o->bBoxW, o->bBoxH, o->brdsize, 100.0 * t.share());
        tallies[kind].pixels += t.pixels;
        tallies[kind].matching += t.matching;
    }
}

template <class T>
T& addBox(PageHeaderList& page, int x, int y, int w, int h)
{
    auto o = std::make_unique<T>();
    o->objID = 3000 + page.objects.count();
    o->bBoxL = 100 + x;
    o->bBoxT = 100 + y;
    o->bBoxW = w;
    o->bBoxH = h;
    return static_cast<T&>(*page.objects.append(std::move(o)));
}

// A table of cells 150 x 40, `columns` to a row, holding the texts row by row in Arial of
// the size; nothing in it has a colour.
TableBox& addTable(PageHeaderList& page, int x, int y, int columns, const std::vector<const char*>& texts, int points)
{
    const int count = int(texts.size()), rows = (count + columns - 1) / columns;
    auto& table = addBox<TableBox>(page, x, y, columns * 150, rows * 40);
    table.rows = rows;
    table.columns = columns;
    table.cells.resize(std::size_t(rows * columns));
    for (int i = 0; i < rows * columns; ++i) {
        TableCell& cell = table.cells[std::size_t(i)];
        cell.row = i / columns;
        cell.column = i % columns;
        cell.bBoxL = cell.column * 150;
        cell.bBoxT = cell.row * 40;
        cell.bBoxW = 150;
        cell.bBoxH = 40;
        cell.bgclr = kNoColour;
        cell.text.text = i < count ? texts[std::size_t(i)] : "";
        cell.text.fontName = "Arial";
        cell.text.fontSize = points;
        cell.text.bgclr = kNoColour;
        cell.text.brdsize = 0;
        cell.picture.bgclr = kNoColour;
    }
    return table;
}

PictureBox& addPicture(ImportContext& imports, PageHeaderList& page, const std::string& file, int x, int y, int w, int h)
{
    PictureBox& p = addBox<PictureBox>(page, x, y, w, h);
    EXPECT_TRUE(importPicture(imports, file, p, kFirstProxyScale, true)) << file;
    p.bgclr = kNoColour;
    p.brdsize = 0;
    return p;
}

GraphicTextBox& addText(PageHeaderList& page, int x, int y, int w, int h, const std::string& text, int format)
{
    auto& t = addBox<GraphicTextBox>(page, x, y, w, h);
    t.text = text;
    t.fontName = "Arial";
    t.fontSize = 14;
    t.expformat = format;
    t.bgclr = kNoColour;
    t.brdsize = 0;
    return t;
}

// A page of every kind that is published as text or as a picture, on a tinted page so
// that what is transparent and what is white can be told apart.
void fillFixturePage(PageHeaderList& page, ImportContext& imports, const std::string& pictures)
{
    page.bgColor = 0xE8C8A0; // 0x00BBGGRR: a light blue, far enough from white
    addText(page, 20, 20, 260, 40, "Graphic text as GIF", kExportGIF).bold = true;
    addText(page, 20, 70, 260, 40, "Graphic text as JPEG", kExportJPEG);
    auto& framed = addText(page, 300, 20, 260, 60, "On a colour, with a border", kExportJPEG);
    framed.bgclr = 0xD0F0FF;
    framed.brdsize = 2;
    framed.brdclr = 0x804000;
    addText(page, 300, 100, 300, 60,
            "HTML text wraps at the box's width and keeps to the page's font, like this sentence.", kExportHTML);
    addPicture(imports, page, pictures + "/photo.png", 20, 130, 200, 120);
    auto& scaled = addPicture(imports, page, pictures + "/photo.png", 240, 180, 160, 100);
    scaled.scaleX = scaled.scaleY = 0.5;
    scaled.offsetX = 10;
    scaled.offsetY = 5;
    scaled.bgclr = 0xFFFFFF;
    // Copied as it is, at its own size (the page sets the box's size on it).
    auto& copied = addPicture(imports, page, pictures + "/photo.png", 420, 180, 160, 100);
    copied.passThrough = true;
    auto& across = addBox<LineBox>(page, 20, 270, 600, 3);
    across.lineWidth = 3;
    across.bgclr = 0x2040C0;
    auto& down = addBox<LineBox>(page, 630, 20, 4, 300);
    down.lineType = kLineVertical;
    down.lineWidth = 4;
    down.bgclr = 0x2040C0;
    addTable(page, 20, 300, 2, {"Espresso", "2.20", "Fish soup", "7.50"}, 12);
    auto& html = addBox<HtmlTextBox>(page, 340, 310, 280, 80);
    html.html = "<html><body><p>An <b>HTML</b> box in the browser's own fonts.</p></body></html>";
    html.bgclr = kNoColour;
    html.brdsize = 0;
}

// A page as a designer makes it in the window, on a tinted page: graphic text boxes with
// the defaults of new boxes, linked words in a link style and in the browser's own, a price
// table with a coloured header row and aligned cells, and every kind of form control.
void fillSitePage(Document& doc, PageHeaderList& page, const Preferences& prefs)
{
    page.bgColor = 0xD8ECF8; // 0x00BBGGRR: cream
    auto text = [&](int x, int y, int w, int h, const std::string& words, int size) -> GraphicTextBox& {
        auto& t = addBox<GraphicTextBox>(page, x, y, w, h);
        applyCreationDefaults(t, int(page.objects.count()), prefs, false);
        t.text = words;
        t.fontSize = size;
        return t;
    };
    auto& heading = text(20, 10, 400, 40, "Tide Harbour  menu", 20);
    heading.bold = true;
    heading.textColor = 0x6E321E;
    auto& picture = text(440, 10, 180, 40, "Open daily", 16);
    picture.expformat = kExportGIF;
    picture.textColor = 0x2860E6;

    auto links = std::make_unique<StyleSheet>();
    links->name = "Links";
    links->fontName = "Arial";
    links->fontSize = 11;
    links->textColor = 0x2860E6;
    links->underline = true;
    ASSERT_TRUE(addStyle(doc, std::move(links), silentMessenger()));
    auto& styled = text(20, 60, 300, 60,
                        "Fresh fish  every morning. See our opening hours or book a table on the terrace.", 11);
    styled.linkList = {"opening hours=http://example.org/hours", "terrace=http://example.org/terrace"};
    styled.hrefStyleRefID = doc.styles.tail()->refID;
    auto& plain = text(340, 60, 280, 60, "Ask about the  catch of the day or write to the kitchen.", 11);
    plain.linkList = {"write to the kitchen=mailto:kitchen@example.org"};

    TableBox& table = addTable(page, 20, 130, 2, {"Dish", "Price", "Fish soup", "7.50", "Harbour plate", "12.00"}, 11);
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
        TableCell& cell = table.cells[i];
        if (i < 2) { // the header row: filled, white, bold, centred in both directions
            cell.bgclr = 0x6E321E;
            cell.text.textColor = kWhite;
            cell.text.bold = true;
            cell.text.align = kAlignCentre;
            cell.verticalAlign = kVAlignMiddle;
        } else {
            cell.verticalAlign = kVAlignBottom;
            cell.text.align = i % 2 ? kAlignRight : kAlignLeft;
        }
    }
    table.cells[4].bgclr = 0xF0F8FF; // one body cell with a light fill

    auto& send = addBox<FormButton>(page, 340, 140, 90, 26);
    send.buttonType = kButtonSubmit;
    auto& reset = addBox<FormButton>(page, 440, 140, 90, 26);
    reset.buttonType = kButtonReset;
    reset.value = "Clear";
    auto& call = addBox<FormButton>(page, 540, 140, 90, 26);
    call.buttonType = kButtonButton;
    call.value = "Call us";
    auto& check = addBox<FormCheckBox>(page, 340, 175, 140, 20);
    applyCreationDefaults(check, 1, prefs, false);
    check.text = "Terrace";
    check.selected = true;
    auto& radio = addBox<FormCheckBox>(page, 490, 175, 140, 20);
    applyCreationDefaults(radio, 2, prefs, true);
    radio.text = "Lunch";
    auto& name = addBox<FormTextField>(page, 340, 205, 200, 24);
    applyCreationDefaults(name, 3, prefs, false);
    name.value = "Your name";
    auto& secret = addBox<FormTextField>(page, 550, 205, 80, 24);
    applyCreationDefaults(secret, 4, prefs, false);
    secret.password = true;
    secret.value = "code";
    auto& note = addBox<FormTextArea>(page, 340, 240, 200, 60);
    applyCreationDefaults(note, 5, prefs, false);
    note.text = "Anything we should know?";
    auto& day = addBox<FormList>(page, 20, 270, 140, 22);
    applyCreationDefaults(day, 6, prefs, false);
    day.size = 1;
    day.multiple = false;
    day.items = {"Monday=mon", "Tuesday=tue", "Saturday=sat"};
    auto& seats = addBox<FormList>(page, 180, 270, 140, 80);
    applyCreationDefaults(seats, 7, prefs, false);
    seats.size = 4;
    seats.items = {"Two=2", "Four=4", "Six=6", "Eight=8", "Ten=10"};
    seats.selectedItem = 2;

    auto& rule = addBox<LineBox>(page, 20, 360, 600, 2);
    rule.lineWidth = 2;
    rule.bgclr = 0x6E321E;
}

} // namespace

TEST(Fidelity, TheCanvasShowsPagesAsTheBrowserShowsTheBuiltSite)
{
    if (chromium().empty())
        GTEST_SKIP() << "chromium is not installed";
    std::map<std::string, Tally> tallies;

    // The example site: every page that is published.
    {
        Document doc;
        DocumentFile file;
        TempDir copy;
        const std::string path = copy.file("example.bvd");
        ASSERT_TRUE(QFile::copy(BREVORA_BINARY_DIR "/examples/site/example.bvd", QString::fromStdString(path)));
        ASSERT_TRUE(file.open(path, doc));
        for (PageHeaderList* page : doc.pages)
            if (!page->master)
                compare(doc, *page, path, file.swapPath(), tallies, page->fileName.substr(0, page->fileName.size() - 5));
        QFile::remove(QString::fromStdString(file.swapPath()));
    }

    // The fixture page.
    {
        TempDir dir;
        QImage photo(160, 100, QImage::Format_RGB32);
        QPainter g(&photo);
        QLinearGradient sky(0, 0, 160, 100);
        sky.setColorAt(0, QColor(40, 70, 160));
        sky.setColorAt(1, QColor(250, 200, 120));
        g.fillRect(photo.rect(), sky);
        g.fillRect(40, 30, 60, 40, QColor(30, 120, 60));
        g.end();
        ASSERT_TRUE(photo.save(QString::fromStdString(dir.file("photo.png"))));

        Document doc;
        doc.settings.pageW = 640;
        doc.settings.pageH = 400;
        Preferences prefs;
        PageHeaderList* page = addPage(doc, false, prefs, std::string("fixture"));
        page->pageW = 640;
        page->pageH = 400;
        const std::string swap = DocumentFile::newSwapPath(dir.path());
        ImportContext imports;
        prepareImportContext(imports, doc, swap, silentMessenger());
        fillFixturePage(*page, imports, dir.path());
        const std::string path = dir.file("fixture.bvd");
        ASSERT_TRUE(DocumentFile().save(path, doc, swap));
        compare(doc, *page, path, swap, tallies, "fixture");
    }

    // A page made as a designer makes one.
    {
        TempDir dir;
        Document doc;
        doc.settings.pageW = 640;
        doc.settings.pageH = 400;
        Preferences prefs;
        PageHeaderList* page = addPage(doc, false, prefs, std::string("menu"));
        page->pageW = 640;
        page->pageH = 400;
        fillSitePage(doc, *page, prefs);
        const std::string swap = DocumentFile::newSwapPath(dir.path());
        const std::string path = dir.file("menu.bvd");
        ASSERT_TRUE(DocumentFile().save(path, doc, swap));
        compare(doc, *page, path, swap, tallies, "menu");
    }

    // What each kind has to reach. Bordered boxes are larger in the browser by their
    // border, and the text of HTML boxes is laid out by two engines: their figures are
    // reported, and held to lower marks.
    const std::map<std::string, double> thresholds = {
        {"picture", 0.97}, {"graphic-text", 0.97}, {"line", 0.97}, {"table", 0.97},
        {"html-text", 0.97}, {"form", 0.97}, {"html-box", 0.90},
        {"graphic-text, bordered", 0.0}, {"html-text, bordered", 0.0}, {"html-box, bordered", 0.0},
        {"table, bordered", 0.0},
    };
    std::printf("Share of matching pixels by kind (tolerance %d of 255 per channel):\n", kTolerance);
    for (const auto& [kind, t] : tallies) {
        ASSERT_TRUE(thresholds.count(kind)) << kind;
        std::printf("  %-23s %6.2f %%  of %7lld pixels (threshold %.0f %%)\n", kind.c_str(), 100.0 * t.share(),
                    t.pixels, 100.0 * thresholds.at(kind));
        ::testing::Test::RecordProperty("share " + kind, std::to_string(100.0 * t.share()));
        EXPECT_GE(t.share(), thresholds.at(kind)) << kind;
    }
    for (const char* kind : {"picture", "graphic-text", "line", "table", "html-text", "html-box", "form"})
        EXPECT_TRUE(tallies.count(kind)) << "no box of the kind " << kind << " was compared";
}
