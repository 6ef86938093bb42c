#pragma once
// "Upload Site" after the build: sends the built site to the document's upload target.
//
// The order of work:
//  1. connect (log in);
//  2. clean-up: the target's "_r-siteinfo" is fetched into the site folder, and every
//     file it lists that the document no longer produces is deleted from the target;
//     only paths below the target's root are deleted (absolute paths, drive names and
//     ".." levels are skipped); the local copy is removed again;
//  3. the external style sheet, when the build wrote one (a failure ends the upload
//     with the transfer message, as for a page);
//  4. page by page, in document order, every page whose changed flag is set: its
//     folders, the page file (a failure here ends the upload with the transfer
//     message), then its background picture and the files of its boxes, table cell
//     pictures included (failures ignored, missing local files skipped); the page's
//     changed flag is cleared once its file has arrived;
//  5. the site's "_siteinfo" last, stored as "_r-siteinfo", so that a target keeps its
//     previous record until an upload has reached its end.
//
// What is sent is exactly what the build produced (builder/ProducedFiles.h), each file
// from the site folder to the same place below the target's root as it has below the
// site folder, so links between pages and files resolve on the server as they do locally.
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"
#include "publish/FtpUploadTarget.h"
#include "builder/files/ProducedFiles.h"
#include "publish/SftpClient.h"
#include "publish/UploadTarget.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevora {

enum class UploadOutcome {
    Uploaded,
    Cancelled,      // the settings were incomplete and not completed
    ConnectFailed,  // the connection or login failed; nothing was sent
    TransferFailed, // a page file (or the record) did not arrive
};

struct UploadReport {
    UploadOutcome outcome = UploadOutcome::Cancelled;
    int pagesSent = 0;
    std::vector<std::string> sent;    // relative paths that arrived, in order
    std::vector<std::string> deleted; // relative paths deleted from the target
    std::string message;              // the error message shown, if any
};

// Sends the site built in siteFolder to the target. Progress shows "Connecting to
// Server...", "Uploading Page: " and the file name (upper line) and the target's
// information texts (lower line); failures are shown through ui.
UploadReport uploadSiteTo(UploadTarget& target, Document& doc, const std::string& siteFolder,
                          const SiteLayout& layout, Progress& progress, Messenger& ui);

struct UploadHooks {
    // The "Upload Settings" dialog, shown filled with the settings when they are
    // incomplete; false when it is cancelled. Without one, incomplete settings stop the
    // upload with a message.
    std::function<bool(UploadSettings&)> editSettings;
    // The stored password for a server and login name (by default the user's password
    // store); asked when the document holds none in memory.
    std::function<std::optional<std::string>(const std::string& server, const std::string& login)> lookupPassword;
    // SFTP: whether to trust a host key that no known-hosts file holds. Without one the
    // question is asked through the messenger.
    SftpClient::HostKeyQuestion trustNewHostKey;
    // The document's file name, which a Git upload names in its commit message.
    std::string documentName;
};

// The name under which the user's connection options for the settings' target are kept
// (UploadConnectionSettings.h): the server, or in the Git mode the repository's address.
std::string connectionKey(const UploadSettings& settings);

// Where the password of the settings is kept in the password store (server and login
// name): the FTP or SFTP server and login, or for a Git repository over HTTPS its
// token's entry (gitTokenEntry). Nothing for the modes without a password.
std::optional<std::pair<std::string, std::string>> uploadPasswordEntry(const UploadSettings& settings);

// True when the settings lack what their mode needs: a server and a password for FTP
// (for SFTP a key file or the user's SSH agent does instead of the password), a folder
// for the local-folder mode, a repository for the Git mode (its password, an HTTPS
// token, is optional).
bool uploadSettingsIncomplete(const UploadSettings& settings, const FtpConnectionOptions& connection = {});

// The settings check before an upload: a missing FTP password is looked up in the store,
// and settings still lacking what their mode needs are shown in the dialog (or, without
// one, refused with a message). True when the settings are complete; with the dialog's
// values when it was confirmed.
bool completeUploadSettings(UploadSettings& settings, Messenger& ui, const UploadHooks& hooks = {},
                            std::string* message = nullptr, const FtpConnectionOptions& connection = {});

// The whole upload after a build: the settings check, then the target the document's
// upload mode names (mode 1: the local folder, mode 2: the Git repository with the key
// file and known-hosts file of the connection options, otherwise FTP or SFTP as the
// connection options say), then uploadSiteTo(). A key file's passphrase that the
// options lack is looked up in the password store.
UploadReport uploadSite(Document& doc, const std::string& siteFolder, const SiteLayout& layout,
                        const FtpConnectionOptions& connection, Progress& progress, Messenger& ui,
                        const UploadHooks& hooks = {});

} // namespace brevora
