// The Page menu, the box commands on HTML and Document Properties, run from the main
// window as the menus run them, with the dialogs and questions answered.
#include "shell_fixture.h"

#include "canvas/EditorHost.h"
#include "canvas/TextEditor.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/AddPagesDialog.h"
#include "shell/dialogs/ApplyMasterDialog.h"
#include "shell/dialogs/BorderDialog.h"
#include "shell/window/BottomPanel.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/FormSetupDialog.h"
#include "shell/dialogs/HyperlinkDialog.h"
#include "shell/dialogs/PageMarkupDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace brevora;
using namespace brevora::test;

namespace {

// Fixture over ShellTest with helpers that make boxes, clear the modified marks, and queue answers
// for the Add Pages and Apply Master dialogs. The queued answers are used when a command runs the
// matching dialog.
class PageShell : public ShellTest {
protected:
    // Creates a box of the given kind through createObjectFromDrag with the fixed arguments 120,
    // 120, 220, 170 and 1.0. It goes on the given page, or on the window's current page when page
    // is null.
    PageObjectBase* box(DocumentWindow* c, std::int32_t kind, PageHeaderList* page = nullptr)
    {
        return createObjectFromDrag(c->doc, page ? *page : *c->currentPage, kind, 120, 120, 220, 170, 1.0, c->prefs);
    }
    // Marks cleared, as just after saving.
    void saved(DocumentWindow* c)
    {
        // Clears the window's modified flag plus each page's changed flag and dirty count. Later
        // checks of modified() or changed then reflect only the command under test.
        c->setModified(false);
        for (PageHeaderList* p : c->doc.pages) {
            p->changed = false;
            p->dirty = 0;
        }
    }
    // indexOf gives a negative value once the page has left the document's list.
    bool inDocument(DocumentWindow* c, const PageHeaderList* page) { return c->doc.pages.indexOf(page) >= 0; }
    // The count is typed as text so that non-numbers and oversized numbers can be tried. master is
    // the combo index, where 0 is the none choice even when a master is titled none.
    void answerAddPages(const char* count, int master)
    {
        dialogs.answer<AddPagesDialog>([count, master](AddPagesDialog& d) {
            d.edCount->setText(count);
            d.cbMaster->setCurrentIndex(master);
            return int(QDialog::Accepted);
        });
    }
    // Row 0 is the None entry and the following rows are the master pages. In the Apply Master
    // test, row 1 gives First and row 2 gives Second.
    void answerApplyMaster(int choice)
    {
        dialogs.answer<ApplyMasterDialog>([choice](ApplyMasterDialog& d) {
            d.lbMasterPages->setCurrentRow(choice);
            return int(QDialog::Accepted);
        });
    }
};

} // namespace

TEST_F(PageShell, DeletePageAsksAndRefusesTheOnlyPage)
{
    // A new document has one page, so Delete Page only warns with a warning icon and asks no
    // question.
    DocumentWindow* c = newDoc();
    ASSERT_TRUE(form->runCommand("DeletePage1"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Delete Page");
    EXPECT_EQ(ui.messages[0].text, "Page can not be deleted because it is the only page left.");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(c->doc.pages.count(), 1);

    // With a second page shown, No leaves both pages and the modified flag as they were. Yes
    // removes the current page, shows the head page and cuts the page list to one entry.
    addPage(c->doc, false, c->prefs);
    c->showPageAt(1);
    ui.answers = {Answer::No};
    form->runCommand("DeletePage1");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Delete Page");
    EXPECT_EQ(ui.questions[0].text, "Are you sure you want to delete the current page?");
    EXPECT_EQ(c->doc.pages.count(), 2);
    EXPECT_FALSE(c->modified());

    ui.answers = {Answer::Yes};
    form->runCommand("DeletePage1");
    EXPECT_EQ(c->doc.pages.count(), 1);
    EXPECT_EQ(c->currentPage, c->doc.pages.head());
    EXPECT_TRUE(c->modified());
    EXPECT_EQ(form->bottomPanel()->cbPages->count(), 1);
}

TEST_F(PageShell, OneMasterAndOnePageEitherCanGoAndAPageIsShown)
{
    // Runs once deleting the master page and once deleting the ordinary page. Yes confirms the
    // deletion and No answers any later question. Either way one page is left, it is shown, and
    // the page list sits at index 0.
    for (bool master : {true, false}) {
        DocumentWindow* c = newDoc();
        addPage(c->doc, true, c->prefs, std::string("Master"));
        c->showPageAt(master ? 0 : 1);
        ui.answers = {Answer::Yes, Answer::No};
        form->runCommand("DeletePage1");
        ASSERT_EQ(c->doc.pages.count(), 1);
        EXPECT_EQ(c->currentPage, c->doc.pages.head());
        EXPECT_EQ(c->currentPage->master, !master);
        EXPECT_EQ(form->bottomPanel()->cbPages->currentIndex(), 0);
    }
}

TEST_F(PageShell, DeletingAMasterPageAskedNoKeepsItsItemsUnlinked)
{
    // Runs with No and then Yes for the second question about master items. No keeps the one item
    // the master placed as a plain item with masterObject cleared; Yes deletes it.
    for (Answer keep : {Answer::No, Answer::Yes}) {
        DocumentWindow* c = newDoc();
        PageHeaderList* page = c->currentPage;
        PageHeaderList* master = addPage(c->doc, true, c->prefs, std::string("Master"));
        box(c, kGraphicTextBox, master);
        // Links the ordinary page to the master so that the master's one text box is placed on it.
        applyMasterPage(c->doc, *master, *page);
        // A deletion the undo record could bring back onto the master page.
        c->showPage(0);
        // Deleting a fresh line box fills the undo record; deleting the master page must then
        // empty it.
        c->selectObject(box(c, kLineBox));
        form->runCommand("EditDelete1");
        ASSERT_TRUE(c->undoRecord().available());
        ui.answers = {Answer::Yes, keep};
        form->runCommand("DeletePage1");
        ASSERT_EQ(ui.questions.size(), 2u);
        EXPECT_EQ(ui.questions[1].caption, "Brevora");
        EXPECT_TRUE(ui.questions[1].text.starts_with("Would you like to delete these master page items"));
        EXPECT_FALSE(c->undoRecord().available());
        EXPECT_EQ(c->currentPage, page);
        EXPECT_EQ(page->masterPage, nullptr);
        // One item is left with No and none with Yes; any item left no longer points at a master
        // object.
        EXPECT_EQ(page->objects.count(), keep == Answer::No ? 1 : 0);
        for (const PageObjectBase* o : page->objects)
            EXPECT_EQ(o->masterObject, nullptr);
        // Clears the recorded questions so that the next pass again expects exactly two.
        ui.questions.clear();
    }
}

TEST_F(PageShell, AddPagesAppendsWithNoneOrAMasterPage)
{
    DocumentWindow* c = newDoc();
    // A master titled none shows that index 0 of the dialog means no master, not a page with that
    // title.
    PageHeaderList* master = addPage(c->doc, true, c->prefs, std::string("none"));
    box(c, kGraphicTextBox, master);
    c->showPageAt(1);
    saved(c);

    // The document holds the master and the original page; adding three gives 5. The last page is
    // shown with pageNumber 4 and combo index 4, has no items, and is marked changed.
    answerAddPages("3", 0);
    ASSERT_TRUE(form->runCommand("AddPages1"));
    ASSERT_EQ(c->doc.pages.count(), 5);
    EXPECT_EQ(c->currentPage, c->doc.pages.tail());
    EXPECT_EQ(c->currentPage->pageNumber, 4);
    EXPECT_EQ(c->currentPage->objects.count(), 0) << "the master titled none is not the choice none";
    EXPECT_TRUE(c->currentPage->changed);
    EXPECT_TRUE(c->modified());
    EXPECT_EQ(form->bottomPanel()->cbPages->count(), 5);
    EXPECT_EQ(form->bottomPanel()->cbPages->currentIndex(), 4);

    // Index 1 picks the master, so the new page links to it and receives its one item.
    answerAddPages("1", 1);
    form->runCommand("AddPages1");
    EXPECT_EQ(c->currentPage->masterPage, master);
    EXPECT_EQ(c->currentPage->objects.count(), 1);

    const int before = c->doc.pages.count();
    // A count that is not a number adds no pages.
    answerAddPages("abc", 0);
    form->runCommand("AddPages1");
    EXPECT_EQ(c->doc.pages.count(), before);

    // An oversized count is cut to AddPagesDialog::kMaxPages with one Add Pages message. The shown
    // page's number is then before - 1 + kMaxPages.
    answerAddPages("100000", 0);
    form->runCommand("AddPages1");
    EXPECT_EQ(c->doc.pages.count(), before + AddPagesDialog::kMaxPages);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Add Pages");
    EXPECT_EQ(c->currentPage->pageNumber, before - 1 + AddPagesDialog::kMaxPages);
}

TEST_F(PageShell, DuplicateAndAddMasterPageTakeANameOrDoNothing)
{
    DocumentWindow* c = newDoc();
    box(c, kPictureBox);
    box(c, kTableBox);
    saved(c);
    // Both an empty name and a cancelled input (no value) leave one page and an unmodified
    // document. Each pass asks two questions, so four are recorded in all.
    for (const std::optional<std::string>& none : {std::optional<std::string>(""), std::optional<std::string>()}) {
        ui.inputs = {none};
        form->runCommand("DuplicatePage1");
        form->runCommand("AddMasterPage1");
        EXPECT_EQ(c->doc.pages.count(), 1);
        EXPECT_FALSE(c->modified());
    }
    ASSERT_EQ(ui.questions.size(), 4u);
    EXPECT_EQ(ui.questions[0].caption, "Duplicate Page");
    EXPECT_EQ(ui.questions[0].text, "Enter name for new page");
    EXPECT_EQ(ui.questions[1].caption, "Master Page Name");
    EXPECT_EQ(ui.questions[1].text, "Enter name for page");

    // Duplicate copies both boxes onto a new, shown page titled by the input, with a new page ID
    // and new object IDs.
    PageHeaderList* original = c->currentPage;
    ui.inputs = {std::string("Copy")};
    form->runCommand("DuplicatePage1");
    ASSERT_EQ(c->doc.pages.count(), 2);
    EXPECT_NE(c->currentPage, original);
    EXPECT_EQ(c->currentPage->title, "Copy");
    EXPECT_EQ(c->currentPage->objects.count(), 2);
    EXPECT_NE(c->currentPage->pageID, original->pageID);
    EXPECT_NE(c->currentPage->objects.head()->objID, original->objects.head()->objID);
    EXPECT_TRUE(c->modified());

    // The new master goes to the head of the page list and is shown, and entry 0 of the page list
    // carries its title.
    ui.inputs = {std::string("Header")};
    form->runCommand("AddMasterPage1");
    EXPECT_TRUE(c->currentPage->master);
    EXPECT_EQ(c->currentPage, c->doc.pages.head());
    EXPECT_EQ(c->currentPage->title, "Header");
    EXPECT_EQ(form->bottomPanel()->cbPages->itemText(0), "Header");
}

TEST_F(PageShell, ApplyMasterPageBreaksAnOldLinkFirst)
{
    DocumentWindow* c = newDoc();
    PageHeaderList* page = c->currentPage;
    PageHeaderList* first = addPage(c->doc, true, c->prefs, std::string("First"));
    PageHeaderList* second = addPage(c->doc, true, c->prefs, std::string("Second"));
    box(c, kGraphicTextBox, first);
    box(c, kLineBox, second);
    box(c, kPictureBox, second);
    c->showPage(1);
    form->updateActions();
    // The page has no master yet, so Break Link starts disabled.
    EXPECT_FALSE(enabled("BreakLinkToMasterPage1"));

    // Entry 1 is the master page numbered 0.
    answerApplyMaster(1);
    // With no link to break, no question is asked; the page takes First's pointer, ID and single
    // item.
    form->runCommand("ApplyMasterPage1");
    EXPECT_EQ(page->masterPage, first);
    EXPECT_EQ(page->masterPageID, first->pageID);
    EXPECT_EQ(page->objects.count(), 1);
    EXPECT_TRUE(ui.questions.empty()) << "no link to break yet";
    form->updateActions();
    EXPECT_TRUE(enabled("BreakLinkToMasterPage1"));

    // Reapplying with Second asks about First's items. Yes removes First's one item, and Second's
    // two items arrive, leaving 2.
    ui.answers = {Answer::Yes};
    answerApplyMaster(2);
    form->runCommand("ApplyMasterPage1");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              "Would you like to delete the master page items that were applied to this page from \"First\" ? "
              "Select YES to delete these page items. Select NO to keep these items as non master page items.");
    EXPECT_EQ(page->masterPage, second);
    EXPECT_EQ(page->objects.count(), 2) << "the first master's item went with the old link";

    // "None" only takes the link away, keeping the items on No.
    ui.answers = {Answer::No};
    // None with No removes the link but keeps both items, now with masterObjectId 0.
    answerApplyMaster(0);
    form->runCommand("ApplyMasterPage1");
    EXPECT_EQ(page->masterPage, nullptr);
    EXPECT_EQ(page->objects.count(), 2);
    for (const PageObjectBase* o : page->objects)
        EXPECT_EQ(o->masterObjectId, 0);

    // On a master page the command shows nothing.
    c->showPage(0);
    // On a master page no dialog is shown, so the shown count stays the same.
    const std::size_t shown = dialogs.shown.size();
    form->runCommand("ApplyMasterPage1");
    EXPECT_EQ(dialogs.shown.size(), shown);
}

TEST_F(PageShell, BreakLinkOnYesRemovesTheItemsAndEmptiesTheUndoRecord)
{
    // The linked page gets one master item plus its own form button. The selected head object is
    // the master item, which is why Break Link clears the selection and leaves the button as the
    // only item.
    DocumentWindow* c = newDoc();
    PageHeaderList* page = c->currentPage;
    PageHeaderList* master = addPage(c->doc, true, c->prefs, std::string("M"));
    box(c, kGraphicTextBox, master);
    applyMasterPage(c->doc, *master, *page);
    c->showPage(1);
    PageObjectBase* own = box(c, kFormButton);
    c->selectObject(page->objects.head());
    saved(c);
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(form->runCommand("BreakLinkToMasterPage1"));
    EXPECT_EQ(page->objects.count(), 1);
    EXPECT_EQ(page->objects.head(), own);
    EXPECT_EQ(c->selectedItem(), nullptr);
    EXPECT_TRUE(page->changed);
    EXPECT_TRUE(c->modified());
    form->updateActions();
    // After breaking, Break Link is off and Undo is off, since the undo record was emptied.
    EXPECT_FALSE(enabled("BreakLinkToMasterPage1"));
    EXPECT_FALSE(enabled("EditUndo1"));
}

TEST_F(PageShell, PageHtmlDialogsStoreOnOkOnly)
{
    DocumentWindow* c = newDoc();
    PageHeaderList* page = c->currentPage;
    // Stores old.php and kFormPost so the cancelled dialog can be shown to change neither.
    page->formAction = "old.php";
    page->formMethod = kFormPost;
    saved(c);

    // Cancel keeps the method and action.
    dialogs.answer<FormSetupDialog>([](FormSetupDialog& d) {
        d.cbMethod->setCurrentIndex(2);
        d.mAction->setPlainText("new.php");
        return int(QDialog::Rejected);
    });
    form->runCommand("FormSetup1");
    EXPECT_EQ(page->formAction, "old.php");
    EXPECT_EQ(page->formMethod, kFormPost);

    // Meta Tags on a page without any, closed with OK, stores nothing and marks nothing.
    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog&) { return int(QDialog::Accepted); });
    form->runCommand("MetaTags1");
    EXPECT_TRUE(page->metaTags.empty());
    EXPECT_FALSE(c->modified());
    EXPECT_FALSE(page->changed);

    // OK stores the new values: the dialog opens with the stored action, and method index 2 is
    // stored as kFormGet.
    dialogs.answer<FormSetupDialog>([](FormSetupDialog& d) {
        EXPECT_EQ(d.mAction->toPlainText(), "old.php");
        d.cbMethod->setCurrentIndex(2);
        d.mAction->setPlainText("new.php");
        return int(QDialog::Accepted);
    });
    form->runCommand("FormSetup1");
    EXPECT_EQ(page->formAction, "new.php");
    EXPECT_EQ(page->formMethod, kFormGet);
    EXPECT_TRUE(page->changed);
    EXPECT_TRUE(c->modified());

    // Each case pairs a command with its expected dialog title and, through a pointer to member of
    // PageHeaderBase, the page field its text goes to. One loop then checks both tags.
    struct TagCase {
        const char* action;
        const char* caption;
        std::string PageHeaderBase::*field;
    } tags[] = {{"PageExtended1", "Extended Attributes for Tag <BODY>", &PageHeaderBase::bodyAttributes},
                {"FormExtended1", "Extended Attributes for <FORM>", &PageHeaderBase::formAttributes}};
    for (const TagCase& t : tags) {
        dialogs.answer<ExtendedAttributesDialog>([&t](ExtendedAttributesDialog& d) {
            EXPECT_EQ(d.windowTitle(), t.caption);
            d.edTag->setText("class=\"x\"");
            return int(QDialog::Accepted);
        });
        form->runCommand(t.action);
        EXPECT_EQ(page->*(t.field), "class=\"x\"") << t.action;
    }
    form->updateActions();
    EXPECT_TRUE(form->actions().action("PageExtended1")->isChecked());

    // Position 7 stores the markup under markup[kAfterBODY].
    dialogs.answer<PageMarkupDialog>([](PageMarkupDialog& d) {
        d.choosePosition(7);
        d.mMarkup->setPlainText("<div id=\"top\"></div>");
        return int(QDialog::Accepted);
    });
    form->runCommand("HTMLMarkup1");
    EXPECT_EQ(page->markup[kAfterBODY], "<div id=\"top\"></div>");
}

TEST_F(PageShell, ExtendedAndBorderOnTheSelectedBox)
{
    DocumentWindow* c = newDoc();
    // For a form list the dialog is titled for SELECT, the typed text goes into extTag, and the
    // command is then checked.
    PageObjectBase* list = box(c, kFormList);
    c->selectObject(list);
    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Extended Attributes for <SELECT>");
        d.edTag->setText("multiple");
        return int(QDialog::Accepted);
    });
    form->runCommand("ItemExtended1");
    EXPECT_EQ(list->extTag, "multiple");
    form->updateActions();
    EXPECT_TRUE(form->actions().action("ItemExtended1")->isChecked());

    // A guide offers no extended attributes.
    PageObjectBase* guide = c->addGuide(30, 0);
    const std::size_t shown = dialogs.shown.size();
    form->runCommand("ItemExtended1");
    EXPECT_EQ(dialogs.shown.size(), shown);
    EXPECT_EQ(c->selectedItem(), guide);

    PageObjectBase* pic = box(c, kPictureBox);
    // Starts the picture's border at 2. A typed width of -3 is refused, keeping 2 and leaving the
    // document unmodified. A later 7 is stored, marks the page changed, and Undo restores 2.
    pic->brdsize = 2;
    c->selectObject(pic);
    saved(c);
    dialogs.answer<BorderDialog>([](BorderDialog& d) {
        d.cbWidth->setEditText("-3");
        return int(QDialog::Accepted);
    });
    form->runCommand("Border1");
    EXPECT_EQ(pic->brdsize, 2);
    EXPECT_FALSE(c->modified()) << "the width stayed";
    dialogs.answer<BorderDialog>([](BorderDialog& d) {
        EXPECT_EQ(d.cbWidth->currentText(), "2");
        d.cbWidth->setEditText("7");
        return int(QDialog::Accepted);
    });
    form->runCommand("Border1");
    EXPECT_EQ(pic->brdsize, 7);
    EXPECT_TRUE(c->currentPage->changed);
    ASSERT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(pic->brdsize, 2);
}

TEST_F(PageShell, HyperlinksToPagesURLsAndWords)
{
    DocumentWindow* c = newDoc();
    PageHeaderList* second = addPage(c->doc, false, c->prefs, std::string("About"));
    // Fixing the page ID at 3104 and the style refID at 77 lets the stored link be checked
    // exactly. A page link is stored as #RefID followed by the page ID.
    second->pageID = 3104;
    c->doc.styles.append(std::make_unique<StyleSheet>())->refID = 77;
    auto* text = static_cast<GraphicTextBox*>(box(c, kGraphicTextBox));
    text->text = "Read more about us";
    c->selectObject(text);

    // The page list has both pages and row 1 is the second page. Style index 1 stores refID 77 in
    // hrefStyleRefID.
    dialogs.answer<HyperlinkDialog>([](HyperlinkDialog& d) {
        EXPECT_EQ(d.choice(), HyperlinkDialog::kNone);
        EXPECT_EQ(d.lbPages->count(), 2);
        d.rbPage->setChecked(true);
        d.lbPages->setCurrentRow(1);
        d.cbStyle->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    form->runCommand("EditHyperlink1");
    EXPECT_EQ(text->href, "#RefID3104");
    EXPECT_EQ(text->hrefStyleRefID, 77);
    form->updateActions();
    EXPECT_TRUE(form->actions().action("EditHyperlink1")->isChecked());

    // Word mode: the words selected in the graphic text editor.
    text->text = "about us and more";
    EditorHost* host = EditorHost::of(*c);
    ASSERT_NE(host, nullptr);
    host->openTextEditor(*text);
    // Selects characters 0 to 8, about us, in the open text editor. The word link is stored in
    // linkList as those words, an equals sign and the URL, and the box's own href is left alone.
    QTextCursor words = host->textEditor().textCursor();
    words.setPosition(0);
    words.setPosition(8, QTextCursor::KeepAnchor);
    host->textEditor().setTextCursor(words);
    dialogs.answer<HyperlinkDialog>([](HyperlinkDialog& d) {
        EXPECT_EQ(d.choice(), HyperlinkDialog::kNone) << "these words link nowhere yet";
        d.edURL->setText("http://example.com/us");
        d.rbURL->setChecked(true);
        return int(QDialog::Accepted);
    });
    form->runCommand("EditHyperlink1");
    EXPECT_EQ(text->linkList, (std::vector<std::string>{"about us=http://example.com/us"}));
    EXPECT_EQ(text->href, "#RefID3104") << "the box's own link stays";
    // Reopening shows the external URL choice with the stored URL; choosing None removes the word
    // link.
    dialogs.answer<HyperlinkDialog>([](HyperlinkDialog& d) {
        EXPECT_EQ(d.choice(), HyperlinkDialog::kExternalURL);
        EXPECT_EQ(d.edURL->text(), "http://example.com/us");
        d.rbNone->setChecked(true);
        return int(QDialog::Accepted);
    });
    form->runCommand("EditHyperlink1");
    EXPECT_TRUE(text->linkList.empty());

    // A word link and spare text are set, and the editor is closed before Clear All Hyperlinks.
    // The command empties href, spare and linkList and is then disabled.
    text->linkList = {"more=http://x/"};
    text->spare = "kept with the link";
    host->close();
    ASSERT_TRUE(form->runCommand("ClearAllHyperlinks1"));
    EXPECT_TRUE(text->href.empty());
    EXPECT_TRUE(text->spare.empty());
    EXPECT_TRUE(text->linkList.empty());
    form->updateActions();
    EXPECT_FALSE(enabled("ClearAllHyperlinks1"));
}

TEST_F(PageShell, DocumentPropertiesRefusesSmallPagesAndKeepsTheResourcesMode)
{
    DocumentWindow* c = newDoc();
    const std::string site = dir.file("site");
    QDir().mkpath(QString::fromStdString(site));
    saved(c);
    // A width of 9 is refused with the Setup message, and the page size stays 640.
    dialogs.answer<DocumentSetupDialog>([](DocumentSetupDialog& d) {
        EXPECT_EQ(d.cbPageSize->currentText(), "640x 480 (14 inch monitor)");
        EXPECT_EQ(d.edSiteFolder->text(), "none");
        d.edWidth->setText("9");
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Setup");
    EXPECT_EQ(ui.messages[0].text, "Could not create new document. Minimum width and height is 10 pixels");
    EXPECT_EQ(c->doc.settings.pageW, 640);
    EXPECT_FALSE(c->modified());

    // Queues the folder the chooser returns. activated is emitted by hand because setCurrentIndex
    // does not emit it. Page size index 2 gives 800 by 600 in the document settings, while the
    // existing page keeps 640.
    dialogs.answerFile(QString::fromStdString(site));
    dialogs.answer<DocumentSetupDialog>([](DocumentSetupDialog& d) {
        d.cbPageSize->setCurrentIndex(2);
        emit d.cbPageSize->activated(2);
        d.chooseSiteFolder();
        d.cbResources->setCurrentIndex(1);
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
    EXPECT_EQ(c->doc.settings.pageW, 800);
    EXPECT_EQ(c->doc.settings.pageH, 600);
    EXPECT_EQ(c->currentPage->pageW, 640) << "existing pages keep their size";
    EXPECT_EQ(c->doc.settings.siteFolder, site);
    EXPECT_EQ(c->doc.extras.resourcesMode, 1);
    EXPECT_TRUE(c->modified());
    ASSERT_FALSE(dialogs.fileQuestions.empty());
    EXPECT_EQ(dialogs.fileQuestions.back().caption, "Site Folder");
    // A folder typed that is not there yet is kept for Build Site to make.
    const std::string later = site + "/later/public";
    dialogs.answer<DocumentSetupDialog>([&](DocumentSetupDialog& d) {
        d.edSiteFolder->setText(QString::fromStdString(" " + later + " "));
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
    EXPECT_EQ(c->doc.settings.siteFolder, later);
    dialogs.answer<DocumentSetupDialog>([&](DocumentSetupDialog& d) {
        d.edSiteFolder->setText(QString::fromStdString(site));
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");

    // The site's address and the pages' language, kept beside the document; an address
    // that is not a web address is refused with a message.
    dialogs.answer<DocumentSetupDialog>([](DocumentSetupDialog& d) {
        EXPECT_TRUE(d.edLanguage->placeholderText().endsWith("(your own)"));
        d.edSiteAddress->setText("https://harbour-bakery.example");
        d.edLanguage->setText("en");
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
    EXPECT_EQ(c->doc.extras.siteAddress, "https://harbour-bakery.example");
    EXPECT_EQ(c->doc.extras.language, "en");
    // Counts messages first; an address that is not a web address keeps the old one and adds one
    // Document Setup message.
    const std::size_t said = ui.messages.size();
    dialogs.answer<DocumentSetupDialog>([](DocumentSetupDialog& d) {
        EXPECT_EQ(d.edSiteAddress->text(), "https://harbour-bakery.example");
        d.edSiteAddress->setText("harbour bakery");
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
    EXPECT_EQ(c->doc.extras.siteAddress, "https://harbour-bakery.example");
    ASSERT_EQ(ui.messages.size(), said + 1);
    EXPECT_EQ(ui.messages.back().caption, "Document Setup");

    // The build and the upload put the pictures into Resources folders.
    box(c, kGraphicTextBox);
    c->currentPage->markEdited();
    ASSERT_TRUE(form->runCommand("BuildSite1"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(site + "/Resources")).isDir());
    const std::string remote = dir.file("remote");
    QDir().mkpath(QString::fromStdString(remote));
    c->doc.upload.mode = kUploadLocalFolder;
    c->doc.upload.localFolder = remote;
    ui.answers.push_back(Answer::Yes); // upload despite what Check Site finds
    ASSERT_TRUE(form->runCommand("UploadSite1"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(remote + "/Resources")).isDir());

    // Reopening shows the 800 by 600 entry and resources mode 1 as stored.
    dialogs.answer<DocumentSetupDialog>([](DocumentSetupDialog& d) {
        EXPECT_EQ(d.cbPageSize->currentText(), "800 x 600 (17 inch monitor)");
        EXPECT_EQ(d.cbResources->currentIndex(), 1);
        return int(QDialog::Accepted);
    });
    form->runCommand("DocumentProperties1");
}
