/*
 * Runs the Style palette: a Colors page whose list applies a colour to the border, text or fill of
 * the selection or to the page background, and a Style Sheets page whose list applies a style
 * sheet to the selected object. Both lists apply an entry on a click, on Enter or on a move with
 * the keys. The four target buttons choose where a colour goes, and showTargets enables only the
 * targets the selection has. Each change commits pending editor text before it opens an edit on
 * the window's edit session. After a modal dialog closes, the document is checked again before
 * anything is written. refill rebuilds both lists from the document and clears their selection
 * when a different document comes in.
 */
#include "shell/palettes/StylePalette.h"

#include "builder/notation/ColourMaths.h"
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "model/Colours.h"
#include "model/PageObjects.h"
#include "shell/dialogs/ColourList.h"
#include "shell/dialogs/ColourOptionsDialog.h"
#include "shell/dialogs/DeleteDialogs.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/dialogs/StyleSheetDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

// The hint serves as both tooltip and accessible name, so screen readers announce what the bare
// "+" and "-" captions do.
QPushButton* button(const char* name, const char* text, const char* hint)
{
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    return b;
}

// What an edit of the document's colours or styles records of the objects it changes.
BeforeObjectChange touching(EditSession::Edit& edit)
{
    // The callback holds a reference to the edit, so it is only good while that edit lives; each
    // caller passes it straight into one call.
    return [&edit](PageHeaderList& page, PageObjectBase& o) { edit.touch(&o, &page); };
}

} // namespace

// Writes a colour and the reference ID of its list entry to a target on the window's current page;
// with no current page nothing changes. Page sets the page background. The other targets need a
// selected object and go to the current table cell when there is one, else to the object, inside
// one edit that captures and touches the object.
void applyColour(DocumentWindow& child, ColourTarget target, Colour c, std::int32_t refID)
{
    PageHeaderList* page = child.currentPage;
    if (!page)
        return;
    // The editor's pending text is stored before the colour edit begins.
    child.edits().commitPending();
    if (target == ColourTarget::Page) {
        if (page->bgColor == c && page->bgColorRefID == refID)
            return;
        auto edit = child.edits().begin();
        edit.touchPage(page);
        page->bgColor = c;
        page->bgColorRefID = refID;
        return;
    }
    PageObjectBase* box = child.selectedItem();
    if (!box)
        return;
    TableCell* cell = child.selection().currentCell();
    // The HTML editor is used only when the selection is an HTML text box.
    HtmlEditorBridge* editor = as<HtmlTextBox>(box) ? child.htmlEditor() : nullptr;
    auto edit = child.edits().begin();
    edit.capture(box);
    edit.touch(box);
    switch (target) {
    case ColourTarget::Border:
        if (cell) {
            // The cell's own border colour carries no reference ID; only its picture copy records
            // one.
            cell->brdclr = c;
            cell->picture.brdclr = c;
            cell->picture.brdclrRefID = refID;
        } else {
            // A border of width 0 that had a colour shows the new one 1 pixel wide.
            if (box->brdsize == 0 && box->brdclr != kNoColour)
                box->brdsize = 1;
            box->brdclr = c;
            box->brdclrRefID = refID;
        }
        break;
    case ColourTarget::Text:
        if (auto* text = as<GraphicTextBox>(box)) {
            text->textColor = c;
            text->textColorRefID = refID;
        } else if (editor) {
            // The editor colours its own selection, so that selection is put back first; no
            // reference ID is stored in this case.
            editor->restoreSelection();
            editor->setTextColour(c);
        } else if (cell) {
            cell->text.textColor = c;
            cell->text.textColorRefID = refID;
        }
        break;
    case ColourTarget::Fill:
        if (cell) {
            cell->picture.bgclr = cell->bgclr = c;
            cell->picture.bgclrRefID = cell->bgclrRefID = refID;
        } else {
            // An open HTML editor gets the background as well, and the box keeps it too.
            if (editor)
                editor->setBackgroundColour(c);
            box->bgclr = c;
            box->bgclrRefID = refID;
        }
        break;
    // Page was handled above, before the edit was opened.
    case ColourTarget::Page: break;
    }
}

StylePalette::StylePalette(PaletteHost& host) : Palette(host, "Style")
{
    setObjectName("frmStyle");
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(2, 2, 2, 2);
    pages = new QTabWidget;
    pages->setObjectName("pages");
    col->addWidget(pages);

    auto* colours = new QWidget;
    auto* colourCol = new QVBoxLayout(colours);
    auto* targets = new QHBoxLayout;
    sbOutLineClr = toolButton("sbOutLineClr", "Border", "", true);
    sbOutLineClr->setAccessibleName("Border Color"); // the button has no hint
    sbTextClr = toolButton("sbTextClr", "Text", "Text Color", true);
    sbFillClr = toolButton("sbFillClr", "Fill", "Background Color", true);
    sbPageColor = toolButton("sbPageColor", "Page", "Page Color", true);
    auto* group = new QButtonGroup(this);
    for (QToolButton* b : {sbOutLineClr, sbTextClr, sbFillClr, sbPageColor}) {
        group->addButton(b);
        targets->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] {
            // wanted_ keeps the user's choice even when showTargets later checks a different
            // button.
            wanted_ = b;
            targetClicked();
        });
    }
    // Fill is the starting target.
    sbFillClr->setChecked(true);
    wanted_ = sbFillClr;
    targets->addStretch();
    colourCol->addLayout(targets);
    lbTarget = new QLabel;
    lbTarget->setObjectName("lbTarget");
    colourCol->addWidget(lbTarget);
    // Each page: its list over the add, edit and delete buttons.
    auto listPage = [](QVBoxLayout* column, const char* name, const char* caption,
                       std::initializer_list<QPushButton*> buttons) {
        auto* list = new QListWidget;
        list->setObjectName(name);
        list->setAccessibleName(caption);
        column->addWidget(list, 1);
        auto* row = new QHBoxLayout;
        for (QPushButton* b : buttons)
            row->addWidget(b);
        column->addLayout(row);
        return list;
    };
    bColorAdd = button("bColorAdd", "+", "Add Color");
    bEditColor = button("bEditColor", "Edit", "Edit Color");
    bColorDelete = button("bColorDelete", "-", "Delete Color");
    lbColors = listPage(colourCol, "lbColors", "Colors", {bColorAdd, bEditColor, bColorDelete});
    lbColors->setItemDelegate(new ColourEntryDelegate(true, lbColors));
    lbColors->setUniformItemSizes(true);
    pages->addTab(colours, "Colors");

    auto* styles = new QWidget;
    sbAddStyle = button("sbAddStyle", "+", "Add Style Sheet");
    bEditStyle = button("bEditStyle", "Edit", "Edit Style Sheet");
    bDeleteStyle = button("bDeleteStyle", "-", "Delete Style Sheet");
    lbStyles = listPage(new QVBoxLayout(styles), "lbStyles", "Style Sheets", {sbAddStyle, bEditStyle, bDeleteStyle});
    // Row 0 is "None", so style sheet n sits at row n + 1.
    lbStyles->addItem("None");
    pages->addTab(styles, "Style Sheets");

    // A click (or Enter, or a move with the keys) on an entry applies it.
    connect(lbColors, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { colourClicked(lbColors->row(i)); });
    connect(lbColors, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { colourClicked(lbColors->row(i)); });
    // Mouse clicks already reach itemClicked, so here only key moves in the focused list apply;
    // rows changed by code or by the mouse just update the buttons.
    connect(lbColors, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QApplication::mouseButtons() == Qt::NoButton && lbColors->hasFocus())
            colourClicked(row);
        else
            enableButtons();
    });
    connect(lbStyles, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { styleClicked(lbStyles->row(i)); });
    connect(lbStyles, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { styleClicked(lbStyles->row(i)); });
    connect(lbStyles, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QApplication::mouseButtons() == Qt::NoButton && lbStyles->hasFocus())
            styleClicked(row);
        else
            enableButtons();
    });
    connect(bColorAdd, &QPushButton::clicked, this, &StylePalette::addColour);
    connect(bEditColor, &QPushButton::clicked, this, &StylePalette::editColour);
    connect(bColorDelete, &QPushButton::clicked, this, &StylePalette::deleteColour);
    connect(sbAddStyle, &QPushButton::clicked, this, &StylePalette::addStyle);
    connect(bEditStyle, &QPushButton::clicked, this, &StylePalette::editStyle);
    connect(bDeleteStyle, &QPushButton::clicked, this, &StylePalette::deleteStyle);
    // Starts with no document: buttons off and lists built from an empty document.
    refill(nullptr);
}

DocumentWindow* StylePalette::child() const { return document(); }

// Fill is the answer when none of the other three is checked.
ColourTarget StylePalette::target() const
{
    if (sbOutLineClr->isChecked())
        return ColourTarget::Border;
    if (sbTextClr->isChecked())
        return ColourTarget::Text;
    if (sbPageColor->isChecked())
        return ColourTarget::Page;
    return ColourTarget::Fill;
}

// No value means the target's button is disabled. The page needs only a current page; the other
// targets need a selected object that is not a guide, and a current cell's colours take the place
// of the box's.
std::optional<Colour> StylePalette::targetColour(ColourTarget t) const
{
    const DocumentWindow* c = child();
    if (!c || !c->currentPage)
        return std::nullopt;
    if (t == ColourTarget::Page)
        return c->currentPage->bgColor;
    const PageObjectBase* box = c->selectedItem();
    if (!box || box->objType == kGuide)
        return std::nullopt;
    const TableCell* cell = c->selection().currentCell();
    switch (t) {
    case ColourTarget::Border: return cell ? cell->brdclr : box->brdclr;
    case ColourTarget::Fill: return cell ? cell->bgclr : box->bgclr;
    case ColourTarget::Text:
        if (const auto* text = as<GraphicTextBox>(box))
            return text->textColor;
        if (cell)
            return cell->text.textColor;
        // The open HTML editor colours its selection; the colour varies with it.
        if (as<HtmlTextBox>(box) && c->htmlEditor())
            return kNoColour;
        return std::nullopt;
    case ColourTarget::Page: break;
    }
    return std::nullopt;
}

void StylePalette::showTargets()
{
    const std::pair<QToolButton*, ColourTarget> buttons[] = {
        {sbOutLineClr, ColourTarget::Border}, {sbTextClr, ColourTarget::Text},
        {sbFillClr, ColourTarget::Fill}, {sbPageColor, ColourTarget::Page}};
    for (const auto& [b, t] : buttons) {
        const std::optional<Colour> now = targetColour(t);
        b->setEnabled(now.has_value());
        // A disabled target shows the no-colour swatch.
        b->setIcon(swatchIcon(now.value_or(kNoColour)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The user's target while it applies to the selection, else Fill, else the page.
    QToolButton* shown = wanted_ && wanted_->isEnabled() ? wanted_ : sbFillClr->isEnabled() ? sbFillClr : sbPageColor;
    shown->setChecked(true);
    // Reads the group's checked button back, so the caption follows whichever button ended up
    // checked.
    const QAbstractButton* chosen = sbOutLineClr->group()->checkedButton();
    lbTarget->setText("Applies to: " + (chosen ? chosen->text() : QString()));
}

void StylePalette::showPage(int page) { pages->setCurrentIndex(page); }

void StylePalette::enableButtons()
{
    const bool doc = child() != nullptr;
    // Rows below kFixedColourEntries are fixed system colours, which can't be edited or deleted.
    bEditColor->setEnabled(doc && lbColors->currentRow() >= kFixedColourEntries);
    bColorDelete->setEnabled(doc && lbColors->currentRow() >= kFixedColourEntries);
    // Row 0 is "None", which has no style sheet to edit or delete.
    bEditStyle->setEnabled(doc && lbStyles->currentRow() > 0);
    bDeleteStyle->setEnabled(doc && lbStyles->currentRow() > 0);
    bColorAdd->setEnabled(doc);
    sbAddStyle->setEnabled(doc);
}

void StylePalette::refill(DocumentWindow* c)
{
    const bool other = c != shown_;
    shown_ = c;
    // A local empty document gives empty lists when no window is passed.
    Document empty;
    const Document& doc = c ? c->doc : empty;
    // Another document's lists start with nothing selected.
    if (other) {
        // Cleared before the lists are rebuilt, so an old row number is not carried into another
        // document.
        lbColors->setCurrentRow(-1);
        lbStyles->setCurrentRow(-1);
    }
    showColourEntries(lbColors, colourEntries(doc));
    QStringList styles{"None"};
    for (const StyleSheet* s : doc.styles)
        styles << QString::fromStdString(s->name);
    QStringList now;
    for (int i = 0; i < lbStyles->count(); ++i)
        now << lbStyles->item(i)->text();
    // Rebuilds only when the names differ, so a refill with the same styles keeps the selection
    // and the scroll position.
    if (now != styles) {
        const int row = lbStyles->currentRow();
        // Signals are blocked so that rebuilding fires no currentRowChanged and applies no style.
        const QSignalBlocker quiet(lbStyles);
        lbStyles->clear();
        lbStyles->addItems(styles);
        // Example: with three style sheets the list has 4 rows; if row 3 was selected and one
        // sheet is gone, 3 is not below the new count of 3, so nothing stays selected.
        lbStyles->setCurrentRow(row < lbStyles->count() ? row : -1);
    }
    enableButtons();
    showTargets();
}

void StylePalette::colourClicked(int index)
{
    DocumentWindow* c = child();
    if (!c)
        return;
    // Syncs the row with signals blocked, so currentRowChanged does not call back here.
    if (lbColors->currentRow() != index) {
        const QSignalBlocker quiet(lbColors);
        lbColors->setCurrentRow(index);
    }
    enableButtons();
    // A cleared row applies nothing.
    if (index < 0)
        return;
    // colourEntryAt maps the row to a colour and its reference ID; the fixed entries are included.
    const ColourEntry e = colourEntryAt(c->doc, index);
    applyColour(*c, target(), e.value, e.refID);
    // Repaints the list so its entries redraw after the target's colour changed.
    lbColors->viewport()->update();
}

// Selects the list row of the colour the new target refers to. Cells are not consulted, and Text
// only for graphic text boxes, so other cases leave the row as it was.
void StylePalette::targetClicked()
{
    showTargets();
    DocumentWindow* c = child();
    if (!c || !c->currentPage)
        return;
    std::optional<std::int32_t> ref;
    const PageObjectBase* box = c->selectedItem();
    switch (target()) {
    case ColourTarget::Border:
        if (box)
            ref = box->brdclrRefID;
        break;
    case ColourTarget::Fill:
        if (box)
            ref = box->bgclrRefID;
        break;
    case ColourTarget::Text:
        if (const auto* text = as<GraphicTextBox>(box))
            ref = text->textColorRefID;
        break;
    case ColourTarget::Page: ref = c->currentPage->bgColorRefID; break;
    }
    if (!ref)
        return;
    const int index = colourEntryIndex(c->doc, *ref);
    // An ID with no matching entry leaves the current row.
    if (index >= 0) {
        const QSignalBlocker quiet(lbColors);
        lbColors->setCurrentRow(index);
    }
    enableButtons();
    lbColors->viewport()->update();
}

void StylePalette::addColour()
{
    DocumentWindow* c = child();
    if (!c)
        return;
    // Pending text is committed before the modal dialog opens.
    c->edits().commitPending();
    auto& dlg = ownedDialog<ColourOptionsDialog>(*host_.hostWidget());
    dlg.setMessenger(&c->messenger());
    // Example: a document with 3 named colours proposes "New Color 4", starting from white.
    dlg.open("New Color " + QString::number(c->doc.colours.count() + 1), kWhite);
    // If the active document changed while the dialog was open, its result is dropped.
    if (dialogs().exec(dlg) != QDialog::Accepted || child() != c)
        return;
    auto edit = c->edits().begin();
    // The edit touches the document only when the colour was added.
    if (brevora::addColour(c->doc, dlg.edName->text().toStdString(), dlg.newColour(), c->messenger()))
        edit.touchDocument();
}

void StylePalette::editColour()
{
    DocumentWindow* c = child();
    if (!c)
        return;
    const int index = lbColors->currentRow();
    // Rows below kFixedColourEntries get this message instead of the dialog.
    if (index < kFixedColourEntries) {
        c->messenger().message("Edit Color", "System colors Red, Green, Blue, White, Black and None can not be edited.",
                               MessageIcon::Error);
        return;
    }
    // Named colours follow the fixed entries, so row r maps to colour r minus kFixedColourEntries.
    NamedColour* colour = c->doc.colours.at(index - kFixedColourEntries);
    if (!colour)
        return;
    c->edits().commitPending();
    auto& dlg = ownedDialog<ColourOptionsDialog>(*host_.hostWidget());
    dlg.setMessenger(&c->messenger());
    dlg.open(QString::fromStdString(colour->name), colour->value);
    // The colour is looked up again, since it may have been deleted while the dialog was open.
    if (dialogs().exec(dlg) != QDialog::Accepted || child() != c || c->doc.colours.indexOf(colour) < 0)
        return;
    auto edit = c->edits().begin();
    // touching(edit) records each object editColour changes before it is changed.
    if (!brevora::editColour(c->doc, *colour, dlg.edName->text().toStdString(), dlg.newColour(), touching(edit),
                             c->messenger()))
        return;
    edit.touchDocument();
    // Objects that use the colour may sit on any page, so everything is repainted.
    edit.repaintAll();
}

void StylePalette::deleteColour()
{
    DocumentWindow* c = child();
    if (!c)
        return;
    const int index = lbColors->currentRow();
    NamedColour* colour = index >= kFixedColourEntries ? c->doc.colours.at(index - kFixedColourEntries) : nullptr;
    if (!colour)
        return;
    c->edits().commitPending();
    const Colour shown = colour->value;
    // The chooser offers replacement colours for the deleted one and returns the chosen row, or -1
    // when cancelled.
    auto choose = [this, shown](const std::vector<ColourChoice>& choices) {
        auto& dlg = ownedDialog<DeleteColourDialog>(*host_.hostWidget());
        dlg.preset(shown, choices);
        return dialogs().exec(dlg) == QDialog::Accepted ? dlg.lbColors->currentIndex() : -1;
    };
    auto edit = c->edits().begin();
    if (!brevora::deleteColour(c->doc, *colour, choose, touching(edit), c->messenger()))
        return;
    edit.touchDocument();
    // The edit is committed here, before the list's selection is reset.
    edit.commit();
    // The entry went with its colour; nothing is selected afterwards.
    lbColors->setCurrentRow(-1);
    enableButtons();
}

void StylePalette::styleClicked(int index)
{
    // The row is synced and the buttons updated even with no document; applying needs a document
    // and a selected object.
    DocumentWindow* c = child();
    if (lbStyles->currentRow() != index) {
        const QSignalBlocker quiet(lbStyles);
        lbStyles->setCurrentRow(index);
    }
    enableButtons();
    if (!c || index < 0)
        return;
    PageObjectBase* box = c->selectedItem();
    if (!box)
        return;
    // Row 0 passes a null style sheet to applyStyle; row n passes style sheet n - 1.
    const StyleSheet* style = index > 0 ? c->doc.styles.at(index - 1) : nullptr;
    // A row with no matching style sheet applies nothing.
    if (index > 0 && !style)
        return;
    c->edits().commitPending();
    auto edit = c->edits().begin();
    edit.touch(box);
    applyStyle(style, *box);
}

void StylePalette::addStyle()
{
    DocumentWindow* c = child();
    if (!c)
        return;
    c->edits().commitPending();
    // With a selected object, the new style sheet is built from that object and only a name is
    // asked for; an empty or cancelled name, or a changed document, stops it.
    if (PageObjectBase* box = c->selectedItem()) {
        const std::optional<std::string> name =
            c->messenger().input("New Style Sheet", "Enter name for style sheet", "");
        if (!name || name->empty() || child() != c)
            return;
        auto edit = c->edits().begin();
        if (addStyleFromObject(c->doc, *name, *box, c->messenger()))
            edit.touchDocument();
        return;
    }
    // Without a selection, the full style sheet dialog builds the style and proposes a name with
    // the next number.
    auto& dlg = ownedDialog<StyleSheetDialog>(*host_.hostWidget());
    dlg.prepareNew(c->doc, "New Style Sheet " + QString::number(c->doc.styles.count() + 1));
    if (dialogs().exec(dlg) != QDialog::Accepted || child() != c)
        return;
    auto edit = c->edits().begin();
    if (brevora::addStyle(c->doc, dlg.style(c->doc), c->messenger()))
        edit.touchDocument();
}

void StylePalette::editStyle()
{
    DocumentWindow* c = child();
    const int index = lbStyles->currentRow();
    if (!c || index < 1)
        return;
    StyleSheet* style = c->doc.styles.at(index - 1);
    if (!style)
        return;
    c->edits().commitPending();
    auto& dlg = ownedDialog<StyleSheetDialog>(*host_.hostWidget());
    dlg.prepareEdit(c->doc, *style);
    // The style is checked again, since it may have been removed while the dialog was open.
    if (dialogs().exec(dlg) != QDialog::Accepted || child() != c || c->doc.styles.indexOf(style) < 0)
        return;
    auto edit = c->edits().begin();
    dlg.writeInto(c->doc, *style);
    // pushStyle carries the edited style to the objects that use it, and touching records each one
    // before it changes.
    pushStyle(c->doc, *style, touching(edit));
    edit.touchDocument();
    edit.repaintAll();
}

void StylePalette::deleteStyle()
{
    DocumentWindow* c = child();
    const int index = lbStyles->currentRow();
    StyleSheet* style = c && index > 0 ? c->doc.styles.at(index - 1) : nullptr;
    if (!style)
        return;
    c->edits().commitPending();
    // Returns the chosen replacement's index, or -1 when cancelled; the names are supplied by
    // deleteStyle.
    auto choose = [this](const std::vector<std::string>& names) {
        auto& dlg = ownedDialog<DeleteStyleSheetDialog>(*host_.hostWidget());
        dlg.preset(names);
        return dialogs().exec(dlg) == QDialog::Accepted ? dlg.cbStyles->currentIndex() : -1;
    };
    auto edit = c->edits().begin();
    // A false return leaves the document and the list selection as they were.
    if (!brevora::deleteStyle(c->doc, *style, choose, touching(edit), c->messenger()))
        return;
    edit.touchDocument();
    edit.repaintAll();
    edit.commit();
    // The deleted style's row is gone, so nothing stays selected.
    lbStyles->setCurrentRow(-1);
    enableButtons();
}

} // namespace brevora
