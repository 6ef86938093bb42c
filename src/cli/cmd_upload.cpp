// brevora-cli upload DOC [build options] [--password-stdin] [--passive] [--ftps] [--ca-file F]:
// builds the document's site and sends it to its FTP server (or its upload folder).
#include "cli/BuildStep.h"
#include "cli/Command.h"

#include "publish/PasswordStore.h"
#include "publish/SiteUpload.h"
#include "publish/UploadConnectionSettings.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace brevora::cli {

namespace {

struct UploadOptions {
    std::string document;
    BuildOptions build;
    bool passwordFromStdin = false;
    bool passive = false;
    bool ftps = false;
    std::string caFile;
};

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
        } else if (a == "--ca-file") {
            if (i + 1 >= args.size())
                return usageError(self, "--ca-file needs a file");
            o.caFile = args[++i];
        } else if (a == "--password" || a.rfind("--password=", 0) == 0) {
            return usageError(self, "passwords are never taken from the command line; use --password-stdin");
        } else if (!a.empty() && a[0] == '-') {
            return usageError(self, "unknown option " + a);
        } else if (!o.document.empty()) {
            return usageError(self, "one document only");
        } else {
            o.document = a;
        }
    }
    return o.document.empty() ? usageError(self, "no document named") : kExitOk;
}

// The first line of standard input, without its line end.
std::string readPasswordLine()
{
    std::string line;
    std::getline(std::cin, line);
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
    const bool toFolder = settings.mode == kUploadLocalFolder;
    if (toFolder && settings.localFolder.empty()) {
        printError("the document has no upload folder; set one in Upload Properties");
        return kExitRefused;
    }
    if (!toFolder && settings.server.empty()) {
        printError("the document has no FTP server; set one in Upload Properties");
        return kExitRefused;
    }
    if (!toFolder) {
        if (options.passwordFromStdin) {
            settings.password = password;
        } else {
            std::string error;
            if (auto stored = lookupUploadPassword(settings.server, settings.login, &error))
                settings.password = *stored;
        }
        if (settings.password.empty()) {
            printError("no upload password for " + settings.login + "@" + settings.server
                       + " is stored; give it on standard input with --password-stdin");
            return kExitRefused;
        }
    }

    SiteLayout layout;
    if (int rc = buildOpenedDocument(self, opened, options.build, messenger, &layout); rc != kExitOk) {
        if (rc == kExitRefused)
            printError("the site was not built completely; nothing was uploaded");
        return rc;
    }

    // The user's choices for this server, and what the command line adds to them.
    FtpConnectionOptions connection = loadConnectionOptions(settings.server);
    connection.passive = connection.passive || options.passive;
    connection.explicitTls = connection.explicitTls || options.ftps;
    if (!options.caFile.empty())
        connection.caFile = options.caFile;

    // The status lines like the build's; the server's replies only in a failure message.
    StderrProgress progress;
    const UploadReport report = uploadSite(opened.doc, opened.doc.settings.siteFolder, layout,
                                           connection, progress, messenger);
    if (report.outcome != UploadOutcome::Uploaded)
        return kExitRefused;
    const std::size_t files = report.sent.size() - std::size_t(report.pagesSent);
    const std::string place = toFolder ? settings.localFolder
                                       : "ftp://" + settings.server + FtpClient::normalizeRemotePath("/" + settings.directory);
    std::printf("Uploaded %d page%s and %zu other file%s to %s\n", report.pagesSent, report.pagesSent == 1 ? "" : "s",
                files, files == 1 ? "" : "s", place.c_str());
    if (!report.deleted.empty())
        std::printf("Deleted %zu file%s that the site no longer has\n", report.deleted.size(),
                    report.deleted.size() == 1 ? "" : "s");
    if (options.build.save && !opened.save())
        return kExitRefused;
    return kExitOk;
}

const std::string kHelp = std::string(
    "Builds the site of the document DOC, as \"build\" does, and then uploads it as \"Upload Site\" "
    "does, with the document's upload settings: to its FTP server and directory, or, in the "
    "local-folder upload mode, into its upload folder. Files the previous upload left that the "
    "site no longer has are deleted there first (never outside the remote directory or the "
    "folder); the site record goes last. Nothing is uploaded when the build fails.\n"
    "\n") + kBuildOptionsHelp +
    "  --password-stdin  read the FTP password from the first line of standard input; otherwise\n"
    "                    it comes from the user's password store (never from the command line)\n"
    "  --passive         passive data connections (active ones are the default)\n"
    "  --ftps            FTPS: explicit TLS for commands and data, the server's certificate\n"
    "                    verified against the system's certificates\n"
    "  --ca-file F       trust the certificates in F as well\n"
    "\n"
    "FTPS and passive mode are also taken from the user's settings for the server\n"
    "(~/.config/Brevora/Brevora.conf, group [Upload]). Progress goes to standard error; on "
    "failure the program's message with the server's last reply is printed there and the exit "
    "status is 1.";

const CommandRegistration reg{{"upload", "DOC", "Build the site of a document and upload it.", kHelp.c_str(),
                               runUpload}};

} // namespace

} // namespace brevora::cli
