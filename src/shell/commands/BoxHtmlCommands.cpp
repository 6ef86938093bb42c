// The commands on a box's HTML: Item > Extended and Border, Edit > Hyperlink and Clear All
// Hyperlinks.
#include "canvas/DocumentWindow.h"
#include "canvas/TextEditorBridge.h"
#include "canvas/DialogRunner.h"
#include "canvas/HtmlEditorBridge.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/StoredText.h"
#include "shell/dialogs/BorderDialog.h"
#include "shell/commands/BoxHtmlCommands.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/dialogs/HyperlinkDialog.h"
#include "shell/window/MainWindow.h"

namespace brevora {

std::optional<ExtendedTag> extendedTagOf(const PageObjectBase& box)
{
    switch (box.objType) {
    // A graphic text box gets the <IMG> line unless its export format is kExportHTML; then the
    // line is hidden.
    case kGraphicTextBox: return box.expformat != kExportHTML ? ExtendedTag{"<IMG>", true} : ExtendedTag{"", false};
    case kPictureBox: {
        const auto* picture = as<PictureBox>(&box);
        // A picture box offers <IMG> only when it names a file; with no file, or if the cast gives
        // null, the line is hidden.
        return picture && !picture->file.empty() ? ExtendedTag{"<IMG>", true} : ExtendedTag{"", false};
    }
    case kFormButton:
    case kFormCheckBox:
    case kFormTextField: return ExtendedTag{"<INPUT>", true};
    case kTableBox: return ExtendedTag{"<TABLE>", true};
    case kFormTextArea: return ExtendedTag{"<TEXTAREA>", true};
    case kFormList: return ExtendedTag{"<SELECT>", true};
    // A media box shows no tag and hides the line, while a line box or HTML text box keeps the
    // line shown with an empty tag.
    case kMediaBox: return ExtendedTag{"", false};
    case kLineBox:
    case kHtmlTextBox: return ExtendedTag{"", true};
    default: return std::nullopt; // guides and image-map areas have no tag of their own
    }
}

namespace {

// A command on the selected box of the active window; nothing without one.
CommandHandler onBox(void (*f)(MainWindow&, DocumentWindow&, PageObjectBase&))
{
    return [f](MainWindow& form) {
        DocumentWindow* c = form.activeChild();
        if (!c || !c->currentPage || !c->selectedItem())
            return;
        c->edits().commitPending();
        // The selection is read again after the commit, and the handler is skipped if no box is
        // selected by then.
        if (PageObjectBase* box = c->selectedItem())
            f(form, *c, *box);
    };
}

void itemExtended(MainWindow& f, DocumentWindow& c, PageObjectBase& box)
{
    const std::optional<ExtendedTag> tag = extendedTagOf(box);
    if (!tag)
        return;
    const ExtendedTexts before{box.extDiv, box.extDivStyle, box.extTag};
    const auto texts = f.form<ExtendedAttributesDialog>().editBox(tag->tag, tag->shown, before);
    // A cancelled dialog, or texts equal to those before it, leave the box untouched and open no
    // edit.
    if (!texts || *texts == before)
        return;
    auto edit = c.edits().begin();
    edit.touch(&box);
    box.extDiv = texts->div;
    box.extDivStyle = texts->divStyle;
    box.extTag = texts->tag;
}

void border(MainWindow& f, DocumentWindow& c, PageObjectBase& box)
{
    TableCell* cell = c.selection().currentCell();
    // width refers to the current cell's picture border when there is a current cell, otherwise to
    // the box's own, and is written through at the end.
    std::int32_t& width = cell ? cell->picture.brdsize : box.brdsize;
    BorderDialog& d = f.form<BorderDialog>();
    d.load(width);
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    const int typed = d.width(width);
    // An unchanged width opens no edit; a changed one records the box even when the width written
    // is a cell's.
    if (typed == width)
        return;
    auto edit = c.edits().begin();
    edit.capture(&box);
    edit.touch(&box);
    width = typed;
}

std::vector<HyperlinkDialog::PageEntry> linkablePages(const Document& doc)
{
    std::vector<HyperlinkDialog::PageEntry> pages;
    for (const PageHeaderList* p : ordinaryPages(doc))
        pages.push_back({fromStored(pageListName(*p)), p->pageID});
    return pages;
}

std::vector<HyperlinkDialog::StyleEntry> linkStyles(const Document& doc)
{
    std::vector<HyperlinkDialog::StyleEntry> styles;
    for (const StyleSheet* s : doc.styles)
        styles.push_back({fromStored(s->name), s->refID});
    return styles;
}

// The entry of a linked-word list whose words are these, or -1.
int linkedWordEntry(const std::vector<std::string>& list, const QString& words)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString entry = fromStored(list[i]);
        // An entry reads words=target. Only the part before its first '=' is compared, or the
        // whole entry if it has none, so "home page=#12" matches the words "home page".
        if (entry.left(entry.indexOf('=') < 0 ? entry.size() : entry.indexOf('=')) == words)
            return int(i);
    }
    return -1;
}

} // namespace

std::optional<QString> chooseLink(MainWindow& f, const Document& doc, const QString& current)
{
    HyperlinkDialog& d = f.form<HyperlinkDialog>();
    d.setPages(linkablePages(doc));
    // Styles are emptied and not offered here, unlike in the box's own Hyperlink command.
    d.setStyles({}, 0);
    d.offerStyles(false);
    d.showTarget(current);
    if (dialogs().exec(d) != QDialog::Accepted)
        return std::nullopt;
    return d.target();
}

namespace {

void hyperlink(MainWindow& f, DocumentWindow& c, PageObjectBase& box)
{
    if (box.objType == kHtmlTextBox) {
        // The HTML box's own editor links what is selected in it.
        if (HtmlEditorBridge* editor = c.htmlEditor()) {
            const HtmlEditorState s = editor->state();
            // With nothing selected in the HTML editor, or no editor open, the command does
            // nothing.
            if (s.textSelected || s.pictureSelected)
                editor->hyperlinkProperties();
        }
        return;
    }
    auto* text = as<GraphicTextBox>(&box);
    // Words selected in the graphic text editor open on this box are linked on their own.
    const TextEditorBridge* editor = c.textEditor();
    // Words count only when the text editor is open on this very box; otherwise words stays empty
    // and the box's own href is edited.
    const QString words = text && editor && editor->box() == text ? editor->selectedText() : QString();
    const bool wordMode = !words.isEmpty();
    const int entry = wordMode ? linkedWordEntry(text->linkList, words) : -1;

    HyperlinkDialog& d = f.form<HyperlinkDialog>();
    d.setPages(linkablePages(c.doc));
    d.setStyles(linkStyles(c.doc), box.hrefStyleRefID);
    d.offerStyles(true);
    if (wordMode) {
        const QString target = entry < 0 ? QString() : fromStored(text->linkList[std::size_t(entry)]);
        // An existing entry shows just its target, the text after the first '=', so "home
        // page=#12" shows "#12"; words with no entry start empty.
        d.showTarget(entry < 0 ? QString() : target.mid(target.indexOf('=') + 1));
    } else {
        d.showTarget(fromStored(box.href));
    }
    if (dialogs().exec(d) != QDialog::Accepted)
        return;

    auto edit = c.edits().begin();
    edit.touch(&box);
    // Choosing style 0 on a box whose style is 0 or -1 leaves the box's value as it was; on a box
    // with style 7 it writes 0.
    const std::int32_t style = d.styleRefID();
    // "None" is no style; a box without one keeps its own way of saying so.
    if (style != 0 || (box.hrefStyleRefID != 0 && box.hrefStyleRefID != -1))
        box.hrefStyleRefID = style;
    const QString target = d.target();
    if (wordMode) {
        std::vector<std::string>& list = text->linkList;
        // The entry stored for the words is the words, then '=', then the target.
        const std::string linked = (words + "=" + target).toStdString();
        if (target.isEmpty()) {
            // "None", or a page not chosen: the words link nowhere.
            if (entry >= 0)
                list.erase(list.begin() + entry);
        } else if (entry >= 0) {
            storeEdited(list[std::size_t(entry)], QString::fromStdString(linked));
        } else {
            list.push_back(linked);
        }
    } else {
        storeEdited(box.href, target);
    }
}

// One edit clears the box's href and spare, and for a graphic text box its whole linked-word list
// too.
void clearAllHyperlinks(MainWindow&, DocumentWindow& c, PageObjectBase& box)
{
    auto edit = c.edits().begin();
    edit.touch(&box);
    box.href.clear();
    box.spare.clear();
    if (auto* text = as<GraphicTextBox>(&box))
        text->linkList.clear();
}

} // namespace

void registerBoxHtmlCommands(CommandRegistry& r)
{
    // Each handler is wrapped by onBox, so it runs only with a selected box and after pending
    // edits are committed.
    r.add("ItemExtended1", onBox(itemExtended));
    r.add("Border1", onBox(border));
    r.add("EditHyperlink1", onBox(hyperlink));
    r.add("ClearAllHyperlinks1", onBox(clearAllHyperlinks));
}

} // namespace brevora
