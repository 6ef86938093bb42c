// brevora-cli gallery, imports and collect, run as a program on real document files; a
// gallery is built and its pages are checked on the written files.
#include "builder/encoding/JpegWriter.h"
#include "builder/site/PhotoGallery.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "storage/DocumentFile.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace brevora;
using namespace brevora::test;

namespace {

// Fixture for the gallery commands: `home` receives the program's config and cache folders so no
// run touches the user's own, and `work` holds the document, the photo folder and the site folder.
class CliGallery : public ::testing::Test {
protected:
    TempDir home;
    TempDir work;
    // These initialisers call `work.file`, so they depend on `work` being declared above them,
    // because members are built in declaration order.
    std::string document = work.file("album.bvd");
    std::string photos = work.file("photos");
    std::string site = work.file("site");

    // Both folders exist before any test. The photo folder starts empty, which `RefusalsAndUsage`
    // relies on to get the no-pictures refusal.
    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(photos));
        QDir().mkpath(QString::fromStdString(site));
    }

    // Points XDG_CONFIG_HOME, XDG_CACHE_HOME and HOME into the temporary `home`, so preferences
    // and cache files the program writes land there and each test starts without them.
    CliRun cli(const QStringList& args)
    {
        return runCli(args, {{"XDG_CONFIG_HOME", QString::fromStdString(home.file("config"))},
                             {"XDG_CACHE_HOME", QString::fromStdString(home.file("cache"))},
                             {"HOME", QString::fromStdString(home.path())}});
    }

    // A master page with two gallery boxes, "previous" and "next" boxes (graphic text
    // published as GIF, linked as a whole) and a caption whose words link both ways; one
    // ordinary page before the gallery.
    void saveAlbum()
    {
        Document doc;
        Preferences prefs;
        // The site folder is where `build` later writes the pages that the first test reads back.
        doc.settings.siteFolder = site;
        PageHeaderList* master = addPage(doc, true, prefs, std::string("Album"));
        // Two picture boxes, each 180 x 120: x = 0 gives 100..280 and x = 200 gives 300..480. With
        // two gallery slots per master page, 12 photos make 6 pages, as the first test expects.
        for (int x : {0, 200}) {
            auto* p = static_cast<PictureBox*>(createObjectFromDrag(doc, *master, kPictureBox, 100 + x, 100, 280 + x, 220, 1.0, prefs));
            p->dynContent = kGalleryPictureMarker;
        }
        for (const char* marker : {kGalleryPreviousMarker, kGalleryNextMarker}) {
            // The next box spans 300..380 and the previous box 100..180, both at y 300..330.
            const int x = marker == kGalleryNextMarker ? 300 : 100;
            auto* t = static_cast<GraphicTextBox*>(createObjectFromDrag(doc, *master, kGraphicTextBox, x, 300, x + 80, 330, 1.0, prefs));
            t->text = marker == kGalleryNextMarker ? "Next" : "Previous";
            t->expformat = kExportGIF;
            // Setting `href` to the marker links the whole box rather than single words.
            t->href = marker;
        }
        auto* caption = static_cast<GraphicTextBox*>(createObjectFromDrag(doc, *master, kGraphicTextBox, 100, 350, 400, 380, 1.0, prefs));
        caption->expformat = kExportHTML;
        caption->text = "back | more";
        // Each entry pairs a caption word with a gallery marker, so "back" and "more" become
        // separate links.
        caption->linkList = {galleryLinkEntry("back", kGalleryPreviousMarker), galleryLinkEntry("more", kGalleryNextMarker)};
        caption->href = kGalleryNextMarker;
        // The ordinary page is added after the master, so it becomes page 1 and the gallery pages
        // start at page 2; the first gallery page's previous link therefore goes to index.html.
        addPage(doc, false, prefs, std::string("index"));
        DocumentFile file;
        ASSERT_TRUE(file.save(document, doc, ""));
    }

    // Writes `count` 64 x 48 JPEGs named IMG_01.jpg, IMG_02.jpg and so on. The hue steps by 25
    // degrees (i = 1 gives 25, i = 12 gives 300), so each picture has a different colour.
    void writePhotos(int count)
    {
        for (int i = 1; i <= count; ++i) {
            QImage image(64, 48, QImage::Format_RGB888);
            image.fill(QColor::fromHsv(i * 25 % 360, 200, 200));
            char name[32];
            // The name starts with a slash because it is appended straight onto the photo folder
            // path.
            std::snprintf(name, sizeof name, "/IMG_%02d.jpg", i);
            ASSERT_TRUE(writeJpeg(EncodingOptions{}, QString::fromStdString(photos + name), image));
        }
    }
};

// The local targets of the src and href attributes of a built page.
std::vector<std::string> references(const std::string& html)
{
    // Captures the value after src= or href=, quoted or not, up to a quote, whitespace or '>'. The
    // '+' means a captured target is never empty.
    static const std::regex attribute(R"((?:src|href)\s*=\s*["']?([^"'\s>]+))", std::regex::icase);
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribute); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1].str();
        // Leaves out in-page anchors and anything with a colon, such as "http:" or "mailto:", so
        // only relative file paths remain to be checked against the site folder.
        if (target.front() != '#' && target.find(':') == std::string::npos)
            out.push_back(target);
    }
    return out;
}

} // namespace

TEST_F(CliGallery, AGalleryOfTwelvePhotosBuildsIntoPagesWhoseLinksAllResolve)
{
    saveAlbum();
    writePhotos(12);
    const std::string made = work.file("gallery.bvd");
    // A byte snapshot, so the test can show that `--out` wrote elsewhere.
    const std::string before = readFile(document);
    const CliRun run = cli({"gallery", QString::fromStdString(document), "--master", "0", "--photos",
                            QString::fromStdString(photos), "--out", QString::fromStdString(made)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 12 photos at two per page give 6 pages.
    EXPECT_EQ(run.out, "Added 6 pages with 12 pictures to " + made + "\n");
    EXPECT_NE(run.err.find("Importing Images..."), std::string::npos) << run.err;
    EXPECT_EQ(readFile(document), before); // --out leaves the document as it was

    const CliRun imports = cli({"imports", QString::fromStdString(made), "--json"});
    ASSERT_EQ(imports.exitCode, 0) << imports.err;
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(imports.out)).array();
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows[0].toObject()["file"].toString().toStdString(), photos + "/IMG_01.jpg");
    EXPECT_EQ(rows[0].toObject()["kind"].toString(), "picture");
    // The first photo lands on page 2, because page 1 is the index page.
    EXPECT_EQ(rows[0].toObject()["page"].toInt(), 2);
    for (const QJsonValue& row : rows)
        EXPECT_EQ(row.toObject()["status"].toString(), "OK");

    const CliRun build = cli({"build", QString::fromStdString(made)});
    ASSERT_EQ(build.exitCode, 0) << build.err;
    std::set<std::string> pictures;
    int nextLinks = 0, previousLinks = 0;
    // Pages 2 to 7 are the six gallery pages the build wrote.
    for (int n = 2; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const std::string page = "page" + std::to_string(n) + ".html";
        const std::string html = readFile(site + "/" + page);
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(html.find("ZODEDOZIZ"), std::string::npos);
        for (const std::string& target : references(html)) {
            // Each local reference is resolved relative to the site folder and must exist on disk.
            EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(site + "/" + target))) << target << " in " << page;
            if (target.ends_with(".jpg"))
                pictures.insert(target);
        }
        const std::string next = "page" + std::to_string(n + 1) + ".html";
        const std::string previous = n == 2 ? "index.html" : "page" + std::to_string(n - 1) + ".html";
        // The bool from the comparison adds 0 or 1, counting the pages that carry the link.
        nextLinks += html.find("href=\"" + next + "\"") != std::string::npos;
        previousLinks += html.find("href=\"" + previous + "\"") != std::string::npos;
        // The caption's words link both ways, where there is a page that way.
        EXPECT_NE(html.find(">back</a>"), std::string::npos);
        // "more" must appear on pages 2 to 6 only, because page 7 has nothing after it.
        EXPECT_EQ(html.find(">more</a>") != std::string::npos, n < 7);
    }
    EXPECT_EQ(pictures.size(), 12u);
    EXPECT_EQ(nextLinks, 5);     // the last page has no next page
    EXPECT_EQ(previousLinks, 6); // the first gallery page leads back to the index
}

TEST_F(CliGallery, RefusalsAndUsage)
{
    saveAlbum();
    const std::string before = readFile(document);
    const QString doc = QString::fromStdString(document);
    const QString dir = QString::fromStdString(photos);
    // The photo folder is still empty here, so the run is refused with exit code 1 and a message.
    CliRun run = cli({"gallery", doc, "--master", "0", "--photos", dir});
    EXPECT_EQ(run.exitCode, 1); // no pictures
    EXPECT_NE(run.err.find(kGalleryNoPicturesMessage), std::string::npos) << run.err;
    writePhotos(1);
    EXPECT_EQ(cli({"gallery", doc, "--master", "1", "--photos", dir}).exitCode, 1);
    EXPECT_EQ(readFile(document), before);
    // Exit code 2 marks usage errors: a missing `--master`, a non-numeric master and an unknown
    // option. A photo folder that does not exist is a runtime failure with exit code 1.
    EXPECT_EQ(cli({"gallery", doc, "--photos", dir}).exitCode, 2);
    EXPECT_EQ(cli({"gallery", doc, "--master", "x", "--photos", dir}).exitCode, 2);
    EXPECT_EQ(cli({"gallery", doc, "--master", "0", "--photos", dir, "--bogus"}).exitCode, 2);
    EXPECT_EQ(cli({"gallery", doc, "--master", "0", "--photos", QString::fromStdString(work.file("none"))}).exitCode, 1);
    run = cli({"gallery", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: brevora-cli gallery DOC"), std::string::npos);

    // In place, with a link to each original.
    run = cli({"gallery", doc, "--master", "0", "--photos", dir, "--link-original"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const CliRun list = cli({"imports", doc});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, "picture    OK             2  " + photos + "/IMG_01.jpg\n");
}

TEST_F(CliGallery, CollectCopiesTheDocumentAndItsPictures)
{
    saveAlbum();
    writePhotos(3);
    ASSERT_EQ(cli({"gallery", QString::fromStdString(document), "--master", "0", "--photos",
                   QString::fromStdString(photos)})
                  .exitCode,
              0);
    // A nested folder that does not exist yet; the files checked below show that collect creates
    // it.
    const std::string target = work.file("collected/here");
    CliRun run = cli({"collect", QString::fromStdString(document), QString::fromStdString(target)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The count covers the pictures only; the document is reported separately.
    EXPECT_EQ(run.out, "Collected 3 files and the document into " + target + "\n");
    for (const char* name : {"/IMG_01.jpg", "/IMG_03.jpg", "/album.bvd"})
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target + name))) << name;

    // With one picture gone, collect reports it by path and exits with 1.
    QFile::remove(QString::fromStdString(photos + "/IMG_02.jpg"));
    run = cli({"collect", QString::fromStdString(document), QString::fromStdString(work.file("again"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("not collected: " + photos + "/IMG_02.jpg: not found"), std::string::npos) << run.err;
    // Collect without a target folder, and imports without a document, are usage errors.
    EXPECT_EQ(cli({"collect", QString::fromStdString(document)}).exitCode, 2);
    EXPECT_EQ(cli({"imports"}).exitCode, 2);
}
