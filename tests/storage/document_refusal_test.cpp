// The reader's checks: versions, check sum, signatures, older formats, missing fonts,
// and damaged or hostile files, which are refused with one message and leave the
// document as it was.
#include "recording_messenger.h"
#include "sample_document.h"
#include "storage/DocumentJson.h"
#include "storage/DocumentCodec.h"
#include "storage/RecordIO.h"
#include "storage_test_util.h"

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// The message expected wherever the bytes run out, including when a huge count would make the
// reader go past the end.
constexpr const char* kEndOfFile = "Unexpected end of file. File may be damaged.";

// Each read decodes into a document that already holds one page titled "untouched"; untouched()
// then shows that a refused read changed nothing.
struct Reading {
    RecordingMessenger messages;
    DocumentCodec file{messages};
    Document doc;

    Reading()
    {
        // A document that a refused read must leave alone.
        doc.pages.append(std::make_unique<PageHeaderList>())->title = "untouched";
        // Every font counts as installed, so the missing-font question cannot add to the recorded
        // messages.
        file.setInstalledFonts(&allFonts());
    }
    // Reads straight from the bytes through readBytes, with no file on disk.
    bool read(const std::string& bytes) { return file.readBytes(bytes.data(), bytes.size(), doc); }
    bool untouched() const { return doc.pages.count() == 1 && doc.pages.head()->title == "untouched"; }
};

// The bytes a default codec writes for the document, without any picture section.
std::string bytesOf(const Document& doc) { return DocumentCodec().toBytes(doc); }

// One page without strings; no colours, styles or text boxes: the font list is 4 bytes
// and the first object's kind code is at kFirstObject.
constexpr std::size_t kFirstPage = 864 + 4;
constexpr std::size_t kFirstObject = kFirstPage + 88 + 6 * 8 + 2 * 4 + 8 + 12 * 8;

// Appends the objects to a new page without changing its objectCount.
Document onePage(std::vector<std::unique_ptr<PageObjectBase>> objects)
{
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    for (auto& o : objects)
        p->objects.append(std::move(o));
    return doc;
}

// A fold expression moves each pointer in argument order; unique_ptr cannot be moved out of an
// initializer_list, whose elements are const.
template <class... T>
std::vector<std::unique_ptr<PageObjectBase>> objects(std::unique_ptr<T>... o)
{
    std::vector<std::unique_ptr<PageObjectBase>> v;
    (v.push_back(std::move(o)), ...);
    return v;
}

// Writes a file as the writers of earlier file versions did: 60-byte colour records
// for fileversion 0, image maps with only their four common strings before 2.
class LegacyWriter : public records::RecordWriter {
public:
    // Keeps the file version given by the test, which fileVersion() returns.
    LegacyWriter(BinaryWriter& w, std::int32_t fileVersion) : RecordWriter(w), fileVersion_(fileVersion) {}
    std::int32_t fileVersion() const { return fileVersion_; }

private:
    std::int32_t fileVersion_;
};

// Writes the parts in the order the reader expects them: header, upload settings, colours, an
// empty font list, then each page's header and strings, then its objects.
std::string legacyBytes(const Document& doc, std::int32_t fileVersion)
{
    BinaryWriter w;
    LegacyWriter io(w, fileVersion);
    records::FileHeader h;
    h.fileversion = fileVersion;
    h.colourcount = doc.colours.count();
    h.pagecount = doc.pages.count();
    records::headerRecord(io, h);
    records::uploadRecord(io, doc.upload);
    for (const NamedColour* c : doc.colours)
        records::colourRecord(io, *c, fileVersion != 0);
    StringReaderWriter::writeList(w, {});
    for (const PageHeaderList* p : doc.pages) {
        records::PageRecordExtras extras;
        // The object count is taken from the list itself, so it always matches the objects written
        // below.
        extras.objectCount = p->objects.count();
        records::pageHeader(io, *p, extras);
        records::pageStrings(io, *p);
        for (const PageObjectBase* o : p->objects) {
            // Each record is preceded by its kind code, the value KindCodeDecidesTheKind shows the
            // reader going by.
            w.i32(o->objType);
            records::objectRecord(io, o->objType, *o);
        }
    }
    return w.take();
}

} // namespace

// Every kind of object gets the same box values. Patched to version 1, the file opens with one
// warning and oldFormat() set; only table boxes, guides and HTML text boxes keep those values,
// while all other kinds read them as 0.
TEST(DocumentReader, VersionOneOpensWithAMessageAndItsUnitsReadAsPixels)
{
    std::vector<std::unique_ptr<PageObjectBase>> list;
    for (std::int32_t kind : kAllKinds) {
        std::unique_ptr<PageObjectBase> o = makeObject(kind);
        o->bBoxL2 = 1;
        o->bBoxT2 = 1;
        o->bBoxW2 = 1;
        o->bBoxH2 = 5;
        list.push_back(std::move(o));
    }
    std::string b = bytesOf(onePage(std::move(list)));
    put32(b, 4, 1);
    Reading r;
    ASSERT_TRUE(r.read(b));
    ASSERT_EQ(r.messages.messages.size(), 1u);
    EXPECT_EQ(r.messages.messages[0].caption, "Brevora");
    EXPECT_EQ(r.messages.messages[0].text,
              "The file was made with an earlier version of Brevora. This document will be saved "
              "in version 2 format the next time you save it and you will not be able to open it "
              "with earlier versions of Brevora.");
    EXPECT_EQ(r.messages.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(r.file.oldFormat());
    for (const PageObjectBase* o : r.doc.pages.head()->objects) {
        const bool kept = o->objType == kTableBox || o->objType == kGuide || o->objType == kHtmlTextBox;
        EXPECT_EQ(o->bBoxL2, kept ? 1 : 0) << o->objType;
        EXPECT_EQ(o->bBoxH2, kept ? 5 : 0) << o->objType;
    }
    EXPECT_EQ(le32(bytesOf(r.doc), 4), 2);
}

// A file version above 2 is refused with one warning, although the check sum is zeroed and a font
// is missing. Neither a check sum message nor a font question appears, and the document is
// untouched.
TEST(DocumentReader, NewerVersionsAreRefusedBeforeAnythingElseIsRead)
{
    Document withMissingFont = onePage(objects(std::make_unique<GraphicTextBox>()));
    for (std::int32_t version : {3, 10, 0x7fffffff}) {
        std::string b = bytesOf(withMissingFont);
        put32(b, 4, version);
        put32(b, 372, 0); // a bad check sum is not even looked at
        Reading r;
        FakeFonts none({});
        r.file.setInstalledFonts(&none);
        EXPECT_FALSE(r.read(b));
        EXPECT_EQ(r.messages.texts(), (std::vector<std::string>{
            "The file can not be opened by this version of Brevora. Please use a newer version of Brevora."}));
        EXPECT_EQ(r.messages.messages[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(r.messages.questions.empty());
        EXPECT_TRUE(r.untouched());
    }
}

// Each case damages one field of a good two-object file. The read has to fail with exactly that
// one message, the program's caption and the given icon, and leave the document untouched.
TEST(DocumentReader, HeaderRefusals)
{
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string message;
        MessageIcon icon;
    };
    const Document doc = onePage(objects(std::make_unique<LineBox>(), std::make_unique<Guide>()));
    const std::string whole = bytesOf(doc);
    // One past the file's size, an offset at which no section can start.
    const std::int32_t pastTheEnd = std::int32_t(whole.size()) + 1;
    // In these cases a huge count is reported as the end of the file, while a negative count gets
    // a message of its own.
    const Case cases[] = {
        {"check sum 0", [](std::string& b) { put32(b, 372, 0); },
         "Bad file header check sum. File may be damaged or file version has changed", MessageIcon::Error},
        {"not a document", [](std::string& b) { b[1] = 'X'; },
         "This file can not be opened by Brevora. Invalid file format.", MessageIcon::Warning},
        {"empty file", [](std::string& b) { b.clear(); },
         "This file can not be opened by Brevora. Invalid file format.", MessageIcon::Warning},
        {"header cut short", [](std::string& b) { b.resize(200); }, kEndOfFile, MessageIcon::Error},
        {"page signature", [](std::string& b) { put32(b, kFirstPage, 66); },
         "Bad page signature. File may be damaged or the file version has changed.", MessageIcon::Error},
        {"unknown kind 10", [](std::string& b) { put32(b, kFirstObject, 10); },
         "Unknown object type 10. File may be damaged.", MessageIcon::Error},
        {"unknown kind -7", [](std::string& b) { put32(b, kFirstObject, -7); },
         "Unknown object type -7. File may be damaged.", MessageIcon::Error},
        {"picture offset past the end", [&](std::string& b) { put32(b, 368, pastTheEnd); },
         "Bad picture section offset " + std::to_string(pastTheEnd) + ". File may be damaged.", MessageIcon::Error},
        {"picture offset inside the header", [](std::string& b) { put32(b, 368, 100); },
         "Bad picture section offset 100. File may be damaged.", MessageIcon::Error},
        {"colour count huge", [](std::string& b) { put32(b, 20, 0x7fffffff); }, kEndOfFile, MessageIcon::Error},
        {"style count negative", [](std::string& b) { put32(b, 24, -2); },
         "Bad style count -2. File may be damaged.", MessageIcon::Error},
        {"page count huge", [](std::string& b) { put32(b, 32, 0x40000000); }, kEndOfFile, MessageIcon::Error},
        {"object count huge", [](std::string& b) { put32(b, kFirstPage + 16, 0x7ffffff0); }, kEndOfFile, MessageIcon::Error},
        {"object count negative", [](std::string& b) { put32(b, kFirstPage + 16, -1); },
         "Bad object count -1. File may be damaged.", MessageIcon::Error},
        {"font list count huge", [](std::string& b) { put32(b, 864, 0x20000000); }, kEndOfFile, MessageIcon::Error},
        {"page title length huge", [](std::string& b) { put32(b, kFirstPage + 88, 0x7ffffff0); put32(b, kFirstPage + 92, 0x7ffffff0); },
         kEndOfFile, MessageIcon::Error},
    };
    for (const Case& c : cases) {
        std::string b = whole;
        c.damage(b);
        Reading r;
        EXPECT_FALSE(r.read(b)) << c.what;
        EXPECT_EQ(r.messages.texts(), std::vector<std::string>{c.message}) << c.what;
        // Guarded so that a read which raises no message cannot index an empty list; the EXPECT
        // above has already failed in that case.
        if (!r.messages.messages.empty()) {
            EXPECT_EQ(r.messages.messages[0].caption, "Brevora") << c.what;
            EXPECT_EQ(r.messages.messages[0].icon, c.icon) << c.what;
        }
        EXPECT_TRUE(r.untouched()) << c.what;
    }
}

TEST(DocumentReader, TableSizesAreCheckedBeforeCellsAreMade)
{
    auto table = std::make_unique<TableBox>();
    table->rows = 1;
    table->columns = 1;
    table->cells.resize(1);
    const std::string good = bytesOf(onePage(objects(std::move(table))));
    // The table's row count is stored here, with the column count 4 bytes after it, as the two
    // put32 calls below use them.
    const std::size_t rows = kFirstObject + 4 + 124;
    struct Case {
        std::int32_t rows, columns;
        std::string message;
    };
    // Negative sizes get their own message. Huge sizes and 65536 x 65536 end in an end-of-file
    // refusal, and so does 2 x 1, which asks for one more cell than the file holds.
    const Case cases[] = {
        {-1, 1, "Bad table size -1 x 1. File may be damaged."},
        {1, -5, "Bad table size 1 x -5. File may be damaged."},
        {0x7fffffff, 0x7fffffff, kEndOfFile},
        {65536, 65536, kEndOfFile},
        {2, 1, kEndOfFile},
    };
    for (const Case& c : cases) {
        std::string b = good;
        put32(b, rows, c.rows);
        put32(b, rows + 4, c.columns);
        Reading r;
        EXPECT_FALSE(r.read(b));
        EXPECT_EQ(r.messages.texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(r.untouched());
    }
    // 0 rows: no cells, the next object follows directly.
    Document empty = onePage(objects(std::make_unique<TableBox>(), std::make_unique<LineBox>()));
    // A default TableBox has 0 rows, so it reads back with no cells and the LineBox after it is
    // still found.
    Reading r;
    ASSERT_TRUE(r.read(bytesOf(empty)));
    EXPECT_EQ(r.doc.pages.head()->objects.count(), 2);
    EXPECT_TRUE(as<TableBox>(r.doc.pages.head()->objects.head())->cells.empty());
}

TEST(DocumentReader, EveryTruncationIsRefusedWithOneMessage)
{
    const std::string whole = bytesOf(sampleDocument());
    // Every prefix up to 1200 bytes is tried, then one every 37 bytes (1200, 1237, ...). Each one
    // has to be refused with exactly one message and leave the document untouched.
    for (std::size_t len = 0; len < whole.size(); len += (len < 1200 ? 1 : 37)) {
        Reading r;
        EXPECT_FALSE(r.read(whole.substr(0, len))) << len;
        ASSERT_EQ(r.messages.messages.size(), 1u) << len;
        EXPECT_TRUE(r.untouched()) << len;
    }
}

TEST(DocumentReader, SingleByteDamageNeverCrashes)
{
    const std::string whole = bytesOf(sampleDocument());
    int refused = 0;
    // Every third byte is set to four values in turn. Each read either succeeds or fails with at
    // least one message and an untouched document; refused > 0 shows that some damage is caught.
    for (std::size_t pos = 0; pos < whole.size(); pos += 3) {
        for (unsigned char v : {0x00, 0x7f, 0x80, 0xff}) {
            std::string b = whole;
            b[pos] = static_cast<char>(v);
            Reading r;
            const bool ok = r.read(b);
            refused += ok ? 0 : 1;
            // Either a document or exactly one refusal (an earlier-version notice may
            // precede it).
            EXPECT_TRUE(ok || !r.messages.messages.empty());
            EXPECT_TRUE(ok || r.untouched());
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(DocumentReader, KindCodeDecidesTheKind)
{
    auto line = std::make_unique<LineBox>();
    line->lineWidth = 9;
    std::string b = bytesOf(onePage(objects(std::move(line))));
    // Sets the record's own objType field to the text-box code; the reader still builds a LineBox
    // with lineWidth 9, so the kind code before the record decides the kind.
    put32(b, kFirstObject + 4 + 4, kGraphicTextBox); // the record's own objType field
    Reading r;
    ASSERT_TRUE(r.read(b));
    const PageObjectBase* o = r.doc.pages.head()->objects.head();
    EXPECT_EQ(o->objType, kLineBox);
    ASSERT_NE(as<LineBox>(o), nullptr);
    EXPECT_EQ(as<LineBox>(o)->lineWidth, 9);
}

TEST(DocumentReader, TextBoxKeepsTheSecondHref)
{
    auto t = std::make_unique<GraphicTextBox>();
    t->href = "http://one.example/";
    t->text = "body";
    std::string b = bytesOf(onePage(objects(std::move(t))));
    const std::size_t first = b.find("http://one.example/");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(b.find("http://one.example/", first + 1), std::string::npos);
    b.replace(first, 19, "http://two.example/");
    Reading r;
    ASSERT_TRUE(r.read(b));
    EXPECT_EQ(as<GraphicTextBox>(r.doc.pages.head()->objects.head())->href, "http://one.example/");
}

// The file is written as version 0 and as version 1. Both have to open with no message, with both
// colours and their values, and with the button after the image map still read correctly.
TEST(DocumentReader, FileVersionZeroHasSixtyByteColoursAndShortImageMaps)
{
    for (std::int32_t fileVersion : {0, 1}) {
        Document doc;
        for (const char* name : {"Teal", "Olive"}) {
            auto c = std::make_unique<NamedColour>();
            c->name = name;
            c->value = 0x808000;
            c->refID = 77;
            doc.colours.append(std::move(c));
        }
        PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
        auto map = std::make_unique<HotSpot>();
        map->caption = "spot";
        map->href = "never written";
        // href is given a value, yet the old writer leaves it out, so it must read back empty;
        // caption and keptValue survive.
        map->keptValue = 3;
        p->objects.append(std::move(map));
        auto after = std::make_unique<FormButton>();
        after->name = "go";
        p->objects.append(std::move(after));

        const std::string b = legacyBytes(doc, fileVersion);
        Reading r;
        ASSERT_TRUE(r.read(b)) << fileVersion;
        EXPECT_TRUE(r.messages.messages.empty());
        ASSERT_EQ(r.doc.colours.count(), 2);
        EXPECT_EQ(r.doc.colours.at(1)->name, "Olive");
        EXPECT_EQ(r.doc.colours.at(1)->value, 0x808000);
        // Version 0 stores no RefID, so each colour gets a distinct one above 4. Version 1 keeps
        // the 77 that was written.
        if (fileVersion == 0) {
            // No RefID in the file: each colour gets one of its own.
            EXPECT_NE(r.doc.colours.at(0)->refID, r.doc.colours.at(1)->refID);
            EXPECT_GT(r.doc.colours.at(0)->refID, 4);
        } else {
            EXPECT_EQ(r.doc.colours.at(0)->refID, 77);
        }
        const auto* m = as<HotSpot>(r.doc.pages.head()->objects.head());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->caption, "spot");
        EXPECT_EQ(m->href, "");
        EXPECT_EQ(m->keptValue, 3);
        EXPECT_EQ(as<FormButton>(r.doc.pages.head()->objects.tail())->name, "go");
    }
}

TEST(DocumentReader, MissingFontsAreReplacedAsTheUserChooses)
{
    class Grid : public FontReplacementDialog {
    public:
        std::vector<std::string> shown;
        std::vector<std::string> answer;
        std::vector<std::string> chooseReplacements(const std::vector<std::string>& missing,
                                                    const InstalledFonts&) override
        {
            shown = missing;
            return answer;
        }
    };
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    // Arial is installed; Zapf and Bodoni are not, and Zapf is used twice.
    for (const char* font : {"Zapf", "Arial", "Bodoni", "Zapf"}) {
        auto t = std::make_unique<GraphicTextBox>();
        t->fontName = font;
        p->objects.append(std::move(t));
    }
    const std::string b = bytesOf(doc);
    FakeFonts installed({"Arial", "Liberation Serif"});
    // Queues the answer to the one missing-fonts question, reads the file and returns each text
    // box's font in page order.
    auto fontsAfter = [&](Answer answer, std::vector<std::string> replacements, Grid& grid) {
        RecordingMessenger messages;
        messages.answers.push_back(answer);
        DocumentCodec file(messages);
        file.setInstalledFonts(&installed);
        grid.answer = std::move(replacements);
        file.setFontDialog(&grid);
        Document out;
        EXPECT_TRUE(file.readBytes(b.data(), b.size(), out));
        EXPECT_EQ(messages.questions.size(), 1u);
        EXPECT_EQ(messages.questions.at(0).caption, "Missing Fonts");
        EXPECT_EQ(messages.questions.at(0).text,
                  "This document uses fonts not installed on your system, text reflow will occur "
                  "with a substitute font. Would you like to replace the missing fonts?");
        EXPECT_EQ(messages.questions.at(0).icon, MessageIcon::Warning);
        std::vector<std::string> fonts;
        for (const PageObjectBase* o : out.pages.head()->objects)
            fonts.push_back(as<GraphicTextBox>(o)->fontName);
        return fonts;
    };
    Grid grid;
    // Answering No shows no dialog and keeps every font.
    EXPECT_EQ(fontsAfter(Answer::No, {}, grid), (std::vector<std::string>{"Zapf", "Arial", "Bodoni", "Zapf"}));
    EXPECT_TRUE(grid.shown.empty());
    EXPECT_EQ(fontsAfter(Answer::Yes, {"*", "*"}, grid), (std::vector<std::string>{"Zapf", "Arial", "Bodoni", "Zapf"}));
    // The dialog lists each missing font once: Bodoni, then Zapf.
    EXPECT_EQ(grid.shown, (std::vector<std::string>{"Bodoni", "Zapf"}));
    // Replacements pair with the list shown, so "Liberation Serif" replaces Bodoni and "*" keeps
    // Zapf.
    EXPECT_EQ(fontsAfter(Answer::Yes, {"Liberation Serif", "*"}, grid),
              (std::vector<std::string>{"Zapf", "Arial", "Liberation Serif", "Zapf"}));
    // Replacing Zapf changes both boxes that use it.
    EXPECT_EQ(fontsAfter(Answer::Yes, {"*", "Arial"}, grid), (std::vector<std::string>{"Arial", "Arial", "Bodoni", "Arial"}));
}

TEST(DocumentReader, FontsOfTableCellsAreNotListedAndNeverAsked)
{
    auto table = std::make_unique<TableBox>();
    table->rows = table->columns = 1;
    table->cells.resize(1);
    // A table cell's font is missing from the installed fonts, yet reading raises no question.
    table->cells[0].text.fontName = "Nowhere Sans";
    const std::string b = bytesOf(onePage(objects(std::move(table))));
    EXPECT_EQ(le32(b, 28), 0);
    RecordingMessenger messages;
    DocumentCodec file(messages);
    FakeFonts none({});
    file.setInstalledFonts(&none);
    Document out;
    ASSERT_TRUE(file.readBytes(b.data(), b.size(), out));
    EXPECT_TRUE(messages.questions.empty());
}

TEST(DocumentReader, ProgressRunsOverThePagesAndIsHiddenAfterARefusal)
{
    class Recorder : public Progress {
    public:
        std::vector<std::string> events;
        void start(int max) override { events.push_back("start " + std::to_string(max)); }
        void step() override { events.push_back("step"); }
        void finish() override { events.push_back("finish"); }
    };
    Document doc = sampleDocument();
    const std::string b = bytesOf(doc);
    Recorder progress;
    RecordingMessenger messages;
    // The progress sink is handed to the codec and receives every event of the read.
    DocumentCodec file(messages, progress);
    file.setInstalledFonts(&allFonts());
    Document out;
    ASSERT_TRUE(file.readBytes(b.data(), b.size(), out));
    // The exact sequence expected for the sample document: start with 5, four steps, then finish.
    EXPECT_EQ(progress.events, (std::vector<std::string>{"start 5", "step", "step", "step", "step", "finish"}));

    progress.events.clear();
    // The same codec reads a copy cut 10 bytes short. After the refusal the last event is still
    // finish, so the progress is closed on failure too.
    ASSERT_FALSE(file.readBytes(b.data(), b.size() - 10, out));
    EXPECT_EQ(progress.events.back(), "finish");
}
