#pragma once
// A small SFTP client over libcurl (which speaks SSH through libssh2) for uploading a
// built site.
//
// One SSH connection lives from connect() to quit(). Before anything is sent the
// server's host key is checked against the user's known-hosts file
// (~/.ssh/known_hosts) and a further file the user names:
//  - a key that a file holds for the server is trusted;
//  - a key that differs from the one a file holds for the server (same key type), or
//    one marked "@revoked", is refused, and nothing here ever replaces the entry: the
//    user removes it with "ssh-keygen -R" once the server's new key is confirmed;
//  - a key no file holds is shown to the host-key question with its SHA256
//    fingerprint, and trusted and added to the known-hosts file (the named one, else
//    ~/.ssh/known_hosts) only when the question says yes. Without a question it is
//    refused.
// When keys for the server are known, the connection asks the server for the
// strongest known type, so that a server with several keys shows the one on file.
//
// Login: with a key file, by that private key (its passphrase given separately);
// otherwise with the password (also for keyboard-interactive prompts); with neither,
// by the keys of the user's SSH agent (SSH_AUTH_SOCK). An empty login name stands for
// the local user's name.
//
// Every operation is reported to the information handler; the password and the
// passphrase never appear in any text this client produces. Both are handed to
// libcurl as options, never inside a URL.
//
// Remote paths: "a/b" is relative to the login folder, "/a/b" absolute. Runs of "/"
// are reduced to one. A path that contains CR, LF or NUL is refused.
#include "publish/KnownHosts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brevora {

class SftpClient {
public:
    using InformationHandler = std::function<void(const std::string& text)>;

    // A host key no known-hosts file holds, as shown to the user.
    struct NewHostKey {
        std::string server;         // "host" or "[host]:port", as known-hosts files name it
        SshHostKey key;             // its type and fingerprint
        std::string knownHostsFile; // where the key is added when it is trusted
        bool otherTypesKnown = false; // keys of other types are on file for the server
    };
    // Answers whether to trust a new host key; true trusts it and adds it to the file.
    using HostKeyQuestion = std::function<bool(const NewHostKey&)>;

    // Where a relative path goes below the directory, read as the sftp program reads a
    // folder: "/srv/www/a" from the server's root, "www/a" (or "~/www") below the login
    // folder, which an empty directory is.
    static std::string remotePath(std::string directory, const std::string& relative);

    SftpClient();
    ~SftpClient(); // quits an open connection
    SftpClient(const SftpClient&) = delete;
    SftpClient& operator=(const SftpClient&) = delete;

    // Settings; they take effect at the next connect().
    void setHost(const std::string& host); // "name", "name:port", "[v6]:port"
    void setPort(int port);                // 22 unless the host names one
    void setUser(const std::string& user);
    void setPassword(const std::string& password);
    void setKeyFile(const std::string& path);
    void setKeyPassphrase(const std::string& passphrase);
    // A known-hosts file read besides the user's own; new keys are added to it.
    void setKnownHostsFile(const std::string& path);
    void setHostKeyQuestion(HostKeyQuestion question);
    void setTimeouts(int connectSeconds, int idleSeconds);
    void setInformationHandler(InformationHandler handler);

    // Connects, checks the host key and logs in. True when logged in.
    bool connect();
    bool isConnected() const;

    bool makeDirectory(const std::string& remotePath);
    bool deleteFile(const std::string& remotePath);
    // Stores the local file under the remote path (replacing a file there). True when
    // the whole file was stored.
    bool put(const std::string& localPath, const std::string& remotePath);
    // Fetches the remote file; the local file is replaced only when it arrived in full.
    // With maxBytes >= 0 a larger file is refused.
    bool get(const std::string& remotePath, const std::string& localPath, std::int64_t maxBytes = -1);

    // Closes the connection.
    void quit();

    // The last text this client reported: an operation, or the reason the last one
    // failed. Used in error messages.
    std::string lastInformation() const;

    // The user's own known-hosts file: ~/.ssh/known_hosts.
    static std::string userKnownHostsFile();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace brevora
