// brevora-cli's document commands, run as a program.
#include "sample_document.h"
#include "storage/DocumentFile.h"
#include "storage/PictureStore.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Sets XDG_CACHE_HOME only when a folder is given; otherwise the child inherits the test process's
// environment unchanged.
CliRun cli(const QStringList& args, const std::string& cacheHome = {})
{
    if (cacheHome.empty())
        return runCli(args);
    return runCli(args, {{"XDG_CACHE_HOME", QString::fromStdString(cacheHome)}});
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// The sample document with two stored pictures (one in a table cell), saved at path.
void writeSample(const TempDir& dir, const std::string& path)
{
    // The pictures are added to a `PictureStore` through a swap file at this path, and the same
    // path is passed to `save` with the document.
    const std::string swap = dir.file("swap.tmp");
    PictureStore mmi;
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(mmi.addPicture(swap, "/pictures/a.png", img, 9001));
    ASSERT_TRUE(mmi.addPicture(swap, "/pictures/b.png", img, 9002));
    Document doc = sampleDocument();
    // The object indexes follow `sampleDocument`'s layout: on page 2, object 1 is a picture box
    // and object 4 a table. Their IDs 9001 and 9002 match the pictures added above.
    as<PictureBox>(doc.pages.at(2)->objects.at(1))->pictureID = 9001;
    as<TableBox>(doc.pages.at(2)->objects.at(4))->cells[0].picture.pictureID = 9002;
    DocumentFile file;
    ASSERT_TRUE(file.save(path, doc, swap));
}

} // namespace

TEST(Cli, UsageAndHelp)
{
    struct Case {
        QStringList args;
        int exitCode;
        std::string inOut; // expected in stdout
        std::string inErr; // expected in stderr
    };
    // Help exits with 0 and usage errors exit with 2. An empty expected string checks nothing,
    // because `find("")` returns 0, never npos.
    const Case cases[] = {
        {{}, 2, "", "Usage: brevora-cli COMMAND"},
        {{"--help"}, 0, "info", ""},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"info"}, 2, "", "missing arguments"},
        {{"info", "a", "b"}, 2, "", "too many arguments"},
        {{"info", "--verbose", "a"}, 2, "", "unknown option --verbose"},
        {{"resave", "only-one"}, 2, "", "Usage: brevora-cli resave IN OUT"},
        {{"info", "--help"}, 0, "Usage: brevora-cli info DOC", ""},
        {{"dump", "--help"}, 0, "Usage: brevora-cli dump DOC", ""},
        {{"resave", "--help"}, 0, "Usage: brevora-cli resave IN OUT", ""},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_NE(r.out.find(c.inOut), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.inErr), std::string::npos) << r.err;
    }
}

TEST(Cli, InfoSummarisesADocument)
{
    TempDir dir;
    const std::string doc = dir.file("site.bvd");
    writeSample(dir, doc);
    const CliRun r = cli({"info", q(doc)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"Format: version 2, fileversion 2", "Pages: 2", "Master pages: 2",
                             "  text boxes (1): 3", "  tables (5): 1", "  table cells: 6", "Colours: 2",
                             "Styles: 2", "Fonts: Arial, Times New Roman", "Pictures: 2 (",
                             "  9001: 4 x 3, /pictures/a.png", "Page size: 800 x 620"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
}

TEST(Cli, DumpPrintsEveryFieldAsJson)
{
    TempDir dir;
    const std::string doc = dir.file("site.bvd");
    writeSample(dir, doc);
    const CliRun r = cli({"dump", q(doc)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const Document expected = sampleDocument();
    // Four pages here against "Pages: 2" and "Master pages: 2" in `info`: the dump lists master
    // pages alongside ordinary ones.
    EXPECT_EQ(json["pages"].toArray().size(), 4);
    const QJsonObject table = json["pages"][2]["objects"][4].toObject();
    EXPECT_EQ(table["class"].toString(), "TableObj");
    EXPECT_EQ(table["rows"].toInt(), 2);
    EXPECT_EQ(table["cells"].toArray().size(), 6);
    // The picture ID written into the table cell by `writeSample` reads back through the dump.
    EXPECT_EQ(table["cells"][0]["picture"]["pictureID"].toInt(), 9002);
    const auto* text = as<GraphicTextBox>(expected.pages.at(2)->objects.head());
    const QJsonObject t = json["pages"][2]["objects"][0].toObject();
    EXPECT_EQ(t["objID"].toInt(), text->objID);
    EXPECT_EQ(t["exportSettings"]["gifDither"].toInt(), text->exportSettings.gifDither);
    EXPECT_EQ(t["linkList"][1].toString().toStdString(), text->linkList[1]);
    EXPECT_EQ(json["file"]["version"].toInt(), 2);
    EXPECT_GT(json["file"]["picoffset"].toInt(), 864);
    EXPECT_EQ(json["pictures"].toArray().size(), 2);
    EXPECT_EQ(json["upload"]["server"].toString(), "ftp.example.org");
    // The upload block is dumped without a password field.
    EXPECT_FALSE(json["upload"].toObject().contains("password"));
}

TEST(Cli, ResaveWritesTheSameDocumentAndRefusesDamagedOnes)
{
    TempDir dir;
    const std::string in = dir.file("site.bvd");
    const std::string out = dir.file("copy.bvd");
    writeSample(dir, in);
    // A private cache folder lets the test see whether the swap file is left behind.
    CliRun r = cli({"resave", q(in), q(out)}, dir.file("cache"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Resaving an unchanged document must reproduce it byte for byte.
    EXPECT_EQ(readFile(out), readFile(in));
    // The swap file made while resaving is gone again.
    EXPECT_TRUE(QDir(q(dir.file("cache/Brevora"))).entryList(QDir::Files).isEmpty());

    const std::string damaged = dir.file("damaged.bvd");
    std::string b = readFile(in);
    b[4] = 10; // version 10
    writeFile(damaged, b);
    // All three commands must refuse the damaged file the same way: exit code 1, the message on
    // stderr and nothing on stdout.
    for (const QStringList& args : {QStringList{"resave", q(damaged), q(dir.file("x.bvd"))},
                                    QStringList{"info", q(damaged)}, QStringList{"dump", q(damaged)}}) {
        r = cli(args, dir.file("cache"));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("The file can not be opened by this version of Brevora."), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The refused resave must not leave a partial output file.
    EXPECT_FALSE(QFileInfo::exists(q(dir.file("x.bvd"))));
    r = cli({"info", q(dir.file("missing.bvd"))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("File not found."), std::string::npos);
}

// A document written from the record layouts by an independent writer (a small Python
// program) holding every kind and a distinct value in every stored field reads and
// saves back byte for byte.
TEST(CliResave, IndependentlyWrittenDocumentResavesByteForByte)
{
    TempDir dir;
    const std::string in = dir.file("independent.bvd");
    const std::string out = dir.file("resaved.bvd");
    QProcess py;
    // The Python program writes the document to `in`; a non-zero exit fails the test with its
    // stderr.
    py.start("/usr/bin/python3", {BREVORA_SOURCE_DIR "/tests/fixtures/independent/write_document.py", q(in)});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();

    const CliRun run = cli({"resave", q(in), q(out)}, dir.file("cache"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string original = readFile(in);
    const std::string resaved = readFile(out);
    // A size floor stops a trivially small or empty file from passing the equality checks.
    ASSERT_GT(original.size(), 10000u);
    ASSERT_EQ(original.size(), resaved.size());
    // The sizes were asserted equal first, so `mismatch` stays inside `resaved`. Its offset points
    // to the first differing byte.
    EXPECT_TRUE(original == resaved) << "first difference at byte "
        << std::distance(original.begin(), std::mismatch(original.begin(), original.end(), resaved.begin()).first);

    const CliRun dump = cli({"dump", q(in)}, dir.file("cache"));
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(dump.out)).object();
    EXPECT_EQ(doc["pages"].toArray().size(), 3);
}

TEST(Cli, CheckListsWhatAVisitorWouldMeetAndExitsWithOneForProblems)
{
    TempDir dir;
    // The clean document has a titled page with a description. The faulty one is the same page
    // after a box linking to "#RefID99" is added and the title is cleared.
    const std::string clean = dir.file("clean.bvd"), faulty = dir.file("faulty.bvd");
    Document doc;
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = 7;
    page->pageNumber = 1;
    page->title = "Home";
    page->fileName = "index.html";
    page->path = "[site]";
    page->metaTags = {"description=The harbour bakery"};
    PageHeaderList* home = doc.pages.append(std::move(page));
    DocumentFile file;
    // Saved before the link box exists and while the page still has its title.
    ASSERT_TRUE(file.save(clean, doc, ""));
    auto link = std::make_unique<GraphicTextBox>();
    link->objID = 42;
    // Stored at 130, 150, so with the page origin at 100, 100 the check reports the box "at 30,
    // 50".
    link->bBoxL = 130;
    link->bBoxT = 150;
    link->bBoxW = 100;
    link->bBoxH = 20;
    link->text = "Our bread";
    link->href = "#RefID99";
    home->objects.append(std::move(link));
    home->title.clear();
    ASSERT_TRUE(file.save(faulty, doc, ""));

    CliRun r = cli({"check", q(clean)});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "No problems found.\n");

    r = cli({"check", q(faulty)});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Text output gives one line per problem, then a count line.
    EXPECT_EQ(r.out, "page 1 (\"\", index.html): The page has no title.\n"
                     "page 1 (\"\", index.html), box 42 at 30, 50: A link leads to a page that is no longer in "
                     "the document.\n"
                     "2 problems found.\n");

    r = cli({"check", q(faulty), "--json"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const QJsonArray problems = QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).array();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0].toObject()["kind"].toString(), "no-title");
    EXPECT_EQ(problems[1].toObject()["kind"].toString(), "broken-link");
    EXPECT_EQ(problems[1].toObject()["box"].toInt(), 42);
    EXPECT_EQ(problems[1].toObject()["x"].toInt(), 30);

    // A missing document argument or an unknown option exits with 2; a document file that does not
    // exist exits with 1.
    EXPECT_EQ(cli({"check"}).exitCode, 2);
    EXPECT_EQ(cli({"check", q(clean), "--site"}).exitCode, 2);
    EXPECT_EQ(cli({"check", q(dir.file("missing.bvd"))}).exitCode, 1);
}
