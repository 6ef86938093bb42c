/*
 * Uploads a built site to the target chosen in the document's settings. uploadSite first completes
 * the settings, taking secrets from the password store or the settings editor. It then builds a
 * folder, Git, SFTP or FTP target and hands it to uploadSiteTo. UploadRun carries out the fixed
 * sequence on that target: connect, delete stale files listed in the target's record, send the
 * site-wide files and the changed pages, send the local record, then complete and close. Pages
 * marked sent are marked changed again if completion fails, and every failure ends with a message
 * to the user and an UploadReport describing it.
 */
#include "publish/SiteUpload.h"

#include "model/ObjectId.h"
#include "publish/FolderUploadTarget.h"
#include "publish/GitUploadTarget.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteInfoFile.h"
#include "publish/SftpUploadTarget.h"
#include "settings/PasswordStore.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace brevora {
namespace {

constexpr const char* kConnecting = "Connecting to Server...";
constexpr const char* kUploadingPage = "Uploading Page: ";

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

class UploadRun {
public:
    UploadRun(UploadTarget& target, Document& doc, const std::string& siteFolder, const SiteLayout& layout,
              Progress& progress, Messenger& ui)
        : target_(target), doc_(doc), layout_(layout), progress_(progress), ui_(ui)
    {
        site_ = folderWithSlash(siteFolder);
    }

    UploadReport run()
    {
        target_.setInformationHandler([this](const std::string& text) { lower(text); });
        // Each page gets two steps: one when it is visited and one after it is sent. With three
        // pages of which one is unchanged, five of the six steps are made.
        progress_.start(2 * doc_.pages.count());
        upper(kConnecting);
        if (!target_.connect())
            return fail(UploadOutcome::ConnectFailed, target_.failureTexts().connectFailed);
        // Deletion runs before anything is sent, and its failures do not stop the upload.
        cleanUp();
        if (!sendSiteFiles())
            return fail(UploadOutcome::TransferFailed, target_.failureTexts().transferFailed);
        for (PageHeaderList* page : doc_.pages) {
            upper(kUploadingPage + page->fileName);
            progress_.step();
            // Skipped pages still get their status text and first progress step.
            if (page->master || !page->changed)
                continue;
            if (!sendPage(*page))
                return fail(UploadOutcome::TransferFailed, target_.failureTexts().transferFailed);
            progress_.step();
        }
        // The local record goes last, after every page has arrived.
        const std::string record = site_ + SiteInfoFile::kLocalName;
        if (isRegularFile(record) && !send(record, SiteInfoFile::kServerName))
            return fail(UploadOutcome::TransferFailed, target_.failureTexts().transferFailed);
        if (!target_.complete()) {
            // Nothing of this upload arrived: its pages go with the next one.
            for (PageHeaderList* page : sentPages_)
                page->changed = true;
            report_.pagesSent = 0;
            report_.sent.clear();
            report_.deleted.clear();
            return fail(UploadOutcome::TransferFailed, target_.failureTexts().transferFailed);
        }
        target_.close();
        finish();
        report_.outcome = UploadOutcome::Uploaded;
        return report_;
    }

private:
    void upper(const std::string& text)
    {
        upper_ = text;
        progress_.note(upper_, lower_);
        pumpMessages();
    }

    void lower(const std::string& text)
    {
        lower_ = text;
        progress_.note(upper_, lower_);
        pumpMessages();
    }

    void finish()
    {
        target_.setInformationHandler(nullptr);
        upper_.clear();
        lower_.clear();
        progress_.note({}, {});
        progress_.finish();
    }

    UploadReport fail(UploadOutcome outcome, const std::string& text)
    {
        // The target's last text is read before finish and close run, so the message ends with the
        // text from the failing step.
        const std::string information = target_.lastInformation();
        finish();
        target_.close();
        report_.outcome = outcome;
        // The two texts are joined without a separator.
        report_.message = text + information;
        ui_.message(target_.failureTexts().caption, report_.message, MessageIcon::Error);
        return report_;
    }

    bool send(const std::string& local, const std::string& relative)
    {
        // Only files that arrived are listed in report.sent.
        if (!target_.send(local, relative))
            return false;
        report_.sent.push_back(relative);
        return true;
    }

    // Each folder is made once per upload; a folder that exists already makes the
    // command fail, which is of no concern.
    void makeFolder(const std::string& relative)
    {
        // The set makes repeated requests for the same folder, from several pages, cost nothing,
        // and the command's result is ignored.
        if (madeFolders_.insert(relative).second)
            target_.makeFolder(relative);
    }

    // Deletes from the target what its record lists and the document no longer
    // produces. Without a readable record nothing is deleted.
    void cleanUp()
    {
        const std::string localCopy = site_ + SiteInfoFile::kServerName;
        std::error_code ec;
        // Any earlier local copy is removed before the fetch and again after reading, so no record
        // outlives this step.
        fs::remove(localCopy, ec);
        if (!target_.fetch(SiteInfoFile::kServerName, localCopy))
            return;
        const auto record = SiteInfoFile::readRecord(localCopy);
        fs::remove(localCopy, ec);
        if (!record)
            return;
        const SiteInfoFile current(doc_.pages, site_, layout_);
        for (const std::string& path : current.stalePaths(record->paths, true)) {
            // Only files below the target's root: never an absolute path, a drive or "..".
            if (!containedPath(path))
                continue;
            // Deleted paths are reported with forward slashes, as sent to the target.
            if (target_.remove(withSlashes(path)))
                report_.deleted.push_back(withSlashes(path));
        }
    }

    // The files every page uses (the external style sheet). The pages lose their layout
    // without it, so it counts as much as a page: false when it did not arrive.
    bool sendSiteFiles()
    {
        for (const ProducedFile& file : siteProducedFiles(layout_)) {
            const std::string local = site_ + withSlashes(file.path);
            // A file missing locally is skipped; an existing file that fails to send stops the
            // upload.
            if (isRegularFile(local) && !send(local, withSlashes(file.path)))
                return false;
        }
        return true;
    }

    // The page file and then the files its boxes use, each from where the build put it.
    // False when the page file did not arrive.
    bool sendPage(PageHeaderList& page)
    {
        const std::vector<ProducedFile> files = pageProducedFiles(page, layout_.resourcesMode);
        // The first entry is taken as the page file.
        const ProducedFile& pageFile = files.front();
        const std::string pageLocal = site_ + withSlashes(pageFile.path);
        if (containedPath(pageFile.path) && isRegularFile(pageLocal)) {
            std::string folder;
            // The prefix "blog\\2024\\" gives the levels "blog" and "2024", made in that order as
            // "blog" and then "blog/2024". The empty element after the trailing slash is skipped.
            for (const auto& level : fs::path(withSlashes(pageFolderPrefix(page)))) {
                if (level.empty())
                    continue;
                folder += (folder.empty() ? "" : "/") + level.string();
                makeFolder(folder);
            }
            if (layout_.resourcesMode == kResourcesFolder)
                makeFolder(folder.empty() ? "Resources" : folder + "/Resources");
            if (!send(pageLocal, withSlashes(pageFile.path)))
                return false;
            // Only a page whose file arrived is marked unchanged and remembered for the undo after
            // a failed completion.
            page.changed = false;
            sentPages_.push_back(&page);
            ++report_.pagesSent;
        }
        // A page whose own file was missing or outside the root still has its other files tried,
        // and the result stays true.
        for (size_t i = 1; i < files.size(); ++i) {
            const std::string relative = withSlashes(files[i].path);
            // Files that are missing or could not be sent are left out.
            if (containedPath(files[i].path) && isRegularFile(site_ + relative))
                send(site_ + relative, relative);
        }
        return true;
    }

    UploadTarget& target_;
    Document& doc_;
    std::string site_;
    SiteLayout layout_;
    Progress& progress_;
    Messenger& ui_;
    std::string upper_, lower_;
    std::set<std::string> madeFolders_;
    std::vector<PageHeaderList*> sentPages_;
    UploadReport report_;
};

} // namespace

UploadReport uploadSiteTo(UploadTarget& target, Document& doc, const std::string& siteFolder,
                          const SiteLayout& layout, Progress& progress, Messenger& ui)
{
    return UploadRun(target, doc, siteFolder, layout, progress, ui).run();
}

namespace {

// A password or passphrase from the hooks' store, by default the user's password store.
std::optional<std::string> storedSecret(const UploadHooks& hooks, const std::string& server, const std::string& login)
{
    return hooks.lookupPassword ? hooks.lookupPassword(server, login) : lookupUploadPassword(server, login);
}

} // namespace

std::optional<std::pair<std::string, std::string>> uploadPasswordEntry(const UploadSettings& settings)
{
    // A local folder needs no secret, and Git needs one only for an https URL, stored under the
    // token entry with an empty login.
    if (settings.mode == kUploadLocalFolder)
        return std::nullopt;
    if (settings.mode == kUploadGit) {
        if (settings.git.url.rfind("https://", 0) != 0)
            return std::nullopt;
        return std::make_pair(gitTokenEntry(settings.git.url), std::string());
    }
    if (settings.server.empty())
        return std::nullopt;
    return std::make_pair(settings.server, settings.login);
}

std::string connectionKey(const UploadSettings& settings)
{
    return settings.mode == kUploadGit ? settings.git.url : settings.server;
}

bool uploadSettingsIncomplete(const UploadSettings& settings, const FtpConnectionOptions& connection)
{
    if (settings.mode == kUploadLocalFolder)
        return settings.localFolder.empty();
    if (settings.mode == kUploadGit)
        return settings.git.url.empty();
    // A server upload is incomplete without a server, or without a password when neither a key
    // file nor an agent can log in.
    return settings.server.empty() || (settings.password.empty() && !sshLoginWithoutPassword(connection));
}

bool completeUploadSettings(UploadSettings& settings, Messenger& ui, const UploadHooks& hooks, std::string* message,
                            const FtpConnectionOptions& connection)
{
    // A stored secret is looked up only when no password is set; if none is found, the password
    // stays empty.
    if (const auto entry = uploadPasswordEntry(settings); entry && settings.password.empty()) {
        const auto stored = storedSecret(hooks, entry->first, entry->second);
        if (stored)
            settings.password = *stored;
    }
    if (!uploadSettingsIncomplete(settings, connection))
        return true;
    if (!hooks.editSettings) {
        // Without an editor hook, the user gets a message naming what is missing, and the same
        // text is handed back through message.
        const std::string text = settings.mode == kUploadLocalFolder ? "No upload folder is set for this document."
            : settings.mode == kUploadGit ? "No Git repository is set for this document."
                                          : "No FTP server or password is set for this document.";
        ui.message(settings.mode == kUploadGit ? gitUploadFailureTexts().caption : ftpUploadFailureTexts().caption, text,
                   MessageIcon::Warning);
        if (message)
            *message = text;
        return false;
    }
    UploadSettings edited = settings;
    // A negative mode opens the editor on FTP.
    if (edited.mode < 0)
        edited.mode = kUploadFTP;
    if (!hooks.editSettings(edited))
        return false;
    // The edited settings replace the old ones only when the editor accepts them, and they are not
    // checked again.
    settings = edited;
    return true;
}

UploadReport uploadSite(Document& doc, const std::string& siteFolder, const SiteLayout& layout,
                        const FtpConnectionOptions& connection, Progress& progress, Messenger& ui,
                        const UploadHooks& hooks)
{
    UploadSettings& settings = doc.upload;
    UploadReport report;
    if (!completeUploadSettings(settings, ui, hooks, &report.message, connection))
        return report;
    if (settings.mode == kUploadLocalFolder) {
        FolderUploadTarget target(settings.localFolder, siteFolder);
        return uploadSiteTo(target, doc, siteFolder, layout, progress, ui);
    }
    const bool git = settings.mode == kUploadGit;
    // The hooks' own question is preferred; otherwise the messenger asks under the caption of the
    // chosen mode.
    const auto hostKeyQuestion = [&] {
        auto question = hooks.trustNewHostKey;
        const std::string caption = git ? gitUploadFailureTexts().caption : ftpUploadFailureTexts().caption;
        if (!question)
            question = [&ui, caption](const SftpClient::NewHostKey& key) { return askToTrustHostKey(key, ui, caption); };
        return question;
    };
    FtpConnectionOptions options = connection;
    // A stored passphrase is fetched only for SFTP or Git with a key file and no passphrase given;
    // if none is stored, it stays empty.
    if ((connection.sftp || git) && !options.keyFile.empty() && options.keyPassphrase.empty())
        options.keyPassphrase = storedSecret(hooks, keyPassphraseEntry(options.keyFile), "").value_or("");
    if (git) {
        GitUploadOptions g;
        g.url = settings.git.url;
        if (!settings.git.branch.empty())
            g.branch = settings.git.branch;
        g.folder = settings.git.folder;
        const GitIdentity author = parseGitAuthor(settings.git.author);
        // The user's Git identity is read only when the author setting lacks a name or an email,
        // and it fills just the missing part.
        const GitIdentity user = author.name.empty() || author.email.empty() ? userGitIdentity() : GitIdentity{};
        g.authorName = author.name.empty() ? user.name : author.name;
        g.authorEmail = author.email.empty() ? user.email : author.email;
        g.documentName = hooks.documentName;
        // Master pages are not counted.
        for (const PageHeaderList* page : doc.pages)
            g.pageCount += page->master ? 0 : 1;
        g.keyFile = options.keyFile;
        g.keyPassphrase = options.keyPassphrase;
        g.knownHostsFile = options.knownHostsFile;
        g.token = settings.password;
        g.question = hostKeyQuestion();
        GitUploadTarget target(std::move(g));
        return uploadSiteTo(target, doc, siteFolder, layout, progress, ui);
    }
    if (connection.sftp) {
        const auto question = hostKeyQuestion();
        SftpUploadTarget target(settings.server, settings.directory, settings.login, settings.password, options,
                                question);
        return uploadSiteTo(target, doc, siteFolder, layout, progress, ui);
    }
    // The plain FTP target is given the options as passed in, without the stored passphrase.
    FtpUploadTarget target(settings.server, settings.directory, settings.login, settings.password, connection);
    return uploadSiteTo(target, doc, siteFolder, layout, progress, ui);
}

} // namespace brevora
