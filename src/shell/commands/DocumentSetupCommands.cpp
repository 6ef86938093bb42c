// File > Properties > Document Properties: the open document's default page size, site
// folder and resources mode in "Document Setup".
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/window/MainWindow.h"


namespace brevora {

namespace {

void documentProperties(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c)
        return;
    c->edits().commitPending();
    DocumentSettings& s = c->doc.settings;
    DocumentSetupDialog& d = *f.documentSetupDialog;
    d.load(int(s.pageW), int(s.pageH), QString::fromStdString(s.siteFolder), c->resourcesMode);
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    const int w = d.pageWidth(), h = d.pageHeight();
    if (!documentSizeAccepted(w, h, f.messenger()))
        return;
    // A folder typed that is not there yet is kept: Build Site offers to make it.
    std::string folder = s.siteFolder;
    const QString chosen = d.siteFolder();
    if (!chosen.isEmpty())
        folder = chosen.toStdString();
    // Existing pages keep their size; pages added from now on take the new one.
    const bool changed = s.pageW != w || s.pageH != h || s.siteFolder != folder;
    c->resourcesMode = d.resourceMode();
    if (!changed)
        return;
    auto edit = c->edits().begin();
    edit.touchDocument();
    s.pageW = w;
    s.pageH = h;
    s.siteFolder = folder;
}

} // namespace

void registerDocumentSetupCommands(CommandRegistry& r)
{
    r.add("DocumentProperties1", documentProperties);
}

} // namespace brevora
