// brevora-cli render, run as a program on a real document file.
#include "model/PageObjects.h"
#include "storage/DocumentFile.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Fixture that saves a small two-page document and runs `render` on it, with config and cache kept
// in the temporary `home`.
class CliRender : public ::testing::Test {
protected:
    TempDir home;
    TempDir work;
    std::string document = work.file("site.bvd");

    // `args` is taken by value so the subcommand can be put in front before running.
    CliRun cli(QStringList args)
    {
        args.prepend("render");
        return runCli(args, {{"XDG_CONFIG_HOME", QString::fromStdString(home.file("config"))},
                             {"XDG_CACHE_HOME", QString::fromStdString(home.file("cache"))},
                             {"HOME", QString::fromStdString(home.path())}});
    }

    // Stored coordinates put the page's top-left corner at 100, 100, so `x` and `y` here are
    // page-relative. For example, x = 20 is stored as bBoxL 120 and drawn at pixel column 20.
    template <class T>
    static T& add(PageHeaderList& page, int id, int x, int y, int w, int h)
    {
        auto o = std::make_unique<T>();
        o->objID = id;
        o->bBoxL = 100 + x;
        o->bBoxT = 100 + y;
        o->bBoxW = w;
        o->bBoxH = h;
        // `append` hands back the stored base object, which is cast back to the concrete type the
        // caller created.
        return static_cast<T&>(*page.objects.append(std::move(o)));
    }

    // A master page and page 1 (400 x 300, pale yellow) with a blue text box, a red line,
    // a guide and an HTML box.
    void save()
    {
        Document doc;
        doc.settings.pageW = 400;
        doc.settings.pageH = 300;
        for (int n : {0, 1}) {
            auto page = std::make_unique<PageHeaderList>();
            page->pageID = 1000 + n;
            page->pageNumber = n;
            page->master = n == 0;
            page->fileName = "page" + std::to_string(n) + ".html";
            page->pageW = 400;
            page->pageH = 300;
            // In 0x00BBGGRR, 0xC0FFFF means R 255, G 255, B 192, which is the QColor(255, 255,
            // 192) the test expects for bare page.
            page->bgColor = n == 1 ? 0xC0FFFF : 0xFFFFFF; // 0x00BBGGRR: pale yellow
            doc.pages.append(std::move(page));
        }
        // The boxes go on page 1. The master page (0) keeps only its white background.
        PageHeaderList& page = *doc.pages.tail();
        auto& text = add<GraphicTextBox>(page, 1, 20, 20, 100, 40);
        // In 0x00BBGGRR, 0xFF0000 is pure blue.
        text.bgclr = 0xFF0000; // blue
        text.text = "";
        text.brdsize = 0;
        auto& line = add<LineBox>(page, 2, 20, 100, 200, 4);
        line.lineWidth = 4;
        line.bgclr = 0x0000FF; // red
        // The guide is moved to page x 300, the column checked below to show that guides are not
        // drawn.
        auto& guide = add<Guide>(page, 3, 0, 0, 2, 2);
        guide.orientation = kGuideVertical;
        guide.bBoxL = 100 + 300;
        auto& html = add<HtmlTextBox>(page, 4, 20, 150, 300, 100);
        html.html = "<html><body><h1>HTML BOX</h1></body></html>";
        // With no background colour, the page's yellow shows around the heading, which pixel (310,
        // 240) checks.
        html.bgclr = kNoColour;
        html.brdsize = 0;
        DocumentFile file;
        ASSERT_TRUE(file.save(document, doc, ""));
    }
};

} // namespace

TEST_F(CliRender, DrawsThePageAsTheWindowDoesWithoutGuides)
{
    save();
    const std::string out = work.file("page.png");
    const CliRun run = cli({QString::fromStdString(document), "--out", QString::fromStdString(out)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image(QString::fromStdString(out));
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(image.pixelColor(50, 40), QColor(0, 0, 255)) << "the text box";
    EXPECT_EQ(image.pixelColor(120, 102), QColor(255, 0, 0)) << "the line";
    EXPECT_EQ(image.pixelColor(300, 50), QColor(255, 255, 192)) << "no guide";
    // Pixel (20, 20) is the text box's top-left corner, where an editing outline would otherwise
    // show.
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255)) << "no dotted outline";
    // The HTML box's heading, drawn by the rich-text engine, in black on the page.
    int dark = 0;
    // Counts dark pixels (gray below 80) inside the 300 x 100 HTML box. More than 100 shows that
    // the heading text was drawn.
    for (int y = 150; y < 250; ++y)
        for (int x = 20; x < 320; ++x)
            dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 100);
    EXPECT_EQ(image.pixelColor(310, 240), QColor(255, 255, 192)) << "transparent around the text";

    // Twice the size, pixel by pixel.
    const CliRun zoomed = cli({QString::fromStdString(document), "--zoom", "200%", "--out",
                               QString::fromStdString(work.file("zoom.png"))});
    ASSERT_EQ(zoomed.exitCode, 0) << zoomed.err;
    QImage twice(QString::fromStdString(work.file("zoom.png")));
    // 200% doubles 400 x 300 to 800 x 600. Pixel (100, 80) maps back to (50, 40) in the text box,
    // and (240, 205) maps to (120, 102.5) on the line, which spans y 100..104.
    ASSERT_EQ(twice.size(), QSize(800, 600));
    EXPECT_EQ(twice.pixelColor(100, 80), QColor(0, 0, 255));
    EXPECT_EQ(twice.pixelColor(240, 205), QColor(255, 0, 0));

    // The master page by its number.
    const CliRun master = cli({QString::fromStdString(document), "--page", "0", "--out",
                               QString::fromStdString(work.file("master.png"))});
    ASSERT_EQ(master.exitCode, 0) << master.err;
    // The master page has no boxes and a white background, so the spot that is blue on page 1 is
    // white.
    EXPECT_EQ(QImage(QString::fromStdString(work.file("master.png"))).pixelColor(50, 40), QColor(255, 255, 255));
}

TEST_F(CliRender, Refusals)
{
    save();
    const QString doc = QString::fromStdString(document), out = QString::fromStdString(work.file("x.png"));
    // A page number that does not exist fails with exit code 1 and writes no image.
    CliRun run = cli({doc, "--page", "7", "--out", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no page 7"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(cli({doc}).exitCode, 2);                                       // no --out
    // Option errors exit with 2; a missing document and an unwritable output path exit with 1.
    EXPECT_EQ(cli({doc, "--zoom", "0", "--out", out}).exitCode, 2);          // outside the zoom range
    EXPECT_EQ(cli({doc, "--page", "one", "--out", out}).exitCode, 2);
    EXPECT_EQ(cli({QString::fromStdString(work.file("none.bvd")), "--out", out}).exitCode, 1);
    // Render does not create missing parent folders, so the write fails.
    run = cli({doc, "--out", QString::fromStdString(work.file("no/such/folder/x.png"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("could not write"), std::string::npos) << run.err;
}
