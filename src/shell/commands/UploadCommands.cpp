// "Upload Site" and "Upload Properties".
#include "canvas/DocumentWindow.h"
#include "model/Messenger.h"
#include "publish/SftpUploadTarget.h"
#include "settings/PasswordStore.h"
#include "publish/SiteUpload.h"
#include "publish/UploadConnectionSettings.h"
#include "canvas/DialogRunner.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/window/StatusWindow.h"
#include "shell/dialogs/CheckSiteWindow.h"
#include "shell/dialogs/UploadDialog.h"

#include <QFileInfo>

namespace brevora {

namespace {

// The settings the document file keeps (the password lives in the password store).
bool storedSettingsDiffer(const UploadSettings& a, const UploadSettings& b)
{
    // Only these fields decide whether the document is marked modified; a changed password alone
    // leaves it unmarked, since the password goes to the password store rather than the document
    // file.
    return a.mode != b.mode || a.localFolder != b.localFolder || a.server != b.server
        || a.directory != b.directory || a.login != b.login || a.git.url != b.git.url || a.git.branch != b.git.branch
        || a.git.folder != b.git.folder || a.git.author != b.git.author;
}

} // namespace

// Returns false on Cancel, leaving `settings` as it was; on OK it writes the edit back, marks
// `child` modified when a stored field changed, and saves the connection options and secrets under
// the connection key.
bool editUploadSettings(MainWindow& form, DocumentWindow* child, UploadSettings& settings)
{
    if (!form.uploadDialog)
        form.uploadDialog = new UploadDialog(&form);
    // The dialog gets a copy, so filling in defaults and looked-up secrets never touches the
    // caller's settings unless the user accepts.
    UploadSettings shown = settings;
    // A negative mode means none was chosen yet and is shown as FTP.
    if (shown.mode < 0)
        shown.mode = kUploadFTP;
    // The stored password is looked up only when the settings carry none of their own and an entry
    // can be named for them.
    if (const auto entry = uploadPasswordEntry(shown); entry && shown.password.empty())
        if (auto stored = lookupUploadPassword(entry->first, entry->second))
            shown.password = *stored;
    // The connection options live in the settings file under the connection key; a key file's
    // passphrase is looked up under its own entry with an empty account.
    FtpConnectionOptions connection = loadConnectionOptions(connectionKey(shown), form.paths().settingsFile);
    if (!connection.keyFile.empty())
        if (auto stored = lookupUploadPassword(keyPassphraseEntry(connection.keyFile), ""))
            connection.keyPassphrase = *stored;
    form.uploadDialog->loadFrom(shown, connection);
    const bool ok = dialogs().exec(*form.uploadDialog) == QDialog::Accepted;
    if (!ok)
        return false;

    // Starts from the caller's settings rather than `shown`, so any field the dialog does not
    // write keeps the document's value.
    UploadSettings edited = settings;
    form.uploadDialog->storeInto(edited, connection);
    if (storedSettingsDiffer(edited, settings))
        child->setModified(true);
    // With an empty connection key, neither the options nor any secret is saved.
    if (const std::string key = connectionKey(edited); !key.empty()) {
        saveConnectionOptions(key, connection, form.paths().settingsFile);
        std::string error;
        const auto entry = uploadPasswordEntry(edited);
        // Each secret counts as kept when it is empty, has no entry, or was stored; the passphrase
        // is not tried once the password store has failed, and `error` holds the failing store's
        // text.
        const bool kept = (edited.password.empty() || !entry
                           || storeUploadPassword(entry->first, entry->second, edited.password, &error))
            && (connection.keyFile.empty() || connection.keyPassphrase.empty()
                || storeUploadPassword(keyPassphraseEntry(connection.keyFile), "", connection.keyPassphrase, &error));
        // A failed store only warns: the edit is still applied and true returned.
        if (!kept)
            form.messenger().message("Upload Settings",
                                "The password could not be kept in the password store; it is used until "
                                "the document is closed. " + error,
                                MessageIcon::Warning);
    }
    settings = edited;
    return true;
}

namespace {

void uploadProperties(MainWindow& f)
{
    // The document's own upload settings are edited in place; the result is not needed here.
    if (DocumentWindow* c = f.activeChild())
        editUploadSettings(f, c, c->doc.upload);
}

// Check Site runs before every upload; its problems are shown instead when the user does
// not want to upload them.
bool uploadDespiteProblems(MainWindow& f, DocumentWindow* c)
{
    std::vector<SiteProblem> problems = checkWindowSite(*c);
    const std::size_t found = problems.size();
    // With no problems the upload goes on without asking.
    if (found == 0)
        return true;
    // One problem reads "1 problem", three read "3 problems".
    const std::string text = "Check Site found " + std::to_string(found) + " problem" + (found == 1 ? "" : "s")
        + " a visitor of the site would meet (pictures without Alt-Text, broken links, text that is hard "
          "to read ...).\n\nUpload anyway? No shows the problems instead.";
    // Any answer other than Yes shows the problems and stops the upload.
    if (f.messenger().ask("Upload anyway", text, MessageIcon::Warning) == Answer::Yes)
        return true;
    showSiteProblems(f, c, std::move(problems));
    return false;
}

void uploadSiteCommand(MainWindow& f)
{
    DocumentWindow* active = f.activeChild();
    // Master pages and windows without a current page are not uploaded; the site check runs before
    // the build.
    if (!active || !active->currentPage || active->currentPage->master || !uploadDespiteProblems(f, active))
        return;
    DocumentWindow* c = builtActiveWindow(f);
    if (!c)
        return;
    UploadHooks hooks;
    // The upload code can reopen the settings dialog on this same window when it needs more
    // settings.
    hooks.editSettings = [&f, c](UploadSettings& s) { return editUploadSettings(f, c, s); };
    // An unsaved document is named by its window title, a saved one by its file name without the
    // folder.
    hooks.documentName = c->fileName.isEmpty() ? c->windowTitle().toStdString()
                                               : QFileInfo(c->fileName).fileName().toStdString();
    if (!completeUploadSettings(c->doc.upload, f.messenger(), hooks, nullptr,
                                loadConnectionOptions(connectionKey(c->doc.upload), f.paths().settingsFile)))
        return;
    // How the server is reached is read after the dialog, which may have changed it.
    const FtpConnectionOptions connection =
        loadConnectionOptions(connectionKey(c->doc.upload), f.paths().settingsFile);
    const UploadReport report =
        brevora::uploadSite(c->doc, c->doc.settings.siteFolder, SiteLayout{c->doc.extras.resourcesMode, c->prefs.cssWriteMode}, connection,
                            *f.statusWindow, f.messenger(), hooks);
    // The status window is finished whatever the report says.
    f.statusWindow->finish();
    // The pages' changed flags are kept with the document.
    if (report.pagesSent > 0)
        c->setModified(true);
}

} // namespace

// Both commands act on the active window only and do nothing without one.
void registerUploadCommands(CommandRegistry& r)
{
    r.add("UploadProperties1", uploadProperties);
    r.add("UploadSite1", uploadSiteCommand);
}

} // namespace brevora
