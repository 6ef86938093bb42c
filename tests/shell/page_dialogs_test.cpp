// The rules of the document dialogs, each on the real dialog: Add Pages, Border, Edit
// Hyperlink, Page Markup, Form Setup, the extended-attributes dialog with its name/value
// grid, and the tag each kind of box offers to "Extended".
#include "model/PageObjects.h"
#include "scripted_dialogs.h"
#include "shell/dialogs/AddPagesDialog.h"
#include "shell/dialogs/BorderDialog.h"
#include "shell/commands/BoxHtmlCommands.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/FormSetupDialog.h"
#include "shell/dialogs/HyperlinkDialog.h"
#include "shell/dialogs/NameValueDialog.h"
#include "shell/dialogs/PageMarkupDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace brevora;
using brevora::test::ScriptedDialogs;

// The Add Pages count is read from the typed text after trimming spaces. Text that is not a whole
// non-negative number gives 0, as with "abc", "" or "-2". No upper limit is applied, so "5000" is
// kept as typed.
TEST(AddPagesDialog, CountAndMasterChoice)
{
    AddPagesDialog d;
    struct Case {
        const char* typed;
        int count;
    } cases[] = {{"3", 3}, {" 7 ", 7}, {"abc", 0}, {"", 0}, {"-2", 0}, {"2.5", 0}, {"5000", 5000}};
    for (const Case& c : cases) {
        d.edCount->setText(c.typed);
        EXPECT_EQ(d.count(), c.count) << c.typed;
    }
    // "none" comes first even when a master page is called so.
    d.setMasterPages({"none", "Site Master"});
    // Two master names give three entries because the dialog's own "none" entry goes first. A
    // master page titled "none" therefore sits at index 1 and is told apart only by its index, not
    // by its text.
    ASSERT_EQ(d.cbMaster->count(), 3);
    EXPECT_EQ(d.cbMaster->itemText(0), "none");
    EXPECT_EQ(d.masterIndex(), 0);
    d.cbMaster->setCurrentIndex(1);
    EXPECT_EQ(d.masterIndex(), 1) << "the master page titled none";
    // With no master pages only the leading entry is left, and the choice falls back to index 0.
    d.setMasterPages({});
    EXPECT_EQ(d.cbMaster->count(), 1);
    EXPECT_EQ(d.masterIndex(), 0);
}

// load selects the old width in the editable combo. width(fallback) parses the edited text and
// returns the fallback, here the loaded 4, for anything that is not a non-negative whole number.
// That covers "3px", "-1" and empty text, while "0" and "12" are taken as typed.
TEST(BorderDialog, WidthFallsBackToTheOldOne)
{
    BorderDialog d;
    d.load(4);
    EXPECT_EQ(d.cbWidth->currentText(), "4");
    EXPECT_EQ(d.cbWidth->count(), 11);
    struct Case {
        const char* typed;
        int width;
    } cases[] = {{"6", 6}, {"0", 0}, {"12", 12}, {"abc", 4}, {"", 4}, {"-1", 4}, {"3px", 4}};
    for (const Case& c : cases) {
        d.cbWidth->setEditText(c.typed);
        EXPECT_EQ(d.width(4), c.width) << c.typed;
    }
}

TEST(HyperlinkDialog, SchemesReplaceTheURLUpToItsLastSlashOrColon)
{
    HyperlinkDialog d;
    struct Case {
        const char* url;
        const char* scheme;
        const char* result;
    } cases[] = {
        {"http://www.example.com/path/page.html", "https:", "https://page.html"},
        {"mailto:someone@example.com", "ftp:", "ftp://someone@example.com"},
        {"plain", "file:", "file:///plain"},
        {"http://host/", "Other", ""},
        {"", "javascript:", "javascript:"},
        {"news:comp.lang", "mailto:", "mailto:comp.lang"},
    };
    for (const Case& c : cases) {
        // The "none" option is checked before each case, so the checks below show that choosing a
        // scheme itself switches to the external URL option.
        d.rbNone->setChecked(true);
        d.edURL->setText(c.url);
        // chooseScheme takes a combo index, found here from the scheme's shown text.
        d.chooseScheme(d.cbScheme->findText(c.scheme));
        EXPECT_EQ(d.edURL->text(), c.result) << c.url << " " << c.scheme;
        // After each change the cursor is left at the end of the rewritten URL.
        EXPECT_EQ(d.edURL->cursorPosition(), d.edURL->text().size());
        EXPECT_EQ(d.choice(), HyperlinkDialog::kExternalURL);
    }
    EXPECT_EQ(d.cbScheme->count(), 11);
}

// showTarget reads the text it is given. Empty text means no link. "#RefID" followed by a number
// picks the existing-page option and the row whose page ID matches. An ID not in the list still
// picks that option but selects no row and gives an empty target. Any other text is an external
// URL and is kept as the target.
TEST(HyperlinkDialog, TargetsChooseTheirPageOrURL)
{
    HyperlinkDialog d;
    // A title holding another page's digits must not pick that page.
    d.setPages({{"Home 3104", 12}, {"About", 3104}, {"page 3", 99}});
    struct Case {
        const char* shown;
        HyperlinkDialog::Choice choice;
        int row;
        const char* target;
    } cases[] = {
        {"", HyperlinkDialog::kNone, -1, ""},
        {"#RefID3104", HyperlinkDialog::kExistingPage, 1, "#RefID3104"},
        {"#RefID12", HyperlinkDialog::kExistingPage, 0, "#RefID12"},
        {"#RefID555", HyperlinkDialog::kExistingPage, -1, ""},
        {"http://example.com/", HyperlinkDialog::kExternalURL, -1, "http://example.com/"},
    };
    for (const Case& c : cases) {
        d.showTarget(c.shown);
        EXPECT_EQ(d.choice(), c.choice) << c.shown;
        EXPECT_EQ(d.lbPages->currentRow(), c.row) << c.shown;
        EXPECT_EQ(d.target(), c.target) << c.shown;
    }
    // Choosing a page writes its ID.
    d.showTarget("");
    // With the page option checked, the target is built from the selected row's ID: row 2 holds ID
    // 99, giving "#RefID99".
    d.rbPage->setChecked(true);
    d.lbPages->setCurrentRow(2);
    EXPECT_EQ(d.target(), "#RefID99");
}

// "None" is always item 0 of the style list. A style ID found in the list selects that style. IDs
// not in the list, here -1, 0 and 77, fall back to "None", whose styleRefID is 0.
TEST(HyperlinkDialog, StyleListStartsWithNone)
{
    HyperlinkDialog d;
    d.setStyles({{"Heading", 501}, {"Link", 502}}, 502);
    EXPECT_EQ(d.cbStyle->itemText(0), "None");
    EXPECT_EQ(d.cbStyle->currentText(), "Link");
    EXPECT_EQ(d.styleRefID(), 502);
    for (std::int32_t none : {-1, 0, 77}) {
        d.setStyles({{"Heading", 501}}, none);
        EXPECT_EQ(d.cbStyle->currentIndex(), 0) << none;
        EXPECT_EQ(d.styleRefID(), 0) << none;
    }
}

// Each insert position keeps its own text. A position's combo entry gets a "->" prefix while its
// text is non-empty. The memo shows only the text of the current position, and leaving a position
// stores the memo's text for it.
TEST(PageMarkupDialog, PositionsKeepTheirTextAndMarkers)
{
    PageMarkupDialog d;
    PageMarkupDialog::Texts texts;
    texts[1] = "<!-- after html -->";
    texts[11] = "tail";
    d.load(texts);
    EXPECT_EQ(d.cbInsert->itemText(0), "Before <HTML>");
    EXPECT_EQ(d.cbInsert->itemText(1), "->After <HTML>");
    EXPECT_EQ(d.cbInsert->itemText(11), "->After </HTML>");
    EXPECT_EQ(d.mMarkup->toPlainText(), "");
    // Typed at position 0, this text is stored when position 1 is chosen next, which adds the
    // marker to item 0.
    d.mMarkup->setPlainText("<!-- first -->");
    d.cbInsert->setCurrentIndex(1);
    EXPECT_EQ(d.mMarkup->toPlainText(), "<!-- after html -->");
    EXPECT_EQ(d.cbInsert->itemText(0), "->Before <HTML>");
    // Emptying the memo before leaving position 1 stores an empty text there, so item 1 loses its
    // marker.
    d.mMarkup->clear();
    d.choosePosition(6);
    EXPECT_EQ(d.cbInsert->itemText(1), "After <HTML>");
    d.mMarkup->setPlainText("body");
    // texts() also takes in the memo for the position being shown, so position 6 gets "body"
    // without any further switch.
    const PageMarkupDialog::Texts out = d.texts();
    EXPECT_EQ(out[0], "<!-- first -->");
    EXPECT_EQ(out[1], "");
    EXPECT_EQ(out[6], "body") << "the memo is kept for the position shown";
    EXPECT_EQ(out[11], "tail");
}

// A stored method of 1 shows POST and 2 shows GET. 0 and any value outside that range show None.
// method() returns the combo index and action() returns the memo's text.
TEST(FormSetupDialog, MethodsAndAction)
{
    FormSetupDialog d;
    struct Case {
        int stored;
        const char* shown;
    } cases[] = {{0, "None"}, {1, "POST"}, {2, "GET"}, {7, "None"}, {-1, "None"}};
    for (const Case& c : cases) {
        d.load(c.stored, "/cgi-bin/mail");
        EXPECT_EQ(d.cbMethod->currentText(), c.shown) << c.stored;
    }
    d.mAction->setPlainText("send.php");
    d.cbMethod->setCurrentIndex(2);
    EXPECT_EQ(d.method(), 2);
    EXPECT_EQ(d.action(), "send.php");
}

// editList opens the dialog modally, and each scripted answer runs inside it. addEntry asks a
// Name/Value dialog and, if accepted, fills the lone empty starting row or appends a new row.
// editEntry edits the current row and deleteEntry removes it. On OK the rows come back as
// "name=value".
TEST(ExtendedAttributesDialog, GridButtons)
{
    ScriptedDialogs dialogs;
    ExtendedAttributesDialog d;
    // Queues one accepted Name/Value answer with the given name and value.
    auto typeEntry = [&](const char* name, const char* value) {
        dialogs.answer<NameValueDialog>([name, value](NameValueDialog& nv) {
            nv.edName->setText(name);
            nv.mValue->setPlainText(value);
            return int(QDialog::Accepted);
        });
    };
    // Reads the grid as "name|value" strings; every row must have items in both cells.
    auto rows = [&] {
        std::vector<std::string> out;
        for (int r = 0; r < d.sgValues->rowCount(); ++r)
            out.push_back((d.sgValues->item(r, 0)->text() + "|" + d.sgValues->item(r, 1)->text()).toStdString());
        return out;
    };
    // The title is the one passed to editList. In list mode the single tag line is hidden and the
    // grid is shown.
    dialogs.answer<ExtendedAttributesDialog>([&](ExtendedAttributesDialog& e) {
        EXPECT_EQ(e.windowTitle(), "Meta Tags");
        EXPECT_FALSE(e.edTag->isVisibleTo(&e));
        EXPECT_TRUE(e.sgValues->isVisibleTo(&e));
        EXPECT_EQ(rows(), (std::vector<std::string>{"|"})) << "one empty row for an empty list";
        typeEntry("author", "");
        e.addEntry();
        EXPECT_EQ(rows(), (std::vector<std::string>{"author|"})) << "fills the empty starting row";
        // Row 1 has an empty value: the next entries are still appended, not written over it.
        typeEntry("keywords", "boats, cafe");
        e.addEntry();
        typeEntry("robots", "index");
        e.addEntry();
        EXPECT_EQ(rows(), (std::vector<std::string>{"author|", "keywords|boats, cafe", "robots|index"}));
        // Cancel in "Edit Name / Value" adds nothing.
        e.addEntry();
        EXPECT_EQ(e.sgValues->rowCount(), 3);
        // editEntry opens on the current row, and its name field starts with that row's name.
        e.sgValues->setCurrentCell(0, 0);
        dialogs.answer<NameValueDialog>([](NameValueDialog& nv) {
            EXPECT_EQ(nv.edName->text(), "author");
            nv.mValue->setPlainText("Ann");
            return int(QDialog::Accepted);
        });
        e.editEntry();
        // Row 1 holds "keywords", so only that entry is removed.
        e.sgValues->setCurrentCell(1, 0);
        e.deleteEntry();
        EXPECT_EQ(rows(), (std::vector<std::string>{"author|Ann", "robots|index"}));
        return int(QDialog::Accepted);
    });
    const auto entries = d.editList("Meta Tags", {});
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, (std::vector<std::string>{"author=Ann", "robots=index"}));

    // The grid shows a list's entries split at their first "="; empty rows are not stored.
    dialogs.answer<ExtendedAttributesDialog>([&](ExtendedAttributesDialog& e) {
        // "a=1=2" is split at its first "=" into "a" and "1=2", and "flag=" gives an empty value.
        EXPECT_EQ(rows(), (std::vector<std::string>{"a|1=2", "flag|"}));
        // An extra row with empty cells is added; it is dropped from the result, so the list comes
        // back unchanged.
        e.sgValues->insertRow(2);
        e.sgValues->setItem(2, 0, new QTableWidgetItem);
        e.sgValues->setItem(2, 1, new QTableWidgetItem);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(*d.editList("Form Hidden Fields", {"a=1=2", "flag="}), (std::vector<std::string>{"a=1=2", "flag="}));
    EXPECT_FALSE(d.editList("Meta Tags", {"x=y"})) << "unanswered: Cancel";
}

// editBox shows the div line, the div style line and the tag line, and builds its title and label
// from the tag name. editTag shows only the tag line under the title it is given. When the flag
// passed to editBox is false, the tag line is hidden.
TEST(ExtendedAttributesDialog, LinesShownForBoxesAndTags)
{
    ScriptedDialogs dialogs;
    ExtendedAttributesDialog d;
    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog& e) {
        EXPECT_EQ(e.windowTitle(), "Extended Attributes for <SELECT>");
        EXPECT_TRUE(e.edDiv->isVisibleTo(&e));
        EXPECT_TRUE(e.edTag->isVisibleTo(&e));
        EXPECT_FALSE(e.sgValues->isVisibleTo(&e));
        EXPECT_EQ(e.lbTag->text(), "Extended attributes for <SELECT>");
        EXPECT_EQ(e.edDivStyle->text(), "color: red");
        e.edTag->setText("size=\"3\"");
        return int(QDialog::Accepted);
    });
    // The three texts fill the div line, the div style line and the tag line in that order, and
    // come back in the same order.
    const auto texts = d.editBox("<SELECT>", true, {"id=\"menu\"", "color: red", ""});
    ASSERT_TRUE(texts);
    EXPECT_EQ(*texts, (ExtendedTexts{"id=\"menu\"", "color: red", "size=\"3\""}));

    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog& e) {
        EXPECT_EQ(e.windowTitle(), "Extended Attributes for Tag <BODY>");
        EXPECT_FALSE(e.edDiv->isVisibleTo(&e));
        EXPECT_FALSE(e.edDivStyle->isVisibleTo(&e));
        EXPECT_TRUE(e.edTag->isVisibleTo(&e));
        e.edTag->setText("onload=\"start()\"");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(*d.editTag("Extended Attributes for Tag <BODY>", "<BODY>", ""), "onload=\"start()\"");

    // A hidden third line keeps the box's text as it was.
    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog& e) {
        EXPECT_FALSE(e.edTag->isVisibleTo(&e));
        e.edTag->setText("typed while hidden");
        return int(QDialog::Accepted);
    });
    // The typed text is ignored because the line was hidden, so the tag text given in stays as it
    // was.
    EXPECT_EQ(d.editBox("", false, {"", "", "kept"})->tag, "kept");
}

// A graphic text box offers <IMG> only when it exports as GIF, and a picture box only when it has
// a file. Form controls and tables offer their own tag. Media, line and HTML text boxes offer no
// tag and differ only in whether the line shows. Guides and hot spots get no extended attributes
// at all.
TEST(ExtendedAttributesDialog, TagOfEachKindOfBox)
{
    struct Case {
        std::int32_t kind;
        std::function<void(PageObjectBase&)> set;
        std::optional<ExtendedTag> tag;
    } cases[] = {
        {kGraphicTextBox, [](PageObjectBase& o) { o.expformat = kExportGIF; }, ExtendedTag{"<IMG>", true}},
        {kGraphicTextBox, nullptr, ExtendedTag{"", false}},
        {kPictureBox, [](PageObjectBase& o) { static_cast<PictureBox&>(o).file = "a.png"; }, ExtendedTag{"<IMG>", true}},
        {kPictureBox, nullptr, ExtendedTag{"", false}},
        {kFormButton, nullptr, ExtendedTag{"<INPUT>", true}},
        {kFormCheckBox, nullptr, ExtendedTag{"<INPUT>", true}},
        {kFormTextField, nullptr, ExtendedTag{"<INPUT>", true}},
        {kTableBox, nullptr, ExtendedTag{"<TABLE>", true}},
        {kFormTextArea, nullptr, ExtendedTag{"<TEXTAREA>", true}},
        {kFormList, nullptr, ExtendedTag{"<SELECT>", true}},
        {kMediaBox, nullptr, ExtendedTag{"", false}},
        {kLineBox, nullptr, ExtendedTag{"", true}},
        {kHtmlTextBox, nullptr, ExtendedTag{"", true}},
        {kGuide, nullptr, std::nullopt},
        {kHotSpot, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // makeObject builds a default box of the kind, which set may adjust before the tag is
        // asked for.
        auto box = makeObject(c.kind);
        if (c.set)
            c.set(*box);
        const auto tag = extendedTagOf(*box);
        // Presence is compared first so the nullopt cases never dereference an empty optional.
        ASSERT_EQ(tag.has_value(), c.tag.has_value()) << c.kind;
        if (tag) {
            EXPECT_EQ(tag->tag, c.tag->tag) << c.kind;
            EXPECT_EQ(tag->shown, c.tag->shown) << c.kind;
        }
    }
}
