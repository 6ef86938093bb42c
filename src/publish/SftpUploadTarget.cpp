/*
 * Holds the SFTP side of uploading. It provides the password-store key for a key file's
 * passphrase, the test for whether a password can be skipped, and the dialog text for an unknown
 * host key. The target's constructor copies these settings into its SftpClient, which applies them
 * at its next connect().
 */
#include "publish/SftpUploadTarget.h"

#include <cstdlib>

namespace brevora {

std::string keyPassphraseEntry(const std::string& keyFile) { return "ssh-key:" + keyFile; }

bool sshLoginWithoutPassword(const FtpConnectionOptions& options)
{
    const char* agent = std::getenv("SSH_AUTH_SOCK");
    // Both routes count only for SFTP; an empty SSH_AUTH_SOCK counts as no agent.
    return options.sftp && (!options.keyFile.empty() || (agent && *agent));
}

bool askToTrustHostKey(const SftpClient::NewHostKey& key, Messenger& ui, const std::string& caption)
{
    std::string text = "The server " + key.server + " is not in your known-hosts files, so it cannot be told "
                       "whether this is really that server.\n\nIts " + key.key.type + " key has the fingerprint\n"
                       + key.key.fingerprint() + "\n\n";
    // The extra line appears only when keys of other types are on file, such as an ed25519 key
    // when an RSA one is shown.
    if (key.otherTypesKnown)
        text += "Keys of other types are on file for this server.\n\n";
    text += "Trust this key and add it to " + key.knownHostsFile + "?";
    // Any answer other than Yes, including closing the dialog, leaves the key untrusted.
    return ui.ask(caption, text, MessageIcon::Warning, Buttons::YesNo) == Answer::Yes;
}

SftpUploadTarget::SftpUploadTarget(std::string server, std::string directory, std::string login,
                                   std::string password, const FtpConnectionOptions& options,
                                   SftpClient::HostKeyQuestion question)
    : ServerUploadTarget(std::move(directory))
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

} // namespace brevora
