// File > Properties > Document Properties: the open document's default page size, site
// folder and resources mode in "Document Setup".
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/window/MainWindow.h"

#include <QUrl>

namespace brevora {

namespace {

// Empty, or an http or https address with a host.
bool siteAddressAccepted(const std::string& address)
{
    if (address.empty())
        return true;
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
}

void documentProperties(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c)
        return;
    c->edits().commitPending();
    DocumentSettings& s = c->doc.settings;
    DocumentSetupDialog& d = *f.documentSetupDialog;
    d.load(int(s.pageW), int(s.pageH), QString::fromStdString(s.siteFolder), c->doc.extras.resourcesMode);
    d.loadAddressAndLanguage(c->doc.extras.siteAddress, c->doc.extras.language);
    if (dialogs().exec(d) != QDialog::Accepted)
        return;
    const int w = d.pageWidth(), h = d.pageHeight();
    if (!documentSizeAccepted(w, h, f.messenger()))
        return;
    DocumentExtras extras = c->doc.extras;
    extras.resourcesMode = d.resourceMode();
    extras.language = d.language();
    if (const std::string address = d.siteAddress(); siteAddressAccepted(address))
        extras.siteAddress = address;
    else
        f.messenger().message("Document Setup",
                              "The site address was not changed: it must be a web address such as "
                              "https://www.example.com.",
                              MessageIcon::Warning);
    // A folder typed that is not there yet is kept: Build Site offers to make it.
    std::string folder = s.siteFolder;
    const QString chosen = d.siteFolder();
    if (!chosen.isEmpty())
        folder = chosen.toStdString();
    // Existing pages keep their size; pages added from now on take the new one.
    const bool changed = s.pageW != w || s.pageH != h || s.siteFolder != folder || !(extras == c->doc.extras);
    if (!changed)
        return;
    auto edit = c->edits().begin();
    edit.touchDocument();
    s.pageW = w;
    s.pageH = h;
    s.siteFolder = folder;
    c->doc.extras = extras;
}

} // namespace

void registerDocumentSetupCommands(CommandRegistry& r)
{
    r.add("DocumentProperties1", documentProperties);
}

} // namespace brevora
