/*
 * Tests the `_siteinfo` record: its byte layout, the files each page and box produces and the
 * folder paths they get, the refusal of damaged records, and the deletion of files left over from
 * an earlier build. A test builds a `Document` with the local helpers, lists its output with
 * `producedFiles` and writes the record through a `SiteInfoFile`. It then changes the document and
 * lets a fresh `SiteInfoFile` remove what the record holds but the document no longer produces.
 * `Site` gives a temporary folder on disk so each deletion can be checked file by file.
 */
#include "builder/files/SiteInfoFile.h"

#include "builder/notation/GeneratedNames.h"
#include "model/Document.h"
#include "model/PageObjects.h"
#include "storage/StringReaderWriter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// These are the four bytes the record stores for `v`. The header-word test shows the low byte
// comes first: 256 is 00 01 00 00.
std::string le(std::int32_t v)
{
    std::string out;
    StringReaderWriter::writeInt32(out, v);
    return out;
}

// The default folder `[site]` means the site folder itself, so produced paths get no folder
// prefix.
PageHeaderList* addPage(Document& doc, std::int32_t id, std::int32_t number,
                        const std::string& fileName, const std::string& folder = "[site]")
{
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = id;
    page->pageNumber = number;
    page->fileName = fileName;
    page->path = folder;
    return doc.pages.append(std::move(page));
}

template <class T>
T* addBox(PageHeaderList& page, std::int32_t id)
{
    auto box = std::make_unique<T>();
    box->objID = id;
    // `append` hands back the base pointer, so it is cast back to the type just made.
    return static_cast<T*>(page.objects.append(std::move(box)));
}

// By default the picture is rendered as JPEG and not passed through unchanged.
PictureBox* addPicture(PageHeaderList& page, std::int32_t id, const std::string& file,
                   std::int32_t format = kExportJPEG, bool passThrough = false)
{
    PictureBox* pic = addBox<PictureBox>(page, id);
    pic->file = file;
    pic->expformat = format;
    pic->passThrough = passThrough;
    return pic;
}

std::vector<std::string> pathsOf(const std::vector<ProducedFile>& files)
{
    std::vector<std::string> out;
    for (const auto& f : files)
        out.push_back(f.path);
    return out;
}

// A site folder with its files on disk.
struct Site {
    TempDir dir;
    // The trailing slash is part of the folder text that the record's header stores.
    std::string folder() const { return dir.path() + "/"; }
    std::string file(const std::string& relative) const { return dir.file(relative); }
    void create(const std::string& relative, const std::string& bytes = "x") const
    {
        fs::create_directories(fs::path(file(relative)).parent_path());
        writeFile(file(relative), bytes);
    }
    bool has(const std::string& relative) const { return fs::exists(file(relative)); }
};

TEST(SiteInfoRecord, OnePageRecordIsByteExact)
{
    Document doc;
    addPage(doc, 777, 1, "index.html");
    Site site;
    SiteInfoFile info(doc.pages, site.dir.path(), {});
    ASSERT_TRUE(info.writeRecord());

    std::string folderField = site.folder();
    folderField.resize(256, '\0');
    // The header is 4 + 4 + 4 + 256 = 268 bytes: header word 256, version 2, entry count 1 and the
    // zero-padded folder. Each entry holds the owner id, the path length, the length rounded up to
    // a multiple of 4 and the padded path; 10 rounds to 12.
    const std::string expected = le(256) + le(2) + le(1) + folderField + le(777) + le(10) +
                                 le(12) + std::string("index.html\0\0", 12);
    EXPECT_EQ(readFile(site.file("_siteinfo")), expected);

    const auto record = SiteInfoFile::readRecord(site.file("_siteinfo"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header.entryCount, 1);
    EXPECT_EQ(record->header.siteFolder, site.folder());
    EXPECT_EQ(record->paths, std::vector<std::string>{"index.html"});
}

TEST(SiteInfoRecord, EightCharacterPathHasNoPadding)
{
    // Eight bytes are already a multiple of 4, so both length fields read 8 and no zero bytes
    // follow.
    const std::string bytes = SiteInfoFile::encode({{5, "abcd.htm", ProducedKind::Page}}, "/s/");
    EXPECT_EQ(bytes.substr(268), le(5) + le(8) + le(8) + "abcd.htm");
}

TEST(SiteInfoRecord, PageFoldersAndResourceFolders)
{
    struct Case {
        int resourcesMode;
        std::string folder;
        std::vector<std::string> paths;
    };
    // The rendered picture's name is built from page number 1 and box id 42.
    const std::string pic = renderedPictureName(1, 42, kExportJPEG);
    // Mode 1 puts pictures in a `Resources` subfolder of the page folder, while modes 0 and 2 put
    // them beside the page. `[site]` and an empty folder both give no prefix, and nested folders
    // keep their backslashes.
    const Case cases[] = {
        {1, "news", {"news\\page.html", "news\\Resources\\" + pic}},
        {0, "news", {"news\\page.html", "news\\" + pic}},
        {2, "news", {"news\\page.html", "news\\" + pic}},
        {1, "[site]", {"page.html", "Resources\\" + pic}},
        {0, "", {"page.html", pic}},
        {0, "news\\2004", {"news\\2004\\page.html", "news\\2004\\" + pic}},
    };
    for (const auto& c : cases) {
        Document doc;
        PageHeaderList* page = addPage(doc, 1, 1, "page.html", c.folder);
        addPicture(*page, 42, "/pics/photo.png");
        EXPECT_EQ(pathsOf(producedFiles(doc.pages, {c.resourcesMode})), c.paths)
            << c.resourcesMode << " " << c.folder;
    }
}

TEST(SiteInfoRecord, ProducedFilesOfEveryKindInOrder)
{
    Document doc;
    // A master page produces nothing.
    PageHeaderList* master = addPage(doc, 10, 0, "master.html");
    master->master = true;
    addPicture(*master, 11, "/pics/m.png");

    PageHeaderList* page = addPage(doc, 20, 1, "index.html", "site");
    // The background produces its file under its own base name, owned by `bgPictureID` 99. No
    // folder prefix is added even though the page is in `site`.
    page->bgImage = "/home/anna/bg/tile.gif";
    page->bgPictureID = 99;
    addBox<GraphicTextBox>(*page, 21); // published as HTML: nothing
    addBox<GraphicTextBox>(*page, 22)->expformat = kExportJPEG;
    addBox<GraphicTextBox>(*page, 23)->expformat = kExportGIF;
    GraphicTextBox* dynamicText = addBox<GraphicTextBox>(*page, 33);
    dynamicText->expformat = kExportGIF;
    dynamicText->dynContent = "<%= news %>"; // written as markup: nothing
    // The pass-through picture keeps its base name, taken even from a backslash path, and goes
    // into the page's `Resources` folder.
    addPicture(*page, 24, "C:\\Pics\\copied.png", kExportJPEG, true);
    addPicture(*page, 25, "/pics/rendered.png", kExportGIF);
    addPicture(*page, 26, ""); // no picture file: nothing
    addPicture(*page, 27, "/pics/hidden.png")->publish = false; // not written: nothing
    addPicture(*page, 34, "/pics/served.png")->dynContent = "\"<%= photo %>\""; // nothing
    MediaBox* movie = addBox<MediaBox>(*page, 28);
    movie->mediaType = kMediaMovie;
    movie->mediaFile = "/media/movie.mov";
    addBox<MediaBox>(*page, 29)->mediaType = kMediaDownload; // no media file
    MediaBox* song = addBox<MediaBox>(*page, 35);
    song->mediaType = kMediaMP3; // offered for download
    song->mediaFile = "/media/song.mp3";
    MediaBox* director = addBox<MediaBox>(*page, 36);
    director->mediaType = kMediaDirector; // publishes nothing
    director->mediaFile = "/media/show.dcr";
    MediaBox* unknown = addBox<MediaBox>(*page, 37);
    unknown->mediaType = kMediaUnknown;
    unknown->mediaFile = "/media/what.bin";
    // Both file URLs give a file, with `%20` decoded and the scheme matched in any case. The http
    // and relative entries give nothing.
    addBox<HtmlTextBox>(*page, 30)->workList = {"file:///C:/Pics/a%20b.gif", "FILE:///home/x.png",
                                               "http://example.org/remote.png", "relative.png"};
    addBox<Guide>(*page, 31);
    addBox<LineBox>(*page, 32);
    // A 2 x 2 table: the cells' pictures go into the site folder itself, in cell order;
    // cells without a picture or with dynamic content give none.
    TableBox* table = addBox<TableBox>(*page, 40);
    table->rows = table->columns = 2;
    table->cells.resize(4);
    for (int i = 0; i < 4; ++i)
        table->cells[std::size_t(i)].picture.objID = 41 + i;
    table->cells[0].picture.file = "/pics/cell.png";
    table->cells[1].picture.file = "/pics/copied-cell.png";
    table->cells[1].picture.passThrough = true;
    table->cells[2].picture.file = "/pics/served.png";
    table->cells[2].dynContent = "<%= cell %>";
    table->cells[3].picture.file = "/pics/gif-cell.png";
    table->cells[3].picture.expformat = kExportGIF;

    for (int css : {0, 1, 2}) {
        SCOPED_TRACE("css mode " + std::to_string(css));
        // The second option is the CSS mode; only mode 2 adds the style sheet, first and with
        // owner 0.
        const std::vector<ProducedFile> files = producedFiles(doc.pages, {1, css});
        std::vector<std::pair<std::int32_t, std::string>> expected;
        if (css == 2)
            expected.push_back({0, "BVStyles.css"});
        expected.insert(expected.end(), {
            {20, "site\\index.html"},
            {99, "tile.gif"},
            {22, textPictureName(1, 22, kExportJPEG)},
            {23, textPictureName(1, 23, kExportGIF)},
            {24, "site\\Resources\\copied.png"},
            {25, "site\\Resources\\" + renderedPictureName(1, 25, kExportGIF)},
            {28, "movie.mov"},
            {35, "song.mp3"},
            {30, "site\\Resources\\a b.gif"},
            {30, "site\\Resources\\x.png"},
            {41, renderedPictureName(1, 41, kExportJPEG)},
            {42, "copied-cell.png"},
            {44, renderedPictureName(1, 44, kExportGIF)},
        });
        ASSERT_EQ(files.size(), expected.size()) << testing::PrintToString(pathsOf(files));
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i].owner, expected[i].first) << i;
            EXPECT_EQ(files[i].path, expected[i].second) << i;
        }
        // When the style sheet leads, every later index shifts by one. `at` + 4 is box 24, + 5 box
        // 25, + 10 cell 41 and + 11 cell 42.
        const size_t at = css == 2 ? 1 : 0;
        if (css == 2)
            EXPECT_EQ(files[0].kind, ProducedKind::StyleSheet);
        EXPECT_EQ(files[at + 5].kind, ProducedKind::RenderedPicture);
        EXPECT_EQ(files[at + 4].kind, ProducedKind::CopiedPicture);
        EXPECT_EQ(files[at + 10].kind, ProducedKind::RenderedPicture);
        EXPECT_EQ(files[at + 11].kind, ProducedKind::CopiedPicture);
    }
    EXPECT_EQ(textPictureName(1, 22, kExportJPEG), "txt46.jpg");
}

TEST(SiteInfoRecord, WriteReadRoundTrip)
{
    Document doc;
    PageHeaderList* one = addPage(doc, 1, 1, "index.html");
    addPicture(*one, 5, "/p/a.png");
    PageHeaderList* two = addPage(doc, 2, 2, "more.html", "news");
    addBox<GraphicTextBox>(*two, 6)->expformat = kExportGIF;
    Site site;
    SiteInfoFile info(doc.pages, site.folder(), {1});
    ASSERT_TRUE(info.writeRecord());
    const auto record = SiteInfoFile::readRecord(site.file("_siteinfo"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->header.headerWord, 256);
    EXPECT_EQ(record->header.version, 2);
    // The four entries are `index.html`, `Resources\` plus the picture name, `news\more.html` and
    // the GIF text picture of box 6.
    EXPECT_EQ(record->header.entryCount, 4);
    EXPECT_EQ(record->paths, pathsOf(producedFiles(doc.pages, {1})));
    // Right after writing, nothing in the record is stale.
    EXPECT_TRUE(info.stalePaths(record->paths, true).empty());
}

TEST(SiteInfoRecord, DamagedRecordsAreRefused)
{
    const std::string good = SiteInfoFile::encode(
        {{1, "index.html", ProducedKind::Page}, {2, "a.gif", ProducedKind::Background}}, "/s/");
    ASSERT_TRUE(SiteInfoFile::decode(good));
    std::string wrongWord = good, wrongVersion = good, bigCount = good, negCount = good;
    // Byte 1 is the high byte of 256; byte 4 is the low byte of the version; the count starts at
    // offset 8. The first entry's length follows its 4-byte owner id after the 268-byte header.
    wrongWord[1] = 0; // 256 becomes 0
    wrongVersion[4] = 3;
    bigCount.replace(8, 4, le(1000000));
    negCount.replace(8, 4, le(-1));
    std::string badLength = good;
    badLength.replace(268 + 4, 4, le(-5));
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 100)},
        {"header word", wrongWord},
        {"version", wrongVersion},
        {"count too large", bigCount},
        {"negative count", negCount},
        {"negative length", badLength},
        {"cut in an entry", good.substr(0, good.size() - 3)},
    };
    for (const auto& [name, bytes] : cases) {
        std::string error;
        EXPECT_FALSE(SiteInfoFile::decode(bytes, &error)) << name;
        // Each refusal comes with an explanation, not just a false result.
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(SiteInfoStale, RemovedPageFileIsDeletedAndTheRestKept)
{
    Document doc;
    addPage(doc, 1, 1, "index.html");
    PageHeaderList* gone = addPage(doc, 2, 2, "old.html", "news");
    addPicture(*gone, 7, "/p/a.png", kExportGIF);
    Site site;
    site.create("index.html");
    site.create("news/old.html");
    const std::string pic = "news/" + renderedPictureName(2, 7, kExportGIF);
    site.create(pic);

    // No record yet: nothing is deleted.
    SiteInfoFile first(doc.pages, site.folder(), {});
    // With no record on disk, nothing can be known to be stale, so nothing is deleted; this run
    // then writes the first record.
    EXPECT_TRUE(first.removeStaleLocalFiles().empty());
    ASSERT_TRUE(first.writeRecord());

    // Removing the page makes its HTML file and its rendered GIF stale, while the record file
    // itself stays.
    doc.pages.remove(gone);
    SiteInfoFile second(doc.pages, site.folder(), {});
    const auto deleted = second.removeStaleLocalFiles();
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_FALSE(site.has("news/old.html"));
    EXPECT_FALSE(site.has(pic));
    EXPECT_TRUE(site.has("index.html"));
    EXPECT_TRUE(site.has("_siteinfo"));
}

TEST(SiteInfoStale, MovedSiteFolderDeletesRenderedPicturesOnly)
{
    Document doc;
    PageHeaderList* page = addPage(doc, 1, 1, "index.html");
    addPicture(*page, 3, "/p/rendered.png");
    addPicture(*page, 4, "/p/copied.png", kExportJPEG, true);
    addBox<GraphicTextBox>(*page, 5)->expformat = kExportJPEG;
    const std::string pic = renderedPictureName(1, 3, kExportJPEG);
    const std::string txt = textPictureName(1, 5, kExportJPEG);

    Site oldPlace, newPlace;
    ASSERT_TRUE(SiteInfoFile(doc.pages, oldPlace.folder(), {}).writeRecord());
    // The site is moved: the same files and the old record in a new folder.
    for (const auto& name : {std::string("index.html"), pic, std::string("copied.png"), txt})
        newPlace.create(name);
    // The copied record still names the old folder in its header, which differs from the folder
    // now in use.
    fs::copy_file(oldPlace.file("_siteinfo"), newPlace.file("_siteinfo"));

    SiteInfoFile moved(doc.pages, newPlace.folder(), {});
    // Only the rendered picture of box 3 goes. The copied picture, the text picture and the page
    // stay.
    EXPECT_EQ(moved.removeStaleLocalFiles(), std::vector<std::string>{pic});
    EXPECT_FALSE(newPlace.has(pic));
    EXPECT_TRUE(newPlace.has("copied.png"));
    EXPECT_TRUE(newPlace.has(txt));
    EXPECT_TRUE(newPlace.has("index.html"));

    // In its own folder the record keeps every produced picture.
    newPlace.create(pic);
    // Once the record names the new folder, a second pass finds nothing stale.
    ASSERT_TRUE(moved.writeRecord());
    EXPECT_TRUE(moved.removeStaleLocalFiles().empty());
    EXPECT_TRUE(newPlace.has(pic));
}

TEST(SiteInfoStale, DeletionNeverLeavesTheSiteFolder)
{
    TempDir outside;
    writeFile(outside.file("victim.txt"), "keep me");
    writeFile(outside.file("x"), "keep me");
    Site site;
    site.create("sub/inner.txt");
    site.create("old.html");
    site.create("Resources/old.gif");
    fs::create_directory_symlink(outside.path(), site.file("link"));
    fs::create_symlink(outside.file("victim.txt"), site.file("outlink.txt"));
    fs::create_symlink(site.file("sub/inner.txt"), site.file("inlink.txt"));

    // These cover parent steps with either slash, absolute and drive paths, an absolute path
    // outside, a path through a directory link, a link to an outside file, a directory, "." and
    // the empty path; none may be deleted.
    const std::vector<std::string> hostile = {
        "../x",
        "..\\x",
        "sub\\..\\..\\x",
        "/etc/x",
        "\\etc\\x",
        "C:\\x",
        "C:x",
        outside.file("x"),
        "link\\victim.txt",
        "outlink.txt",
        "sub",
        ".",
        "",
    };
    std::vector<ProducedFile> entries;
    for (const auto& path : hostile)
        entries.push_back({1, path, ProducedKind::Page});
    entries.push_back({2, "old.html", ProducedKind::Page});
    entries.push_back({3, "Resources\\old.gif", ProducedKind::Page});
    entries.push_back({4, "inlink.txt", ProducedKind::Page});
    writeFile(site.file("_siteinfo"), SiteInfoFile::encode(entries, site.folder()));

    Document empty;
    const auto deleted = SiteInfoFile(empty.pages, site.folder(), {}).removeStaleLocalFiles();
    // Only the three entries inside the folder are deleted, in record order; `inlink.txt` is
    // removed as the link itself.
    EXPECT_EQ(deleted, (std::vector<std::string>{"old.html", "Resources\\old.gif", "inlink.txt"}));
    EXPECT_EQ(readFile(outside.file("victim.txt")), "keep me");
    EXPECT_EQ(readFile(outside.file("x")), "keep me");
    EXPECT_TRUE(fs::is_symlink(site.file("link")));
    EXPECT_TRUE(fs::is_symlink(site.file("outlink.txt")));
    EXPECT_TRUE(site.has("sub/inner.txt")); // the link to it went, the file stays
    // `symlink_status` looks at the link and not its target, so this proves the link entry is
    // gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(site.file("inlink.txt"))));

}

TEST(SiteInfoStale, ContainedPaths)
{
    // Dots inside names and a leading `./` pass. Anything that climbs out, ends at the folder
    // itself, is absolute or drive-relative, or names a folder with a trailing backslash is
    // refused.
    const std::pair<std::string, bool> cases[] = {
        {"news\\page.html", true},
        {"Resources\\pic-94967294.jpg", true},
        {"a.b\\..c\\d..e", true},
        {"./index.html", true},
        {"../x", false},
        {"..\\x", false},
        {"sub\\..\\..\\x", false},
        {"sub\\..", false},
        {"/etc/x", false},
        {"\\etc\\x", false},
        {"C:\\x", false},
        {"C:x", false},
        {"", false},
        {".", false},
        {"folder\\", false},
    };
    for (const auto& [path, contained] : cases)
        EXPECT_EQ(containedPath(path), contained) << path;
}

TEST(SiteInfoStale, UnreadableRecordDeletesNothing)
{
    Site site;
    site.create("old.html");
    std::string bytes = SiteInfoFile::encode({{1, "old.html", ProducedKind::Page}}, site.folder());
    // Cutting two bytes damages the last entry, so the record cannot be read and nothing it lists
    // is removed.
    bytes.resize(bytes.size() - 2);
    writeFile(site.file("_siteinfo"), bytes);
    Document empty;
    EXPECT_TRUE(SiteInfoFile(empty.pages, site.folder(), {}).removeStaleLocalFiles().empty());
    EXPECT_TRUE(site.has("old.html"));
}

TEST(SiteInfoStale, ServerRecordCountsEveryProducedPicture)
{
    Document doc;
    PageHeaderList* page = addPage(doc, 1, 1, "index.html");
    addPicture(*page, 3, "/p/a.png");
    const std::string pic = renderedPictureName(1, 3, kExportJPEG);
    SiteInfoFile info(doc.pages, "/anywhere", {});
    const std::vector<std::string> recorded = {"index.html", pic, "gone.html"};
    // With `true`, every produced picture counts as current, so only `gone.html` is stale. With
    // `false`, the rendered picture is listed too, as in the moved-folder case.
    EXPECT_EQ(info.stalePaths(recorded, true), std::vector<std::string>{"gone.html"});
    EXPECT_EQ(info.stalePaths(recorded, false), (std::vector<std::string>{pic, "gone.html"}));
}

TEST(SiteInfoStale, LongSiteFolderIsCutInTheHeaderAndStillRecognised)
{
    TempDir base;
    // More than 255 bytes, with two-byte characters around the cut.
    std::string folder = base.path();
    // Segments are appended until the path reaches 300 bytes, so the 255-byte cut lands among the
    // multi-byte characters.
    while (folder.size() < 300)
        folder += "/" + std::string(40, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    fs::create_directories(folder);
    Document doc;
    PageHeaderList* page = addPage(doc, 1, 1, "index.html");
    addPicture(*page, 3, "/p/a.png");
    const std::string pic = renderedPictureName(1, 3, kExportJPEG);
    writeFile(folder + "/" + pic, "x");

    SiteInfoFile info(doc.pages, folder, {});
    ASSERT_TRUE(info.writeRecord());
    const auto record = SiteInfoFile::readRecord(folder + "/_siteinfo");
    ASSERT_TRUE(record);
    EXPECT_LE(record->header.siteFolder.size(), 255u);
    EXPECT_EQ(record->header.siteFolder, info.headerFolder());
    // `rfind` at position 0 only succeeds when the full folder starts with the cut one.
    EXPECT_EQ(info.siteFolder().rfind(record->header.siteFolder, 0), 0u);
    // The cut never splits a character.
    EXPECT_NE(static_cast<unsigned char>(record->header.siteFolder.back()) & 0xC0, 0xC0);
    // The cut header still matches this folder, so the folder is not taken as moved and the
    // rendered picture survives.
    EXPECT_TRUE(info.removeStaleLocalFiles().empty());
    EXPECT_TRUE(fs::exists(folder + "/" + pic));
}

} // namespace
