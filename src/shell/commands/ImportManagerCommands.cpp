// The File menu's "Import Manager", "Collect Files" and "Re-Import All Pictures", and the
// Import Manager that the check before a build opens.
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "imports/CollectFiles.h"
#include "imports/ImportGrid.h"
#include "imports/ReImportAll.h"
#include "model/Messenger.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/FileDialogs.h"
#include "shell/commands/ImportHooks.h"
#include "shell/dialogs/ImportManagerDialog.h"
#include "shell/window/MainWindow.h"
#include "shell/window/StatusWindow.h"

#include <QGuiApplication>

namespace brevora {

namespace {

// prepareImportContext fills the context from the document, its swap file and the messenger. Both
// the Import Manager and the offer made by Collect Files read this context.
ImportContext contextOf(MainWindow& form, DocumentWindow& child)
{
    ImportContext context;
    prepareImportContext(context, child.doc, child.swapFile.toStdString(), form.messenger());
    return context;
}

// Re-import runs as one edit while the window is kept from closing. Each re-imported box is
// touched with its page and keeps its master link.
void reImportAll(MainWindow& form, DocumentWindow& child)
{
    child.edits().commitPending();
    CloseBlock block(child);
    auto edit = child.edits().begin();
    const ReImportResult result =
        reImportAllPictures(child.doc, child.swapFile.toStdString(), form.paths().swapFolder.toStdString(),
                            *form.statusWindow, form.messenger(),
                            [&](PageHeaderList& page, PageObjectBase& box) { edit.touch(&box, &page).keepMasterLink(&box); });
    // Only a completed re-import empties the undo record and switches the window to the new store
    // in result.store. The edit is repainted and committed whether or not it completed.
    if (result.done) {
        // The pictures the undo record would put back are not carried into the new store.
        child.undoRecord().clear();
        child.setSwapFile(QString::fromStdString(result.store));
    }
    edit.repaintAll();
    edit.commit();
}

void collectFilesCommand(MainWindow& form, DocumentWindow& child)
{
    child.edits().commitPending();
    Messenger& ui = form.messenger();
    // A modified or never-saved document must be saved first. Any answer but Yes, or a failed
    // save, ends the command before a folder is asked for.
    if (child.modified() || child.fileName.isEmpty()) {
        if (ui.ask("Brevora",
                   "The document needs to be saved before collecting all files. Choose Yes to save and continue",
                   MessageIcon::Warning) != Answer::Yes
            || !form.saveDocument(&child))
            return;
    }
    const QString folder = askFolder(&form, "Collect Files");
    if (folder.isEmpty())
        return;
    // offerImportManager is given runImportManager as the way to open the manager. A false result
    // ends the command before any file is collected.
    if (!offerImportManager(contextOf(form, child), ui, [&] { return runImportManager(form, child); }))
        return;
    CloseBlock block(child);
    const CollectResult result =
        collectFiles(child.doc, child.fileName.toStdString(), folder.toStdString(), *form.statusWindow);
    // Each file that was not collected goes on its own line under the heading of the warning.
    if (!result.notCollected.empty()) {
        std::string list;
        for (const std::string& line : result.notCollected)
            list += "\n" + line;
        ui.message("Collect Files", "These files could not be collected:" + list, MessageIcon::Warning);
    }
}

} // namespace

// The window's canClose handler is moved into saved_ and replaced by one that always refuses. The
// destructor moves it back, so the block lasts exactly as long as its scope.
CloseBlock::CloseBlock(DocumentWindow& child) : child_(child), saved_(std::move(child.canClose))
{
    child_.canClose = [] { return false; };
}

CloseBlock::~CloseBlock() { child_.canClose = std::move(saved_); }

bool runImportManager(MainWindow& form, DocumentWindow& child)
{
    child.edits().commitPending();
    ImportContext context = contextOf(form, child);
    ImportGrid grid;
    grid.fill(context);
    auto& dialog = form.form<ImportManagerDialog>();
    // While the dialog is open, its callback lets it show a page of the window by number.
    dialog.setup(grid, form.messenger(), [&child](int page) { child.showPage(page); });
    if (dialogs().exec(dialog) != QDialog::Accepted)
        return false;
    // The edit begins only after the dialog is accepted, so a cancelled manager leaves no edit.
    // applyUpdates touches each updated box with its page and keeps its master link.
    auto edit = child.edits().begin();
    applyUpdates(context, dialog.grid().rows(),
                 [&](PageHeaderList& page, PageObjectBase& box) { edit.touch(&box, &page).keepMasterLink(&box); });
    edit.commit();
    return true;
}

void reImportOnOpen(MainWindow& form, DocumentWindow& child)
{
    // The Ctrl state is read from the keyboard at the moment of the call, not from an input event.
    if (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier)
        reImportAll(form, child);
}

void registerImportManagerCommands(CommandRegistry& r)
{
    r.add("ImportManager1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            runImportManager(f, *c);
    });
    r.add("CollectFiles1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            collectFilesCommand(f, *c);
    });
    r.add("ReImportAllPictures1", [](MainWindow& f) {
        DocumentWindow* c = f.activeChild();
        // Re-import runs only after a Yes to the question; any other answer, or no active window,
        // does nothing.
        if (c && f.messenger().ask("Brevora", kReImportQuestion, MessageIcon::Question) == Answer::Yes)
            reImportAll(f, *c);
    });
}

} // namespace brevora
