#pragma once
// A real OpenSSH server on 127.0.0.1 for tests: Debian's /usr/sbin/sshd (package
// openssh-server) with its own configuration, host key, authorized keys and a free
// port, serving SFTP to one user, "uploader", whose home folder is the server's root
// folder. It is stopped when the object goes away.
//
// sshd checks passwords against /etc/passwd and /etc/shadow and needs root for that.
// The server runs in a private mount namespace in which copies of those two files,
// with the test user added, are mounted over the real ones: nothing on the machine
// changes, and the user (a second name for uid 0, with a random password made for
// each server) exists only for this sshd, which listens on 127.0.0.1 alone. No secret
// is ever put on a command line: the password's hash is made by "openssl passwd
// -stdin", a key's passphrase reaches openssl on its standard input.
#include "test_support.h"

#include <QProcess>
#include <memory>
#include <optional>
#include <string>

namespace brevora::test {

struct SshServerOptions {
    bool passwordLogin = true; // PasswordAuthentication
};

class SshTestServer {
public:
    explicit SshTestServer(SshServerOptions options = {});
    ~SshTestServer();

    // Why sshd cannot run on this machine at all (not root, no sshd, no mount
    // namespaces), or nothing when it can. Tests skip only for this reason.
    static std::optional<std::string> unavailable();

    bool running() const { return port_ > 0; }
    std::string error() const { return error_; } // why it did not start
    std::string host() const { return "127.0.0.1"; }
    int port() const { return port_; }
    std::string user() const { return "uploader"; }
    const std::string& password() const { return password_; }
    // The user's home folder (the login folder of SFTP), as a local path.
    std::string root() const { return dir_.file("home"); }
    std::string rootFile(const std::string& relative) const { return root() + "/" + relative; }

    // Private keys the server accepts: one without a passphrase (ed25519), one
    // protected by passphrase() (ECDSA, PKCS#8); and one it does not accept.
    std::string clientKey() const { return dir_.file("client_ed25519"); }
    std::string protectedClientKey() const { return dir_.file("client_ecdsa_protected"); }
    const std::string& passphrase() const { return passphrase_; }
    std::string strangerKey() const { return dir_.file("stranger_ed25519"); }

    // The server as known-hosts files name it: "[127.0.0.1]:port".
    std::string knownHostsName() const;
    // A known-hosts line for the server's real host key, and one for another key of
    // the same type (the server's key as it would look after a change).
    std::string knownHostsLine() const;
    std::string otherKnownHostsLine() const;
    // The host key's fingerprint as ssh-keygen shows it ("SHA256:...").
    std::string hostKeyFingerprint() const;

    // The sshd log so far (for failure messages).
    std::string log() const;

private:
    bool prepare();
    bool start();
    std::string publicKeyOf(const std::string& file) const;

    SshServerOptions options_;
    TempDir dir_;
    std::unique_ptr<QProcess> process_;
    mutable std::string log_;
    int port_ = 0;
    std::string password_, passphrase_, error_;
};

// A TCP relay on 127.0.0.1 in front of a server that cuts each connection once the
// client has sent more than dropAfter bytes through it (a network that fails during a
// transfer). tests/support/tcp_drop_proxy.py, run by Debian's /usr/bin/python3.
class DroppingProxy {
public:
    DroppingProxy(int targetPort, long dropAfter);
    ~DroppingProxy();
    bool running() const { return port_ > 0; }
    std::string error() const { return error_; }
    int port() const { return port_; }

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    std::string error_;
};

// Runs a program with the text on its standard input; its standard output, or
// nothing when it failed (then *error holds its messages).
std::optional<std::string> runTool(const QString& program, const QStringList& args, const std::string& input = {},
                                   std::string* error = nullptr);

} // namespace brevora::test
