// The property palette on a real main window: what each tab shows and what typing into
// it stores, through the window's edit session.
#include "palette_fixture.h"

#include "builder/site/SitePictureRenderer.h"
#include "canvas/HtmlEditorBridge.h"
#include "imports/ImportCommands.h"
#include "model/Pages.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/ChoiceDialog.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/dialogs/RowMarkupDialog.h"
#include "shell/dialogs/TransparentColorDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace brevora;
using brevora::test::PaletteTest;

namespace {

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(PropertyGeometry, TypedTextGivesPositionsAndSizes)
{
    EXPECT_EQ(leadingNumber(" 50%"), 50);
    EXPECT_EQ(leadingNumber("-20px"), -20);
    EXPECT_EQ(leadingNumber("px20"), std::nullopt);
    EXPECT_EQ(leadingNumber("99999999999"), std::nullopt);
    EXPECT_EQ(positionText(320, kPercentUnit, 640), "50%");
    EXPECT_EQ(positionText(1, kPercentUnit, 640), "1%") << "the ceiling";
    EXPECT_EQ(positionText(-30, kPixelUnit, 640), "-30px");
    EXPECT_EQ(positionText(30, kPercentUnit, 0), "30px") << "a page without width shows pixels";
    EXPECT_EQ(typedUnit("50%", kPixelUnit), kPercentUnit);
    EXPECT_EQ(typedUnit("20Px", kPercentUnit), kPixelUnit);
    EXPECT_EQ(typedUnit("20", kPercentUnit), kPercentUnit);
    EXPECT_EQ(typedPosition("50%", kPercentUnit, 100, 640), 420);
    EXPECT_EQ(typedPosition("x", kPixelUnit, 100, 640), std::nullopt);
    EXPECT_EQ(typedPosition("2147483647", kPixelUnit, 100, 640), std::nullopt) << "beyond an int";
    EXPECT_EQ(typedSize("0%", kPercentUnit, 640), 6) << "at least 1 %";
    EXPECT_EQ(typedSize("0", kPixelUnit, 640), std::nullopt);
    EXPECT_EQ(typedSize("0%", kPercentUnit, 40), std::nullopt) << "1 % of 40 rounds to 0";
    EXPECT_EQ(typedTablePercent("120%", 50), 100);
    EXPECT_EQ(typedTablePercent("0", 50), 1);
    EXPECT_EQ(typedTablePercent("abc", 50), 50);
}

TEST_F(PaletteTest, CommonPanelStoresWhatIsTypedInItsUnit)
{
    struct Case {
        const char* field;
        const char* text;
        bool enter; // else the field is left (the window commits it)
        int left, top, width, height;
        int unitL, unitT, unitW;
        const char* shown;
    };
    // Each box starts at (150, 150), 100 x 60, in pixels: X 50px, Y 50px on a 640 x 480 page.
    const Case cases[] = {
        {"X", "50%", true, 420, 150, 100, 60, 1, 0, 0, "50%"},
        {"X", "20px", true, 120, 150, 100, 60, 0, 0, 0, "20px"},
        {"Y", "25%", true, 150, 220, 100, 60, 0, 1, 0, "25%"},
        {"X", "30%", false, 130, 150, 100, 60, 0, 0, 0, "30px"}, // leaving keeps the unit
        {"X", "left", true, 150, 150, 100, 60, 0, 0, 0, "50px"}, // no number: the old value
        {"W", "150", true, 150, 150, 150, 60, 0, 0, 0, "150px"},
        {"W", "0", true, 150, 150, 100, 60, 0, 0, 0, "100px"},   // below 1: the old size
        {"W", "-4", true, 150, 150, 100, 60, 0, 0, 0, "100px"},
        {"W", "wide", true, 150, 150, 100, 60, 0, 0, 0, "100px"},
        {"W", "0%", true, 150, 150, 6, 60, 0, 0, 1, "1%"},       // at least 1 % of the page
        {"H", "50%", true, 150, 150, 100, 240, 0, 0, 1, "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        PageObjectBase* o = box(kPictureBox);
        child->setModified(false);
        QLineEdit* e = std::string(c.field) == "X"   ? prop->common->edX
                       : std::string(c.field) == "Y" ? prop->common->edY
                       : std::string(c.field) == "W" ? prop->common->edW
                                                     : prop->common->edH;
        if (c.enter)
            enter(e, c.text);
        else {
            type(e, c.text);
            child->edits().commitPending();
        }
        EXPECT_EQ(o->bBoxL, c.left);
        EXPECT_EQ(o->bBoxT, c.top);
        EXPECT_EQ(o->bBoxW, c.width);
        EXPECT_EQ(o->bBoxH, c.height);
        EXPECT_EQ(o->bBoxL2, c.unitL);
        EXPECT_EQ(o->bBoxT2, c.unitT);
        EXPECT_EQ(o->bBoxW2, c.unitW);
        EXPECT_EQ(e->text(), c.shown);
        const bool changed = c.left != 150 || c.top != 150 || c.width != 100 || c.height != 60 || c.unitW != 0;
        EXPECT_EQ(child->modified(), changed) << "an edit that changes nothing marks nothing";
    }
}

TEST_F(PaletteTest, ADragShowsWhereTheBoxAndItsPictureWouldLandAndWritesNothing)
{
    auto* p = box<PictureBox>(kPictureBox);
    child->setModified(false);
    const int mx = child->marginX, my = child->marginY;
    emit child->selection().geometryPreview(QRect(mx + 30, my + 40, 120, 70));
    EXPECT_EQ(prop->common->edX->text(), "30px");
    EXPECT_EQ(prop->common->edY->text(), "40px");
    EXPECT_EQ(prop->common->edW->text(), "120px");
    EXPECT_EQ(prop->common->edH->text(), "70px");
    emit child->selection().offsetPreview(QPoint(5, -6));
    auto* tab = prop->tab<PropertyPictureTab>();
    EXPECT_EQ(tab->edOffsetX->text(), "5");
    EXPECT_EQ(tab->edOffsetY->text(), "-6");
    // Shown only: the fields carry no typing, so committing writes nothing.
    child->edits().commitPending();
    EXPECT_EQ(p->bBoxL, 150);
    EXPECT_EQ(p->bBoxW, 100);
    EXPECT_EQ(p->offsetX, 0);
    EXPECT_FALSE(child->modified());
}

TEST_F(PaletteTest, WidthOfAPercentTableIsItsPercentage)
{
    auto* t = box<TableBox>(kTableBox, 150, 150, 200, 100);
    t->rows = 1;
    t->columns = 2;
    t->cells.resize(2);
    t->widthUnit = kUnitPercent;
    t->widthValue = 50;
    child->selectionChanged();
    EXPECT_EQ(prop->common->edW->text(), "50%");
    enter(prop->common->edW, "120%");
    EXPECT_EQ(t->widthValue, 100);
    // The cells are laid out on 100 % of the 640-pixel page.
    EXPECT_EQ(t->cells[1].bBoxL, 320);
    enter(prop->common->edW, "30");
    EXPECT_EQ(t->widthValue, 30);
    EXPECT_EQ(prop->common->edW->text(), "30%");
}

TEST_F(PaletteTest, FlagsAreWrittenTogetherAndFollowingTheMasterTakesItsSettings)
{
    Preferences prefs;
    PageHeaderList* page = child->currentPage;
    PageHeaderList* master = addPage(child->doc, true, prefs);
    PageObjectBase* item = createObjectFromDrag(child->doc, *master, kGraphicTextBox, 120, 130, 220, 180, 1.0, prefs);
    applyMasterPage(child->doc, *master, *page);
    child->showPage(page->pageNumber);
    PageObjectBase* copy = page->objects.tail();
    ASSERT_EQ(copy->masterObject, item);
    child->selectObject(copy);
    EXPECT_TRUE(prop->common->cbMaster->isVisibleTo(prop));
    EXPECT_TRUE(prop->common->cbMaster->isChecked());

    // An edit of the copy on its page stops it following the master.
    enter(prop->common->edX, "70");
    EXPECT_EQ(copy->bBoxL, 170);
    EXPECT_FALSE(copy->useMasterSettings);
    EXPECT_FALSE(prop->common->cbMaster->isChecked());
    prop->common->cbLock->click();
    EXPECT_TRUE(copy->locked);
    EXPECT_TRUE(copy->visible);
    EXPECT_TRUE(page->changed);
    // Following it again takes the master's settings at once, and stays.
    prop->common->cbMaster->click();
    EXPECT_TRUE(copy->useMasterSettings);
    EXPECT_EQ(copy->bBoxL, 120);
    EXPECT_FALSE(copy->locked);
    EXPECT_TRUE(prop->common->cbMaster->isChecked());

    PageObjectBase* own = box(kGraphicTextBox);
    EXPECT_FALSE(prop->common->cbMaster->isVisibleTo(prop)) << "only a linked box shows the master flag";
    prop->common->cbVisible->click();
    EXPECT_FALSE(own->visible);
}

TEST_F(PaletteTest, TypingGoesToTheObjectItWasTypedForWhenTheSelectionMoves)
{
    auto* a = box<FormButton>(kFormButton);
    auto* b = box<FormButton>(kFormButton, 300, 300);
    const std::string bName = b->name;
    child->selectObject(a);
    auto* tab = static_cast<PropertyFieldTab*>(prop->tab("Button"));
    type(tab->field<QLineEdit>("Name:"), "alpha");
    // The page list moves on without the window committing first.
    child->currentPage->objects.setCurrent(b);
    child->selectionChanged();
    EXPECT_EQ(a->name, "alpha");
    EXPECT_EQ(b->name, bName);
    EXPECT_EQ(tab->field<QLineEdit>("Name:")->text(), QString::fromStdString(bName));
    // And through the window: a selection change commits first.
    type(tab->field<QLineEdit>("Name:"), "beta");
    child->selectObject(a);
    EXPECT_EQ(b->name, "beta");
    EXPECT_EQ(tab->field<QLineEdit>("Name:")->text(), "alpha");
}

TEST_F(PaletteTest, TheTabsOfEachSelection)
{
    struct Case {
        std::int32_t kind;
        QStringList tabs;
        QString front;
    };
    const Case cases[] = {
        {kGraphicTextBox, {"Text", "Build Settings"}, "Text"},
        {kPictureBox, {"Picture", "Build Settings"}, "Picture"},
        {kFormButton, {"Build Settings", "Button"}, "Button"},
        {kFormCheckBox, {"Build Settings", "Check"}, "Check"},
        {kFormTextField, {"Build Settings", "Text Field"}, "Text Field"},
        {kFormTextArea, {"Build Settings", "Text Area"}, "Text Area"},
        {kFormList, {"Build Settings", "List Box"}, "List Box"},
        {kMediaBox, {"Media"}, "Media"},
        {kLineBox, {"Build Settings", "Line"}, "Line"},
        {kHtmlTextBox, {"HTML Box"}, "HTML Box"},
        {0, {"Page", "Page Style"}, "Page"},
        {kHotSpot, {"Page", "Page Style"}, "Page"}, // a hot spot leaves the tabs as they were
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind == 0)
            child->selectObject(nullptr);
        else
            box(c.kind);
        QStringList shown;
        for (const char* caption : PropertyPalette::kTabCaptions)
            if (prop->tabShown(caption))
                shown << caption;
        EXPECT_EQ(shown, c.tabs);
        EXPECT_EQ(prop->frontTab(), c.front);
        EXPECT_EQ(prop->common->isVisibleTo(prop), c.kind != 0);
    }
}

TEST_F(PaletteTest, FormControlAndLineTabsStoreTheirFields)
{
    struct Case {
        std::int32_t kind;
        const char* tab;
        const char* label;
        std::function<void(QWidget*)> act;
        std::function<QVariant(PageObjectBase&)> stored;
        QVariant expected;
    };
    auto typed = [](const char* text) { return [text](QWidget* w) { enter(qobject_cast<QLineEdit*>(w), text); }; };
    auto click = [](QWidget* w) { qobject_cast<QCheckBox*>(w)->click(); };
    auto pick = [](int i) {
        return [i](QWidget* w) {
            auto* c = qobject_cast<QComboBox*>(w);
            c->setCurrentIndex(i);
            emit c->activated(i);
        };
    };
    const Case cases[] = {
        {kFormButton, "Button", "Name:", typed("send"), [](PageObjectBase& o) { return QVariant(QString::fromStdString(static_cast<FormButton&>(o).name)); }, "send"},
        {kFormButton, "Button", "Type", pick(1), [](PageObjectBase& o) { return QVariant(static_cast<FormButton&>(o).buttonType); }, 1},
        {kFormCheckBox, "Check", "Text:", typed("Agree"), [](PageObjectBase& o) { return QVariant(QString::fromStdString(static_cast<FormCheckBox&>(o).text)); }, "Agree"},
        {kFormCheckBox, "Check", "Selected", click, [](PageObjectBase& o) { return QVariant(static_cast<FormCheckBox&>(o).selected); }, true},
        {kFormTextField, "Text Field", "Max Length:", typed("40"), [](PageObjectBase& o) { return QVariant(static_cast<FormTextField&>(o).maxLength); }, 40},
        {kFormTextField, "Text Field", "Password", click, [](PageObjectBase& o) { return QVariant(static_cast<FormTextField&>(o).password); }, true},
        {kFormTextArea, "Text Area", "Name:", typed("comments"), [](PageObjectBase& o) { return QVariant(QString::fromStdString(static_cast<FormTextArea&>(o).name)); }, "comments"},
        {kFormTextArea, "Text Area", "Wrap Text", click, [](PageObjectBase& o) { return QVariant(static_cast<FormTextArea&>(o).wrap); }, 0},
        {kLineBox, "Line", "Line Width:", typed("thick"), [](PageObjectBase& o) { return QVariant(static_cast<LineBox&>(o).lineWidth); }, 1},
        {kLineBox, "Line", "Line Width:", typed("5"), [](PageObjectBase& o) { return QVariant(static_cast<LineBox&>(o).lineWidth); }, 5},
        {kLineBox, "Line", "Line Type", pick(1), [](PageObjectBase& o) { return QVariant(static_cast<LineBox&>(o).lineType); }, 1},
        {kTableBox, "Table", "Cell Spacing:", typed("4"), [](PageObjectBase& o) { return QVariant(static_cast<TableBox&>(o).cellSpacing); }, 4},
        {kTableBox, "Table", "Border Width:", typed("thick"), [](PageObjectBase& o) { return QVariant(static_cast<TableBox&>(o).borderWidth); }, 0},
        {kTableBox, "Table", "Table Height in:", pick(1), [](PageObjectBase& o) { return QVariant(static_cast<TableBox&>(o).heightUnit); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tab) + " " + c.label);
        PageObjectBase* o = box(c.kind);
        child->currentPage->changed = false;
        auto* tab = static_cast<PropertyFieldTab*>(prop->tab(c.tab));
        QWidget* w = tab->field(c.label);
        ASSERT_NE(w, nullptr);
        const QVariant before = c.stored(*o);
        c.act(w);
        EXPECT_EQ(c.stored(*o), c.expected);
        EXPECT_EQ(child->currentPage->changed, c.stored(*o) != before) << "a write that changes the box marks its page";
    }
    // The text area's memo is written when it is left.
    auto* area = box<FormTextArea>(kFormTextArea);
    auto* memo = static_cast<PropertyFieldTab*>(prop->tab("Text Area"))->field<QPlainTextEdit>("Text:");
    memo->setFocus();
    memo->insertPlainText("line one");
    child->edits().commitPending();
    EXPECT_EQ(area->text, "line one");
}

TEST_F(PaletteTest, TheListGridKeepsOneSelectedRow)
{
    auto* list = box<FormList>(kFormList);
    auto* tab = prop->tab<PropertyListBoxTab>();
    auto addChoice = [&](const char* choice, const char* value, bool selected) {
        dialogs.answer<ChoiceDialog>([=](ChoiceDialog& d) {
            d.edChoice->setText(choice);
            d.mValue->setPlainText(value);
            d.cbSelected->setChecked(selected);
            return QDialog::Accepted;
        });
        tab->btAdd->click();
    };
    addChoice("Small", "s", true);
    addChoice("Large", "l", false);
    EXPECT_EQ(list->items, (std::vector<std::string>{"Small=s", "Large=l"}));
    EXPECT_EQ(list->selectedItem, 1);
    // Marking a second row takes the mark from the first.
    tab->grid->setCurrentCell(1, 0);
    dialogs.answer<ChoiceDialog>([](ChoiceDialog& d) {
        EXPECT_EQ(d.edChoice->text(), "Large");
        d.cbSelected->setChecked(true);
        return QDialog::Accepted;
    });
    tab->btEdit->click();
    EXPECT_EQ(list->selectedItem, 2);
    EXPECT_EQ(tab->grid->item(0, 2)->text(), "");
    EXPECT_EQ(tab->grid->item(1, 2)->text(), "X");
    // Moving follows the row; "Multiple" takes effect at once.
    tab->btUp->click();
    EXPECT_EQ(list->items, (std::vector<std::string>{"Large=l", "Small=s"}));
    EXPECT_EQ(list->selectedItem, 1);
    EXPECT_EQ(tab->grid->currentRow(), 0);
    const bool multiple = list->multiple;
    tab->cbMultiple->click();
    EXPECT_EQ(list->multiple, !multiple);
    tab->btDelete->click();
    EXPECT_EQ(list->items, (std::vector<std::string>{"Small=s"}));
    EXPECT_EQ(list->selectedItem, 0);
    enter(tab->edSize, "many");
    EXPECT_EQ(list->size, 1);
}

TEST_F(PaletteTest, TextTabFormatsTheBoxWithAnUndoStep)
{
    auto* t = box<GraphicTextBox>(kGraphicTextBox);
    t->fontSize = 12;
    child->selectionChanged();
    auto* tab = prop->tab<PropertyTextTab>();
    tab->sbBold->click();
    tab->sbItalic->click();
    EXPECT_TRUE(t->bold && t->italic);
    EXPECT_FALSE(tab->sbNormal->isChecked());
    tab->sbCenter->click();
    EXPECT_EQ(t->align, kAlignCentre);
    for (const char* size : {"0", "", "big"}) {
        enter(tab->cbSize->lineEdit(), size);
        EXPECT_EQ(t->fontSize, 12) << "'" << size << "' keeps the size";
    }
    enter(tab->cbSize->lineEdit(), "18");
    EXPECT_EQ(t->fontSize, 18);
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(t->fontSize, 12);
    EXPECT_TRUE(t->bold && t->italic) << "one step back only";
    tab->sbNormal->click();
    EXPECT_FALSE(t->bold || t->italic || t->underline);
}

TEST_F(PaletteTest, PictureTabScalesOffsetsAndRefusesABadScale)
{
    auto* p = box<PictureBox>(kPictureBox);
    auto* tab = prop->tab<PropertyPictureTab>();
    EXPECT_EQ(tab->edScaleX->text(), "100");
    type(tab->edScaleY, "25.5");
    enter(tab->edScaleX, "50");
    EXPECT_DOUBLE_EQ(p->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(p->scaleY, 0.255) << "either edit writes both";
    EXPECT_EQ(tab->edScaleY->text(), "25.5");
    for (const char* bad : {"0", "-10", "half", "1e9"}) {
        enter(tab->edScaleX, bad);
        EXPECT_DOUBLE_EQ(p->scaleX, 0.5) << bad;
        EXPECT_DOUBLE_EQ(p->scaleY, 0.255) << bad;
        EXPECT_EQ(tab->edScaleX->text(), "50") << bad;
    }
    EXPECT_EQ(ui.messages.size(), 4u);
    EXPECT_EQ(ui.messages.back().text, "'1e9' is not a valid scale: enter a percentage above 0 and up to 100000");
    EXPECT_EQ(ui.messages[2].text, "'half' is not a valid floating point value");
    enter(tab->edOffsetX, "7");
    enter(tab->edOffsetY, "none");
    EXPECT_EQ(p->offsetX, 7);
    EXPECT_EQ(p->offsetY, 0);
    enter(tab->edRotation, "tilt");
    EXPECT_EQ(p->rotation, 0);
    // Placement is an undo step; writes that changed nothing took none.
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(p->offsetX, 0);
}

TEST_F(PaletteTest, ExportFormatDecidesTheOptionsShown)
{
    auto* p = box<PictureBox>(kPictureBox);
    auto* build = prop->tab<PropertyBuildTab>();
    auto* picture = prop->tab<PropertyPictureTab>();
    auto choose = [&](int format) {
        build->cbExportAs->setCurrentIndex(format);
        emit build->cbExportAs->activated(format);
    };
    choose(kExportJPEG);
    EXPECT_EQ(p->expformat, kExportJPEG);
    EXPECT_TRUE(build->gbJPEG->isVisibleTo(build));
    EXPECT_FALSE(build->gbGIF->isVisibleTo(build));
    EXPECT_FALSE(picture->btSetColor->isEnabled());
    type(build->edQuality, "40");
    key(build->edQuality, Qt::Key_Return);
    EXPECT_EQ(p->exportSettings.jpegQuality, 40);
    choose(kExportGIF);
    EXPECT_TRUE(build->gbGIF->isVisibleTo(build));
    EXPECT_TRUE(picture->btSetColor->isEnabled());
    build->tbColors->setValue(16);
    EXPECT_EQ(p->exportSettings.gifColors, 16);
    EXPECT_EQ(build->edColors->text(), "16");
    enter(build->edColors, "lots");
    EXPECT_EQ(p->exportSettings.gifColors, 256);
    choose(kExportHTML);
    EXPECT_FALSE(build->cbBilinear->isEnabled());
    EXPECT_TRUE(build->cbPassThrough->isVisibleTo(build));
    box(kGraphicTextBox);
    EXPECT_FALSE(build->cbPassThrough->isVisibleTo(build)) << "pass-through is for pictures only";
}

TEST_F(PaletteTest, PassThroughOnAHalfScaledPictureFitsTheBoxToIt)
{
    auto* p = box<PictureBox>(kPictureBox, 150, 150, 100, 50);
    p->file = "/pictures/photo.jpg";
    p->sourceWidth = 200;
    p->sourceHeight = 100;
    p->storedWidth = 200;
    p->storedHeight = 100;
    p->scaleX = p->scaleY = 0.5;
    p->offsetX = 5;
    p->offsetY = 3;
    child->selectionChanged();
    prop->tab<PropertyBuildTab>()->cbPassThrough->click();
    EXPECT_TRUE(p->passThrough);
    EXPECT_DOUBLE_EQ(p->scaleX, 1.0);
    EXPECT_DOUBLE_EQ(p->scaleY, 1.0);
    EXPECT_EQ(p->offsetX, 0);
    EXPECT_EQ(p->offsetY, 0);
    EXPECT_EQ(p->bBoxW, 200);
    EXPECT_EQ(p->bBoxH, 100);
    EXPECT_EQ(prop->tab<PropertyPictureTab>()->edScaleX->text(), "100");
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_DOUBLE_EQ(p->scaleX, 0.5);
    EXPECT_EQ(p->bBoxW, 100);

    // A box without a picture size is left as it is.
    auto* empty = box<PictureBox>(kPictureBox);
    empty->scaleX = 0.5;
    prop->tab<PropertyBuildTab>()->cbPassThrough->click();
    EXPECT_TRUE(empty->passThrough);
    EXPECT_EQ(empty->bBoxW, 100);
}

TEST_F(PaletteTest, MediaTypeDecidesWhatIsWritten)
{
    auto* m = box<MediaBox>(kMediaBox);
    auto* tab = prop->tab<PropertyMediaTab>();
    auto choose = [&](int type) {
        tab->cbMediaType->setCurrentIndex(type);
        emit tab->cbMediaType->activated(type);
    };
    choose(kMediaDownload);
    EXPECT_TRUE(tab->edDownload->isVisibleTo(tab));
    enter(tab->edDownload, "Get the file");
    EXPECT_EQ(m->caption, "Get the file");
    choose(kMediaPDF);
    EXPECT_TRUE(tab->gbPDF->isVisibleTo(tab));
    enter(tab->edShowPage, "3");
    tab->cbShowThumbnails->click();
    EXPECT_EQ(m->params[0], "3");
    EXPECT_EQ(m->params[2], "false");
    EXPECT_EQ(m->params[4], "bookmarks");
    EXPECT_EQ(m->params[5], "false");
    choose(kMediaFlash);
    EXPECT_FALSE(tab->edDownload->isVisibleTo(tab));
    EXPECT_TRUE(tab->edDownload->text().isEmpty());
    EXPECT_EQ(m->params[0], "") << "every parameter is emptied first";
    EXPECT_EQ(m->mediaType, kMediaFlash);
}

TEST_F(PaletteTest, OpacityRepaintsOnceTheBarRests)
{
    auto* p = box<PictureBox>(kPictureBox);
    int edits = 0;
    QObject counting;
    QObject::connect(child, &DocumentWindow::documentEdited, &counting, [&] { ++edits; });
    for (int v = 90; v >= 40; v -= 10)
        prop->common->tbOpacity->setValue(v);
    EXPECT_EQ(prop->common->edOpacity->text(), "40%");
    EXPECT_EQ(edits, 0);
    wait(600);
    EXPECT_EQ(p->opacity, 40);
    EXPECT_EQ(edits, 1);
    // A value not yet written goes with the box when the selection moves.
    prop->common->tbOpacity->setValue(70);
    box(kGraphicTextBox);
    EXPECT_EQ(p->opacity, 70);
}

TEST_F(PaletteTest, PageTabsWriteThePageSettings)
{
    child->selectObject(nullptr);
    auto* page = prop->tab<PropertyPageTab>();
    auto* pageStyle = prop->tab<PropertyPageStyleTab>();
    PageHeaderList* p = child->currentPage;
    p->changed = false;
    int titles = 0;
    QObject counting;
    QObject::connect(child, &DocumentWindow::pagesChanged, &counting, [&] { ++titles; });
    type(page->edTitle, "Welcome");
    EXPECT_EQ(p->title, "page 1") << "nothing before the field is left";
    child->edits().commitPending();
    EXPECT_EQ(p->title, "Welcome");
    EXPECT_EQ(titles, 1) << "the page lists are told";
    EXPECT_TRUE(p->changed);
    page->cbAlign->setCurrentIndex(kPageRight);
    emit page->cbAlign->activated(kPageRight);
    EXPECT_EQ(p->pageAlign, kPageRight);
    enter(page->edPageW, "800");
    EXPECT_EQ(p->pageW, 800);
    enter(page->edPageH, "tall");
    EXPECT_EQ(p->pageH, 480);
    enter(page->edPageW, "5");
    EXPECT_EQ(p->pageW, 800);
    EXPECT_EQ(ui.messages.back().text, "The page size could no be changed. The minium page width is 10 pixels.");

    auto s = std::make_unique<StyleSheet>();
    s->name = "Link";
    s->refID = 4242;
    child->doc.styles.append(std::move(s));
    prop->refill(child);
    ASSERT_EQ(pageStyle->cbVisited->count(), 2);
    pageStyle->cbVisited->setCurrentIndex(1);
    emit pageStyle->cbVisited->activated(1);
    EXPECT_EQ(p->linkStyles[5], 4242);
    EXPECT_EQ(p->linkStyles[1], -1);
    pageStyle->btClear->click();
    EXPECT_TRUE(p->bgImage.empty());

    Preferences prefs;
    PageHeaderList* master = addPage(child->doc, true, prefs);
    child->showPage(master->pageNumber);
    EXPECT_FALSE(page->edFile->isVisibleTo(page));
    EXPECT_FALSE(page->lbMaster->isVisibleTo(page));
}

TEST_F(PaletteTest, CellTabEditsTheCurrentCell)
{
    auto* t = box<TableBox>(kTableBox, 150, 150, 200, 100);
    t->rows = 1;
    t->columns = 2;
    t->cells.resize(2);
    child->selection().setCurrentCell(&t->cells[1]);
    EXPECT_EQ(prop->frontTab(), "Cell");
    for (const char* caption : {"Cell", "Table", "Picture", "Text", "Build Settings"})
        EXPECT_TRUE(prop->tabShown(caption)) << caption;
    auto* tab = prop->tab<PropertyCellTab>();
    tab->cbAlign->setCurrentIndex(kVAlignBottom);
    emit tab->cbAlign->activated(kVAlignBottom);
    EXPECT_EQ(t->cells[1].verticalAlign, kVAlignBottom);
    EXPECT_EQ(t->cells[0].verticalAlign, kVAlignTop);

    dialogs.answer<ExtendedAttributesDialog>([](ExtendedAttributesDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Extended Attributes for <TD>");
        EXPECT_FALSE(d.edDiv->isVisibleTo(&d));
        d.edTag->setText("nowrap");
        return int(QDialog::Accepted);
    });
    tab->btCellExtended->click();
    EXPECT_EQ(t->cells[1].extTag, "nowrap");

    dialogs.answer<RowMarkupDialog>([](RowMarkupDialog& d) {
        d.cbWhere->setCurrentIndex(2);
        d.mMarkup->setPlainText("<!-- row end -->");
        d.cbWhere->setCurrentIndex(0);
        d.mMarkup->setPlainText("<!-- row -->");
        return QDialog::Accepted;
    });
    tab->btRowMarkup->click();
    EXPECT_EQ(t->cells[1].strings[1], "<!-- row -->");
    EXPECT_EQ(t->cells[1].strings[3], "<!-- row end -->");
    dialogs.answer<RowMarkupDialog>([](RowMarkupDialog& d) {
        d.mMarkup->setPlainText("discarded");
        return QDialog::Rejected;
    });
    tab->btRowMarkup->click();
    EXPECT_EQ(t->cells[1].strings[1], "<!-- row -->");

    // The text tab formats the cell's text.
    prop->tab<PropertyTextTab>()->sbBold->click();
    EXPECT_TRUE(t->cells[1].text.bold);
    EXPECT_FALSE(t->cells[0].text.bold);
}

namespace {

// An HTML editor that only records what it is asked.
class RecordingEditor : public HtmlEditorBridge {
public:
    HtmlEditorState now;
    QStringList calls;
    HtmlEditorState state() const override { return now; }
    void restoreSelection() override { calls << "restore"; }
    void setFontName(const QString& n) override { calls << "font " + n; }
    void setFontSize(int s) override { calls << "size " + QString::number(s); }
    void toggleBold() override { calls << "bold"; }
    void toggleItalic() override { calls << "italic"; }
    void toggleUnderline() override { calls << "underline"; }
    void setJustification(int j) override { calls << "justify " + QString::number(j); }
    void setParagraphStyle(const QString& s) override { calls << "style " + s; }
    void indent(bool more) override { calls << (more ? "indent" : "outdent"); }
    void setTextColour(Colour c) override { calls << "text " + QString::number(c, 16); }
    void setBackgroundColour(Colour c) override { calls << "back " + QString::number(c, 16); }
    void pictureProperties() override { calls << "picture"; }
    void hyperlinkProperties() override { calls << "link"; }
    void tableProperties() override { calls << "table"; }
    void cellProperties() override { calls << "cell"; }
};

} // namespace

TEST_F(PaletteTest, HtmlTabDrivesTheOpenEditor)
{
    box(kHtmlTextBox);
    auto* tab = prop->tab<PropertyHtmlTab>();
    EXPECT_FALSE(tab->gbFont->isVisibleTo(tab));
    EXPECT_TRUE(tab->btSource->isVisibleTo(tab));

    RecordingEditor editor;
    editor.now.fontSize = 3;
    editor.now.bold = true;
    editor.now.justification = 2;
    editor.now.paragraphStyles = {"Normal", "&Heading 1"};
    child->setHtmlEditor(&editor);
    child->selectionChanged();
    EXPECT_TRUE(tab->gbFont->isVisibleTo(tab));
    EXPECT_FALSE(tab->btSource->isVisibleTo(tab));
    EXPECT_EQ(tab->cbSize->currentText(), "3  (12 pt)");
    EXPECT_TRUE(tab->sbBold->isChecked());
    EXPECT_TRUE(tab->sbJustify[1]->isChecked());
    EXPECT_FALSE(tab->btTable->isEnabled());

    tab->sbItalic->click();
    tab->sbJustify[3]->click();
    tab->cbStyle->setCurrentIndex(1);
    emit tab->cbStyle->activated(1);
    tab->cbSize->setCurrentIndex(6);
    emit tab->cbSize->activated(6);
    EXPECT_EQ(editor.calls, (QStringList{"restore", "italic", "restore", "justify 4", "restore", "style Heading 1",
                                         "restore", "size 7"}));
    // What the editor reports shows at once.
    editor.now.tableSelected = true;
    editor.now.italic = true;
    emit editor.stateChanged();
    EXPECT_TRUE(tab->btTable->isEnabled());
    EXPECT_TRUE(tab->sbItalic->isChecked());
    child->setHtmlEditor(nullptr);
}

TEST_F(PaletteTest, TheClickedColourBecomesTransparentInTheGif)
{
    // A 20 x 10 picture, red on the left half and blue on the right, 200 % at (5, 4).
    QImage halves(20, 10, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    const std::string file = dir.file("halves.png");
    ASSERT_TRUE(halves.save(QString::fromStdString(file)));
    auto* p = box<PictureBox>(kPictureBox, 150, 150, 60, 30);
    ImportSession session{child->doc, child->swapFile.toStdString(), child->prefs, *child->currentPage, ui};
    ASSERT_TRUE(getPicture(session, file, *p, *p, false));
    p->scaleX = p->scaleY = 2.0;
    p->offsetX = 5;
    p->offsetY = 4;
    p->bgclr = kNoColour;
    p->expformat = kExportGIF;
    child->selectionChanged();
    auto* tab = prop->tab<PropertyPictureTab>();

    dialogs.answer<TransparentColorDialog>([](TransparentColorDialog& d) {
        d.pick(QPoint(15, 5));
        return QDialog::Rejected;
    });
    tab->btSetColor->click();
    EXPECT_EQ(p->transparentColor, kNoColour) << "Cancel changes nothing";

    dialogs.answer<TransparentColorDialog>([](TransparentColorDialog& d) {
        EXPECT_EQ(d.image().size(), QSize(20, 20)) << "the strip above the stored picture";
        d.pick(QPoint(15, TransparentColorDialog::kStrip + 3)); // a blue pixel
        return QDialog::Accepted;
    });
    tab->btSetColor->click();
    EXPECT_EQ(p->transparentColor, 0xFF0000);
    // Where that pixel lands in the box: the offset plus its centre at 200 %.
    EXPECT_EQ(p->transpix, (PointXY{5 + 31, 4 + 7}));

    auto gifOf = [&](const char* name) {
        SitePictureRenderer renderer(child->swapFile.toStdString());
        const std::string out = dir.file(name);
        EXPECT_TRUE(renderer.writePictureBox(*p, "", out, true, p->transpix, ui).ok);
        return QImage(QString::fromStdString(out));
    };
    const QImage gif = gifOf("box.gif");
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(qAlpha(gif.pixel(5 + 30, 4 + 10)), 0) << "the blue half";
    EXPECT_EQ(qAlpha(gif.pixel(5 + 10, 4 + 10)), 255) << "the red half";
    EXPECT_EQ(gif.pixel(5 + 10, 4 + 10) & 0xFFFFFF, 0xFF0000u);

    // The strip's white: the picture has none, so nothing of it becomes transparent.
    dialogs.answer<TransparentColorDialog>([](TransparentColorDialog& d) {
        d.pick(QPoint(15, 5));
        return QDialog::Accepted;
    });
    tab->btSetColor->click();
    EXPECT_EQ(p->transparentColor, 0xFFFFFF);
    EXPECT_EQ(p->transpix, (PointXY{-1, -1}));
    EXPECT_FALSE(gifOf("strip.gif").hasAlphaChannel());
    tab->btClearColor->click();
    EXPECT_EQ(p->transparentColor, kNoColour);
}

TEST_F(PaletteTest, TheObjectsOwnTabComesFirst)
{
    // The visible tabs, left to right.
    auto shownTabs = [&] {
        QStringList out;
        for (int i = 0; i < prop->PageControl->count(); ++i)
            if (prop->PageControl->isTabVisible(i))
                out << prop->PageControl->tabText(i);
        return out;
    };
    const std::pair<std::int32_t, QStringList> cases[] = {
        {kLineBox, {"Line", "Build Settings"}},     {kFormButton, {"Button", "Build Settings"}},
        {kFormList, {"List Box", "Build Settings"}}, {kFormTextField, {"Text Field", "Build Settings"}},
        {kGraphicTextBox, {"Text", "Build Settings"}}, {kPictureBox, {"Picture", "Build Settings"}},
    };
    for (const auto& [kind, tabs] : cases) {
        box(kind);
        EXPECT_EQ(shownTabs(), tabs) << kind;
        EXPECT_EQ(prop->PageControl->currentWidget(), prop->tab(tabs.front())) << kind;
    }
    child->selectObject(nullptr);
    EXPECT_EQ(shownTabs(), (QStringList{"Page", "Page Style"}));
}
