#pragma once
// How the user reaches each server: FTPS (explicit TLS) or plain FTP, passive or active
// data connections, and an extra CA file; or SFTP with its port, key file and an extra
// known-hosts file. The document file has no place for these, and they belong to the
// user and the network rather than to the site, so they are kept per user and per
// server in the user's settings file (~/.config/Brevora/Brevora.conf), group [Upload]:
//
//     [Upload]
//     ftp.example.org\ftps=true
//     ftp.example.org\passive=false
//     ftp.example.org\caFile=/etc/ssl/my-ca.pem
//     example.org\sftp=true
//     example.org\sshPort=2222
//     example.org\keyFile=/home/me/.ssh/id_ed25519
//     example.org\knownHostsFile=/home/me/work/known_hosts
//
// A server without an entry uses plain FTP with active data connections. The key's
// passphrase lives in the password store, never here.
#include "publish/FtpUploadTarget.h"

#include <QString>

#include <string>

namespace brevora {

// The options stored for the server (defaults when none are stored). Only the stored
// values are read; the timeouts keep their defaults.
FtpConnectionOptions loadConnectionOptions(const std::string& server, const QString& settingsPath);
FtpConnectionOptions loadConnectionOptions(const std::string& server);

// Stores the server's options; false when the settings file could not be written.
bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options,
                           const QString& settingsPath);
bool saveConnectionOptions(const std::string& server, const FtpConnectionOptions& options);

} // namespace brevora
