// The style palette and its dialogs on a real main window: colours applied to their
// targets, colours and style sheets added, edited and deleted, and the font dialogs of
// opening a document.
#include "palette_fixture.h"

#include "builder/notation/ColourMaths.h"
#include "model/Colours.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/ColourOptionsDialog.h"
#include "shell/dialogs/DeleteDialogs.h"
#include "shell/dialogs/FontDialogs.h"
#include "shell/dialogs/StyleSheetDialog.h"
#include "storage/DocumentFile.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using namespace brevora;
using brevora::test::PaletteTest;

namespace {

// Appends a user colour to the document's colour list and returns it; the list holds the object,
// so the pointer lasts as long as the entry does. The refID comes from uniqueObjectID, and boxes
// and style sheets refer to the colour by it. The tests call style->refill afterwards, so the
// palette lists the new entry after the six fixed ones, from row 6 on.
NamedColour* addNamed(Document& doc, const char* name, Colour value)
{
    NamedColour* c = doc.colours.append(std::make_unique<NamedColour>());
    c->name = name;
    c->value = value;
    c->refID = uniqueObjectID(doc);
    return c;
}

// The rows' texts in list order, so a test can compare a whole list at once, e.g. {"None",
// "Head"}, or its tail with mid(6).
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

TEST_F(PaletteTest, RedOnAPictureFillAndUndo)
{
    auto* p = box<PictureBox>(kPictureBox);
    // A colour and refID that no palette entry has, so undo can be seen to restore both fields and
    // not just one of them.
    p->bgclr = 0x123456;
    p->bgclrRefID = 77;
    // The palette applies a click on the colour list to whichever target button is checked, so
    // Fill is chosen first.
    style->sbFillClr->click();
    style->colourClicked(3); // "FF0000 Red"
    // The list shows colours with red first ("FF0000"), but a stored Colour keeps red in the low
    // byte, so Red is stored as 0x0000FF.
    EXPECT_EQ(p->bgclr, 0x0000FF);
    // The fixed Red entry carries refID 2; Green has 3 and Blue 4, as the later tests expect.
    EXPECT_EQ(p->bgclrRefID, 2);
    // A colour change has to mark both the page (for rebuilding) and the window (for saving).
    EXPECT_TRUE(child->currentPage->changed);
    EXPECT_TRUE(child->modified());
    // Undo has to return true and restore value and refID together.
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(p->bgclr, 0x123456);
    EXPECT_EQ(p->bgclrRefID, 77);
}

TEST_F(PaletteTest, BorderColourOnAWidthZeroBorder)
{
    struct Case {
        Colour before;
        int widthAfter;
    };
    // A border of width 0 with a colour shows the new one 1 pixel wide; one without stays 0.
    for (const Case c : {Case{kBlack, 1}, Case{kNoColour, 0}}) {
        PageObjectBase* o = box(kGraphicTextBox);
        // The width is zeroed before the colour is set, so only the earlier colour decides the
        // outcome: kBlack leads to width 1 after the click, kNoColour leaves it at 0.
        o->brdsize = 0;
        o->brdclr = c.before;
        style->sbOutLineClr->click();
        style->colourClicked(5); // Blue
        EXPECT_EQ(o->brdsize, c.widthAfter);
        // Blue, listed as 0000FF, is stored with blue in the high byte: 0xFF0000.
        EXPECT_EQ(o->brdclr, 0xFF0000);
        EXPECT_EQ(o->brdclrRefID, 4);
    }
}

TEST_F(PaletteTest, ColourTargetsOfPageTextAndCells)
{
    // With no box the page target still recolours the page.
    child->selectObject(nullptr);
    style->sbPageColor->click();
    // Green is 0x00FF00 in either byte order, so the stored value reads the same as the list text.
    style->colourClicked(4); // Green: 00FF00 in the lists
    EXPECT_EQ(child->currentPage->bgColor, 0x00FF00);
    EXPECT_EQ(child->currentPage->bgColorRefID, 3);
    // The other targets need a box: their buttons are off and the page stays the target.
    for (QToolButton* b : {style->sbOutLineClr, style->sbTextClr, style->sbFillClr})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(style->target(), ColourTarget::Page);

    auto* t = box<GraphicTextBox>(kGraphicTextBox);
    // Sky is added after the six fixed entries, so after refill it sits at row 6, which the click
    // below chooses.
    NamedColour* sky = addNamed(child->doc, "Sky", 0xFFCC99);
    style->refill(child);
    style->sbTextClr->click();
    style->colourClicked(6);
    EXPECT_EQ(t->textColor, 0xFFCC99);
    EXPECT_EQ(t->textColorRefID, sky->refID);
    // The target buttons show the target's colour in the list.
    style->sbOutLineClr->click();
    // A click on a target button moves the list's current row to the target's colour, here the new
    // box's border, which is black.
    EXPECT_EQ(style->lbColors->currentRow(), 1) << "the new box's black border";
    style->sbTextClr->click();
    EXPECT_EQ(style->lbColors->currentRow(), 6);

    // A one-cell table is built by hand; making that cell current sends Fill and Text to the cell
    // rather than to the table.
    auto* table = box<TableBox>(kTableBox);
    table->rows = 1;
    table->columns = 1;
    table->cells.resize(1);
    child->selection().setCurrentCell(&table->cells[0]);
    style->sbFillClr->click();
    style->colourClicked(3);
    EXPECT_EQ(table->cells[0].bgclr, 0x0000FF);
    // The test reads the fill value from the cell and its RefID from the cell's picture part.
    EXPECT_EQ(table->cells[0].picture.bgclrRefID, 2);
    EXPECT_EQ(table->bgclr, kNoColour) << "the cell, not its table";
    style->sbTextClr->click();
    // Blue at row 5 goes to the cell's text part, stored with blue in the high byte.
    style->colourClicked(5);
    EXPECT_EQ(table->cells[0].text.textColor, 0xFF0000);
}

TEST_F(PaletteTest, ColourOptionsPages)
{
    auto& d = form->form<ColourOptionsDialog>();
    d.setMessenger(&ui);
    // Opened with the name "Any" and white as the starting swatch.
    d.open("Any", kWhite);
    EXPECT_EQ(d.pages->currentIndex(), 2) << "Hex first";
    // Hex texts and their results: a short text fills from the red end ("FF" gives 0x0000FF, the
    // stored value of Red), case does not matter ("0000ff" gives stored blue 0xFF0000), and
    // "GG1234" is refused.
    const std::pair<const char*, std::optional<Colour>> hex[] = {
        {"FF", 0x0000FF}, {"00FF00", 0x00FF00}, {"GG1234", std::nullopt}, {"0000ff", 0xFF0000}};
    for (const auto& [text, colour] : hex) {
        // Captured each pass, so the refused row is expected to keep whatever the row before it
        // set, here 0x00FF00.
        const Colour before = d.newColour();
        d.edHex->setText(text);
        EXPECT_EQ(d.newColour(), colour.value_or(before)) << text;
        EXPECT_EQ(d.lbHexWarning->text(), colour ? "" : "Invalid Hex Value!") << text;
    }
    d.pages->setCurrentIndex(1);
    // Values with their expected RGB: K 100 gives black, all zeros give white, C 100 alone gives
    // (0, 191, 191) rather than full cyan, and a fractional C of 12.5 is accepted and gives (215,
    // 247, 247).
    const struct {
        const char *c, *m, *y, *k;
        Colour colour;
    } cmyk[] = {{"0", "0", "0", "100", 0}, {"0", "0", "0", "0", 0xFFFFFF}, {"100", "0", "0", "0", rgbColour(0, 191, 191)},
                {"12.5", "0", "0", "0", rgbColour(215, 247, 247)}};
    for (const auto& c : cmyk) {
        d.edC->setText(c.c);
        d.edM->setText(c.m);
        d.edY->setText(c.y);
        d.edK->setText(c.k);
        EXPECT_EQ(d.newColour(), c.colour) << c.c << "/" << c.m << "/" << c.y << "/" << c.k;
    }
    // Text that is no number raises exactly one message that names it and leaves the swatch on the
    // last good colour.
    d.edK->setText("lots");
    EXPECT_EQ(d.newColour(), rgbColour(215, 247, 247)) << "the swatch keeps its colour";
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "'lots' is not a valid floating point value");
    d.edK->setText("");
    EXPECT_EQ(ui.messages.size(), 1u) << "an emptied field waits for its number";
    // Switching to RGB shows the swatch's channels there.
    d.pages->setCurrentIndex(0);
    EXPECT_EQ(d.edR->text(), "215");
    EXPECT_EQ(d.tbB->value(), 247);
    // 300 & 0xFF is 44, so the red channel ends up as 44.
    d.edR->setText("300"); // only the low 8 bits count
    EXPECT_EQ(redOf(d.newColour()), 300 & 0xFF);
    // The picker writes the hex field.
    dialogs.answer<QColorDialog>([](QColorDialog& p) {
        p.setCurrentColor(QColor(0x11, 0x22, 0x33));
        return QDialog::Accepted;
    });
    d.pages->setCurrentIndex(2);
    d.btPicker->click();
    EXPECT_EQ(d.edHex->text(), "112233");
    EXPECT_EQ(d.newColour(), rgbColour(0x11, 0x22, 0x33));
}

TEST_F(PaletteTest, AddAndEditColours)
{
    addNamed(child->doc, "One", 1);
    style->refill(child);
    // "Add Color" proposes the next number and white swatches, whatever the fields show.
    dialogs.answer<ColourOptionsDialog>([](ColourOptionsDialog& d) {
        EXPECT_EQ(d.edName->text(), "New Color 2");
        EXPECT_EQ(d.newColour(), kWhite);
        d.edName->setText("Sky");
        d.edHex->setText("99CCFF");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(form->runCommand("NewColor1"));
    ASSERT_EQ(child->doc.colours.count(), 2);
    // The new entry is appended last in the palette and shows the hex exactly as typed.
    EXPECT_EQ(entries(style->lbColors).back(), "99CCFF Sky");
    EXPECT_TRUE(child->modified());
    // The dialog object is used again: its hex field still shows 99CCFF, yet the swatch starts
    // white.
    dialogs.answer<ColourOptionsDialog>([](ColourOptionsDialog& d) {
        EXPECT_EQ(d.newColour(), kWhite) << "white again, though the hex field shows another";
        // "sky" differs from "Sky" only in case and still counts as a taken name, so no colour is
        // added and a message with the caption "Save Color" is shown.
        d.edName->setText("sky");
        return QDialog::Accepted;
    });
    style->bColorAdd->click();
    EXPECT_EQ(child->doc.colours.count(), 2) << "a taken name";
    EXPECT_EQ(ui.messages.back().caption, "Save Color");

    // System entries cannot be edited; a click on them disables the buttons.
    style->colourClicked(2);
    EXPECT_FALSE(style->bEditColor->isEnabled());
    EXPECT_FALSE(style->bColorDelete->isEnabled());
    // The menu action's state is recomputed only by updateActions, so that call comes before
    // reading it.
    form->updateActions();
    EXPECT_FALSE(form->actions().action("EditColor1")->isEnabled());
    // Called directly, bypassing the disabled button, the edit refuses with a message that names
    // the fixed colours.
    style->editColour();
    EXPECT_EQ(ui.messages.back().text, "System colors Red, Green, Blue, White, Black and None can not be edited.");
    EXPECT_EQ(ui.messages.back().caption, "Edit Color");

    // Editing renames the entry and recolours what used it, under a taken name too.
    auto* user = box(kPictureBox);
    // The box uses the tail entry, Sky, which is row 7: row 6 is "One", added first.
    user->bgclrRefID = child->doc.colours.tail()->refID;
    style->colourClicked(7);
    EXPECT_TRUE(style->bEditColor->isEnabled());
    form->updateActions();
    EXPECT_TRUE(form->actions().action("EditColor1")->isEnabled());
    dialogs.answer<ColourOptionsDialog>([](ColourOptionsDialog& d) {
        EXPECT_EQ(d.edName->text(), "Sky");
        d.edName->setText("One");
        d.edHex->setText("102030");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(form->runCommand("EditColor1"));
    // "One" was stored as 1, which is red 1 in the low byte and so is listed as 010000; the edited
    // entry is renamed even though the name is taken.
    EXPECT_EQ(entries(style->lbColors).mid(6), (QStringList{"010000 One", "102030 One"}));
    // The box follows the edit through its refID, and its fill takes the new value.
    EXPECT_EQ(user->bgclr, rgbColour(0x10, 0x20, 0x30));
    // Two entries of one name still name their own colours.
    style->colourClicked(6);
    // Row 6 is the first "One", and the box gets that entry's refID: entries are told apart by
    // position, not by name.
    EXPECT_EQ(user->bgclrRefID, child->doc.colours.head()->refID);
}

TEST_F(PaletteTest, CancelInDeleteColorKeepsPaletteAndDocumentInStep)
{
    NamedColour* sky = addNamed(child->doc, "Sky", 0xFFCC99);
    addNamed(child->doc, "Sea", 0x996600);
    auto* user = box(kPictureBox);
    user->bgclr = sky->value;
    user->bgclrRefID = sky->refID;
    style->refill(child);
    // The click selects Sky in the list, but also applies it to the box's fill; the two lines
    // after it put back the state the test starts from.
    style->colourClicked(6);
    user->bgclr = sky->value; // the click filled the box; the test wants it using Sky
    user->bgclrRefID = sky->refID;
    // Cleared so the checks below show whether cancel or delete marked the document.
    child->setModified(false);

    dialogs.answer<DeleteColourDialog>([](DeleteColourDialog& d) {
        // The list in the dialog leaves out Sky, the entry being deleted, and it shows Green as
        // 008000.
        EXPECT_EQ(d.lbColors->count(), 7) << "six fixed and Sea";
        EXPECT_EQ(d.lbColors->itemText(4), "008000 Green");
        EXPECT_EQ(d.lbColors->currentIndex(), 0);
        return QDialog::Rejected;
    });
    // Cancelling still makes the command return true, but it leaves the colours, the palette's
    // rows and selection, and the modified flag as they were.
    EXPECT_TRUE(form->runCommand("DeleteColor1"));
    EXPECT_EQ(child->doc.colours.count(), 2);
    EXPECT_EQ(entries(style->lbColors).size(), 8);
    EXPECT_EQ(style->lbColors->currentRow(), 6);
    EXPECT_FALSE(child->modified());

    dialogs.answer<DeleteColourDialog>([](DeleteColourDialog& d) {
        // Sea, the only user colour in the dialog, is chosen as the replacement for Sky.
        d.lbColors->setCurrentIndex(6); // Sea
        return QDialog::Accepted;
    });
    style->bColorDelete->click();
    EXPECT_EQ(child->doc.colours.count(), 1);
    // Sea, stored as 0x996600, is listed as 006699 because the list shows red first.
    EXPECT_EQ(entries(style->lbColors).mid(6), QStringList{"006699 Sea"});
    // Every user of Sky moves to Sea, taking both its value and its refID.
    EXPECT_EQ(user->bgclr, 0x996600);
    EXPECT_EQ(user->bgclrRefID, child->doc.colours.head()->refID);
    // Once its entry is gone nothing is selected, so Delete is disabled until a new row is
    // clicked.
    EXPECT_EQ(style->lbColors->currentRow(), -1);
    EXPECT_FALSE(style->bColorDelete->isEnabled());
    EXPECT_TRUE(child->modified());
}

TEST_F(PaletteTest, StyleSheetsFromABoxAndFromTheDialog)
{
    auto* t = box<GraphicTextBox>(kGraphicTextBox);
    t->fontName = "Courier New";
    t->bold = true;
    // Two names for the two name prompts: with a box selected, a new style sheet is named by
    // prompt and copies the box's font.
    ui.inputs = {std::string("Head"), std::string("Head")};
    EXPECT_TRUE(form->runCommand("NewStyleSheet1"));
    ASSERT_EQ(child->doc.styles.count(), 1);
    EXPECT_EQ(child->doc.styles.head()->fontName, "Courier New");
    style->sbAddStyle->click();
    // The second "Head" is refused as a taken name, with the caption "Save Style Sheet".
    EXPECT_EQ(child->doc.styles.count(), 1) << "a taken name";
    EXPECT_EQ(ui.messages.back().caption, "Save Style Sheet");
    EXPECT_EQ(entries(style->lbStyles), (QStringList{"None", "Head"}));

    // With no box selected, New Style Sheet opens the full dialog instead of a name prompt.
    child->selectObject(nullptr);
    // Sky is not refilled into the palette, yet the dialog lists it at index 6, so the dialog's
    // colour lists come from the document.
    NamedColour* sky = addNamed(child->doc, "Sky", 0xFFCC99);
    dialogs.answer<StyleSheetDialog>([](StyleSheetDialog& d) {
        EXPECT_EQ(d.edName->text(), "New Style Sheet 2");
        EXPECT_EQ(d.lbColors->currentIndex(), 0);
        EXPECT_EQ(d.cbFontSize->currentText(), "9");
        d.lbBorderColor->setCurrentIndex(3); // Red
        d.lbTextColor->setCurrentIndex(6);   // Sky
        d.cbWidth->setCurrentText("thick");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(form->runCommand("NewStyleSheet1"));
    ASSERT_EQ(child->doc.styles.count(), 2);
    const StyleSheet* made = child->doc.styles.tail();
    // Red's refID 2 for the border and Sky's refID for the text: each colour keeps its own refID.
    EXPECT_EQ(made->borderColorRefID, 2);
    EXPECT_EQ(made->textColorRefID, sky->refID) << "border and text colours keep their own RefIDs";
    EXPECT_EQ(made->textColor, 0xFFCC99);
    EXPECT_EQ(made->fillColor, kNoColour);
    EXPECT_EQ(made->borderWidth, 0);
    EXPECT_EQ(made->fontSize, 9);
}

TEST_F(PaletteTest, ABoldItalicStyleEditedKeepsBothOnEveryUser)
{
    Preferences prefs;
    auto s = std::make_unique<StyleSheet>();
    s->name = "Body";
    addStyle(child->doc, std::move(s), ui);
    StyleSheet* body = child->doc.styles.head();
    PageHeaderList* second = addPage(child->doc, false, prefs);
    auto* here = box<GraphicTextBox>(kGraphicTextBox);
    auto* there = as<GraphicTextBox>(createObjectFromDrag(child->doc, *second, kGraphicTextBox, 10, 10, 60, 40, 1, prefs));
    style->refill(child);
    // A click on the style applies it to the selected box.
    style->styleClicked(1);
    EXPECT_EQ(here->styleRefID, body->refID);
    // The box on the other page is linked by hand, and that page's changed flag is cleared so the
    // edit can be seen marking it.
    there->styleRefID = body->refID;
    second->changed = false;

    dialogs.answer<StyleSheetDialog>([](StyleSheetDialog& d) {
        EXPECT_EQ(d.edName->text(), "Body");
        // Bold and Italic together clear Normal; both have to survive on every user of the style.
        d.sbBold->click();
        d.sbItalic->click();
        EXPECT_FALSE(d.sbNormal->isChecked());
        d.cbFontSize->setCurrentText("24");
        d.lbTextColor->setCurrentIndex(0); // None
        return QDialog::Accepted;
    });
    EXPECT_TRUE(form->runCommand("EditStyleSheet1"));
    for (GraphicTextBox* t : {here, there}) {
        EXPECT_TRUE(t->bold);
        EXPECT_TRUE(t->italic);
        EXPECT_EQ(t->fontSize, 24);
        EXPECT_EQ(t->textColor, kBlack) << "no text colour gives black";
    }
    EXPECT_TRUE(body->bold && body->italic);
    EXPECT_TRUE(second->changed) << "every page with a user is marked";
    // And the dialog shows both again.
    dialogs.answer<StyleSheetDialog>([](StyleSheetDialog& d) {
        EXPECT_TRUE(d.sbBold->isChecked());
        EXPECT_TRUE(d.sbItalic->isChecked());
        EXPECT_FALSE(d.sbUnderline->isChecked());
        // Normal clears both bold and italic, on the style and on its users.
        d.sbNormal->click();
        return QDialog::Accepted;
    });
    style->bEditStyle->click();
    EXPECT_FALSE(here->bold || here->italic);
    // An emptied name and a size below 1 keep the style's own.
    for (const char* size : {"0", "-3", "big"}) {
        dialogs.answer<StyleSheetDialog>([size](StyleSheetDialog& d) {
            d.edName->clear();
            d.cbFontSize->setCurrentText(size);
            return QDialog::Accepted;
        });
        style->bEditStyle->click();
        EXPECT_EQ(body->name, "Body") << size;
        EXPECT_EQ(body->fontSize, 24) << size;
        EXPECT_EQ(here->fontSize, 24) << size;
    }
}

TEST_F(PaletteTest, DeleteStyleSheetAsksForAReplacement)
{
    for (const char* name : {"A", "B"}) {
        auto s = std::make_unique<StyleSheet>();
        s->name = name;
        addStyle(child->doc, std::move(s), ui);
    }
    auto* user = box(kGraphicTextBox);
    // The user takes A, the head of the list; the click on row 1 selects A for deletion.
    user->styleRefID = child->doc.styles.head()->refID;
    style->refill(child);
    style->styleClicked(1);
    dialogs.answer<DeleteStyleSheetDialog>([](DeleteStyleSheetDialog& d) {
        // The replacement list has two entries, with B at index 1.
        EXPECT_EQ(d.cbStyles->count(), 2);
        EXPECT_EQ(d.cbStyles->itemText(1), "B");
        return QDialog::Rejected;
    });
    EXPECT_TRUE(form->runCommand("DeleteStyleSheet1"));
    // After a cancel the style list is unchanged.
    EXPECT_EQ(entries(style->lbStyles), (QStringList{"None", "A", "B"}));
    dialogs.answer<DeleteStyleSheetDialog>([](DeleteStyleSheetDialog& d) {
        d.cbStyles->setCurrentIndex(1);
        return QDialog::Accepted;
    });
    style->bDeleteStyle->click();
    // A is gone, and its user now refers to B, which has become the head of the list.
    EXPECT_EQ(entries(style->lbStyles), (QStringList{"None", "B"}));
    EXPECT_EQ(user->styleRefID, child->doc.styles.head()->refID);
    EXPECT_FALSE(style->bDeleteStyle->isEnabled());
}

TEST_F(PaletteTest, WindowMenuShowsTheStylePaletteOnItsPage)
{
    style->hide();
    // Window Styles shows the palette on its style page, index 1.
    EXPECT_TRUE(form->runCommand("WindowStyles1"));
    EXPECT_TRUE(style->isVisible());
    EXPECT_EQ(style->pages->currentIndex(), 1);
    // While the palette is shown, the Colors item reads "Hide Colors".
    EXPECT_EQ(form->actions().action("WindowColors1")->text(), "Hide Colors");
    EXPECT_TRUE(form->runCommand("WindowColors1"));
    EXPECT_FALSE(style->isVisible()) << "either hides it, whichever page it shows";
    EXPECT_TRUE(form->runCommand("WindowColors1"));
    EXPECT_EQ(style->pages->currentIndex(), 0);
    // A new document shows both palettes; another document's lists are its own.
    EXPECT_TRUE(prop->isVisible());
    // "Mine" belongs to the first document only; the new window's palette has just the six fixed
    // entries.
    addNamed(child->doc, "Mine", 5);
    style->refill(child);
    DocumentWindow* other = newDoc();
    EXPECT_EQ(style->document(), other);
    EXPECT_EQ(style->lbColors->count(), 6);
}

TEST_F(PaletteTest, MissingFontsAreReplacedAsTheDocumentOpens)
{
    Preferences prefs;
    Document doc;
    // The document is built in memory, with two boxes whose fonts are not installed, and saved in
    // the fixture's directory.
    doc.settings.pageW = 640;
    doc.settings.pageH = 480;
    PageHeaderList* page = addPage(doc, false, prefs);
    auto* kept = as<GraphicTextBox>(createObjectFromDrag(doc, *page, kGraphicTextBox, 10, 10, 60, 40, 1, prefs));
    kept->fontName = "No Such Font A";
    auto* replaced = as<GraphicTextBox>(createObjectFromDrag(doc, *page, kGraphicTextBox, 10, 60, 60, 90, 1, prefs));
    replaced->fontName = "No Such Font B";
    const std::string path = dir.file("fonts.bvd");
    {
        DocumentFile file(ui);
        ASSERT_TRUE(file.save(path, doc, ""));
    }
    // Yes answers the question that comes before the replace-fonts dialog.
    ui.answers = {Answer::Yes};
    dialogs.answer<ReplaceFontsDialog>([](ReplaceFontsDialog& d) {
        EXPECT_EQ(d.Grid->rowCount(), 2);
        EXPECT_EQ(d.Grid->horizontalHeaderItem(0)->text(), "Missing Fonts");
        // Column 1 starts as "*" for each missing font, meaning the font is kept.
        EXPECT_EQ(d.Grid->item(0, 1)->text(), "*");
        // Only the second row is given a replacement; the first keeps its "*".
        d.Grid->setCurrentCell(1, 1);
        d.btReplace->click();
        return QDialog::Accepted;
    });
    dialogs.answer<FindFontDialog>([](FindFontDialog& d) {
        // The font has to be installed for the pick to work; with findText at -1 the expectation
        // fails.
        const int i = d.cbFontList->findText("Liberation Serif");
        EXPECT_GE(i, 0);
        d.cbFontList->setCurrentIndex(i);
        return QDialog::Accepted;
    });
    ASSERT_TRUE(form->openDocument(QString::fromStdString(path)));
    DocumentWindow* opened = form->activeChild();
    // Head and tail are the two boxes in the order they were created: the one kept, then the one
    // replaced.
    const auto* first = as<GraphicTextBox>(opened->currentPage->objects.head());
    const auto* second = as<GraphicTextBox>(opened->currentPage->objects.tail());
    EXPECT_EQ(first->fontName, "No Such Font A") << "\"*\" keeps the font";
    EXPECT_EQ(second->fontName, "Liberation Serif");
    EXPECT_TRUE(prop->isVisible()) << "an opened document shows the property palette";
    // Every dialog answer registered above was used.
    EXPECT_TRUE(dialogs.unanswered.empty());
}

TEST_F(PaletteTest, TheTargetButtonsShowTheTargetAndTheColourEachTargetHasNow)
{
    // The colour a button's swatch shows, at its middle.
    auto swatch = [](const QToolButton* b) { return b->icon().pixmap(14, 14).toImage().pixelColor(7, 7); };
    auto* text = box<GraphicTextBox>(kGraphicTextBox);
    text->textColor = 0x0000FF; // red in the stored layout
    text->bgclr = 0x00FF00;
    text->brdclr = 0xFF0000;     // blue
    child->currentPage->bgColor = 0xFFFFFF;
    // Deselecting first makes the selection of the box a change that the buttons refresh on.
    child->selectObject(nullptr);
    child->selectObject(text);
    EXPECT_EQ(swatch(style->sbTextClr), QColor(Qt::red));
    EXPECT_EQ(swatch(style->sbFillClr), QColor(Qt::green));
    EXPECT_EQ(swatch(style->sbOutLineClr), QColor(Qt::blue));
    EXPECT_EQ(swatch(style->sbPageColor), QColor(Qt::white));
    // Fill is the default target for a selected text box.
    EXPECT_EQ(style->lbTarget->text(), "Applies to: Fill");
    style->sbTextClr->click();
    EXPECT_EQ(style->lbTarget->text(), "Applies to: Text");
    // Applying a colour shows it on the button at once.
    style->colourClicked(3); // "FF0000 Red" ... on the text
    style->sbOutLineClr->click();
    style->colourClicked(3);
    EXPECT_EQ(swatch(style->sbOutLineClr), QColor(Qt::red));

    // A picture box has no text colour: that target is off, and a choice of it gives way to Fill.
    style->sbTextClr->click();
    box<PictureBox>(kPictureBox);
    EXPECT_FALSE(style->sbTextClr->isEnabled());
    EXPECT_TRUE(style->sbFillClr->isChecked());
    EXPECT_EQ(style->lbTarget->text(), "Applies to: Fill");
    // Nothing selected: only the page.
    child->selectObject(nullptr);
    for (QToolButton* b : {style->sbOutLineClr, style->sbTextClr, style->sbFillClr})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(style->sbPageColor->isChecked());
    EXPECT_EQ(style->lbTarget->text(), "Applies to: Page");
}
