// The draw pass and the drawers, checked on the pixels of the page bitmap.
#include "draw_page.h"
#include "builder/drawing/DrawPass.h"
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/Glyphs.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/drawing/PictureSource.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <map>

using namespace brevora;

namespace {

using Page = brevora::test::DrawPage;

constexpr Colour kRed = 0x0000FF;   // 0x00BBGGRR
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kGreenC = 0x00FF00;

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

int countColour(const QImage& img, const QRect& r, QColor c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// Pixels of text drawn in black, smoothed at its edges: every channel below 100.
int countDark(const QImage& img, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    return n;
}

} // namespace

TEST(DrawPass, WhitePageShowsOnlyFrameAndShadow)
{
    Page p;
    p.redraw();
    EXPECT_EQ(p.at(5, 5), QColor(Qt::white));           // pasteboard
    EXPECT_EQ(p.at(400, 300), QColor(Qt::white));       // page
    EXPECT_EQ(p.at(100, 100), QColor(Qt::black));       // frame corner
    EXPECT_EQ(p.at(739, 300), QColor(Qt::black));       // right edge of the frame
    EXPECT_EQ(p.at(400, 581), rgb(128, 128, 128));      // shadow under the page
    EXPECT_EQ(p.at(741, 300), rgb(128, 128, 128));      // shadow right of the page
    EXPECT_EQ(p.at(102, 581), QColor(Qt::white));       // the shadow starts 4 pixels in
    // No corner marks on an ordinary page.
    EXPECT_EQ(p.at(85, 100), QColor(Qt::white));
}

TEST(DrawPass, MasterPageGetsCornerMarks)
{
    Page p;
    p.page->master = true;
    p.redraw();
    EXPECT_EQ(p.at(85, 100), rgb(128, 128, 128));
    EXPECT_EQ(p.at(100, 85), rgb(128, 128, 128));
    EXPECT_EQ(p.at(755, 580), rgb(128, 128, 128));
    EXPECT_EQ(p.at(740, 595), rgb(128, 128, 128));
    EXPECT_EQ(p.at(95, 100), QColor(Qt::white)); // marks start 10 pixels out
}

TEST(DrawPass, PageColourFillsThePageNotThePasteboard)
{
    Page p;
    p.page->bgColor = kGreenC;
    p.redraw();
    EXPECT_EQ(p.at(300, 300), rgb(0, 255, 0));
    EXPECT_EQ(p.at(50, 300), QColor(Qt::white));
}

TEST(Blending, OpacityFiftyMixesEachChannelHalfway)
{
    struct Case {
        int opacity;
        QColor expected;
    } cases[] = {
        {50, rgb(255 + int(std::lround(-255 * 0.5)), 0, int(std::lround(255 * 0.5)))},
        {0, rgb(0, 0, 255)},
        {100, rgb(0, 0, 255)},
        {25, rgb(255 + int(std::lround(-255 * 0.25)), 0, int(std::lround(255 * 0.25)))},
    };
    for (const Case& c : cases) {
        Page p;
        auto& under = p.add<GraphicTextBox>(200, 200, 100, 100);
        under.bgclr = kRed;
        auto& over = p.add<GraphicTextBox>(250, 250, 100, 100);
        over.bgclr = kBlue;
        over.opacity = c.opacity;
        p.ctx.showGuides = false;
        p.redraw();
        EXPECT_EQ(p.at(275, 275), c.expected) << c.opacity;
        // Where nothing lies under it the page shows through.
        if (c.opacity == 50) {
            EXPECT_EQ(p.at(320, 320), rgb(127, 127, 255)) << c.opacity;
        }
        EXPECT_EQ(p.at(220, 220), rgb(255, 0, 0));
    }
}

TEST(Blending, RedrawingPartOfABlendedBoxBlendsItOnce)
{
    Page p;
    auto& under = p.add<GraphicTextBox>(200, 200, 100, 100);
    under.bgclr = kRed;
    auto& over = p.add<GraphicTextBox>(250, 250, 100, 100);
    over.bgclr = kBlue;
    over.opacity = 50;
    auto& line = p.add<LineBox>(150, 330, 300, 10);
    line.lineWidth = 3;
    line.opacity = 40;
    p.redraw();
    const QImage full = p.bitmap.copy();
    const QRect changed = p.redraw(QRect(290, 290, 5, 5));
    EXPECT_TRUE(changed.contains(QRect(150, 200, 300, 150)));
    EXPECT_EQ(p.bitmap, full);
}

TEST(TextBox, NoFillShowsWhatLiesBehindBetweenLetters)
{
    Page p;
    auto& back = p.add<GraphicTextBox>(200, 200, 200, 60);
    back.bgclr = kRed;
    auto& text = p.add<GraphicTextBox>(200, 200, 200, 60);
    text.bgclr = kNoColour;
    text.text = "Hi";
    text.fontSize = 24;
    text.textColor = kBlue;
    p.ctx.showGuides = false;
    p.redraw();
    const QRect box(200, 200, 200, 60);
    EXPECT_GT(countColour(p.bitmap, box, rgb(0, 0, 255)), 20);
    EXPECT_GT(countColour(p.bitmap, box, rgb(255, 0, 0)), 200 * 60 / 2);
    EXPECT_EQ(countColour(p.bitmap, box, QColor(Qt::white)), 0);
}

// A text box published as a picture is shown as that picture: a JPEG covers its box
// (white where the box has no colour) but for the last column and row, which the build
// drops; a GIF leaves out the colour of its pixel (1, 1). A table cell's text is published
// as HTML text, whatever format its record names.
TEST(TextBox, APictureTextBoxShowsThePublishedPicture)
{
    for (int format : {kExportJPEG, kExportGIF}) {
        SCOPED_TRACE(format);
        Page p;
        auto& back = p.add<GraphicTextBox>(200, 200, 200, 60);
        back.bgclr = kRed;
        auto& text = p.add<GraphicTextBox>(200, 200, 200, 60);
        text.bgclr = kNoColour;
        text.text = "Hi";
        text.fontSize = 24;
        text.textColor = kBlue;
        text.expformat = format;
        p.ctx.showGuides = false;
        p.redraw();
        EXPECT_EQ(p.at(300, 240), format == kExportJPEG ? QColor(Qt::white) : rgb(255, 0, 0));
        EXPECT_EQ(p.at(399, 240), rgb(255, 0, 0)); // the dropped column shows what lies under
        EXPECT_EQ(p.at(300, 259), rgb(255, 0, 0)); // and the dropped row
        EXPECT_GT(countColour(p.bitmap, QRect(200, 200, 200, 60), rgb(0, 0, 255)), 20);
    }

    Page p;
    p.page->bgColor = kRed;
    auto& table = p.add<TableBox>(200, 200, 200, 60);
    table.rows = table.columns = 1;
    table.cells.resize(1);
    table.cells[0].bBoxW = 200;
    table.cells[0].bBoxH = 60;
    table.cells[0].bgclr = kNoColour;
    table.cells[0].picture.bgclr = kNoColour;
    table.cells[0].text.bgclr = kNoColour;
    table.cells[0].text.text = "Hi";
    table.cells[0].text.expformat = kExportJPEG;
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(300, 240), rgb(255, 0, 0));
}

TEST(TextBox, WordsBreakToFitAndStayInsideTheBorder)
{
    Page p;
    auto& t = p.add<GraphicTextBox>(200, 200, 120, 200);
    t.text = "alpha beta gamma delta epsilon";
    t.brdsize = 3;
    t.brdclr = kRed;
    t.textColor = kBlack;
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(200, 200), rgb(255, 0, 0));
    EXPECT_EQ(p.at(202, 300), rgb(255, 0, 0));
    EXPECT_EQ(p.at(203, 300), QColor(Qt::white));
    // Several lines of black text, none of it on the border or outside.
    int rows = 0;
    for (int y = 203; y < 397; ++y)
        rows += countDark(p.bitmap, QRect(203, y, 114, 1)) > 0;
    EXPECT_GT(rows, 30);
    EXPECT_EQ(countDark(p.bitmap, QRect(320, 200, 40, 200)), 0);
}

// HTML text as the browser shows the page: blanks collapsed, linked words in their look.
TEST(TextBox, HtmlTextCollapsesBlanksAsThePageDoes)
{
    const char* same[][2] = {
        {"Fresh  fish", "Fresh fish"},        // a double blank
        {" Fresh fish", "Fresh fish"},        // the blank a new box starts with
        {"Fresh fish \r\nsoup", "Fresh fish\r\nsoup"}, // a blank before a line break
        {"Fresh\tfish", "Fresh fish"},
    };
    for (const auto& [typed, shown] : same) {
        SCOPED_TRACE(typed);
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            Page p;
            auto& t = p.add<GraphicTextBox>(200, 200, 200, 60);
            t.bgclr = kNoColour;
            t.text = i == 0 ? typed : shown;
            p.ctx.showGuides = false;
            p.redraw();
            pictures[i] = p.bitmap.copy(200, 200, 200, 60);
        }
        EXPECT_EQ(pictures[0], pictures[1]);
    }
}

TEST(TextBox, LinkedWordsShowInTheirLinkStyleOrAsTheBrowsersLinks)
{
    Page p;
    auto style = std::make_unique<StyleSheet>();
    style->name = "Links";
    style->textColor = kRed;
    style->underline = true;
    style->refID = 77;
    p.doc.styles.append(std::move(style));
    auto& styled = p.add<GraphicTextBox>(200, 200, 300, 30);
    styled.bgclr = kNoColour;
    styled.text = "See our opening hours";
    styled.linkList = {"opening hours=http://example.org/"};
    styled.hrefStyleRefID = 77;
    auto& plain = p.add<GraphicTextBox>(200, 250, 300, 30);
    plain.bgclr = kNoColour;
    plain.text = "Write to the kitchen";
    plain.linkList = {"the kitchen=mailto:k@example.org"};
    p.ctx.showGuides = false;
    p.redraw();
    auto reddish = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = p.at(x, y);
                n += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    auto bluish = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = p.at(x, y);
                n += c.blue() > 180 && c.red() < 80 && c.green() < 80;
            }
        return n;
    };
    EXPECT_GT(reddish(QRect(200, 200, 300, 30)), 20);
    EXPECT_GT(bluish(QRect(200, 250, 300, 30)), 20);
    // The words before the link keep the box's colour.
    EXPECT_EQ(reddish(QRect(200, 200, 30, 30)), 0);
}

TEST(Table, CellsShowTheirColourAndVerticalAlignmentAsPublished)
{
    Page p;
    auto& t = p.add<TableBox>(200, 200, 300, 90);
    t.rows = 1;
    t.columns = 3;
    t.cells.resize(3);
    for (int c = 0; c < 3; ++c) {
        TableCell& cell = t.cells[std::size_t(c)];
        cell.bBoxL = c * 100;
        cell.bBoxW = 100;
        cell.bBoxH = 90;
        cell.bgclr = kGreenC;
        cell.picture.bgclr = kNoColour; // the page takes the cell's colour, not its picture's
        cell.text.text = "Dish";
        cell.text.bgclr = kWhite;      // the text's own fill is not published
        cell.verticalAlign = c == 0 ? kVAlignTop : c == 1 ? kVAlignMiddle : kVAlignBottom;
    }
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(250, 285), rgb(0, 255, 0));
    EXPECT_EQ(countColour(p.bitmap, QRect(200, 200, 300, 90), QColor(Qt::white)), 0);
    // Top, middle and bottom: the text's first dark row lower in each cell.
    auto firstDarkRow = [&](int left) {
        for (int y = 200; y < 290; ++y)
            if (countDark(p.bitmap, QRect(left, y, 100, 1)) > 0)
                return y;
        return -1;
    };
    const int top = firstDarkRow(200), middle = firstDarkRow(300), bottom = firstDarkRow(400);
    EXPECT_GE(top, 200);
    EXPECT_LT(top, 210);
    EXPECT_GT(middle, top + 25);
    EXPECT_GT(bottom, middle + 25);
}

TEST(PictureBox, EmptyBoxShowsAnXOnlyWhileGuidesShow)
{
    for (bool guides : {true, false})
        for (Colour bg : {kWhite, kBlack}) {
            Page p;
            auto& pic = p.add<PictureBox>(300, 300, 100, 100);
            pic.bgclr = bg;
            p.ctx.showGuides = guides;
            p.redraw();
            const QColor fill = toQColor(bg);
            const QColor cross = bg == kBlack ? QColor(Qt::white) : QColor(Qt::black);
            EXPECT_EQ(p.at(350, 350), guides ? cross : fill) << guides << bg;
            EXPECT_EQ(p.at(325, 374), guides ? cross : fill) << guides << bg;
            EXPECT_EQ(p.at(340, 350), fill);
        }
}

TEST(PictureBox, HiddenBoxShowsOnlyItsOutline)
{
    Page p;
    auto& pic = p.add<PictureBox>(300, 300, 100, 100);
    pic.visible = false;
    pic.bgclr = kRed;
    p.redraw();
    EXPECT_EQ(p.at(350, 350), QColor(Qt::white));
    EXPECT_EQ(p.at(300, 300), QColor(Qt::black)); // the dotted outline inverts white
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(countColour(p.bitmap, QRect(299, 299, 103, 103), QColor(Qt::white)), 103 * 103);
}

TEST(PictureBox, StoredPictureIsScaledOffsetBorderedAndKeyed)
{
    Page p;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            picture.setPixelColor(x, y, Qt::green);
    p.store.pictures[7] = picture;
    auto& pic = p.add<PictureBox>(200, 200, 100, 100);
    pic.file = "/pictures/a.png";
    pic.pictureID = 7;
    pic.offsetX = 10;
    pic.offsetY = 20;
    pic.scaleX = 4.0;
    pic.scaleY = 2.0;
    pic.pictureFactor = 0; // taken as 1.0
    pic.bgclr = kBlue;
    pic.brdsize = 1;
    pic.brdclr = kBlack;
    pic.transparentColor = kGreenC;
    pic.expformat = kExportGIF; // published as a GIF, which can leave the colour out
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_DOUBLE_EQ(pic.pictureFactor, 1.0);
    EXPECT_EQ(pic.storedWidth, 10);
    EXPECT_EQ(p.at(200, 250), QColor(Qt::black));            // border
    EXPECT_EQ(p.at(205, 205), rgb(0, 0, 255));               // box colour
    EXPECT_EQ(p.at(215, 225), rgb(255, 0, 0));               // picture, red half
    EXPECT_EQ(p.at(229, 225), rgb(255, 0, 0));
    EXPECT_EQ(p.at(235, 225), QColor(Qt::white));            // green keyed out: the page shows
    EXPECT_EQ(p.at(249, 239), QColor(Qt::white));
    EXPECT_EQ(p.at(251, 225), rgb(0, 0, 255));               // beyond 40 px of picture
    EXPECT_EQ(p.at(215, 241), rgb(0, 0, 255));               // beyond 20 px

    // Published as a JPEG, which has no transparency: the green shows, as on the page.
    pic.expformat = kExportJPEG;
    p.redraw();
    EXPECT_EQ(p.at(235, 225), rgb(0, 255, 0));
}

TEST(PictureBox, RotationTurnsTheBoxImageClockwise)
{
    Page p;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    p.store.pictures[3] = picture;
    auto& pic = p.add<PictureBox>(200, 200, 100, 100);
    pic.file = "a.png";
    pic.pictureID = 3;
    pic.bgclr = kBlue;
    pic.rotation = 90;
    p.ctx.showGuides = false;
    p.redraw();
    // The red upper half turns into the right half.
    EXPECT_EQ(p.at(290, 210), rgb(255, 0, 0));
    EXPECT_EQ(p.at(210, 290), rgb(0, 0, 255));
    EXPECT_EQ(p.at(210, 210), rgb(0, 0, 255));
}

TEST(PictureBox, DynamicContentShowsTheBadgeAndNoPicture)
{
    Page p;
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    p.store.pictures[3] = picture;
    auto& pic = p.add<PictureBox>(200, 200, 100, 100);
    pic.file = "a.png";
    pic.pictureID = 3;
    pic.dynContent = "<%= photo %>";
    p.redraw();
    EXPECT_EQ(countColour(p.bitmap, QRect(200, 200, 100, 100), rgb(255, 0, 0)), 0);
    const QImage& badge = glyphImage(Glyph::Dynamic);
    EXPECT_EQ(p.at(200 + 50 - 32 + 1, 200 + 50 - 7 + 1), badge.pixelColor(1, 1));
}

TEST(Guides, HidingGuidesHidesOutlinesXsAndBadges)
{
    auto draw = [](bool guides) {
        Page p;
        auto& map = p.add<HotSpot>(200, 200, 60, 40);
        map.href = "http://example.com/";
        p.add<PictureBox>(300, 200, 60, 60);
        auto& link = p.add<PictureBox>(400, 200, 60, 60);
        link.href = "a.html";
        auto& text = p.add<GraphicTextBox>(200, 300, 60, 40);
        text.text = "";
        auto& g = p.add<Guide>(0, 450, 0, 2);
        g.orientation = kGuideHorizontal;
        p.ctx.showGuides = guides;
        p.redraw();
        return p.bitmap;
    };
    const QImage on = draw(true);
    const QImage off = draw(false);
    const QColor badgeRed = glyphImage(Glyph::HrefLink).pixelColor(7, 2);
    EXPECT_GT(countColour(on, QRect(203, 203, 15, 15), badgeRed), 10);
    EXPECT_EQ(countColour(off, QRect(203, 203, 15, 15), badgeRed), 0);
    EXPECT_GT(countColour(on, QRect(403, 203, 15, 15), badgeRed), 10);
    EXPECT_EQ(countColour(off, QRect(403, 203, 15, 15), badgeRed), 0);
    EXPECT_EQ(on.pixelColor(330, 230), QColor(Qt::black));   // the X
    EXPECT_EQ(off.pixelColor(330, 230), QColor(Qt::white));
    EXPECT_EQ(on.pixelColor(200, 300), QColor(Qt::black));   // dotted outline of the text box
    EXPECT_EQ(off.pixelColor(200, 300), QColor(Qt::white));
    EXPECT_EQ(on.pixelColor(5, 450), rgb(0, 128, 0));         // the guide across the pasteboard
    EXPECT_EQ(off.pixelColor(5, 450), QColor(Qt::white));
    // The image map's blue frame shows either way.
    EXPECT_EQ(off.pixelColor(201, 220), rgb(0, 0, 255));
}

TEST(MediaBox, LabelNamesTheTypeAndTheFile)
{
    MediaBox m;
    m.mediaType = kMediaMovie;
    m.mediaFile = "C:\\clips\\intro.mov";
    EXPECT_EQ(mediaLabel(m), "QuickTime: intro.mov");
    m.mediaType = kMediaUnknown;
    m.mediaFile.clear();
    EXPECT_EQ(mediaLabel(m), "Empty Media Box: ");
    m.mediaType = 42;
    m.mediaFile = "/home/u/song.mp3";
    EXPECT_EQ(mediaLabel(m), ": song.mp3");

    Page p;
    auto& box = p.add<MediaBox>(200, 200, 200, 80);
    box.mediaType = kMediaMovie;
    box.mediaFile = "C:\\clips\\intro.mov";
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(250, 200), rgb(0, 0, 255)); // frame on the box edge
    const QRect label(205, 202, 120, 12);
    EXPECT_GT(countColour(p.bitmap, label, rgb(255, 255, 0)), 20);
    EXPECT_GT(countColour(p.bitmap, label, QColor(Qt::black)), 100);
}

// Form controls look as the browser shows the controls the page has for them.
TEST(FormControls, ListsShowTheirItemsAsTheBrowserDoes)
{
    Page p;
    auto& drop = p.add<FormList>(200, 200, 120, 22);
    drop.size = 1;
    drop.items = {"Monday=mon", "Tuesday=tue"};
    auto& list = p.add<FormList>(200, 300, 120, 80);
    list.size = 4;
    list.items = {"Two=2", "Four=4", "Six=6"};
    list.selectedItem = 2;
    p.ctx.showGuides = false;
    p.redraw();
    const QColor frame = rgb(118, 118, 118);
    EXPECT_EQ(p.at(200, 211), frame);
    EXPECT_EQ(p.at(200, 340), frame);
    // The pop-up shows its first item's name, the list box every item, the chosen one on grey.
    EXPECT_GT(countDark(p.bitmap, QRect(202, 202, 60, 18)), 10);
    EXPECT_GT(countDark(p.bitmap, QRect(202, 301, 60, 17)), 5);
    EXPECT_GT(countColour(p.bitmap, QRect(202, 318, 100, 17), rgb(206, 206, 206)), 1000);
    EXPECT_GT(countDark(p.bitmap, QRect(202, 335, 60, 17)), 5);
    // The pop-up's arrow at its right edge; the list box has none.
    EXPECT_GT(countDark(p.bitmap, QRect(305, 205, 12, 12)), 5);
    EXPECT_EQ(countDark(p.bitmap, QRect(305, 340, 12, 30)), 0);
}

TEST(FormControls, ButtonsFieldsAndChecksAsTheBrowserShowsThem)
{
    Page p;
    p.page->bgColor = kRed;
    auto& check = p.add<FormCheckBox>(200, 200, 100, 20);
    check.selected = true;
    check.text = "Yes";
    auto& field = p.add<FormTextField>(200, 250, 150, 24);
    field.value = "typed";
    auto& submit = p.add<FormButton>(200, 300, 80, 24);
    submit.buttonType = kButtonSubmit;
    auto& reset = p.add<FormButton>(300, 350, 80, 24);
    reset.buttonType = kButtonReset;
    reset.value = "Clear";
    auto& other = p.add<FormButton>(400, 350, 80, 24);
    other.buttonType = kButtonReset;
    other.value = "Start again";
    auto& hidden = p.add<FormButton>(300, 300, 80, 24);
    hidden.buttonType = 3;
    p.ctx.showGuides = false;
    p.redraw();
    // The check box's block is white as the page's is; the ticked mark is the browser's blue.
    EXPECT_EQ(p.at(290, 205), QColor(Qt::white));
    EXPECT_EQ(p.at(205, 206), rgb(0, 117, 255));
    EXPECT_GT(countDark(p.bitmap, QRect(220, 200, 40, 20)), 5);
    EXPECT_GT(field.size, 10); // width / average character width
    EXPECT_EQ(p.at(200, 262), rgb(118, 118, 118));
    EXPECT_GT(countDark(p.bitmap, QRect(203, 252, 60, 20)), 5);
    EXPECT_EQ(p.at(268, 320), rgb(239, 239, 239));
    EXPECT_EQ(p.at(301, 310), rgb(0, 0, 255));
    // A reset button shows its own caption.
    EXPECT_NE(p.bitmap.copy(300, 350, 80, 24), p.bitmap.copy(400, 350, 80, 24));
}

TEST(Table, CellsAreFramedAndCarryTheirText)
{
    Page p;
    auto& t = p.add<TableBox>(200, 200, 200, 100);
    t.rows = 1;
    t.columns = 2;
    t.cells.resize(2);
    for (int c = 0; c < 2; ++c) {
        TableCell& cell = t.cells[std::size_t(c)];
        cell.bBoxL = c * 100;
        cell.bBoxT = 0;
        cell.bBoxW = 100;
        cell.bBoxH = 100;
        cell.picture.bgclr = kNoColour;
        cell.text.bgclr = kNoColour;
    }
    t.cells[1].text.text = "Cell";
    t.cells[1].text.textColor = kRed;
    p.redraw();
    EXPECT_EQ(p.at(250, 200), rgb(0, 0, 255));
    EXPECT_EQ(p.at(300, 250), rgb(0, 0, 255)); // the second cell's left frame
    // The frames are marks for editing: hidden with the guides, as the page has none.
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(250, 200), QColor(Qt::white));
    EXPECT_EQ(p.at(300, 250), QColor(Qt::white));
    EXPECT_GT(countColour(p.bitmap, QRect(300, 200, 100, 40), rgb(255, 0, 0)), 5);
    EXPECT_EQ(countColour(p.bitmap, QRect(202, 202, 90, 90), rgb(255, 0, 0)), 0);
    EXPECT_EQ(t.cells[1].text.bBoxL, 300);
}

TEST(Table, PercentWidthTakesThePageWidth)
{
    Page p;
    auto& t = p.add<TableBox>(200, 200, 10, 10);
    t.widthUnit = kUnitPercent;
    t.widthValue = 50;
    t.heightUnit = kUnitPercent;
    t.heightValue = 25;
    p.redraw();
    EXPECT_EQ(t.bBoxW, 320);
    EXPECT_EQ(t.bBoxH, 120);
}

TEST(HTMLBox, DrawsTheKeptPictureAndKeysOutItsBackgroundWithoutFill)
{
    Page p;
    auto& h = p.add<HtmlTextBox>(200, 200, 100, 50);
    h.bgclr = kNoColour;
    h.brdsize = 2;
    h.brdclr = kBlue;
    QImage rendered(96, 46, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    for (int x = 10; x < 30; ++x)
        rendered.setPixelColor(x, 10, Qt::red);
    p.html.store(h, 96, 46, rendered, {"logo.gif"});
    auto& back = p.add<GraphicTextBox>(0, 0, 0, 0); // keeps the order: the HTML box is below
    (void)back;
    p.page->objects.moveCurrentToHead();
    auto& under = p.add<GraphicTextBox>(190, 190, 60, 60);
    under.bgclr = kGreenC;
    p.page->objects.moveCurrentToHead();
    p.ctx.showGuides = false;
    p.redraw();
    EXPECT_EQ(p.at(200, 220), rgb(0, 0, 255));   // border
    EXPECT_EQ(p.at(215, 212), rgb(255, 0, 0));   // content at the inner corner + (10, 10)
    EXPECT_EQ(p.at(205, 230), rgb(0, 255, 0));   // white keyed out: the box below shows
    EXPECT_EQ(p.at(280, 230), QColor(Qt::white));
    EXPECT_EQ(h.workList, std::vector<std::string>{"logo.gif"});
}

TEST(HTMLBox, APictureIsKeptWhileSourceAndSizeStay)
{
    struct CountingRenderer : HTMLRenderer {
        int calls = 0;
        std::function<void(const HTMLRenderResult&)> pending;
        void render(const HTMLRenderRequest&, std::function<void(const HTMLRenderResult&)> done) override
        {
            ++calls;
            pending = std::move(done);
        }
    } renderer;
    HtmlBoxImages images(&renderer);
    int arrived = 0;
    images.onRendered = [&](std::int32_t) { ++arrived; };
    HtmlTextBox box;
    box.objID = 5;
    box.html = "<p>a</p>";
    EXPECT_EQ(images.lookup(box, 100, 50), nullptr);
    EXPECT_EQ(images.lookup(box, 100, 50), nullptr); // asked once
    EXPECT_EQ(renderer.calls, 1);
    QImage img(100, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    renderer.pending({img, {}});
    EXPECT_EQ(arrived, 1);
    ASSERT_NE(images.lookup(box, 100, 50), nullptr);
    EXPECT_EQ(renderer.calls, 1);
    box.html = "<p>b</p>";
    EXPECT_EQ(images.lookup(box, 100, 50), nullptr);
    EXPECT_EQ(renderer.calls, 2);
    // An answer for the old source arriving late is dropped.
    box.html = "<p>c</p>";
    images.lookup(box, 100, 50);
    EXPECT_EQ(renderer.calls, 3);
}

TEST(SelectionMarks, DrawingTwiceRemovesTheHandlesButNotTheFrame)
{
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QRect box(20, 20, 40, 30);
    drawHandles(img, box);
    EXPECT_EQ(img.pixelColor(19, 40), QColor(Qt::black)); // frame one pixel outside
    EXPECT_EQ(img.pixelColor(18, 18), QColor(Qt::black)); // inverted handle at the corner
    EXPECT_EQ(img.pixelColor(39, 18), QColor(Qt::black)); // top midpoint handle (mx = 40)
    drawHandles(img, box);
    EXPECT_EQ(img.pixelColor(18, 18), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(19, 40), QColor(Qt::black));
    QImage empty(10, 10, QImage::Format_RGB32);
    empty.fill(Qt::white);
    EXPECT_TRUE(drawHandles(empty, QRect()).isNull());
}
