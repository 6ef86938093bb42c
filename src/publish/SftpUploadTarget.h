#pragma once
// An SFTP server as upload target. The uploader's order of work, its status texts and
// its messages are those of FTP; only the transport differs (see SftpClient.h for the
// host-key check and the ways of logging in).
//
// Paths are sent below the remote directory D as D + "/" + path with runs of "/"
// reduced to one. D is taken as the sftp program takes a folder: "/srv/www" from the
// server's root, "www" (or "~/www") from the login folder. An empty D is the login
// folder itself, so that an upload never lands in the root of the server's file system
// by accident.
#include "model/Messenger.h"
#include "publish/FtpUploadTarget.h"
#include "publish/ServerUploadTarget.h"
#include "publish/SftpClient.h"

namespace brevora {

// The password-store entry that keeps a key file's passphrase: the server name
// "ssh-key:" + the key file's path, with an empty login name.
std::string keyPassphraseEntry(const std::string& keyFile);

// True when the options log in to an SFTP server without a password: by a key file, or
// by the keys of the user's SSH agent (SSH_AUTH_SOCK is set).
bool sshLoginWithoutPassword(const FtpConnectionOptions& options);

// Asks the user through the messenger whether to trust a new host key, showing its
// SHA256 fingerprint and the file it goes to, under the upload's caption. True for Yes.
bool askToTrustHostKey(const SftpClient::NewHostKey& key, Messenger& ui,
                       const std::string& caption = ftpUploadFailureTexts().caption);

class SftpUploadTarget final : public ServerUploadTarget<SftpClient> {
public:
    // options: the SFTP settings (port, key file and its passphrase, known-hosts file)
    // and the time-outs. question: asked when the server's host key is new; without one
    // a new key is refused.
    SftpUploadTarget(std::string server, std::string directory, std::string login, std::string password,
                     const FtpConnectionOptions& options, SftpClient::HostKeyQuestion question);
};

} // namespace brevora
