// Check Site: each kind of problem a visitor would meet is found once, where it is.
#include "builder/site/SiteCheck.h"
#include "builder_fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// On white this grey reaches only about 1.6:1, so text in it must be reported.
constexpr Colour kLightGrey = 0xCCCCCC;

// The title and description meta tag keep NoTitle and NoDescription quiet unless a test clears
// them.
PageHeaderList* describedPage(Document& doc, std::int32_t id, const std::string& file, const std::string& title)
{
    PageHeaderList* page = addTestPage(doc, id, file);
    page->title = title;
    page->metaTags = {"description=What the page is about"};
    return page;
}

// With no fill of its own, the box's text contrast is judged against whatever lies behind it.
GraphicTextBox* text(PageHeaderList& page, std::int32_t id, int x, int y, const std::string& words)
{
    auto* box = addBox<GraphicTextBox>(page, id, x, y, 150, 30);
    box->text = words;
    box->bgclr = kNoColour;
    return box;
}

// A page a visitor meets without trouble, whatever else the document holds.
struct CleanSite {
    TempDir files;
    Document doc;
    PageHeaderList* home;

    // Every box satisfies the checks. The picture file exists and has alt text, and `#RefID1`
    // names page 1, which exists. Each form control has a name and a label text box placed to its
    // left.
    CleanSite()
    {
        writeFile(files.file("photo.png"), "picture bytes");
        home = describedPage(doc, 1, "index.html", "Home");
        auto* photo = addBox<PictureBox>(*home, 10, 0, 0, 100, 100);
        photo->file = files.file("photo.png");
        photo->altText = "The harbour at dawn";
        text(*home, 11, 0, 120, "Welcome to the harbour")->linkList = {"harbour=#RefID1"};
        text(*home, 12, 0, 200, "Your email");
        addBox<FormTextField>(*home, 13, 160, 200, 150, 22)->name = "email";
        auto* check = addBox<FormCheckBox>(*home, 14, 0, 300, 150, 20);
        check->name = "news";
        check->text = "Send me news";
    }
};

} // namespace

TEST(SiteCheck, ACleanPageHasNoProblems)
{
    CleanSite site;
    // An empty site folder is passed, so only produced pages and files on disk count for links.
    EXPECT_TRUE(checkSite(site.doc, "").empty());
}

TEST(SiteCheck, EveryKindOfProblemIsFoundOnceWhereItIs)
{
    CleanSite site;
    PageHeaderList& home = *site.home;
    // This box reuses the existing photo file but has no alt text, so only MissingAltText fires
    // for it.
    addBox<PictureBox>(home, 20, 300, 0, 50, 50)->file = site.files.file("photo.png"); // no Alt-Text
    auto* gone = addBox<PictureBox>(home, 21, 360, 0, 50, 50);
    gone->file = site.files.file("gone.png");
    gone->altText = "A picture that was moved away";
    text(home, 22, 0, 400, "Read more")->linkList = {"more=#RefID999"};
    text(home, 23, 0, 440, "Pale words")->textColor = kLightGrey;
    text(home, 24, 200, 440, "Fine print")->fontSize = 8;
    text(home, 25, 0, 500, "Your name");
    addBox<FormTextField>(home, 26, 160, 500, 150, 22); // labelled, without a name
    // The text area at (500, 800) has no text box anywhere near it, so it counts as unlabelled
    // even though it has a name.
    addBox<FormTextArea>(home, 27, 500, 800, 150, 60)->name = "message"; // named, nothing near it
    describedPage(site.doc, 2, "untitled.html", "");
    // Clearing the meta tags of page 3 leaves it titled but without a description.
    describedPage(site.doc, 3, "about.html", "About")->metaTags.clear();

    const std::vector<SiteProblem> problems = checkSite(site.doc, "");
    struct Expected {
        SiteProblemKind kind;
        std::int32_t page;
        std::int32_t box;
    };
    // Problems come page by page. On page 1, MissingImport follows the other kinds, so the
    // expected order is not that of the box ids.
    const std::vector<Expected> expected = {
        {SiteProblemKind::MissingAltText, 1, 20},   {SiteProblemKind::BrokenLink, 1, 22},
        {SiteProblemKind::LowContrast, 1, 23},      {SiteProblemKind::SmallText, 1, 24},
        {SiteProblemKind::UnnamedControl, 1, 26},   {SiteProblemKind::UnlabelledControl, 1, 27},
        {SiteProblemKind::MissingImport, 1, 21},    {SiteProblemKind::NoTitle, 2, 0},
        {SiteProblemKind::NoDescription, 3, 0},
    };
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Each failure is labelled with the line a user would read.
        SCOPED_TRACE(siteProblemLine(problems[i]));
        EXPECT_EQ(problems[i].kind, expected[i].kind);
        EXPECT_EQ(problems[i].pageNumber, expected[i].page);
        EXPECT_EQ(problems[i].boxID, expected[i].box);
    }
    // Where the box lies, as the page shows it.
    EXPECT_EQ(problems[0].x, 300);
    // The reported position is the box's own x and y on the page.
    EXPECT_EQ(problems[0].y, 0);
    EXPECT_EQ(siteProblemLine(problems[3]),
              "page 1 (\"Home\", index.html), box 24 at 200, 440: The text is 8pt (11 pixels), smaller than 12 pixels.");
    EXPECT_EQ(siteProblemLine(problems[7]), "page 2 (\"\", untitled.html): The page has no title.");
}

TEST(SiteCheck, ContrastCountsWhatLiesBehindAndLargeText)
{
    // 21:1 is the highest possible ratio, from black on white, and equal colours give 1:1.
    EXPECT_NEAR(contrastRatio(kBlack, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kLightGrey, kLightGrey), 1.0, 1e-9);
    struct Case {
        const char* what;
        Colour text, fill, band; // band: a box behind the text (kNoColour: none)
        int points;
        bool bold;
        bool picture; // a picture lies behind instead of the band
        bool problem;
    };
    // At 4.48:1 this grey misses the 4.5:1 body-text threshold, but it passes for large text: 18
    // pt, or 14 pt bold.
    const Colour midGrey = 0x777777; // 4.48:1 on white
    const std::vector<Case> cases = {
        {"grey on white, body text", midGrey, kNoColour, kNoColour, 12, false, false, true},
        {"grey on white, 18pt", midGrey, kNoColour, kNoColour, 18, false, false, false},
        {"grey on white, 14pt bold", midGrey, kNoColour, kNoColour, 14, true, false, false},
        {"white on a dark band behind it", kWhite, kNoColour, 0x202020, 12, false, false, false},
        {"white on its own dark fill", kWhite, 0x202020, kNoColour, 12, false, false, false},
        {"white over a picture: unknown", kWhite, kNoColour, kNoColour, 12, false, true, false},
        {"white on white", kWhite, kNoColour, kNoColour, 12, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        PageHeaderList* page = describedPage(doc, 1, "index.html", "Home");
        // The 400 × 100 band covers the text box at (10, 10), so its colour becomes what lies
        // behind the text.
        if (c.band != kNoColour)
            addBox<LineBox>(*page, 5, 0, 0, 400, 100)->bgclr = c.band;
        // A picture whose content is dynamic has unknown colours, so no contrast problem is
        // reported over it.
        if (c.picture) {
            auto* behind = addBox<PictureBox>(*page, 6, 0, 0, 400, 100);
            behind->dynContent = "\"band.jpg\"";
            behind->altText = "A band";
        }
        auto* box = text(*page, 7, 10, 10, "Words");
        box->textColor = c.text;
        box->bgclr = c.fill;
        box->fontSize = c.points;
        box->bold = c.bold;
        const std::vector<SiteProblem> problems = checkSite(doc, "");
        EXPECT_EQ(problems.size(), c.problem ? 1u : 0u);
    }
}

TEST(SiteCheck, LinksToFilesAreLookedForInTheBuildAndTheSiteFolder)
{
    TempDir site;
    // `docs/menu.pdf` exists only in the site folder, while `contact.html` is produced by page 2.
    // Each must be found in its own place.
    QDir().mkpath(QString::fromStdString(site.file("docs")));
    writeFile(site.file("docs/menu.pdf"), "%PDF");
    struct Case {
        const char* href;
        bool broken;
    };
    // Fragments and queries are stripped before looking files up. External schemes and plain
    // anchors are not checked, and `#RefID3` fails because the document has no page 3.
    const std::vector<Case> cases = {
        {"docs/menu.pdf", false},          {"docs/menu.pdf#page=2", false}, {"docs/price-list.pdf", true},
        {"contact.html", false},           {"./index.html?from=nav", false}, {"gone.html", true},
        {"https://example.org/x", false},  {"mailto:info@example.org", false}, {"#top", false},
        {"#RefID2", false},                {"#RefID3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        Document doc;
        PageHeaderList* home = describedPage(doc, 1, "index.html", "Home");
        describedPage(doc, 2, "contact.html", "Contact");
        text(*home, 10, 0, 0, "Go")->href = c.href;
        const std::vector<SiteProblem> problems = checkSite(doc, site.path());
        ASSERT_EQ(problems.size(), c.broken ? 1u : 0u);
        if (c.broken)
            EXPECT_EQ(problems[0].kind, SiteProblemKind::BrokenLink);
    }
}
