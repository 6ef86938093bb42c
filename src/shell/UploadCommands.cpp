// "Upload Site" and "Upload Properties".
#include "canvas/ChildWin.h"
#include "model/Messenger.h"
#include "publish/PasswordStore.h"
#include "publish/SiteUpload.h"
#include "publish/UploadConnectionSettings.h"
#include "shell/MainForm.h"
#include "shell/StatusWindow.h"
#include "shell/UploadDialog.h"

namespace brevora {

namespace {

// The settings the document file keeps (the password lives in the password store).
bool storedSettingsDiffer(const UploadSettings& a, const UploadSettings& b)
{
    // Example: if only the password was edited, this returns false and the document is not marked
    // modified.
    return a.mode != b.mode || a.localFolder != b.localFolder || a.server != b.server
        || a.directory != b.directory || a.login != b.login;
}

} // namespace

bool TMainForm::editUploadSettings(TMDIChild* child, UploadSettings& settings)
{
    if (!frmUpload)
        frmUpload = new TfrmUpload(this);
    // The dialog works on a copy, so a cancelled dialog leaves settings untouched.
    UploadSettings shown = settings;
    if (shown.mode < 0)
        shown.mode = kUploadFTP;
    // The password store is asked only when no password is held and a server is set, and the
    // lookup is keyed by server and login.
    if (shown.password.empty() && !shown.server.empty())
        if (auto stored = lookupUploadPassword(shown.server, shown.login))
            shown.password = *stored;
    FtpConnectionOptions connection = loadConnectionOptions(shown.server, paths_.settingsFile);
    frmUpload->loadFrom(shown, connection);
    // A runUploadDialog hook, when set, replaces the modal exec.
    const bool ok = runUploadDialog ? runUploadDialog(*frmUpload) : frmUpload->exec() == QDialog::Accepted;
    if (!ok)
        return false;

    // Starts from the caller's settings, so fields that storeInto does not set keep their values.
    UploadSettings edited = settings;
    frmUpload->storeInto(edited, connection);
    if (storedSettingsDiffer(edited, settings))
        child->setModified(true);
    // With an empty server, neither the connection options nor the password are saved.
    if (!edited.server.empty()) {
        saveConnectionOptions(edited.server, connection, paths_.settingsFile);
        if (!edited.password.empty()) {
            std::string error;
            // A failed store only warns; the edited password still reaches settings below and is
            // used for the rest of the session.
            if (!storeUploadPassword(edited.server, edited.login, edited.password, &error))
                messenger().message("Upload Settings",
                                    "The password could not be kept in the password store; it is used until "
                                    "the document is closed. " + error,
                                    MessageIcon::Warning);
        }
    }
    settings = edited;
    return true;
}

void TMainForm::UploadProperties1Execute()
{
    if (TMDIChild* c = activeChild())
        editUploadSettings(c, c->doc.upload);
}

void TMainForm::UploadSite1Execute()
{
    TMDIChild* c = builtActiveChild();
    if (!c)
        return;
    UploadHooks hooks;
    hooks.editSettings = [this, c](UploadSettings& s) { return editUploadSettings(c, s); };
    // A false result stops the upload before anything is sent.
    if (!completeUploadSettings(c->doc.upload, messenger(), hooks))
        return;
    // How the server is reached is read after the dialog, which may have changed it.
    const FtpConnectionOptions connection = loadConnectionOptions(c->doc.upload.server, paths_.settingsFile);
    const UploadReport report =
        uploadSite(c->doc, c->doc.settings.siteFolder, SiteLayout{0, c->prefs.cssWriteMode}, connection,
                   *frmStatus, messenger(), hooks);
    // Hides the status window even when no page was sent.
    frmStatus->finish();
    // The pages' changed flags are kept with the document.
    if (report.pagesSent > 0)
        c->setModified(true);
    updateActions();
}

} // namespace brevora
