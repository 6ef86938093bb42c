// "&Build Site", the build that the Preview and Source tabs run first, and "Force
// Republish".
#include "builder/SiteBuild.h"
#include "builder/SitePictureRenderer.h"
#include "canvas/ChildWin.h"
#include "model/Messenger.h"
#include "shell/CommandList.h"
#include "shell/FileDialogs.h"
#include "shell/ImportHooks.h"
#include "shell/MainForm.h"
#include "shell/StatusWindow.h"


namespace brevora {

// Commits pending edits, then runs the site build with a picture renderer on the window's swap
// file. The hooks let the build ask for a site folder and run the import manager. True only when
// the build reports Built and was not aborted.
bool TMainForm::buildSite(TMDIChild* child)
{
    if (!child)
        return false;
    child->edits().commitPending();
    SitePictureRenderer renderer(child->swapFile.toStdString(), messenger());
    SiteBuildHooks hooks;
    hooks.chooseSiteFolder = [this]() -> std::optional<std::string> {
        const QString folder = askFolder(this, "Site Folder");
        if (folder.isEmpty())
            return std::nullopt;
        return folder.toStdString();
    };
    hooks.importManagerDialog = [this, child] { return runImportManager(*this, *child); };
    // The folder before the build is kept so that a folder chosen through the hook during the
    // build can be detected afterwards.
    const std::string siteBefore = child->doc.settings.siteFolder;
    const SiteBuildResult result = brevora::buildSite(child->doc, child->prefs, child->fileName.toStdString(),
                                                      child->resourcesMode,
                                                      renderer, *frmStatus, messenger(), hooks);
    frmStatus->finish();
    // A site folder chosen for the build is kept with the document.
    if (child->doc.settings.siteFolder != siteBefore)
        child->setModified(true);
    updateActions();
    return result.outcome == BuildOutcome::Built && !result.report.aborted;
}

TMDIChild* TMainForm::builtActiveChild()
{
    TMDIChild* c = activeChild();
    // Null without an active window or current page, on a master page, or when the build fails.
    // The Preview and Source tabs use this to build before they show anything.
    if (!c || !c->currentPage || c->currentPage->master || !buildSite(c))
        return nullptr;
    return c;
}

void registerBuildCommands(CommandRegistry& r)
{
    r.add("BuildSite1", [](TMainForm& f) { f.builtActiveChild(); });
    // The next upload sends the page again.
    r.add("ForceRepublish1", [](TMainForm& f) {
        // Touching the page inside a new edit marks it changed; nothing else about it is altered.
        if (TMDIChild* c = f.activeChild(); c && c->currentPage)
            c->edits().begin().touchPage(c->currentPage);
    });
}

} // namespace brevora
