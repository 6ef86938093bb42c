#include "publish/SftpUploadTarget.h"

#include "publish/CurlSession.h"
#include "builder/SiteInfoFile.h"

#include <algorithm>
#include <cstdlib>

namespace brevora {

std::string keyPassphraseEntry(const std::string& keyFile) { return "ssh-key:" + keyFile; }

bool sshLoginWithoutPassword(const FtpConnectionOptions& options)
{
    const char* agent = std::getenv("SSH_AUTH_SOCK");
    return options.sftp && (!options.keyFile.empty() || (agent && *agent));
}

bool askToTrustHostKey(const SftpClient::NewHostKey& key, Messenger& ui)
{
    std::string text = "The server " + key.server + " is not in your known-hosts files, so it cannot be told "
                       "whether this is really that server.\n\nIts " + key.key.type + " key has the fingerprint\n"
                       + key.key.fingerprint() + "\n\n";
    if (key.otherTypesKnown)
        text += "Keys of other types are on file for this server.\n\n";
    text += "Trust this key and add it to " + key.knownHostsFile + "?";
    return ui.ask(ftpUploadFailureTexts().caption, text, MessageIcon::Warning, Buttons::YesNo) == Answer::Yes;
}

SftpUploadTarget::SftpUploadTarget(std::string server, std::string directory, std::string login,
                                   std::string password, const FtpConnectionOptions& options,
                                   SftpClient::HostKeyQuestion question)
    : directory_(std::move(directory))
{
    client_.setHost(server);
    client_.setPort(options.sshPort);
    client_.setUser(login);
    client_.setPassword(password);
    client_.setKeyFile(options.keyFile);
    client_.setKeyPassphrase(options.keyPassphrase);
    client_.setKnownHostsFile(options.knownHostsFile);
    client_.setHostKeyQuestion(std::move(question));
    client_.setTimeouts(options.connectTimeoutSeconds, options.idleTimeoutSeconds);
}

void SftpUploadTarget::setInformationHandler(InformationHandler handler)
{
    client_.setInformationHandler(std::move(handler));
}

bool SftpUploadTarget::connect() { return client_.connect(); }

bool SftpUploadTarget::fetch(const std::string& relative, const std::string& localFile)
{
    return client_.get(placeOf(relative), localFile, SiteInfoFile::kMaxRecordSize);
}

bool SftpUploadTarget::remove(const std::string& relative) { return client_.deleteFile(placeOf(relative)); }

bool SftpUploadTarget::makeFolder(const std::string& relative) { return client_.makeDirectory(placeOf(relative)); }

bool SftpUploadTarget::send(const std::string& localFile, const std::string& relative)
{
    return client_.put(localFile, placeOf(relative));
}

void SftpUploadTarget::close() { client_.quit(); }

std::string SftpUploadTarget::lastInformation() const { return client_.lastInformation(); }

std::string SftpUploadTarget::placeOf(const std::string& relative) const { return remotePath(directory_, relative); }

std::string SftpUploadTarget::remotePath(std::string directory, const std::string& relative)
{
    if (directory == "~" || directory.rfind("~/", 0) == 0)
        directory.erase(0, std::min<size_t>(2, directory.size()));
    std::string path = collapseSlashes(directory + "/" + relative);
    if (directory.empty() || directory[0] != '/')
        path.erase(0, path.find_first_not_of('/')); // below the login folder
    return path;
}

UploadFailureTexts SftpUploadTarget::failureTexts() const { return ftpUploadFailureTexts(); }

} // namespace brevora
