// The photo gallery maker on real picture files in a temporary folder: pages from the
// master page, pictures into the gallery boxes, paging links, and its refusals.
#include "builder/encoding/JpegWriter.h"
#include "builder/site/PhotoGallery.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

class PhotoGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Photos go in a subfolder of the temporary folder. "swap.tmp" serves as the picture
        // store, and the master page "Gallery" is the document's first page.
        photos = dir.file("photos");
        QDir().mkpath(QString::fromStdString(photos));
        store = dir.file("swap.tmp");
        master = addPage(doc, true, prefs, std::string("Gallery"));
    }

    // A JPEG of w x h in the photo folder.
    std::string photo(const std::string& name, int w = 40, int h = 30)
    {
        QImage image(w, h, QImage::Format_RGB888);
        // The red channel depends on the name's length, so pictures with different name lengths
        // get different colours.
        image.fill(qRgb(20 * int(name.size() % 10), 120, 200));
        const std::string path = photos + "/" + name;
        EXPECT_TRUE(writeJpeg(EncodingOptions{}, QString::fromStdString(path), image));
        return path;
    }

    PageObjectBase* box(std::int32_t kind, int x)
    {
        // Drops a 50 by 50 box of the given kind onto the master page, at x with a top edge of
        // 100, at scale 1.0.
        return createObjectFromDrag(doc, *master, kind, x, 100, x + 50, 150, 1.0, prefs);
    }

    PictureBox* galleryBox(int x)
    {
        auto* p = static_cast<PictureBox*>(box(kPictureBox, x));
        // The marker in dynContent is what makes this box a gallery slot.
        p->dynContent = kGalleryPictureMarker;
        return p;
    }

    GalleryResult make(bool linkOriginal = false, int masterIndex = 0)
    {
        // GalleryRequest takes the master's index, the photo folder and whether each picture links
        // to its original file. Warnings go to ui.
        return makePhotoGallery(doc, prefs, store, GalleryRequest{masterIndex, photos, linkOriginal}, noProgress(),
                                ui);
    }

    std::vector<PageHeaderList*> ordinaryPages() const
    {
        std::vector<PageHeaderList*> out;
        for (PageHeaderList* p : doc.pages)
            if (!p->master)
                out.push_back(p);
        return out;
    }

    static std::vector<PictureBox*> pictures(const PageHeaderList& page)
    {
        std::vector<PictureBox*> out;
        for (PageObjectBase* o : page.objects)
            if (auto* p = as<PictureBox>(o))
                out.push_back(p);
        return out;
    }

    TempDir dir;
    std::string photos, store;
    Document doc;
    Preferences prefs;
    PageHeaderList* master = nullptr;
    RecordingMessenger ui;
};

} // namespace

TEST_F(PhotoGallery, SevenPicturesFillThreePagesOfThreeBoxes)
{
    // Three slots and seven pictures need three pages: 3 + 3 + 1, leaving two empty slots on the
    // last page.
    for (int i = 0; i < 3; ++i)
        galleryBox(10 + 60 * i);
    // Directory order is arbitrary: the pictures go in file-name order, ignoring case.
    const std::vector<std::string> names = {"b.jpg", "A.jpg", "c.JPG", "d.jpeg", "E.jpg", "f.jpg", "g.jpg"};
    for (const std::string& n : names)
        photo(n);
    // The text file is neither imported nor counted among the skipped pictures.
    test::writeFile(photos + "/notes.txt", "not a picture");

    const GalleryResult result = make();
    ASSERT_EQ(result.outcome, GalleryOutcome::Made);
    EXPECT_EQ(result.pages.size(), 3u);
    EXPECT_EQ(result.imported, 7);
    EXPECT_FALSE(result.importFailed);
    EXPECT_TRUE(ui.messages.empty());

    const std::vector<PageHeaderList*> pages = ordinaryPages();
    ASSERT_EQ(pages.size(), 3u);
    // Sorting without regard to case puts "A.jpg" before "b.jpg" and "E.jpg" after "d.jpeg".
    const char* expected[3][3] = {{"A.jpg", "b.jpg", "c.JPG"}, {"d.jpeg", "E.jpg", "f.jpg"}, {"g.jpg", "", ""}};
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(pages[p]->masterPageID, master->pageID);
        const std::vector<PictureBox*> boxes = pictures(*pages[p]);
        ASSERT_EQ(boxes.size(), 3u);
        for (std::size_t b = 0; b < 3; ++b) {
            SCOPED_TRACE(std::to_string(p) + "/" + std::to_string(b));
            PictureBox* box = boxes[b];
            if (*expected[p][b] == '\0') {
                // More boxes than pictures: the rest keep their marker and stay empty.
                EXPECT_EQ(box->dynContent, kGalleryPictureMarker);
                EXPECT_TRUE(box->file.empty());
                continue;
            }
            EXPECT_EQ(box->file, photos + "/" + expected[p][b]);
            EXPECT_TRUE(box->dynContent.empty());
            EXPECT_FALSE(box->useMasterContent);
            EXPECT_FALSE(box->useMasterSettings);
            EXPECT_EQ(box->expformat, kExportJPEG);
            QImage stored;
            // Each picture is imported into the store under its box's pictureID and reads back at
            // its original 40 by 30 size.
            EXPECT_TRUE(PictureStore(ui).readPicture(store, stored, box->pictureID));
            EXPECT_EQ(stored.size(), QSize(40, 30));
        }
    }
    // The master page keeps its gallery boxes for the next gallery.
    for (PictureBox* p : pictures(*master))
        EXPECT_EQ(p->dynContent, kGalleryPictureMarker);
}

TEST_F(PhotoGallery, PicturesTakeTheirPublishFormatAltTextAndLinkFromTheFile)
{
    galleryBox(10);
    galleryBox(70);
    // An EPS drawing beside a JPEG shows that the export format follows the file type.
    test::writeFile(photos + "/drawing.eps", test::readFile(std::string(BREVORA_TEST_DATA) + "/pictures/pattern.eps"));
    photo("photo.jpeg");
    prefs.autoAltText = 1;
    prefs.defJPGQuality = 55;
    prefs.defGiffColors = 64;
    prefs.biLinear = true;

    ASSERT_EQ(make(true).outcome, GalleryOutcome::Made);
    const std::vector<PictureBox*> boxes = pictures(*ordinaryPages().at(0));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->expformat, kExportGIF);
    EXPECT_EQ(boxes[0]->altText, "drawing");
    EXPECT_EQ(boxes[0]->href, "drawing.eps");
    EXPECT_EQ(boxes[1]->expformat, kExportJPEG);
    // "photo.jpeg" ends in five characters after the dot, so cutting four leaves "photo.", while
    // "drawing.eps" loses exactly ".eps".
    EXPECT_EQ(boxes[1]->altText, "photo."); // the last four characters are cut
    EXPECT_EQ(boxes[1]->href, "photo.jpeg");
    for (PictureBox* b : boxes) {
        // The quality, colour count and bilinear preferences are copied into every gallery box.
        EXPECT_EQ(b->exportSettings.jpegQuality, 55);
        EXPECT_EQ(b->exportSettings.gifColors, 64);
        EXPECT_TRUE(b->bilinear);
    }
}

TEST_F(PhotoGallery, PagingLinksLeadToTheNeighbouringPages)
{
    // Gallery pages are added after this existing page, so pages[0] is that page and the first
    // gallery page's previous link points back to it.
    PageHeaderList* before = addPage(doc, false, prefs); // a page that existed before
    galleryBox(10);
    box(kFormButton, 100)->href = kGalleryNextMarker;
    box(kPictureBox, 200)->href = kGalleryPreviousMarker;
    // A text box whose marked words carry the links, and one whose whole box links.
    auto* words = static_cast<GraphicTextBox*>(box(kGraphicTextBox, 300));
    words->text = "older newer";
    words->linkList = {galleryLinkEntry("newer", kGalleryNextMarker), galleryLinkEntry("older", kGalleryPreviousMarker),
                       "home=index.html"};
    words->href = kGalleryNextMarker;
    auto* whole = static_cast<GraphicTextBox*>(box(kGraphicTextBox, 400));
    whole->href = kGalleryPreviousMarker;
    photo("1.jpg");
    photo("2.jpg");
    photo("3.jpg");

    ASSERT_EQ(make().outcome, GalleryOutcome::Made);
    const std::vector<PageHeaderList*> pages = ordinaryPages();
    ASSERT_EQ(pages.size(), 4u);
    ASSERT_EQ(pages[0], before);
    auto link = [](const PageHeaderList* p) { return "#RefID" + std::to_string(p->pageID); };
    for (std::size_t i = 1; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const bool last = i + 1 == pages.size();
        std::vector<PageObjectBase*> objects(pages[i]->objects.begin(), pages[i]->objects.end());
        ASSERT_EQ(objects.size(), 5u);
        // The last gallery page has no next page, so its next link becomes empty.
        EXPECT_EQ(objects[1]->href, last ? "" : link(pages[i + 1]));
        EXPECT_EQ(objects[2]->href, link(pages[i - 1]));
        EXPECT_FALSE(objects[1]->useMasterSettings);
        const auto* w = static_cast<GraphicTextBox*>(objects[3]);
        // The words box loses its own href, while its link-list entries are resolved in their
        // original order. An entry without a neighbour is dropped, and the unmarked "home" entry
        // is kept.
        EXPECT_TRUE(w->href.empty());
        std::vector<std::string> entries;
        if (!last)
            entries.push_back("newer=" + link(pages[i + 1]));
        entries.push_back("older=" + link(pages[i - 1]));
        entries.push_back("home=index.html");
        EXPECT_EQ(w->linkList, entries);
        EXPECT_EQ(objects[4]->href, link(pages[i - 1]));
    }
    // The first ordinary page has no previous page: no marker reaches a built page.
    Document single;
    Preferences p;
    PageHeaderList* m = addPage(single, true, p);
    // A second document whose master has one slot and a text box with only a previous link. Its
    // first page has no page before it at all.
    auto* g = static_cast<PictureBox*>(createObjectFromDrag(single, *m, kPictureBox, 0, 0, 50, 50, 1.0, p));
    g->dynContent = kGalleryPictureMarker;
    auto* prev = static_cast<GraphicTextBox*>(createObjectFromDrag(single, *m, kGraphicTextBox, 0, 60, 50, 90, 1.0, p));
    prev->text = "back";
    prev->linkList = {galleryLinkEntry("back", kGalleryPreviousMarker)};
    prev->href = kGalleryPreviousMarker;
    ASSERT_EQ(makePhotoGallery(single, p, store, GalleryRequest{0, photos, false}, noProgress(), ui).outcome,
              GalleryOutcome::Made);
    PageHeaderList* first = single.pages.at(1);
    ASSERT_FALSE(first->master);
    // tail() is the last object, the text box added after the picture.
    const auto* firstWords = static_cast<const GraphicTextBox*>(first->objects.tail());
    EXPECT_TRUE(firstWords->linkList.empty());
    EXPECT_TRUE(firstWords->href.empty());
}

TEST_F(PhotoGallery, RefusalsChangeNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int master;
        GalleryOutcome outcome;
        const char* message;
    };
    // The cases share one fixture and run in order, each building on earlier arrangements. By the
    // third case there are a photo and a slot, but the slot's marker has been overwritten.
    const Case cases[] = {
        {"no pictures", [&] { galleryBox(10); }, 0, GalleryOutcome::NoPictures, kGalleryNoPicturesMessage},
        {"no such master page", [&] { photo("a.jpg"); }, 1, GalleryOutcome::MasterNotFound,
         kGalleryMasterNotFoundMessage},
        {"no gallery box",
         [&] {
             // Overwrites the marker on every master object, so no slot remains.
             for (PageObjectBase* o : master->objects)
                 o->dynContent = "other markup";
         },
         0, GalleryOutcome::NoGalleryBoxes, kGalleryNoBoxesMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ui.messages.clear();
        // A refusal must add no pages and give exactly one warning carrying the expected text.
        const int pagesBefore = doc.pages.count();
        const GalleryResult result = make(false, c.master);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(doc.pages.count(), pagesBefore);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].caption, "Brevora");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    }
}

TEST_F(PhotoGallery, APictureThatCannotBeReadLeavesItsBoxAsItWas)
{
    galleryBox(10);
    galleryBox(70);
    photo("a.jpg");
    // A file with a picture name but non-JPEG content fails to import and is reported in skipped.
    test::writeFile(photos + "/b.jpg", "not a jpeg");
    const GalleryResult result = make();
    ASSERT_EQ(result.outcome, GalleryOutcome::Made);
    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.skipped, std::vector<std::string>{photos + "/b.jpg"});
    const std::vector<PictureBox*> boxes = pictures(*ordinaryPages().at(0));
    EXPECT_EQ(boxes[0]->file, photos + "/a.jpg");
    // The second slot keeps its marker and gets no file or picture id, and a final warning reports
    // the failed import.
    EXPECT_TRUE(boxes[1]->file.empty());
    EXPECT_EQ(boxes[1]->pictureID, 0);
    EXPECT_EQ(boxes[1]->dynContent, kGalleryPictureMarker);
    EXPECT_EQ(ui.texts().back(), kGalleryImportFailedMessage);
}
