// The settings kept beside a document: they travel with it through saving and opening,
// and a damaged file means defaults and a message, never a document that does not open.
#include "model/PageObjects.h"
#include "recording_messenger.h"
#include "storage/DocumentExtrasFile.h"
#include "storage/DocumentFile.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

Document onePage()
{
    Document doc;
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = 5;
    page->pageNumber = 1;
    page->title = "Home";
    page->fileName = "index.html";
    doc.pages.append(std::move(page));
    return doc;
}

bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

} // namespace

TEST(DocumentExtras, TravelWithTheDocumentThroughSaveAndOpen)
{
    TempDir dir;
    RecordingMessenger ui;
    DocumentFile file(ui);
    Document doc = onePage();
    const std::string plain = dir.file("plain.bvd");
    ASSERT_TRUE(file.save(plain, doc, ""));
    EXPECT_FALSE(exists(documentExtrasPath(plain))); // nothing beside a document with defaults

    doc.extras = {1, "https://harbour-bakery.example", "en"};
    const std::string site = dir.file("site.bvd"), copy = dir.file("moved/copy.bvd");
    ASSERT_TRUE(file.save(site, doc, ""));
    const std::string documentBytes = readFile(site);
    EXPECT_EQ(documentExtrasPath(site), site + ".settings");
    ASSERT_TRUE(exists(documentExtrasPath(site)));

    Document reopened;
    ASSERT_TRUE(file.open(site, reopened));
    EXPECT_EQ(reopened.extras, doc.extras);
    // Saved elsewhere ("Save As", "resave"), the settings go along.
    QDir().mkpath(QString::fromStdString(dir.file("moved")));
    ASSERT_TRUE(file.save(copy, reopened, ""));
    Document moved;
    ASSERT_TRUE(file.open(copy, moved));
    EXPECT_EQ(moved.extras, doc.extras);
    // The document's own bytes do not depend on them.
    Document plainAgain = onePage();
    ASSERT_TRUE(file.save(dir.file("again.bvd"), plainAgain, ""));
    EXPECT_EQ(readFile(dir.file("again.bvd")).size(), documentBytes.size());
    // Set back to the defaults, the file beside it says so too.
    reopened.extras = {};
    ASSERT_TRUE(file.save(site, reopened, ""));
    Document back;
    ASSERT_TRUE(file.open(site, back));
    EXPECT_EQ(back.extras, DocumentExtras{});
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DocumentExtras, ADamagedFileMeansDefaultsAndAMessage)
{
    TempDir dir;
    const std::string site = dir.file("site.bvd");
    {
        DocumentFile file;
        Document doc = onePage();
        ASSERT_TRUE(file.save(site, doc, ""));
    }
    for (const std::string& bytes : {std::string("{not json"), std::string("[1, 2]"),
                                     std::string("{\"resourcesMode\": 7}"), std::string("{\"resourcesMode\": \"1\"}"),
                                     std::string(70 * 1024, ' ')}) {
        SCOPED_TRACE(bytes.substr(0, 30));
        writeFile(documentExtrasPath(site), bytes);
        RecordingMessenger ui;
        DocumentFile file(ui);
        Document doc;
        ASSERT_TRUE(file.open(site, doc));
        EXPECT_EQ(doc.extras, DocumentExtras{});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("could not be read"), std::string::npos);
    }
    // A file with only some of the values keeps the others at their defaults.
    writeFile(documentExtrasPath(site), "{\"language\": \"de\"}");
    RecordingMessenger ui;
    DocumentFile file(ui);
    Document doc;
    ASSERT_TRUE(file.open(site, doc));
    EXPECT_EQ(doc.extras.language, "de");
    EXPECT_EQ(doc.extras.resourcesMode, 0);
    EXPECT_TRUE(ui.messages.empty());
}
