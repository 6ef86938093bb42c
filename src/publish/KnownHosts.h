#pragma once
// The SSH host keys a user trusts, in OpenSSH's known-hosts format (~/.ssh/known_hosts):
//
//     example.org,192.0.2.7 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAI...
//     [example.org]:2222 ecdsa-sha2-nistp256 AAAAE2VjZHNhLXNoYTItbmlzdHAy...
//     |1|salt|hash ssh-ed25519 AAAA...          (a host name hashed with HMAC-SHA1)
//     @revoked * ssh-rsa AAAA...                (never to be accepted)
//
// A server is named "host" on port 22 and "[host]:port" on any other port. Host
// patterns may hold "*" and "?" and be negated with "!"; names compare without regard
// to case. Lines marked "@cert-authority" name certificate authorities, which are not
// used here. A key is compared whole (type and key bytes).
#include <string>
#include <vector>

namespace brevora {

// A public key as an SSH server sends it.
struct SshHostKey {
    std::string blob; // the key in SSH wire form
    std::string type; // the key type named inside it ("ssh-ed25519", "ssh-rsa" ...)

    // Reads the type from the blob; an empty type when the blob is malformed.
    static SshHostKey fromBlob(std::string blob);
    // The OpenSSH fingerprint: "SHA256:" and the unpadded base64 of the blob's SHA-256.
    std::string fingerprint() const;
    std::string base64() const;
};

// The name of a server in known-hosts files.
std::string knownHostsName(const std::string& host, int port);

enum class HostKeyStatus {
    Known,   // an entry for the server holds this key
    Unknown, // no entry for the server holds a key of this type
    Changed, // an entry for the server holds a different key of this type
    Revoked, // the key is marked "@revoked"
};

struct HostKeyCheck {
    HostKeyStatus status = HostKeyStatus::Unknown;
    std::string file; // the entry that holds the key (Known, Revoked) or the other
    int line = 0;     // key of its type (Changed)
};

// Why a host key that the check did not find trusted (Changed, Revoked, or Unknown and
// not trusted by the user) was refused, for the server named as known-hosts files
// name it.
std::string refusedHostKeyText(const HostKeyCheck& check, const std::string& server, const SshHostKey& presented);

// The entries of one or more known-hosts files that name one server.
class KnownHosts {
public:
    // Reads the entries for the server from the files, in order; files that do not
    // exist hold none, lines that cannot be read are skipped.
    KnownHosts(const std::vector<std::string>& files, const std::string& host, int port);

    HostKeyCheck check(const SshHostKey& key) const;
    // True when keys of other types are known for the server.
    bool hasKeys() const { return !entries_.empty(); }
    // The server's keys, the strongest type first (ed25519, ECDSA, RSA, DSA), as lines
    // of a known-hosts file that names the server plainly; keys of other types are left
    // out. Empty when there are none.
    std::string plainEntries() const;
    const std::string& name() const { return name_; }

    // Adds the key for the server at the end of the file, which is made (with its
    // folder) when it does not exist. False with the reason in *error when it could
    // not be written.
    static bool append(const std::string& file, const std::string& name, const SshHostKey& key,
                       std::string* error);

private:
    struct Entry {
        SshHostKey key;
        bool revoked = false;
        std::string file;
        int line = 0;
    };
    std::string name_;
    std::vector<Entry> entries_;
};

} // namespace brevora
