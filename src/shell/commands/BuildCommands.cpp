// "&Build Site", the build that the Preview and Source tabs run first, and "Force
// Republish".
#include "builder/site/SiteBuild.h"
#include "builder/site/SitePictureRenderer.h"
#include "canvas/DocumentWindow.h"
#include "model/Messenger.h"
#include "model/ObjectId.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/CheckSiteWindow.h"
#include "shell/dialogs/FileDialogs.h"
#include "shell/commands/ImportHooks.h"
#include "shell/window/MainWindow.h"
#include "shell/window/StatusWindow.h"

#include <QCoreApplication>
#include <QStatusBar>

#include <algorithm>


namespace brevora {

bool buildWindowSite(MainWindow& form, DocumentWindow* child)
{
    // Without a window there is nothing to build and the result is false.
    if (!child)
        return false;
    child->edits().commitPending();
    // The picture renderer is given the window's swap file path.
    SitePictureRenderer renderer(child->swapFile.toStdString());
    SiteBuildHooks hooks;
    // Asked when the site folder is missing: only a Yes answer lets the build create it.
    hooks.createSiteFolder = [&form](const std::string& folder) {
        return form.messenger().ask("Build Site",
                                    "The site folder " + folder + " does not exist. Would you like to create it?",
                                    MessageIcon::Question)
               == Answer::Yes;
    };
    hooks.chooseSiteFolder = [&form]() -> std::optional<std::string> {
        const QString folder = askFolder(&form, "Site Folder");
        // An empty folder from the chooser becomes no folder at all.
        if (folder.isEmpty())
            return std::nullopt;
        return folder.toStdString();
    };
    hooks.importManagerDialog = [&form, child] { return runImportManager(form, *child); };
    // Kept to compare after the build, since a folder chosen during it changes the document's
    // setting.
    const std::string siteBefore = child->doc.settings.siteFolder;
    // Pages are built on several threads while the window repaints; it takes no input
    // meanwhile, so nothing changes the document under the build.
    struct RestorePump {
        std::function<void()> previous;
        // setMessagePump returns the pump it replaces, which is held here; the destructor puts it
        // back however buildSite is left, including by an exception.
        ~RestorePump() { setMessagePump(std::move(previous)); }
    } restore{setMessagePump([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); })};
    const SiteBuildResult result = buildSite(child->doc, child->prefs, child->fileName.toStdString(),
                                                      child->doc.extras.resourcesMode,
                                                      renderer, *form.statusWindow, form.messenger(), hooks);
    // The status window is finished before any message box about left-out files.
    form.statusWindow->finish();
    if (!result.report.leftOut.empty()) {
        // The first few, so that the box fits on the screen; the command line lists all.
        constexpr std::size_t kShown = 10;
        const std::vector<std::string>& leftOut = result.report.leftOut;
        std::string text = "These files were not copied into the site:";
        // With 13 files left out, the first 10 are listed and the text ends "... and 3 more."
        for (std::size_t i = 0; i < std::min(leftOut.size(), kShown); ++i)
            text += "\n\n" + leftOut[i];
        if (leftOut.size() > kShown)
            text += "\n\n... and " + std::to_string(leftOut.size() - kShown) + " more.";
        form.messenger().message("Build Site", text, MessageIcon::Warning);
    }
    // A site folder chosen for the build is kept with the document.
    if (child->doc.settings.siteFolder != siteBefore)
        child->setModified(true);
    if (result.outcome == BuildOutcome::Built) {
        std::string said = builtSummary(result.report, child->doc.settings.siteFolder);
        // Each build error is appended after a semicolon to the summary shown in the status bar.
        for (const std::string& error : buildErrors(result.report))
            said += "; " + error;
        form.statusBar()->showMessage(QString::fromStdString(said));
    }
    form.updateActions();
    // A build that reports Built but was aborted still shows its summary, yet returns false.
    return result.outcome == BuildOutcome::Built && !result.report.aborted;
}

DocumentWindow* builtActiveWindow(MainWindow& form)
{
    DocumentWindow* c = form.activeChild();
    // A master page is refused before any build starts.
    if (!c || !c->currentPage || c->currentPage->master || !buildWindowSite(form, c))
        return nullptr;
    return c;
}

CheckSiteWindow& showSiteProblems(MainWindow& form, DocumentWindow* child, std::vector<SiteProblem> problems)
{
    // One CheckSiteWindow is kept as a child of the main window and reused; it is made only the
    // first time.
    auto* window = form.findChild<CheckSiteWindow*>();
    if (!window)
        window = new CheckSiteWindow(&form);
    window->show(child, std::move(problems));
    return *window;
}

void registerBuildCommands(CommandRegistry& r)
{
    r.add("CheckSite1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            showSiteProblems(f, c, checkWindowSite(*c));
    });
    r.add("BuildSite1", [](MainWindow& f) { builtActiveWindow(f); });
    // The next upload sends the page again.
    r.add("ForceRepublish1", [](MainWindow& f) {
        // Only the current page is touched, in an edit of its own; nothing else in the document
        // changes.
        if (DocumentWindow* c = f.activeChild(); c && c->currentPage)
            c->edits().begin().touchPage(c->currentPage);
    });
}

} // namespace brevora
