// The commands on text in boxes, run from the main window as the menus run them: the
// Insert menu, the Table submenu and its dialogs, the table tool, "Source Code",
// "Balance Text Box Text", "Paragraph Style", the clipboard in the editors and the
// spelling check.
#include "canvas/EditorHost.h"
#include "canvas/HtmlEditor.h"
#include "canvas/PageCanvas.h"
#include "canvas/TableSetupDialog.h"
#include "canvas/TextEditor.h"
#include "model/ObjectCreation.h"
#include "model/Pages.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/HyperlinkDialog.h"
#include "shell/dialogs/SourceCodeDialog.h"
#include "shell/dialogs/SpellingDialogs.h"
#include "shell_fixture.h"
#include "typing.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWebEngineView>

using namespace brevora;
using namespace brevora::test;

namespace {

// Each test gets a new document window and its EditorHost, which opens and closes the text and
// HTML editors; SetUp stops the test if there is no host.
class TextCommandsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        child = newDoc();
        host = EditorHost::of(*child);
        ASSERT_NE(host, nullptr);
    }
    // The drag corners are (x, y) and (x + w, y + h) at scale 1.0, e.g. (20, 20, 400, 200) covers
    // 20..420 by 20..220. Redrawing lets the canvas show the box before any mouse events are sent
    // at it.
    PageObjectBase* make(std::int32_t kind, int x, int y, int w, int h)
    {
        PageObjectBase* o = createObjectFromDrag(child->doc, *child->currentPage, kind, x, y, x + w, y + h, 1.0,
                                                 child->prefs);
        child->redrawAll();
        return o;
    }
    // An HTML box open in its editor, selected.
    HtmlTextBox* openHtml(const char* source = kNewHTMLSource)
    {
        auto* h = static_cast<HtmlTextBox*>(make(kHtmlTextBox, 20, 20, 400, 200));
        // The source is set before the editor opens, so the editor loads it.
        h->html = source;
        child->selectObject(h);
        EXPECT_TRUE(host->openHtmlEditor(*h));
        return h;
    }
    // An editor without a source gives an empty string, so the comparisons fail on content rather
    // than on an empty optional.
    QString source() { return host->htmlEditor().source().value_or(HtmlEditor::Source{}).html; }
    bool run(const char* action) { return form->runCommand(action); }
    void mouse(QEvent::Type t, QPoint p)
    {
        QWidget* w = child->canvas;
        // Press and move report the left button held; release reports none held. The global
        // position is mapped from the canvas point.
        QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // One move between press and release is enough for the canvas to take it as a drag from one
    // corner to the other.
    void drag(QPoint from, QPoint to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    DocumentWindow* child = nullptr;
    EditorHost* host = nullptr;
};

// Cast to int so it compares with int literals.
int count(const QString& text, const QString& what) { return int(text.count(what)); }

} // namespace

TEST_F(TextCommandsTest, EachInsertItemWritesItsMarkupAtTheCaret)
{
    struct Row {
        const char* action;
        const char* markup;
    };
    const Row rows[] = {
        {"InsertHorizontalLine1", "<hr>"},
        {"InsertLineBreak1", "<br>"},
        {"InsertNoBreakSpace1", "&nbsp;"},
        {"InsertButton1", "<input type=\"button\" value=\"Button\">"},
        {"InsertCheckBox1", "<input type=\"checkbox\">"},
        {"InsertDropDownBox1", "<select></select>"},
        {"InsertListBox1", "<select size=\"4\"></select>"},
        {"InsertRadioButton1", "<input type=\"radio\">"},
        {"InsertTextArea1", "<textarea></textarea>"},
        {"InsertTextField1", "<input type=\"text\">"},
        {"InsertIframe1", "<iframe></iframe>"},
        {"InsertMarquee1", "<marquee>Marquee</marquee>"},
        {"InsertHTML1", "<b>bold</b> text"},
        {"InsertComment1", "<!--a- -b- -->"},
        {"InsertPicture1", "<img src=\"/pictures/p.png\" alt=\"A picture\">"},
        {"InsertHyperlink1", "<a href=\"http://example.com/\">http://example.com/</a>"},
        {"InsertObject1", "<object data=\"clip.swf\" type=\"application/x-shockwave-flash\"></object>"},
        {"InsertTable1", "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tbody><tr><td><br></td>"
                         "<td><br></td><td><br></td></tr><tr><td><br></td><td><br></td><td><br></td>"
                         "</tr></tbody></table>"},
    };
    // Used in row order: InsertHTML1 takes the first answer, and InsertComment1 takes "a--b-",
    // which is written as "<!--a- -b- -->" with each double hyphen split and the trailing hyphen
    // spaced off.
    ui.inputs = {std::string("<b>bold</b> text"), std::string("a--b-")};
    dialogs.answer<PicturePropertiesDialog>([](PicturePropertiesDialog& d) {
        d.edSource->setText("/pictures/p.png");
        d.edAlt->setText("A picture");
        return int(QDialog::Accepted);
    });
    dialogs.answer<HyperlinkDialog>([](HyperlinkDialog& d) {
        d.rbURL->setChecked(true);
        d.edURL->setText("http://example.com/");
        return int(QDialog::Accepted);
    });
    dialogs.answer<InsertObjectDialog>([](InsertObjectDialog& d) {
        d.edData->setText("clip.swf");
        d.edType->setText("application/x-shockwave-flash");
        return int(QDialog::Accepted);
    });
    // Two rows by three columns, so six cells, each holding a <br>.
    dialogs.answer<TableSetupDialog>([](TableSetupDialog& d) {
        d.edRows->setText("2");
        d.edColumns->setText("3");
        return int(QDialog::Accepted);
    });
    // Nothing to insert into before an editor is open.
    EXPECT_FALSE(run("InsertHorizontalLine1"));
    HtmlTextBox* box = openHtml();
    for (const Row& r : rows) {
        // Each row starts from a freshly opened editor on kNewHTMLSource, so markup from one row
        // cannot satisfy the check of another.
        host->close();
        box->html = kNewHTMLSource;
        ASSERT_TRUE(host->openHtmlEditor(*box));
        ASSERT_TRUE(run(r.action)) << r.action;
        EXPECT_TRUE(source().contains(QString::fromUtf8(r.markup))) << r.action << ": " << source().toStdString();
    }
    EXPECT_TRUE(dialogs.unanswered.empty());
    // A cancelled question inserts nothing.
    host->close();
    box->html = kNewHTMLSource;
    ASSERT_TRUE(host->openHtmlEditor(*box));
    const QString before = source();
    // Both return true; only the unchanged source shows that nothing was inserted.
    EXPECT_TRUE(run("InsertComment1"));
    EXPECT_TRUE(run("InsertTable1"));
    EXPECT_EQ(source(), before);
}

TEST_F(TextCommandsTest, WordsInAnHtmlBoxLinkToAPageOfTheDocumentAndTheBuiltPageFollowsIt)
{
    // The second page gets its own file name, which the built link has to carry.
    PageHeaderList* second = addPage(child->doc, false, child->prefs);
    second->fileName = "contact.html";
    child->showPageAt(0);
    openHtml("<html><head></head><body><p>write to us</p></body></html>");
    pressKey(host->htmlEditor().view(), Qt::Key_A, {}, Qt::ControlModifier);
    // The editor's selection state is polled rather than read at once after the key press.
    ASSERT_TRUE(waitUntil([&] { return child->htmlEditor()->state().textSelected; }));
    QStringList offered;
    bool stylesShown = true;
    dialogs.answer<HyperlinkDialog>([&](HyperlinkDialog& d) {
        for (int i = 0; i < d.lbPages->count(); ++i)
            offered << d.lbPages->item(i)->text();
        // The style combo is expected to be hidden in this case.
        stylesShown = !d.cbStyle->isHidden();
        d.rbPage->setChecked(true);
        d.lbPages->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(run("EditHyperlink1"));
    EXPECT_TRUE(dialogs.unanswered.empty());
    EXPECT_EQ(offered.size(), 2);
    EXPECT_FALSE(stylesShown);
    // In the editor a page link is written as "#RefID" followed by the page's pageID, not as a
    // file name.
    const QString link = QString("<a href=\"#RefID%1\">write to us</a>").arg(second->pageID);
    EXPECT_TRUE(source().contains(link)) << source().toStdString();

    // The box's hyperlink dialog shows the link again; "None" takes it away.
    dialogs.answer<HyperlinkDialog>([&](HyperlinkDialog& d) {
        EXPECT_TRUE(d.rbPage->isChecked());
        EXPECT_EQ(d.lbPages->currentRow(), 1);
        d.rbNone->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Insert Hyperlink opens the same dialog, showing the link under the caret.
    ASSERT_TRUE(run("InsertHyperlink1"));
    EXPECT_FALSE(source().contains("<a ")) << source().toStdString();

    // Linked again and built: the page's own file name is written.
    dialogs.answer<HyperlinkDialog>([&](HyperlinkDialog& d) {
        d.rbPage->setChecked(true);
        d.lbPages->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    pressKey(host->htmlEditor().view(), Qt::Key_A, {}, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return child->htmlEditor()->state().textSelected; }));
    ASSERT_TRUE(run("EditHyperlink1"));
    // Closing writes the editor's source back to the box before the site is built.
    host->close();
    const std::string site = dir.file("site");
    QDir().mkpath(QString::fromStdString(site));
    // The site is built into a fresh folder under the fixture's directory, and page 0's file is
    // read back.
    child->doc.settings.siteFolder = site;
    ASSERT_TRUE(run("BuildSite1"));
    const std::string page = readFile(site + "/" + child->doc.pages.at(0)->fileName);
    EXPECT_NE(page.find("<a href=\"contact.html\">write to us</a>"), std::string::npos) << page;
}

TEST_F(TextCommandsTest, SourceCodeShowsTheBodyAndPutsItBack)
{
    auto* h = static_cast<HtmlTextBox*>(make(kHtmlTextBox, 20, 20, 200, 100));
    child->selectObject(h);
    child->setModified(false);
    QString shown;
    // Handles each opening: records what the memo showed and types new body content.
    dialogs.answerEvery<SourceCodeDialog>([&](SourceCodeDialog& d) {
        shown = d.memo->toPlainText();
        d.memo->setPlainText("<p>typed</p>");
        return int(QDialog::Accepted);
    });
    // A new box shows an empty memo.
    ASSERT_TRUE(run("SourceCode1"));
    EXPECT_EQ(shown, "");
    // A box with no html gets a whole document around the typed body, with a zero margin on the
    // body tag.
    EXPECT_EQ(h->html, "<html><head></head><body style=\"margin:0px;\"><p>typed</p></body></html>");
    EXPECT_TRUE(child->modified());

    // Without a closing body tag nothing of the content is cut.
    h->html = "<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body bgcolor=\"#FFFFFF\">abcdefghijkl";
    ASSERT_TRUE(run("SourceCode1"));
    // The memo shows what follows the opening body tag, and the result keeps the head and that
    // tag's attributes, closing the body and html.
    EXPECT_EQ(shown, "abcdefghijkl");
    EXPECT_EQ(h->html, "<!DOCTYPE html><html lang=\"en\"><head><title>t</title></head><body bgcolor=\"#FFFFFF\">"
                       "<p>typed</p></body></html>");

    // Cancel changes nothing; with the editor open the command is not offered.
    dialogs.answerEvery<SourceCodeDialog>([](SourceCodeDialog& d) {
        d.memo->setPlainText("gone");
        return int(QDialog::Rejected);
    });
    const std::string kept = h->html;
    ASSERT_TRUE(run("SourceCode1"));
    EXPECT_EQ(h->html, kept);
    ASSERT_TRUE(host->openHtmlEditor(*h));
    // With the editor open the command is not run and returns false.
    EXPECT_FALSE(run("SourceCode1"));
}

TEST_F(TextCommandsTest, TheTableToolDrawsAnHtmlBoxHoldingATable)
{
    // Rows and columns per opening of the dialog, used from the front: 3 by 0, rows "x", 1001
    // rows, and finally 2 by 2.
    std::vector<std::pair<QString, QString>> answers = {{"3", "0"}, {"x", "2"}, {"1001", "2"}, {"2", "2"}};
    dialogs.answerEvery<TableSetupDialog>([&](TableSetupDialog& d) {
        EXPECT_EQ(d.cbWidthUnit->currentText(), "pixels");
        auto [rows, columns] = answers.front();
        answers.erase(answers.begin());
        d.edRows->setText(rows);
        d.edColumns->setText(columns);
        return int(QDialog::Accepted);
    });
    const int before = child->currentPage->objects.count();
    for (int i = 0; i < 3; ++i) {
        form->selectTool(ToolKind::Table);
        drag(QPoint(50, 50), QPoint(350, 200));
        EXPECT_EQ(child->currentPage->objects.count(), before); // 3 x 0, "x" rows, 1001 rows: nothing
        EXPECT_EQ(form->currentTool(), ToolKind::Edit);
    }
    // Only the 1001 rows raise a message; zero columns and a row count that is no number fail
    // without one.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"A table can have at most 1000 rows and 1000 columns."});
    form->selectTool(ToolKind::Table);
    drag(QPoint(50, 50), QPoint(350, 200));
    auto* h = as<HtmlTextBox>(child->selectedItem());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(form->currentTool(), ToolKind::Edit);
    ASSERT_TRUE(host->htmlEditing());
    // The tool's table fills the box: width 100% with the default border, spacing and padding.
    EXPECT_TRUE(source().contains("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"))
        << source().toStdString();
    EXPECT_EQ(count(source(), "<td>"), 4);

    // Row, column and cell commands at the caret in the first cell.
    host->htmlEditor().focusAt(QPointF(8, 8));
    // Counts "<td" so cells with attributes, such as a colspan, are counted too.
    const auto cells = [&] { return count(source(), "<td"); };
    ASSERT_TRUE(run("TableInsertRows1"));
    EXPECT_EQ(count(source(), "<tr>"), 3);
    ASSERT_TRUE(run("TableInsertColumns1"));
    // A third column across three rows gives 9 cells.
    EXPECT_EQ(cells(), 9);
    ASSERT_TRUE(run("TableMergeCells1"));
    EXPECT_TRUE(source().contains("colspan=\"2\"")) << source().toStdString();
    ASSERT_TRUE(run("TableSplitCells1"));
    EXPECT_EQ(cells(), 9);
    EXPECT_FALSE(source().contains("colspan=\"2\"")) << source().toStdString();
    ASSERT_TRUE(run("TableInsertCell1"));
    EXPECT_EQ(cells(), 10);
    ASSERT_TRUE(run("TableDeleteCell1"));
    ASSERT_TRUE(run("TableDeleteColumn1"));
    // Removing one cell and then a column leaves 6.
    EXPECT_EQ(cells(), 6);
    ASSERT_TRUE(run("TableDeleteRow1"));
    EXPECT_EQ(count(source(), "<tr>"), 2);
    // Removing a row leaves 2 rows of 2 cells.
    EXPECT_EQ(cells(), 4);

    // Table Properties: new size and attributes; text that is not a number keeps the old value.
    dialogs.answer<TablePropertiesDialog>([](TablePropertiesDialog& d) {
        EXPECT_EQ(d.edRows->text(), "2");
        EXPECT_EQ(d.edWidth->text(), "100");
        EXPECT_TRUE(d.cbPercent->isChecked());
        d.edRows->setText("3");
        d.edColumns->setText("many");
        d.edWidth->setText("300");
        d.cbPercent->setChecked(false);
        d.edBorder->setText("4");
        d.edCellPadding->setText("x");
        d.backgroundColour->setValue("#00FF00");
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(run("TableProperties1"));
    EXPECT_EQ(count(source(), "<tr>"), 3);
    // Rows go to 3 while "many" keeps 2 columns, so there are 6 cells.
    EXPECT_EQ(cells(), 6);
    EXPECT_TRUE(source().contains("width=\"300\"")) << source().toStdString();
    EXPECT_TRUE(source().contains("border=\"4\""));
    // "x" keeps the old padding of 2.
    EXPECT_TRUE(source().contains("cellpadding=\"2\""));
    EXPECT_TRUE(source().contains("bgcolor=\"#00FF00\""));

    // Cell Properties: a width that is not a number stops with a message.
    dialogs.answer<CellPropertiesDialog>([](CellPropertiesDialog& d) {
        d.edWidth->setText("wide");
        d.cbHorizontal->setCurrentText("Center");
        return int(QDialog::Accepted);
    });
    const QString unchanged = source();
    ASSERT_TRUE(run("CellProperties1"));
    EXPECT_EQ(source(), unchanged);
    ASSERT_FALSE(ui.messages.empty());
    // The message quotes the text exactly as it was typed.
    EXPECT_EQ(ui.messages.back().text, "'wide' is not a valid integer value.");
    dialogs.answer<CellPropertiesDialog>([](CellPropertiesDialog& d) {
        d.edWidth->setText("40");
        d.cbWidthPercent->setChecked(true);
        d.cbHorizontal->setCurrentText("Center");
        d.cbVertical->setCurrentText("Bottom");
        d.cbNoWrap->setChecked(true);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(run("CellProperties1"));
    // Percent adds % to the width, the alignments are written in lower case, and no-wrap appears
    // as a bare attribute.
    for (const char* attribute : {"width=\"40%\"", "align=\"center\"", "valign=\"bottom\"", "nowrap"})
        EXPECT_TRUE(source().contains(attribute)) << attribute << ": " << source().toStdString();
}

TEST_F(TextCommandsTest, MenusFollowTheOpenEditor)
{
    auto* h = static_cast<HtmlTextBox*>(make(kHtmlTextBox, 20, 20, 300, 100));
    h->html = "<html><head></head><body><p>para</p></body></html>";
    child->selectObject(h);
    form->updateActions();
    QAction* insert = form->actions().action("InsertMarquee1");
    // With the box only selected, Insert items and indenting are off but Source Code is on;
    // opening the editor swaps all three.
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_TRUE(form->actions().action("SourceCode1")->isEnabled());
    EXPECT_FALSE(form->actions().action("IndentIncrease1")->isEnabled());

    form->selectTool(ToolKind::Edit);
    // A click with the Edit tool inside the box, which spans 20..320 by 20..120, opens its editor.
    mouse(QEvent::MouseButtonPress, QPoint(40, 25));
    mouse(QEvent::MouseButtonRelease, QPoint(40, 25));
    ASSERT_TRUE(host->htmlEditing());
    form->updateActions();
    EXPECT_TRUE(insert->isEnabled());
    EXPECT_FALSE(form->actions().action("SourceCode1")->isEnabled());
    EXPECT_TRUE(form->actions().action("IndentIncrease1")->isEnabled());
    EXPECT_TRUE(form->actions().action("TableInsertRows1")->isEnabled());

    // "Paragraph Style" lists the editor's styles from the last, the current one checked.
    QMenu* styles = form->actions().menu("Style|Paragraph Style");
    ASSERT_NE(styles, nullptr);
    // The submenu is filled when it is about to show, so the signal is emitted by hand.
    emit styles->aboutToShow();
    const QList<QAction*> items = styles->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.front()->text(), "Definition");
    EXPECT_EQ(items.back()->text(), "Normal");
    // Normal is checked because the caret is in a <p>.
    EXPECT_TRUE(items.back()->isChecked());
    for (QAction* a : items)
        if (a->text() == "Heading 1")
            a->trigger();
    EXPECT_TRUE(source().contains("<h1>para</h1>")) << source().toStdString();
    ASSERT_TRUE(run("IndentIncrease1"));
    EXPECT_TRUE(source().contains("<blockquote"));

    // The move tool ends the editing and the box keeps what was done.
    form->selectTool(ToolKind::Move);
    EXPECT_FALSE(host->htmlEditing());
    EXPECT_NE(h->html.find("<h1>para</h1>"), std::string::npos) << h->html;
}

TEST_F(TextCommandsTest, CutCopyAndPasteActOnTheOpenEditor)
{
    auto* t = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 20, 20, 200, 60));
    t->text = "alpha beta";
    child->selectObject(t);
    host->openTextEditor(*t);
    TextEditor& ed = host->textEditor();
    QTextCursor c = ed.textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    ed.setTextCursor(c);
    ASSERT_TRUE(run("EditCopy1"));
    EXPECT_EQ(QApplication::clipboard()->text(), "alpha");
    // Copying in an editor goes to the system clipboard only.
    EXPECT_EQ(form->clipboardCurrent, -1); // the box clipboard stays as it was
    ASSERT_TRUE(run("EditCut1"));
    EXPECT_EQ(ed.text(), " beta");

    // The HTML editor pastes the clipboard's text at its caret.
    QApplication::clipboard()->setText("pasted");
    // Opening the HTML editor ends the text editor, and the cut text is stored in the box.
    HtmlTextBox* h = openHtml();
    (void)h;
    ASSERT_TRUE(run("EditPaste1"));
    // The pasted text reaches the source later, so it is polled.
    EXPECT_TRUE(waitUntil([&] { return source().contains("pasted"); })) << source().toStdString();
    EXPECT_EQ(t->text, "beta"); // stored as the document file keeps it
}

TEST_F(TextCommandsTest, BalanceDealsTheSelectedTextBoxesWords)
{
    auto* a = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 20, 20, 100, 40));
    auto* b = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 200, 20, 100, 40));
    a->text = "one two";
    b->text = "three four";
    // Cleared so the check at the end shows the command marking the window.
    child->setModified(false);
    // Both boxes are put in the multiple selection; a is also made the single selected item.
    child->selection().addToMulti(a);
    child->selection().addToMulti(b);
    child->selectObject(a);
    ASSERT_TRUE(run("BalanceTextBoxText1"));
    // With two words in each box, a ends up holding three of the four words and b holds the last
    // one.
    EXPECT_EQ(a->text, "one twothree ");
    EXPECT_EQ(b->text, "four");
    EXPECT_TRUE(child->modified());
}

TEST_F(TextCommandsTest, CheckDocumentWalksEveryPageAtFullSizeAndCorrects)
{
    auto* first = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 20, 20, 200, 40));
    first->text = "A wrod here";
    addPage(child->doc, false, child->prefs);
    child->showPageAt(1);
    auto* second = static_cast<HtmlTextBox*>(make(kHtmlTextBox, 20, 20, 200, 60));
    // "wrod" is in both the link's URL and its text; only the text is checked and changed, so two
    // words are asked about across the two pages.
    second->html = "<html><head></head><body><a href=\"http://wrod.example/\">the wrod</a></body></html>";
    child->showPageAt(0);
    // The walk has to check at full size and leave the zoom at 1.0.
    child->setZoom(2.0);
    child->setModified(false);
    std::vector<QString> asked;
    dialogs.answerEvery<SpellCheckDialog>([&](SpellCheckDialog& d) {
        asked.push_back(d.question().word);
        EXPECT_TRUE(d.question().suggestions.contains("word"));
        d.edChangeTo->setText("word");
        d.answer(SpellAction::Change);
        return d.result();
    });
    ASSERT_TRUE(run("CheckDocument1"));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(first->text, "A word here");
    EXPECT_EQ(second->html, "<html><head></head><body><a href=\"http://wrod.example/\">the word</a></body></html>");
    EXPECT_DOUBLE_EQ(child->zoom, 1.0);
    EXPECT_TRUE(child->modified());
    EXPECT_EQ(ui.texts().back(), "Done checking document spelling");
    // The walk showed the page of the second word.
    EXPECT_EQ(child->currentPage->pageNumber, 2);

    // Cancel ends "Check Page" without a message.
    auto* third = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 20, 100, 200, 40));
    third->text = "mroe";
    dialogs.answerEvery<SpellCheckDialog>([](SpellCheckDialog& d) {
        d.answer(SpellAction::Cancel);
        return d.result();
    });
    const std::size_t messages = ui.messages.size();
    ASSERT_TRUE(run("CheckPage1"));
    // No "Done" message after a cancel, and the word stays as it was.
    EXPECT_EQ(ui.messages.size(), messages);
    EXPECT_EQ(third->text, "mroe");
}

TEST_F(TextCommandsTest, CheckSelectionChecksTheEditorsSelectionOrTheSelectedBox)
{
    auto* t = static_cast<GraphicTextBox*>(make(kGraphicTextBox, 20, 20, 300, 40));
    // The misspellings come before and after the selection made below, so the two runs ask about
    // different words.
    t->text = "teh cat adn teh dog";
    std::vector<QString> words;
    dialogs.answerEvery<SpellCheckDialog>([&](SpellCheckDialog& d) {
        words.push_back(d.question().word);
        d.edChangeTo->setText(d.question().word == "adn" ? "and" : "the");
        d.answer(SpellAction::Change);
        return d.result();
    });
    // Without a selected graphic text box the command cannot be chosen.
    EXPECT_FALSE(run("CheckSelection1"));
    EXPECT_TRUE(ui.messages.empty());

    // In the editor only the selected words are checked; the box gets them when it closes.
    child->selectObject(t);
    host->openTextEditor(*t);
    QTextCursor c = host->textEditor().textCursor();
    c.setPosition(0);
    // Selects "teh cat", so only the first "teh" is asked about.
    c.setPosition(7, QTextCursor::KeepAnchor);
    host->textEditor().setTextCursor(c);
    ASSERT_TRUE(run("CheckSelection1"));
    EXPECT_EQ(words, std::vector<QString>{"teh"});
    EXPECT_EQ(host->textEditor().text(), "the cat adn teh dog");
    // The box itself still has its old text until the editor closes.
    EXPECT_EQ(t->text, "teh cat adn teh dog");
    host->close();
    EXPECT_EQ(t->text, "the cat adn teh dog");

    // The selected box as a whole.
    ASSERT_TRUE(run("CheckSelection1"));
    EXPECT_EQ(t->text, "the cat and the dog");
    // One "Done" message per run: the run in the editor and the run on the whole box.
    EXPECT_EQ(ui.texts(), std::vector<std::string>(2, "Done checking selected items spelling"));
}
