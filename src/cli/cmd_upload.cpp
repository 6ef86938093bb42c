// brevora-cli upload DOC [build options] [--password-stdin] [--passive] [--ftps] [--ca-file F]
// [--sftp] [--port N] [--key F] [--known-hosts F] [--accept-new-host-key]
// [--git URL] [--branch B] [--folder F]: builds the document's site and sends it to its
// FTP or SFTP server, its upload folder or a branch of its Git repository.
#include "cli/BuildStep.h"
#include "cli/Command.h"

#include "publish/GitUploadTarget.h"
#include "publish/SftpUploadTarget.h"
#include "settings/PasswordStore.h"
#include "publish/SiteUpload.h"
#include "publish/UploadConnectionSettings.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace brevora::cli {

namespace {

// Holds everything the command line gives; runUpload merges it into the document's settings and
// the stored connection options.
struct UploadOptions {
    std::string document;
    BuildOptions build;
    bool passwordFromStdin = false;
    bool passive = false;
    bool ftps = false;
    std::string caFile;
    bool sftp = false;
    // A given port is always 1 to 65535, because parse refuses everything else, so 0 can only mean
    // that no port was given.
    int port = 0; // 0: as stored
    std::string keyFile;
    std::string knownHostsFile;
    bool acceptNewHostKey = false;
    // An optional tells "not given" apart from "given": "--branch ''" gives a present, empty
    // branch.
    std::optional<std::string> gitUrl, branch, folder;
};

// The value after an option; false (with the usage error given) when there is none.
bool takeValue(const Command& self, const std::vector<std::string>& args, std::size_t& i, std::string& value,
               int& rc, const char* what)
{
    // Any next argument is taken as the value, even one starting with "--". For example, "--key
    // --sftp" takes "--sftp" as the key file.
    if (i + 1 >= args.size()) {
        rc = usageError(self, args[i] + " needs " + what);
        return false;
    }
    value = args[++i];
    return true;
}

// Build options are tried first on each argument. kExitUsage ends parsing, kExitOk means the
// argument was taken, and any other code falls through to the upload options. The cross-option
// conflicts are checked only after every argument has been read.
int parse(const Command& self, const std::vector<std::string>& args, UploadOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const int taken = takeBuildOption(self, args, i, o.build);
        if (taken == kExitUsage)
            return taken;
        if (taken == kExitOk)
            continue;
        const std::string& a = args[i];
        if (a == "--password-stdin") {
            o.passwordFromStdin = true;
        } else if (a == "--passive") {
            o.passive = true;
        } else if (a == "--ftps") {
            o.ftps = true;
        } else if (a == "--ca-file" || a == "--key" || a == "--known-hosts") {
            // One branch serves the three file options by binding value to the field that matches
            // the option.
            std::string& value = a == "--ca-file" ? o.caFile : a == "--key" ? o.keyFile : o.knownHostsFile;
            int rc = kExitOk;
            if (!takeValue(self, args, i, value, rc, "a file"))
                return rc;
        } else if (a == "--git" || a == "--branch" || a == "--folder") {
            std::string value;
            int rc = kExitOk;
            const char* what = a == "--git" ? "a repository address" : a == "--branch" ? "a branch name" : "a folder";
            if (!takeValue(self, args, i, value, rc, what))
                return rc;
            (a == "--git" ? o.gitUrl : a == "--branch" ? o.branch : o.folder) = value;
        } else if (a == "--port") {
            std::string value;
            int rc = kExitOk;
            if (!takeValue(self, args, i, value, rc, "a number"))
                return rc;
            // At most five digits keeps stoi from overflowing. "0" and "99999" still fail the
            // range check, and "080" is read as 80.
            const bool digits = !value.empty() && value.size() <= 5
                && value.find_first_not_of("0123456789") == std::string::npos;
            o.port = digits ? std::stoi(value) : 0;
            if (o.port < 1 || o.port > 65535)
                return usageError(self, "--port needs a number from 1 to 65535");
        } else if (a == "--sftp") {
            o.sftp = true;
        } else if (a == "--accept-new-host-key") {
            o.acceptNewHostKey = true;
        } else if (a == "--password" || a.rfind("--password=", 0) == 0) {
            // Both "--password" and "--password=..." are refused, so a password never has to be
            // placed among the arguments.
            return usageError(self, "passwords are never taken from the command line; use --password-stdin");
        } else if (int rc = takeDocument(self, a, o.document); rc != kExitOk) {
            return rc;
        }
    }
    if (o.document.empty())
        return usageError(self, "no document named");
    // These options describe FTP connections only, so they are refused together with --sftp.
    if (o.sftp && (o.ftps || o.passive || !o.caFile.empty()))
        return usageError(self, "--ftps, --passive and --ca-file are for FTP, not --sftp");
    // Here port counts as given when it is nonzero, which parse guarantees is the case only when
    // --port was used.
    if (o.gitUrl && (o.sftp || o.ftps || o.passive || !o.caFile.empty() || o.port))
        return usageError(self, "--sftp, --port, --ftps, --passive and --ca-file are not for --git");
    return kExitOk;
}

// The first line of standard input, without its line end.
std::string readPasswordLine()
{
    std::string line;
    std::getline(std::cin, line);
    // Handles a line ended with CR LF. At end of input the line is empty.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

int runUpload(const Command& self, const std::vector<std::string>& args)
{
    UploadOptions options;
    if (int rc = parse(self, args, options); rc != kExitOk)
        return rc;
    // Read first, so that a script's pipe is drained whatever happens next.
    std::string password;
    if (options.passwordFromStdin)
        password = readPasswordLine();

    CliMessenger messenger;
    OpenedDocument opened(messenger);
    if (int rc = opened.open(options.document); rc != kExitOk)
        return rc;
    UploadSettings& settings = opened.doc.upload;
    // Git settings are reset only when the mode actually changes, so a document already in Git
    // mode keeps its branch and folder. The stored password is cleared in either case.
    if (options.gitUrl) {
        // The document's settings from now on (kept in the file with --save).
        if (settings.mode != kUploadGit)
            settings.git = {};
        settings.mode = kUploadGit;
        settings.git.url = *options.gitUrl;
        settings.password.clear();
    }
    // Worked out after any --git switch, so a document already set to Git mode uploads there
    // without --git.
    const bool toGit = settings.mode == kUploadGit;
    // Checked after the mode is final, so --branch and --folder are accepted for a document whose
    // stored mode is Git.
    if ((options.branch || options.folder) && !toGit) {
        printError("--branch and --folder are for a Git repository; add --git URL");
        return kExitUsage;
    }
    if (options.branch)
        settings.git.branch = *options.branch;
    if (options.folder)
        settings.git.folder = *options.folder;
    if (toGit && settings.git.url.empty()) {
        printError("the document has no Git repository; give one with --git URL");
        return kExitRefused;
    }
    // The three destinations are Git, the local folder, and otherwise a server, which must be
    // named.
    const bool toFolder = settings.mode == kUploadLocalFolder;
    if (toFolder && settings.localFolder.empty()) {
        printError("the document has no upload folder; set one in Upload Properties");
        return kExitRefused;
    }
    if (!toFolder && !toGit && settings.server.empty()) {
        printError("the document has no FTP server; set one in Upload Properties");
        return kExitRefused;
    }
    // The user's choices for this server, and what the command line adds to them.
    FtpConnectionOptions connection = loadConnectionOptions(connectionKey(settings));
    // The command-line flags can only switch these options on. A choice stored for the server
    // stays in force without its flag.
    connection.passive = connection.passive || options.passive;
    connection.explicitTls = connection.explicitTls || options.ftps;
    if (!options.caFile.empty())
        connection.caFile = options.caFile;
    connection.sftp = connection.sftp || options.sftp;
    if (options.port)
        connection.sshPort = options.port;
    if (!options.keyFile.empty())
        connection.keyFile = options.keyFile;
    if (!options.knownHostsFile.empty())
        connection.knownHostsFile = options.knownHostsFile;
    // Checked after merging, so a server stored as SFTP accepts --port or --key without --sftp.
    if ((options.port || !options.keyFile.empty() || !options.knownHostsFile.empty() || options.acceptNewHostKey)
        && !connection.sftp && !toGit) {
        printError("--port, --key, --known-hosts and --accept-new-host-key are for SFTP or Git; add --sftp or --git");
        return kExitUsage;
    }

    if (toGit) {
        // The key's passphrase with a key file, otherwise an HTTPS token; a token
        // otherwise comes from the password store when the upload looks for it.
        if (options.passwordFromStdin && !connection.keyFile.empty())
            connection.keyPassphrase = password;
        else if (options.passwordFromStdin)
            settings.password = password;
    } else if (!toFolder) {
        // With a key file, standard input gives the key's passphrase instead.
        const bool byKey = connection.sftp && !connection.keyFile.empty();
        if (options.passwordFromStdin && byKey) {
            connection.keyPassphrase = password;
        } else if (options.passwordFromStdin) {
            settings.password = password;
        } else {
            // A lookup that finds nothing leaves the password empty, and the check below then
            // refuses unless sshLoginWithoutPassword accepts the connection.
            std::string error;
            if (auto stored = lookupUploadPassword(settings.server, settings.login, &error))
                settings.password = *stored;
        }
        if (settings.password.empty() && !sshLoginWithoutPassword(connection)) {
            printError("no upload password for " + settings.login + "@" + settings.server
                       + " is stored; give it on standard input with --password-stdin"
                       + (connection.sftp ? ", or log in with --key or an SSH agent" : ""));
            return kExitRefused;
        }
    }

    SiteLayout layout;
    // The site is built before anything is sent. A refused build is reported as "nothing
    // uploaded", and any other failure code is returned as it is.
    if (int rc = buildOpenedDocument(self, opened, options.build, messenger, &layout); rc != kExitOk) {
        if (rc == kExitRefused)
            printError("the site was not built completely; nothing was uploaded");
        return rc;
    }

    // A new SFTP host key is trusted only on request; nobody can be asked here.
    UploadHooks hooks;
    // Only the file name of the document is passed, not its folder.
    hooks.documentName = std::filesystem::path(options.document).filename().string();
    // The hook captures options by reference, which stays valid because the hook is used only
    // during uploadSite below.
    hooks.trustNewHostKey = [&options](const SftpClient::NewHostKey& key) {
        const std::string shown = "the " + key.key.type + " key " + key.key.fingerprint();
        if (options.acceptNewHostKey) {
            std::fprintf(stderr, "brevora-cli: trusting the new host key of %s, %s (added to %s)\n",
                         key.server.c_str(), shown.c_str(), key.knownHostsFile.c_str());
            return true;
        }
        printError("the host key of " + key.server + " is not known: the server showed " + shown
                   + ". Make sure it is the server's key, then run again with --accept-new-host-key to trust "
                     "it (it is added to " + key.knownHostsFile + ")");
        return false;
    };

    // The status lines like the build's; the server's replies only in a failure message.
    StderrProgress progress;
    const UploadReport report = uploadSite(opened.doc, opened.doc.settings.siteFolder, layout,
                                           connection, progress, messenger, hooks);
    // A failed upload returns before any summary and before any save.
    if (report.outcome != UploadOutcome::Uploaded)
        return kExitRefused;
    // sent lists pages and other files together. With 12 sent and 4 pages, 8 other files are
    // reported.
    const std::size_t files = report.sent.size() - std::size_t(report.pagesSent);
    std::string place = toFolder ? settings.localFolder
                                 : "ftp://" + settings.server + FtpClient::normalizeRemotePath("/" + settings.directory);
    // An empty branch is shown as gh-pages, the default named in the help text.
    if (toGit)
        place = settings.git.url + " (branch " + (settings.git.branch.empty() ? "gh-pages" : settings.git.branch)
              + (settings.git.folder.empty() ? "" : ", folder " + settings.git.folder) + ")";
    else if (!toFolder && connection.sftp) {
        const bool portNamed = settings.server.find(':') != std::string::npos;
        const std::string folder = SftpClient::remotePath(settings.directory, "");
        place = "sftp://" + settings.server + (portNamed ? "" : ":" + std::to_string(connection.sshPort))
              + (!folder.empty() && folder[0] == '/' ? folder : "/~/" + folder);
    }
    std::printf("Uploaded %d page%s and %zu other file%s to %s\n", report.pagesSent, report.pagesSent == 1 ? "" : "s",
                files, files == 1 ? "" : "s", place.c_str());
    if (!report.deleted.empty())
        std::printf("Deleted %zu file%s that the site no longer has\n", report.deleted.size(),
                    report.deleted.size() == 1 ? "" : "s");
    // The document is saved only with --save and only after a successful upload. A failed save
    // turns an upload that already happened into kExitRefused.
    if (options.build.save && !opened.save())
        return kExitRefused;
    return kExitOk;
}

// Built as a std::string because it embeds kBuildOptionsHelp. It is defined before reg in this
// file, so it is initialized first and the c_str handed to reg points at finished text.
const std::string kHelp = std::string(
    "Builds the site of the document DOC, as \"build\" does, and then uploads it as \"Upload Site\" "
    "does, with the document's upload settings: to its FTP server and directory, or, in the "
    "local-folder upload mode, into its upload folder, or in the Git mode as a commit on a branch of its "
    "Git repository. Files the previous upload left that the "
    "site no longer has are deleted there first (never outside the remote directory or the "
    "folder); the site record goes last. Nothing is uploaded when the build fails.\n"
    "\n") + kBuildOptionsHelp +
    "  --password-stdin  read the FTP password (for Git over HTTPS: the access token) from the\n"
    "                    first line of standard input (with a key file: the key's passphrase);\n"
    "                    otherwise it comes from the user's password store (never from the\n"
    "                    command line)\n"
    "  --passive         passive data connections (active ones are the default)\n"
    "  --ftps            FTPS: explicit TLS for commands and data, the server's certificate\n"
    "                    verified against the system's certificates\n"
    "  --ca-file F       trust the certificates in F as well\n"
    "  --sftp            SFTP (over SSH) instead of FTP\n"
    "  --port N          the SSH port (22 unless the server setting names one)\n"
    "  --key F           log in with the private key in F instead of the password; without a\n"
    "                    key or password the keys of the user's SSH agent are used (for Git\n"
    "                    then the default keys in ~/.ssh)\n"
    "  --git URL         publish to a branch of the Git repository URL (ssh://host/path.git,\n"
    "                    user@host:path.git, https://host/path.git or file:///path) and make\n"
    "                    it the document's upload setting (kept in the file with --save)\n"
    "  --branch B        the branch to publish to (default gh-pages)\n"
    "  --folder F        the folder inside the repository (default its root, where an empty\n"
    "                    .nojekyll file is added); other files of the branch are kept\n"
    "  --known-hosts F   trust the host keys in F besides ~/.ssh/known_hosts; new keys go to F\n"
    "  --accept-new-host-key  trust a server whose host key is in no known-hosts file and add\n"
    "                    its key; without it such a server is refused. A changed key is\n"
    "                    always refused\n"
    "\n"
    "FTPS, passive mode and the SFTP settings are also taken from the user's settings for the\n"
    "server (~/.config/Brevora/Brevora.conf, group [Upload]), the key and known-hosts files of a\n"
    "Git repository from its settings there. A Git upload commits as the author of the Upload\n"
    "Settings, by default the user's Git identity (user.name, user.email), and makes a commit only\n"
    "when the site changed; a push refused because the branch moved on is made again once onto\n"
    "the branch's new last commit. Progress goes to standard error; on "
    "failure the program's message with the server's last reply is printed there and the exit "
    "status is 1.";

const CommandRegistration reg{{"upload", "DOC", "Build the site of a document and upload it.", kHelp.c_str(),
                               runUpload, true}};

} // namespace

} // namespace brevora::cli
