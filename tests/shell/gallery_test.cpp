// The photo gallery and dynamic content in the window: the "Photo Gallery" wizard, the
// "Photo Gallery Content" items with their checks and enabling, and "Dynamic Content".
#include "shell_fixture.h"

#include "builder/encoding/JpegWriter.h"
#include "builder/site/PhotoGallery.h"
#include "canvas/TextEditorBridge.h"
#include "model/ObjectCreation.h"
#include "model/Pages.h"
#include "model/TableBox.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/DynamicContentDialog.h"
#include "shell/dialogs/PhotoGalleryDialog.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

// An open text box editor with words selected, as the window sees it.
class FakeTextEditor : public TextEditorBridge {
public:
    GraphicTextBox* edited = nullptr;
    QString selection;
    GraphicTextBox* box() const override { return edited; }
    QString selectedText() const override { return selection; }
    // Ignores the new text, so the checks read the box's linkList and href to see what a command
    // did.
    void replaceText(const QString&) override {}
};

// Commands run against one document whose master page is named "Photos"; the window pointer is
// kept so later boxes land on the same page.
class GalleryTest : public ShellTest {
protected:
    // A document whose master page is shown, and a box of the kind selected on it.
    PageObjectBase* selectOnMaster(std::int32_t kind)
    {
        // The first call makes the document, adds the master page and shows it at index 0; later
        // calls reuse that page.
        if (!c) {
            c = newDoc();
            addPage(c->doc, true, c->prefs, std::string("Photos"));
            c->showPage(0);
        }
        // Each box sits 60 units below the last, counted from the objects already on the page:
        // with two objects the new box spans y 230 to 270.
        PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kind, 110, 110 + 60 * c->currentPage->objects.count(),
                                                   160, 150 + 60 * c->currentPage->objects.count(), 1.0, c->prefs);
        // Selected so the Item menu's commands act on this box.
        c->selectObject(box);
        return box;
    }

    // The enabled and checked state of one Item menu action, compared as a pair.
    struct Item {
        bool enabled, checked;
        bool operator==(const Item&) const = default;
    };
    Item item(const char* name)
    {
        // aboutToShow lets the window refresh the item states as when the menu opens, before they
        // are read.
        emit form->actions().menu("Item")->aboutToShow();
        QAction* a = form->actions().action(name);
        return {a->isEnabled(), a->isChecked()};
    }

    DocumentWindow* c = nullptr;
};

} // namespace

TEST_F(GalleryTest, TheWizardSaysWhatIsMissingAtEachStepAndTheGalleryIsMade)
{
    // The master page holds a picture box marked as the gallery picture and a button marked as the
    // next link.
    static_cast<PictureBox*>(selectOnMaster(kPictureBox))->dynContent = kGalleryPictureMarker;
    selectOnMaster(kFormButton)->href = kGalleryNextMarker;
    const std::string photos = dir.file("photos");
    QDir().mkpath(QString::fromStdString(photos));
    // Two small JPEGs made with the program's encoder; the gallery is expected to add one page per
    // photo.
    for (const char* name : {"one.jpg", "two.jpg"}) {
        QImage image(30, 20, QImage::Format_RGB888);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(writeJpeg(EncodingOptions{}, QString::fromStdString(photos + "/" + name), image));
    }
    // Page 1 is an ordinary page, shown before the command runs.
    c->showPage(1);
    const int pagesBefore = c->doc.pages.count();

    // The wizard is driven by its buttons: step 0 welcome, 1 master page, 2 folder, 3 last; a Next
    // without a choice stays on the step and shows a message.
    dialogs.answer<PhotoGalleryDialog>([&](PhotoGalleryDialog& w) {
        EXPECT_EQ(w.step(), 0);
        EXPECT_EQ(w.MasterList->count(), 1);
        EXPECT_EQ(w.MasterList->item(0)->text(), "Photos");
        w.welcomeNextButton->click();
        EXPECT_EQ(w.step(), 1);
        w.masterNextButton->click();
        EXPECT_EQ(w.step(), 1);
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Please select one of the listed master pages."});
        w.MasterList->setCurrentRow(0);
        w.masterNextButton->click();
        EXPECT_EQ(w.step(), 2);
        w.folderNextButton->click();
        EXPECT_EQ(w.step(), 2);
        EXPECT_EQ(ui.texts().back(), "Please select a directory with the browse button.");
        // Browsing answers with a file inside the folder; the edit is expected to keep only the
        // folder.
        dialogs.answerFile(QString::fromStdString(photos + "/two.jpg"));
        w.btBrowse->click();
        EXPECT_EQ(dialogs.fileQuestions.back().caption, "Select Photo Directory");
        EXPECT_EQ(w.edDir->text().toStdString(), photos);
        // Back, then Next twice, shows that the chosen master page and folder survive going back.
        w.folderBackButton->click();
        EXPECT_EQ(w.step(), 1);
        w.masterNextButton->click();
        w.folderNextButton->click();
        EXPECT_EQ(w.step(), 3);
        // The last step starts on rbNo; rbYes is clicked before Finish.
        EXPECT_TRUE(w.rbNo->isChecked());
        w.rbYes->click();
        w.btFinish->click();
        return w.result();
    });
    ASSERT_TRUE(form->runCommand("MakePhotoGallery1"));
    EXPECT_TRUE(dialogs.unanswered.empty());
    EXPECT_EQ(ui.messages.size(), 2u); // the two refusals of the wizard, nothing more
    // The two new pages follow the existing ones, one per photo in name order.
    ASSERT_EQ(c->doc.pages.count(), pagesBefore + 2);
    PageHeaderList* first = c->doc.pages.at(pagesBefore);
    PageHeaderList* second = c->doc.pages.at(pagesBefore + 1);
    auto* picture = as<PictureBox>(first->objects.head());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->file, photos + "/one.jpg");
    // href holds the bare file name, while file keeps the full path.
    EXPECT_EQ(picture->href, "one.jpg");
    // The first page's next link points at the second page by its pageID; the last page has no
    // next link.
    EXPECT_EQ(first->objects.at(1)->href, "#RefID" + std::to_string(second->pageID));
    EXPECT_TRUE(second->objects.at(1)->href.empty());
    EXPECT_TRUE(first->changed && second->changed);
    EXPECT_TRUE(c->modified());
    EXPECT_TRUE(c->canClose); // the window can close again
}

TEST_F(GalleryTest, WithoutAMasterPageTheCommandOffersToAddOne)
{
    DocumentWindow* doc = newDoc();
    ASSERT_TRUE(form->runCommand("MakePhotoGallery1"));
    // Without a master page the command asks one information question instead of opening the
    // wizard; no page is added.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, kGalleryNeedsMasterQuestion);
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Information);
    EXPECT_EQ(doc->doc.pages.count(), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(GalleryTest, TheContentItemsFollowTheSelectedBox)
{
    using I = Item;
    auto* picture = static_cast<PictureBox*>(selectOnMaster(kPictureBox));
    // A picture box on the master page enables both items, neither yet checked.
    EXPECT_EQ(item("PhotoGalleryPictureBox1"), (I{true, false}));
    EXPECT_EQ(item("PhotoGalleryNextLink1"), (I{true, false}));
    // Each command toggles: one run sets the marker, a second clears it; Next and Previous share
    // href, so Previous replaces Next.
    ASSERT_TRUE(form->runCommand("PhotoGalleryPictureBox1"));
    EXPECT_EQ(picture->dynContent, kGalleryPictureMarker);
    EXPECT_EQ(item("PhotoGalleryPictureBox1"), (I{true, true}));
    // The dynamic content item is checked once the box holds dynamic content.
    EXPECT_EQ(item("DynamicContent1"), (I{true, true}));
    ASSERT_TRUE(form->runCommand("PhotoGalleryNextLink1"));
    EXPECT_EQ(picture->href, kGalleryNextMarker);
    EXPECT_EQ(item("PhotoGalleryNextLink1"), (I{true, true}));
    EXPECT_EQ(item("PhotoGalleryPreviousLink1"), (I{true, false}));
    ASSERT_TRUE(form->runCommand("PhotoGalleryPreviousLink1"));
    EXPECT_EQ(picture->href, kGalleryPreviousMarker);
    ASSERT_TRUE(form->runCommand("PhotoGalleryPreviousLink1"));
    EXPECT_TRUE(picture->href.empty());
    ASSERT_TRUE(form->runCommand("PhotoGalleryPictureBox1"));
    EXPECT_TRUE(picture->dynContent.empty());
    EXPECT_TRUE(c->currentPage->changed);

    // Only picture boxes become gallery boxes; any box can link.
    auto* text = static_cast<GraphicTextBox*>(selectOnMaster(kGraphicTextBox));
    EXPECT_EQ(item("PhotoGalleryPictureBox1"), (I{false, false}));
    EXPECT_EQ(item("PhotoGalleryNextLink1"), (I{true, false}));
    // The command is refused for a text box, matching its disabled item.
    EXPECT_FALSE(form->runCommand("PhotoGalleryPictureBox1"));

    // Words selected in the text box editor take the link.
    FakeTextEditor editor;
    editor.edited = text;
    editor.selection = "next photo";
    text->href = kGalleryNextMarker;
    // With the editor bridge set and words selected, the link goes to the selected words: linkList
    // gets one entry for them and href changes to the previous marker.
    c->setTextEditor(&editor);
    EXPECT_EQ(item("PhotoGalleryPictureBox1"), (I{false, false}));
    EXPECT_EQ(item("PhotoGalleryNextLink1"), (I{true, false}));
    ASSERT_TRUE(form->runCommand("PhotoGalleryPreviousLink1"));
    EXPECT_EQ(text->linkList, std::vector<std::string>{"next photo=<!--ZODEDOZIZPREV-->"});
    EXPECT_EQ(text->href, kGalleryPreviousMarker);
    // Cleared so later commands act on whole boxes again.
    c->setTextEditor(nullptr);

    // Nothing selected, or an ordinary page: all three are off.
    c->selectObject(nullptr);
    // With nothing selected each item is off.
    for (const char* name : {"PhotoGalleryPictureBox1", "PhotoGalleryNextLink1", "PhotoGalleryPreviousLink1"})
        EXPECT_EQ(item(name), (I{false, false})) << name;
    c->showPage(1);
    PageObjectBase* onPage = createObjectFromDrag(c->doc, *c->currentPage, kPictureBox, 110, 110, 150, 150, 1.0, c->prefs);
    c->selectObject(onPage);
    // On an ordinary page the link items and the whole submenu are off.
    EXPECT_EQ(item("PhotoGalleryNextLink1"), (I{false, false}));
    EXPECT_FALSE(item("mnuPhotoGalleryContent").enabled);
}

TEST_F(GalleryTest, DynamicContentShowsTheMarkupItReplaces)
{
    // For each box kind, the labels expected around the markup before and after it.
    const struct {
        std::int32_t kind;
        const char* before;
        const char* after;
    } rows[] = {
        {kGraphicTextBox, "<DIV>", "</DIV>"},         {kPictureBox, "<IMG src=", ">"},
        {kFormButton, "<INPUT value=", ">"},    {kFormCheckBox, "<INPUT value=", ">"},
        {kFormTextField, "<INPUT value=>", ">"},  {kFormTextArea, "<TEXTAREA>", "</TEXTAREA>"},
        {kFormList, "<SELECT>", "</SELECT>"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        PageObjectBase* box = selectOnMaster(row.kind);
        // Stored with CRLF; the dialog shows LF, and on accept the text is stored back with CRLF.
        box->dynContent = "old\r\nline";
        dialogs.answer<DynamicContentDialog>([&](DynamicContentDialog& d) {
            EXPECT_EQ(d.lbTag->text(), row.before);
            EXPECT_EQ(d.lbEndTag->text(), row.after);
            EXPECT_EQ(d.edMarkup->toPlainText(), "old\nline");
            d.edMarkup->setPlainText("<%= photo %>\nnext");
            return int(QDialog::Accepted);
        });
        // Reset so each row shows that its own accepted edit marks the page changed.
        c->currentPage->changed = false;
        ASSERT_TRUE(form->runCommand("DynamicContent1"));
        EXPECT_EQ(box->dynContent, "<%= photo %>\r\nnext");
        EXPECT_TRUE(c->currentPage->changed);
    }
    // Lines, hot spots and HTML boxes show no markup around theirs.
    for (std::int32_t kind : {kLineBox, kHotSpot, kHtmlTextBox})
        EXPECT_STREQ(dynamicContentTags(kind)->before, "");
    // An unchanged text is no edit.
    selectOnMaster(kGraphicTextBox)->dynContent = "same\r\ntext";
    dialogs.answer<DynamicContentDialog>([](DynamicContentDialog&) { return int(QDialog::Accepted); });
    // Accepting the dialog unedited must leave the page unchanged.
    c->currentPage->changed = false;
    ASSERT_TRUE(form->runCommand("DynamicContent1"));
    EXPECT_FALSE(c->currentPage->changed);

    // A table cell is edited with the <TD> labels; a media box has no dialog.
    auto* table = static_cast<TableBox*>(selectOnMaster(kTableBox));
    // A 1 by 2 table; the second cell is made current so the command edits that cell.
    table->rows = 1;
    table->columns = 2;
    table->cells.resize(2);
    c->selection().setCurrentCell(&table->cells[1]);
    dialogs.answer<DynamicContentDialog>([](DynamicContentDialog& d) {
        EXPECT_EQ(d.lbTag->text(), "<TD>");
        d.edMarkup->setPlainText("cell");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(form->runCommand("DynamicContent1"));
    EXPECT_EQ(table->cells[1].dynContent, "cell");
    // The table's own content stays empty; only the current cell takes the text.
    EXPECT_TRUE(table->dynContent.empty());
    // The menu's check mark follows the cell's content, not the table's.
    form->updateActions();
    EXPECT_TRUE(form->actions().action("DynamicContent1")->isChecked());
    c->selection().setCurrentCell(&table->cells[0]);
    form->updateActions();
    EXPECT_FALSE(form->actions().action("DynamicContent1")->isChecked());
    // The number of dialogs shown so far; a media box adds none, though the command still returns
    // true.
    const std::size_t shown = dialogs.shown.size();
    selectOnMaster(kMediaBox);
    ASSERT_TRUE(form->runCommand("DynamicContent1"));
    EXPECT_EQ(dialogs.shown.size(), shown);
}
