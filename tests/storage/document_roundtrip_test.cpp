// Writing and reading whole documents: byte layout, every field back, byte-for-byte
// re-save.
#include "model/Pages.h"
#include "recording_messenger.h"
#include "sample_document.h"
#include "storage/DocumentJson.h"
#include "storage/DocumentCodec.h"
#include "storage/StringReaderWriter.h"
#include "storage_test_util.h"
#include "json_diff.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Each call builds a fresh codec with no messenger, so the writing side never shares state with
// the codec a `Reading` uses.
std::string writeBytes(const Document& doc)
{
    DocumentCodec writer;
    return writer.toBytes(doc);
}

// Reads bytes with every font installed, recording the messages.
struct Reading {
    RecordingMessenger messages;
    // The codec takes `messages` at construction, so `messages` must stay declared above `file`,
    // because members are initialised in declaration order.
    DocumentCodec file{messages};
    Document doc;

    bool read(const std::string& bytes)
    {
        // The full font list is installed before every read so that font lookups find each font;
        // the round-trip test relies on this when it expects no messages or questions.
        file.setInstalledFonts(&allFonts());
        // Returns whether the read succeeded and fills `doc` in place.
        return file.readBytes(bytes.data(), bytes.size(), doc);
    }
};

// Size of a counted string of n bytes.
std::size_t countedSize(std::size_t n) { return 8 + StringReaderWriter::paddedLength(n); }

} // namespace

// Walks the sample document's bytes at fixed offsets: a header up to 376, an upload block of 488
// bytes (376 to 864), 64-byte colours, the counted font list, 164-byte styles, then the first page
// and its object.
TEST(DocumentLayout, HeaderUploadColoursFontsStylesAndFirstPageAreWhereTheFormatSays)
{
    Document doc = sampleDocument();
    const std::string b = writeBytes(doc);

    // Header.
    EXPECT_EQ(b.substr(0, 4), "MMF/");
    EXPECT_EQ(le32(b, 4), 2);   // version
    EXPECT_EQ(le32(b, 8), 2);   // fileversion
    EXPECT_EQ(le32(b, 12), 2);  // productversion
    EXPECT_EQ(le32(b, 16), 4);  // htmlversion
    EXPECT_EQ(le32(b, 20), 2);  // colours
    EXPECT_EQ(le32(b, 24), 2);  // styles
    EXPECT_EQ(le32(b, 28), 2);  // fonts: Arial, Times New Roman
    EXPECT_EQ(le32(b, 32), 4);  // pages
    // For the sample document each of these header words is written as zero.
    for (std::size_t off : {36, 40, 44, 64, 68, 80, 92, 96, 364, 368})
        EXPECT_EQ(le32(b, off), 0) << off;
    EXPECT_EQ(le32(b, 48), 2);   // activepage
    EXPECT_EQ(le32(b, 52), 150); // activezoom: zoom 1.5
    EXPECT_EQ(le32(b, 56), 1);
    EXPECT_EQ(le32(b, 60), 1);
    EXPECT_EQ(le32(b, 72), 33);
    EXPECT_EQ(le32(b, 76), 44);
    EXPECT_EQ(le32(b, 84), 800);
    EXPECT_EQ(le32(b, 88), 620);
    EXPECT_EQ(le32(b, 100), 90);
    EXPECT_EQ(le32(b, 104), 80);
    // `c_str()` stops at the first zero byte, so this reads the NUL-terminated folder string
    // stored in the fixed field that starts at 108.
    EXPECT_EQ(std::string(b.c_str() + 108), "/srv/site/output");
    // The last header word equals 376, the offset at which the upload block begins.
    EXPECT_EQ(le32(b, 372), 376);

    // Upload settings; the password field is zeros.
    EXPECT_EQ(le32(b, 376), 1);
    // Upload fields sit at 4, 260, 316 and 372 inside the block, giving widths of 256, 56, 56 and
    // 56 bytes before the 60-byte password at 428.
    EXPECT_EQ(std::string(b.c_str() + 376 + 4), "/srv/upload");
    EXPECT_EQ(std::string(b.c_str() + 376 + 260), "ftp.example.org");
    EXPECT_EQ(std::string(b.c_str() + 376 + 316), "/www");
    EXPECT_EQ(std::string(b.c_str() + 376 + 372), "webmaster");
    EXPECT_EQ(b.substr(376 + 428, 60), std::string(60, '\0'));

    // Colour records of 64 bytes.
    std::size_t off = 864;
    // Colours start at 864 = 376 + 428 + 60. Each 64-byte record holds the value at 0, the name at
    // 4 and the refID at 60.
    for (const NamedColour* c : doc.colours) {
        EXPECT_EQ(le32(b, off), c->value);
        EXPECT_EQ(std::string(b.c_str() + off + 4), c->name);
        EXPECT_EQ(le32(b, off + 60), c->refID);
        off += 64;
    }
    // Font list: sorted names.
    EXPECT_EQ(le32(b, off), 2);
    off += 4;
    // A counted string is a length word, a second word, then the bytes at +8; `countedSize` steps
    // over the whole thing, padding included.
    EXPECT_EQ(le32(b, off), 5);
    EXPECT_EQ(b.substr(off + 8, 5), "Arial");
    off += countedSize(5);
    EXPECT_EQ(b.substr(off + 8, 15), "Times New Roman");
    off += countedSize(15);
    // Style records of 164 bytes.
    for (const StyleSheet* s : doc.styles) {
        // Within a style record, bold and underline are single bytes at 148 and 150; the others
        // are 32-bit words or NUL-terminated strings.
        EXPECT_EQ(std::string(b.c_str() + off), s->name);
        EXPECT_EQ(le32(b, off + 56), s->refID);
        EXPECT_EQ(le32(b, off + 76), s->borderWidth);
        EXPECT_EQ(std::string(b.c_str() + off + 88), s->fontName);
        EXPECT_EQ(le32(b, off + 144), s->fontSize);
        EXPECT_EQ(b[off + 148], s->bold ? 1 : 0);
        EXPECT_EQ(b[off + 150], s->underline ? 1 : 0);
        EXPECT_EQ(le32(b, off + 160), s->textColorRefID);
        off += 164;
    }
    // First page record (master page A).
    const PageHeaderList* a = doc.pages.head();
    // Every page record begins with the word 65, and master page B's record below starts the same
    // way.
    EXPECT_EQ(le32(b, off), 65);
    EXPECT_EQ(le32(b, off + 4), a->pageID);
    EXPECT_EQ(b[off + 8], 1);
    EXPECT_EQ(le32(b, off + 12), -1);
    EXPECT_EQ(le32(b, off + 16), 1); // one object
    EXPECT_EQ(le32(b, off + 28), a->bgPictureID);
    EXPECT_EQ(le32(b, off + 32), a->linkStyles[0]);
    EXPECT_EQ(le32(b, off + 52), a->linkStyles[5]);
    EXPECT_EQ(le32(b, off + 60), a->pageW);
    EXPECT_EQ(le32(b, off + 84), a->formMethod);
    // The fixed part of a page record is 88 bytes, followed by its counted strings.
    off += 88;
    EXPECT_EQ(le32(b, off), int(a->title.size()));
    EXPECT_EQ(b.substr(off + 8, a->title.size()), a->title);
    // Skips the six counted strings in the order the writer emits them; reordering this list would
    // shift every later offset.
    for (const std::string* s : {&a->title, &a->fileName, &a->path, &a->bgImage, &a->formAction, &a->formAttributes})
        off += countedSize(s->size());
    // Both string lists carry a 4-byte count word ahead of their entries.
    for (const auto* list : {&a->hiddenFields, &a->metaTags}) {
        EXPECT_EQ(le32(b, off), int(list->size()));
        off += 4;
        for (const std::string& s : *list)
            off += countedSize(s.size());
    }
    // The markup lines are stepped over with no count word, unlike the two lists above.
    off += countedSize(a->bodyAttributes.size());
    for (const std::string& s : a->markup)
        off += countedSize(s.size());
    // Its line object: kind code, base record, line fields, reserved -1 at 120.
    const auto* line = as<LineBox>(a->objects.head());
    ASSERT_NE(line, nullptr);
    // A 4-byte kind word precedes the object's record, and the record repeats the kind at +4 after
    // its objID.
    EXPECT_EQ(le32(b, off), 13);
    off += 4;
    EXPECT_EQ(le32(b, off), line->objID);
    EXPECT_EQ(le32(b, off + 4), 13);
    EXPECT_EQ(le32(b, off + 8), line->bBoxL);
    EXPECT_EQ(le32(b, off + 24), line->bBoxL2);
    EXPECT_EQ(le32(b, off + 88), line->masterObjectId);
    EXPECT_EQ(b[off + 92], line->useMasterContent ? 1 : 0);
    EXPECT_EQ(b[off + 96], line->visible ? 1 : 0);
    EXPECT_EQ(le32(b, off + 100), line->rotation);
    EXPECT_EQ(le32(b, off + 116), line->rotationrect.bottom);
    EXPECT_EQ(le32(b, off + 120), -1);
    EXPECT_EQ(le32(b, off + 124), line->lineType);
    EXPECT_EQ(le32(b, off + 128), line->lineWidth);
    // The 132-byte record matches the `kLineBox` entry in `RecordSizesOfEveryKind`.
    off += 132;
    // Master page B follows directly (a line has no strings).
    EXPECT_EQ(le32(b, off), 65);
    EXPECT_EQ(le32(b, off + 4), doc.pages.at(1)->pageID);
}

// Measures each kind's cost as the growth over a document with one empty page: a kind word, the
// record, 8 bytes per empty counted string and 4 per list count. A line box, for example, takes 4
// + 132 = 136 bytes.
TEST(DocumentLayout, RecordSizesOfEveryKind)
{
    // The bytes an object of each kind takes when all its strings are empty.
    struct Case {
        std::int32_t kind;
        std::size_t record;
        int strings;
        int lists;
    };
    const Case cases[] = {
        {kGraphicTextBox, 168, 11, 1}, {kPictureBox, 272, 9, 0}, {kFormButton, 128, 9, 0},
        {kFormCheckBox, 132, 10, 0}, {kTableBox, 160, 0, 0}, {kFormTextField, 148, 10, 0},
        {kFormTextArea, 144, 10, 0}, {kFormList, 140, 8, 1}, {kGuide, 128, 0, 0},
        {kMediaBox, 136, 15, 0}, {kHotSpot, 128, 6, 0}, {kLineBox, 132, 0, 0},
        {kHtmlTextBox, 172, 1, 0},
    };
    // Subtracting this base size removes the page record and the header from every case.
    Document empty;
    empty.pages.append(std::make_unique<PageHeaderList>());
    const std::size_t base = writeBytes(empty).size();
    for (const Case& c : cases) {
        Document doc;
        PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
        std::unique_ptr<PageObjectBase> o = makeObject(c.kind);
        // Clearing the base strings makes each one cost just its 8-byte counted prefix.
        o->caption = o->extDiv = o->extDivStyle = o->extTag = o->href = o->spare = o->dynContent = "";
        // The kind-specific text fields are cleared for the same reason.
        if (auto* t = as<GraphicTextBox>(o.get()))
            t->fontName.clear();
        if (auto* h = as<HtmlTextBox>(o.get()))
            h->html.clear();
        p->objects.append(std::move(o));
        // The font list holds the text box's empty font name.
        const std::size_t fontList = c.kind == kGraphicTextBox ? 8 : 0;
        // Text box: 4 + 168 + 11 × 8 + 4 = 264, after the font list's 8 bytes for its empty font
        // name are taken off.
        EXPECT_EQ(writeBytes(doc).size() - base - fontList, 4 + c.record + 8 * c.strings + 4 * c.lists)
            << "kind " << c.kind;
    }
}

// Checks that a table record is followed directly by one fixed-size group per cell, in the order
// the cells vector holds them.
TEST(DocumentLayout, TableOfTwoByThreeIsFollowedBySixCellGroupsRowByRow)
{
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    auto t = std::make_unique<TableBox>();
    t->rows = 2;
    t->columns = 3;
    // Cells are laid out row by row: index i has row i / 3 and column i % 3, and objIDs 500 to 505
    // tag each one.
    t->cells.resize(6);
    for (int i = 0; i < 6; ++i) {
        t->cells[i].row = i / 3;
        t->cells[i].column = i % 3;
        t->cells[i].objID = 500 + i;
    }
    p->objects.append(std::move(t));
    const std::string b = writeBytes(doc);
    // Empty cell group: record, text (record, 11 strings, list), picture (record, 9
    // strings), six strings; the text keeps its font "Arial" and the picture nothing.
    const std::size_t textGroup = 168 + 10 * 8 + countedSize(5) + 4;
    // 144 for the cell record, the text group, 272 + 9 × 8 for the picture, and six more empty
    // strings.
    const std::size_t cellGroup = 144 + textGroup + 272 + 9 * 8 + 6 * 8;
    // The table is the page's only object and the last data written, so its record starts six cell
    // groups plus its 160 bytes before the end.
    const std::size_t tableStart = b.size() - 6 * cellGroup - 160;
    EXPECT_EQ(le32(b, tableStart - 4), kTableBox);
    EXPECT_EQ(le32(b, tableStart + 124), 2);
    EXPECT_EQ(le32(b, tableStart + 128), 3);
    for (int i = 0; i < 6; ++i) {
        const std::size_t cell = tableStart + 160 + i * cellGroup;
        EXPECT_EQ(le32(b, cell), 500 + i);
        // Inside a cell record, the column (128) comes before the row (132).
        EXPECT_EQ(le32(b, cell + 128), i % 3); // column
        EXPECT_EQ(le32(b, cell + 132), i / 3); // row
        // An embedded text has no leading kind word; its kind sits at +4 of its own record, right
        // after the objID, as in the line record above.
        EXPECT_EQ(le32(b, cell + 144 + 4), kGraphicTextBox);
    }
}

// Round trip of the sample document: the read must succeed silently, compare equal through its
// JSON form, and re-save to the same bytes.
TEST(DocumentRoundTrip, EveryFieldOfEveryKindComesBackAndResavesByteForByte)
{
    Document doc = sampleDocument();
    const std::string first = writeBytes(doc);

    Reading reading;
    ASSERT_TRUE(reading.read(first));
    EXPECT_TRUE(reading.messages.messages.empty());
    EXPECT_TRUE(reading.messages.questions.empty());
    const Document& back = reading.doc;

    // `jsonDiff` lists differing paths, and `describe` prints them when the test fails.
    const std::vector<std::string> diff = jsonDiff(documentToJson(doc), documentToJson(back));
    EXPECT_TRUE(diff.empty()) << describe(diff);

    // The cells' embedded text and picture keep every field, their IDs included.
    const auto* table = as<TableBox>(back.pages.at(2)->objects.at(4));
    ASSERT_NE(table, nullptr);
    const auto* original = as<TableBox>(doc.pages.at(2)->objects.at(4));
    ASSERT_EQ(table->cells.size(), 6u);
    EXPECT_EQ(table->cells[5].text.objID, original->cells[5].text.objID);
    EXPECT_EQ(table->cells[5].picture.objID, original->cells[5].picture.objID);
    EXPECT_EQ(table->cells[5].picture.pictureFactor, original->cells[5].picture.pictureFactor);

    // Proves that writing, reading and writing again reproduces the first bytes exactly.
    EXPECT_EQ(writeBytes(back), first);
}

TEST(DocumentRoundTrip, TwoMasterPagesKeepTheirLinksAfterReload)
{
    Document doc = sampleDocument();
    Reading reading;
    ASSERT_TRUE(reading.read(writeBytes(doc)));
    Document& back = reading.doc;
    PageHeaderList* masterB = back.pages.at(1);
    PageHeaderList* first = back.pages.at(2);
    // The stored master page ID is resolved back into a pointer to master B after the read.
    EXPECT_EQ(first->masterPageID, masterB->pageID);
    EXPECT_EQ(first->masterPage, masterB);
    // The first content page's last object is the copy linked to master B's head object.
    PageObjectBase* copy = first->objects.tail();
    EXPECT_EQ(copy->masterObject, masterB->objects.head());
    EXPECT_TRUE(masterB->objects.head()->onMaster);
    EXPECT_FALSE(copy->onMaster);
}

TEST(DocumentRoundTrip, ZoomKeepsItsFraction)
{
    // 0.29 × 100 is 28.999999999999996 in binary floating point, so truncation would store 28;
    // `lround` stores 29.
    for (double zoom : {0.5, 1.0, 1.5, 0.29, 4.0}) {
        Document doc;
        doc.settings.zoom = zoom;
        const std::string b = writeBytes(doc);
        EXPECT_EQ(le32(b, 52), int(std::lround(zoom * 100)));
        Reading reading;
        ASSERT_TRUE(reading.read(b));
        const Document& back = reading.doc;
        EXPECT_DOUBLE_EQ(back.settings.zoom, zoom);
    }
}

// The colour name field spans 56 bytes (4 to 60) and ends with a NUL, so at most 55 characters
// survive: 30 'a' and 25 'b'.
TEST(DocumentRoundTrip, ColourNameOfSixtyCharactersComesBackAsFiftyFive)
{
    Document doc;
    auto c = std::make_unique<NamedColour>();
    c->name = std::string(30, 'a') + std::string(30, 'b');
    c->refID = 2004031712;
    c->value = 0x123456;
    doc.colours.append(std::move(c));
    Reading reading;
    ASSERT_TRUE(reading.read(writeBytes(doc)));
    Document& back = reading.doc;
    ASSERT_EQ(back.colours.count(), 1);
    EXPECT_EQ(back.colours.head()->name, std::string(30, 'a') + std::string(25, 'b'));
    EXPECT_EQ(back.colours.head()->refID, 2004031712);
    EXPECT_EQ(back.colours.head()->value, 0x123456);
}

TEST(DocumentRoundTrip, CellLinksStayWithTheirCell)
{
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    auto t = std::make_unique<TableBox>();
    t->rows = 1;
    t->columns = 2;
    t->cells.resize(2);
    // Only the second cell carries a link, so the check below shows links are neither shifted to
    // another cell nor handed to the text box that follows the table.
    t->cells[1].text.linkList = {"more=#RefID2004031712"};
    p->objects.append(std::move(t));
    p->objects.append(std::make_unique<GraphicTextBox>());
    Reading reading;
    ASSERT_TRUE(reading.read(writeBytes(doc)));
    Document& back = reading.doc;
    const auto* table = as<TableBox>(back.pages.head()->objects.head());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->cells[0].text.linkList.empty());
    EXPECT_EQ(table->cells[1].text.linkList, (std::vector<std::string>{"more=#RefID2004031712"}));
    EXPECT_TRUE(as<GraphicTextBox>(back.pages.head()->objects.tail())->linkList.empty());
}

// The round trip drops blanks and line breaks at both ends of a string but keeps the inner "\r\n".
TEST(DocumentRoundTrip, LeadingAndTrailingBlanksOfStringsAreLost)
{
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    auto t = std::make_unique<GraphicTextBox>();
    t->text = "  two lines\r\nof text \r\n";
    p->objects.append(std::move(t));
    Reading reading;
    ASSERT_TRUE(reading.read(writeBytes(doc)));
    Document& back = reading.doc;
    EXPECT_EQ(as<GraphicTextBox>(back.pages.head()->objects.head())->text, "two lines\r\nof text");
}

// The count is taken from the object list when writing, so the stale field of 7 reads back as 2.
TEST(DocumentRoundTrip, ThePageObjectCountIsTheNumberOfObjectsWritten)
{
    Document doc;
    PageHeaderList* p = doc.pages.append(std::make_unique<PageHeaderList>());
    p->objects.append(std::make_unique<LineBox>());
    p->objects.append(std::make_unique<Guide>());
    p->objectCount = 7; // out of step with the list
    Reading reading;
    ASSERT_TRUE(reading.read(writeBytes(doc)));
    Document& back = reading.doc;
    EXPECT_EQ(back.pages.head()->objectCount, 2);
    EXPECT_EQ(back.pages.head()->objects.count(), 2);
}

TEST(DocumentRoundTrip, TheUploadPasswordIsNeverWrittenButAnOldOneIsFound)
{
    Document doc;
    doc.upload.server = "ftp.example.org";
    doc.upload.login = "me";
    doc.upload.password = "s3cret";
    std::string b = writeBytes(doc);
    // The password text appears nowhere in the saved bytes.
    EXPECT_EQ(b.find("s3cret"), std::string::npos);

    // An older file carried the password in the field.
    b.replace(376 + 428, 6, "0ldpw!");
    Reading reading;
    ASSERT_TRUE(reading.read(b));
    const Document& back = reading.doc;
    // The codec flags that the password came from the file, and the re-save below zeroes the field
    // again.
    EXPECT_TRUE(reading.file.legacyPasswordFound());
    EXPECT_EQ(back.upload.password, "0ldpw!");
    EXPECT_EQ(writeBytes(back).substr(376 + 428, 60), std::string(60, '\0'));
}

TEST(DocumentRoundTrip, TheGitUploadModeKeepsItsRepositoryBranchFolderAndAuthor)
{
    Document doc;
    doc.upload.mode = kUploadGit;
    doc.upload.server = "ftp.example.org"; // the FTP fields are not kept in this mode
    // This URL is longer than the 55 characters a 56-byte field such as the server's can hold, and
    // the test expects it back whole.
    doc.upload.git.url = "ssh://git@codeberg.org:2222/a-rather-long-user-name/a-rather-long-repository-name.git";
    doc.upload.git.branch = "pages";
    doc.upload.git.folder = "docs/site";
    doc.upload.git.author = "Anna Author <anna@example.org>";
    doc.upload.password = "token-s3cret";
    const std::string b = writeBytes(doc);
    EXPECT_EQ(b.find("token-s3cret"), std::string::npos);
    EXPECT_EQ(b.find("ftp.example.org"), std::string::npos);
    Reading reading;
    ASSERT_TRUE(reading.read(b));
    const UploadSettings& back = reading.doc.upload;
    EXPECT_EQ(back.mode, kUploadGit);
    EXPECT_EQ(back.git.url, doc.upload.git.url);
    EXPECT_EQ(back.git.branch, "pages");
    EXPECT_EQ(back.git.folder, "docs/site");
    EXPECT_EQ(back.git.author, "Anna Author <anna@example.org>");
    // In Git mode the FTP fields come back empty.
    EXPECT_EQ(back.server, "");
    EXPECT_EQ(back.localFolder, "");
}
