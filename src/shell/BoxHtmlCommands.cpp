// The commands on a box's HTML: Item > Extended and Border, Edit > Hyperlink and Clear All
// Hyperlinks.
#include "canvas/ChildWin.h"
#include "canvas/TextEditorBridge.h"
#include "canvas/DialogRunner.h"
#include "canvas/HtmlEditorBridge.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/StoredText.h"
#include "shell/BorderDialog.h"
#include "shell/BoxHtmlCommands.h"
#include "shell/CommandList.h"
#include "shell/ExtendedAttributesDialog.h"
#include "shell/HyperlinkDialog.h"
#include "shell/MainForm.h"

namespace brevora {

// Picks the tag the Extended dialog names for a box and whether it is shown there. A text box not
// exported as HTML and a picture with a file get "<IMG>". A picture without a file and a media box
// get an empty tag that is not shown. Lines and HTML boxes get an empty tag that is shown. Any
// other type gives no tag, and the command then does nothing.
std::optional<ExtendedTag> extendedTagOf(const PageObjectBase& box)
{
    switch (box.objType) {
    case kTextObj: return box.expformat != kExportHTML ? ExtendedTag{"<IMG>", true} : ExtendedTag{"", false};
    case kPicObj: {
        const auto* picture = as<PicObj>(&box);
        return picture && !picture->file.empty() ? ExtendedTag{"<IMG>", true} : ExtendedTag{"", false};
    }
    case kButtonObj:
    case kCheckOpObj:
    case kTxtFieldOB: return ExtendedTag{"<INPUT>", true};
    case kTableObj: return ExtendedTag{"<TABLE>", true};
    case kTxtAreaOB: return ExtendedTag{"<TEXTAREA>", true};
    case kFormSelectOB: return ExtendedTag{"<SELECT>", true};
    case kMediaBox: return ExtendedTag{"", false};
    case kLineObj:
    case kHTMLboxObj: return ExtendedTag{"", true};
    default: return std::nullopt; // guides and image-map areas have no tag of their own
    }
}

namespace {

// A command on the selected box of the active window; nothing without one.
CommandHandler onBox(void (*f)(TMainForm&, TMDIChild&, PageObjectBase&))
{
    // The selection is checked, pending edits are committed, and then the selection is asked for
    // again. The handler runs only if a box is still selected after the commit.
    return [f](TMainForm& form) {
        TMDIChild* c = form.activeChild();
        if (!c || !c->currentPage || !c->selectedItem())
            return;
        c->edits().commitPending();
        if (PageObjectBase* box = c->selectedItem())
            f(form, *c, *box);
    };
}

void itemExtended(TMainForm& f, TMDIChild& c, PageObjectBase& box)
{
    const std::optional<ExtendedTag> tag = extendedTagOf(box);
    if (!tag)
        return;
    // These are the three texts as they stand. A cancelled dialog (no result) or one returned
    // unchanged begins no edit and leaves the box untouched.
    const ExtendedTexts before{box.extDiv, box.extDivStyle, box.extTag};
    const auto texts = f.form<TfrmExtended>().editBox(tag->tag, tag->shown, before);
    if (!texts || *texts == before)
        return;
    auto edit = c.edits().begin();
    edit.touch(&box);
    box.extDiv = texts->div;
    box.extDivStyle = texts->divStyle;
    box.extTag = texts->tag;
}

void border(TMainForm& f, TMDIChild& c, PageObjectBase& box)
{
    // When a table cell is current, the width belongs to that cell's picture; otherwise it is the
    // box's own. The reference lets the single write at the end reach whichever one was chosen,
    // while the edit still captures and touches the box.
    CellObj* cell = c.selection().currentCell();
    std::int32_t& width = cell ? cell->picture.brdsize : box.brdsize;
    TfrmBorder& d = f.form<TfrmBorder>();
    d.load(width);
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    // An invalid or negative entry comes back as the old width. For example, typing "-3" over 2
    // gives 2, which equals the old width, so no edit begins.
    const int typed = d.width(width);
    if (typed == width)
        return;
    auto edit = c.edits().begin();
    edit.capture(&box);
    edit.touch(&box);
    width = typed;
}

// Each ordinary page of the document, as its stored list name paired with its page ID, in the
// order ordinaryPages gives.
std::vector<TfrmHyperlink::PageEntry> linkablePages(const Document& doc)
{
    std::vector<TfrmHyperlink::PageEntry> pages;
    for (const PageHeaderList* p : ordinaryPages(doc))
        pages.push_back({fromStored(pageListName(*p)), p->pageID});
    return pages;
}

std::vector<TfrmHyperlink::StyleEntry> linkStyles(const Document& doc)
{
    std::vector<TfrmHyperlink::StyleEntry> styles;
    for (const StyleSheet* s : doc.styles)
        styles.push_back({fromStored(s->name), s->refID});
    return styles;
}

// The entry of a linked-word list whose words are these, or -1.
int linkedWordEntry(const std::vector<std::string>& list, const QString& words)
{
    // Entries have the form "words=target". Only the part before the first '=' is compared, or the
    // whole entry when it has no '='. For example, "home page=3" matches the words "home page".
    // The first match wins.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QString entry = fromStored(list[i]);
        if (entry.left(entry.indexOf('=') < 0 ? entry.size() : entry.indexOf('=')) == words)
            return int(i);
    }
    return -1;
}

void hyperlink(TMainForm& f, TMDIChild& c, PageObjectBase& box)
{
    // An HTML box never opens this dialog. Its editor is asked only when text or a picture is
    // selected in it, and otherwise nothing happens.
    if (box.objType == kHTMLboxObj) {
        // The HTML box's own editor links what is selected in it.
        if (HtmlEditorBridge* editor = c.htmlEditor()) {
            const HtmlEditorState s = editor->state();
            if (s.textSelected || s.pictureSelected)
                editor->hyperlinkProperties();
        }
        return;
    }
    auto* text = as<TextObj>(&box);
    // Words selected in the graphic text editor open on this box are linked on their own.
    const TextEditorBridge* editor = c.textEditor();
    // Word mode needs a text box whose graphic editor is open on this same box with some text
    // selected. Otherwise the words are empty and the box's own href is edited.
    const QString words = text && editor && editor->box() == text ? editor->selectedText() : QString();
    const bool wordMode = !words.isEmpty();
    const int entry = wordMode ? linkedWordEntry(text->linkList, words) : -1;

    TfrmHyperlink& d = f.form<TfrmHyperlink>();
    d.setPages(linkablePages(c.doc));
    d.setStyles(linkStyles(c.doc), box.hrefStyleRefID);
    if (wordMode) {
        // The dialog shows what follows the first '='. With no '=', indexOf gives -1 and mid(0)
        // shows the whole entry. For example, "home=page2.html" shows "page2.html".
        const QString target = entry < 0 ? QString() : fromStored(text->linkList[std::size_t(entry)]);
        d.showTarget(entry < 0 ? QString() : target.mid(target.indexOf('=') + 1));
    } else {
        d.showTarget(fromStored(box.href));
    }
    if (dialogs().exec(d) != QDialog::Accepted)
        return;

    auto edit = c.edits().begin();
    edit.touch(&box);
    // The chosen style is written unless it is 0 and the box already has 0 or -1. For example, a
    // box at -1 given None stays at -1, and a box at 5 given None becomes 0.
    const std::int32_t style = d.styleRefID();
    // "None" is no style; a box without one keeps its own way of saying so.
    if (style != 0 || (box.hrefStyleRefID != 0 && box.hrefStyleRefID != -1))
        box.hrefStyleRefID = style;
    const QString target = d.target();
    if (wordMode) {
        std::vector<std::string>& list = text->linkList;
        const std::string linked = (words + "=" + target).toStdString();
        // An empty target removes an existing entry for these words. Words that had no entry stay
        // without one.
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
        // In box mode the target is stored even when it is empty, which clears the link.
        storeEdited(box.href, target);
    }
}

// Begins an edit and clears href, spare and, on a text box, every linked-word entry, whether or
// not any were set.
void clearAllHyperlinks(TMainForm&, TMDIChild& c, PageObjectBase& box)
{
    auto edit = c.edits().begin();
    edit.touch(&box);
    box.href.clear();
    box.spare.clear();
    if (auto* text = as<TextObj>(&box))
        text->linkList.clear();
}

} // namespace

// Each command goes through onBox, so none runs without an active window with a current page and a
// selected box.
void registerBoxHtmlCommands(CommandRegistry& r)
{
    r.add("ItemExtended1", onBox(itemExtended));
    r.add("Border1", onBox(border));
    r.add("EditHyperlink1", onBox(hyperlink));
    r.add("ClearAllHyperlinks1", onBox(clearAllHyperlinks));
}

} // namespace brevora
