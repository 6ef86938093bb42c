// The Page menu's commands on the page list: Add Page(s), Duplicate Page, Delete Page, Add
// Master Page, Apply Master Page and Break Link to Master Page.
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "model/Messenger.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "model/StoredText.h"
#include "shell/dialogs/AddPagesDialog.h"
#include "shell/dialogs/ApplyMasterDialog.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

namespace brevora {

namespace {

// Names come in masterPagesByNumber order, the same order the page commands index masters by, so
// dialog choice n maps to masters[n-1].
QStringList masterPageNames(const Document& doc)
{
    QStringList names;
    for (const PageHeaderList* p : masterPagesByNumber(doc))
        names << fromStored(pageListName(*p));
    return names;
}


// Shows a page of the window: the page lists, the page selector and the canvas follow.
void show(DocumentWindow& c, const PageHeaderList* page)
{
    // The page is shown by its index in the document's page list.
    c.showPageAt(c.doc.pages.indexOf(page));
}

// Nothing of the current page stays selected, before its objects change in bulk.
void dropSelection(DocumentWindow& c)
{
    // Both the multiple selection and the single selected object are cleared.
    c.selection().clearMulti();
    c.selectObject(nullptr);
}

void addPagesCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    AddPagesDialog& d = f.form<AddPagesDialog>();
    const std::vector<PageHeaderList*> masters = masterPagesByNumber(c->doc);
    d.setMasterPages(masterPageNames(c->doc));
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    // A request above kMaxPages is cut down to kMaxPages after a message that says so.
    int count = d.count();
    if (count > AddPagesDialog::kMaxPages) {
        f.messenger().message("Add Pages",
                              "At most " + std::to_string(AddPagesDialog::kMaxPages)
                                  + " pages are added at a time; " + std::to_string(AddPagesDialog::kMaxPages)
                                  + " pages are added.",
                              MessageIcon::Information);
        count = AddPagesDialog::kMaxPages;
    }
    const int index = d.masterIndex();
    // Index 0, or one past the list, means no master page. Index n from 1 to masters.size() picks
    // masters[n-1]; for example, 1 picks the first master.
    const PageHeaderList* master = index > 0 && index <= int(masters.size()) ? masters[std::size_t(index - 1)] : nullptr;
    const std::vector<PageHeaderList*> added = addPages(c->doc, count, master, c->prefs);
    // When addPages makes no pages, nothing is recorded and the shown page stays.
    if (added.empty())
        return;
    {
        auto edit = c->edits().begin();
        for (PageHeaderList* p : added)
            edit.touchPage(p);
    }
    show(*c, added.back());
}

// A page made under a name typed in an input box, then shown; an empty name or Cancel
// makes nothing.
template <class Make>
CommandHandler addNamedPage(const char* caption, const char* prompt, Make make)
{
    return [caption, prompt, make](MainWindow& f) {
        DocumentWindow* c = pageWindow(f);
        if (!c)
            return;
        // A Cancel (no value) or an empty name makes no page.
        const auto name = f.messenger().input(caption, prompt, "");
        if (!name || name->empty())
            return;
        PageHeaderList* page = make(*c, *name);
        // The new page is touched in an edit that lasts only for this statement, then it is shown.
        c->edits().begin().touchPage(page);
        show(*c, page);
    };
}

PageHeaderList* duplicateCurrentPage(DocumentWindow& c, const std::string& name)
{
    // The copy is made from the page currently shown, under the name typed in.
    return duplicatePage(c.doc, *c.currentPage, name, c.prefs);
}

PageHeaderList* addMasterPage(DocumentWindow& c, const std::string& name) { return addPage(c.doc, true, c.prefs, name); }

void deletePageCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    PageHeaderList* page = c->currentPage;
    Messenger& ui = f.messenger();
    // The document's only page is never deleted; a message explains why.
    if (c->doc.pages.count() <= 1) {
        ui.message("Delete Page", "Page can not be deleted because it is the only page left.", MessageIcon::Warning);
        return;
    }
    if (ui.ask("Delete Page", "Are you sure you want to delete the current page?", MessageIcon::Warning)
        != Answer::Yes)
        return;
    // Only deleting a master page asks this second question. The answer goes to deletePage as
    // removeItems.
    bool removeItems = false;
    if (page->master)
        removeItems = ui.ask("Brevora",
                             "Would you like to delete these master page items from all pages in your document? "
                             "Select YES to delete these master items that are on other pages in your document. "
                             "Select NO to keep these items as non master page items.",
                             MessageIcon::Question)
                      == Answer::Yes;
    // The selection and the undo record are both emptied before deletePage runs.
    dropSelection(*c);
    c->undoRecord().clear();
    const PageDeletion deleted = deletePage(c->doc, *page, removeItems);
    // When deletePage reports it did not delete the page, the command stops; the selection and
    // undo record are already cleared.
    if (!deleted.done)
        return;
    // The window never keeps a page that has gone.
    c->currentPage = nullptr;
    // The page deletePage names is shown. Then every changed page, that page and the document are
    // touched in one edit.
    show(*c, deleted.show);
    auto edit = c->edits().begin();
    for (PageHeaderList* p : deleted.changed)
        edit.touchPage(p);
    edit.touchPage(deleted.show).touchDocument();
}

// Break Link to Master Page, with its question; false when the page has no master page.
bool breakLinkToMaster(MainWindow& f, DocumentWindow& c)
{
    PageHeaderList* page = c.currentPage;
    // A master page, or a page linked to no master page, returns false with no question asked.
    if (!page || page->master || !page->masterPage)
        return false;
    const std::string title = page->masterPage->title;
    const bool removeItems =
        f.messenger().ask("Brevora",
                          "Would you like to delete the master page items that were applied to this page from \""
                              + title
                              + "\" ? Select YES to delete these page items. Select NO to keep these items as non "
                                "master page items.",
                          MessageIcon::Question)
        == Answer::Yes;
    // The selection and the undo record are emptied before the link is broken. The page is touched
    // before breakMasterLink changes it.
    dropSelection(c);
    c.undoRecord().clear();
    auto edit = c.edits().begin();
    edit.touchPage(page);
    breakMasterLink(*page, removeItems);
    edit.repaintAll();
    return true;
}

void breakLinkCommand(MainWindow& f)
{
    if (DocumentWindow* c = pageWindow(f))
        breakLinkToMaster(f, *c);
}

void applyMasterPageCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    // A master page cannot have a master page applied to it.
    if (!c || c->currentPage->master)
        return;
    ApplyMasterDialog& d = f.form<ApplyMasterDialog>();
    const std::vector<PageHeaderList*> masters = masterPagesByNumber(c->doc);
    d.setMasterPages(masterPageNames(c->doc));
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    const int choice = d.choice();
    PageHeaderList* page = c->currentPage;
    // Any existing link is broken first, with its own question. A choice of 0 or out of range
    // stops after that, so choosing no master only breaks the link.
    if (page->masterPage)
        breakLinkToMaster(f, *c);
    if (choice <= 0 || choice > int(masters.size()))
        return;
    dropSelection(*c);
    c->undoRecord().clear();
    auto edit = c->edits().begin();
    edit.touchPage(page);
    // Choice n applies masters[n-1] to the current page inside the edit.
    applyMasterPage(c->doc, *masters[std::size_t(choice - 1)], *page);
    edit.commit();
    // The master page's size may differ from the page's.
    c->setPageSize(page->pageW, page->pageH);
}

} // namespace

void registerPageCommands(CommandRegistry& r)
{
    r.add("AddPages1", addPagesCommand);
    r.add("DuplicatePage1", addNamedPage("Duplicate Page", "Enter name for new page", duplicateCurrentPage));
    r.add("DeletePage1", deletePageCommand);
    r.add("AddMasterPage1", addNamedPage("Master Page Name", "Enter name for page", addMasterPage));
    r.add("ApplyMasterPage1", applyMasterPageCommand);
    r.add("BreakLinkToMasterPage1", breakLinkCommand);
}

// This gives the active window only when it shows a page, and commits its pending edit before
// returning it. Most page and import commands start here.
DocumentWindow* pageWindow(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage)
        return nullptr;
    c->edits().commitPending();
    return c;
}

} // namespace brevora
