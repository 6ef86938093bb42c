/*
 * Publishes a built site onto a branch of a Git repository through libgit2. connect() checks the
 * address, branch and folder, opens or remakes a private bare clone named after the address and
 * branch, fetches the branch's last commit and loads its tree into an in-memory index. send() and
 * remove() change that index and record each change; complete() writes the tree, commits it onto
 * the fetched commit and pushes, refetching and replaying the recorded changes once when the
 * branch moved on. The libgit2 callbacks share Impl as payload for logins, host keys and progress,
 * leaving a precise reason in failure that failWithLibrary prefers. close() saves the blob cache
 * and releases the repository.
 */
#include "publish/GitUploadTarget.h"

#include "builder/files/SiteInfoFile.h"
#include "publish/FileStampCache.h"
#include "publish/KnownHosts.h"
#include "storage/DocumentFile.h"

#include <QCryptographicHash>
#include <QDir>

#include <git2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace brevora {
namespace {

// Deleter that calls the libgit2 free function named in the template, so each Owned alias below
// releases its object with the matching call when it leaves scope.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;
using Repository = Owned<git_repository, git_repository_free>;
using Remote = Owned<git_remote, git_remote_free>;
using Index = Owned<git_index, git_index_free>;
using Tree = Owned<git_tree, git_tree_free>;
using Commit = Owned<git_commit, git_commit_free>;
using Blob = Owned<git_blob, git_blob_free>;
using TreeEntry = Owned<git_tree_entry, git_tree_entry_free>;
using Reference = Owned<git_reference, git_reference_free>;
using Signature = Owned<git_signature, git_signature_free>;
using Config = Owned<git_config, git_config_free>;
using Odb = Owned<git_odb, git_odb_free>;

// Initialises libgit2 once, and points it at the user's configuration and home folder
// as they are now (libgit2 would keep the ones it found first).
void initLibrary()
{
    // The function-local static makes git_libgit2_init run on the first call only, while the
    // search paths below are set again on every call.
    static const int once = git_libgit2_init();
    (void)once;
    const QByteArray home = QDir::homePath().toLocal8Bit();
    // With XDG_CONFIG_HOME unset or empty the home's .config is used, e.g. home /home/u gives the
    // XDG search path /home/u/.config/git.
    const QByteArray xdg = qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME") ? home + "/.config" : qgetenv("XDG_CONFIG_HOME");
    git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_GLOBAL, home.constData());
    git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_XDG, (xdg + "/git").constData());
}

// libgit2's description of the last failure.
std::string libraryError(const std::string& fallback)
{
    // The fallback is given when libgit2 recorded no error or an empty message.
    const git_error* e = git_error_last();
    return e && e->message && *e->message ? std::string(e->message) : fallback;
}

std::string localUserName()
{
    // The password database entry of the real user id wins; USER is read only when that fails, and
    // an empty name results when neither is known.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// What the repository's address says about how it is reached.
struct RepositoryAddress {
    // Kind drives the login callbacks and connect()'s checks; port starts at 22 and readAddress
    // sets 443 or 80 for https and http before the authority may name another.
    enum class Kind { Ssh, Https, Http, Local, Unknown } kind = Kind::Unknown;
    std::string user, host;
    int port = 22;
    // True when the user part of the authority holds a ':', which connect() refuses.
    bool hasPassword = false;
};

// "[user[:password]@]host[:port]" of a URL's authority.
void readAuthority(const std::string& authority, RepositoryAddress& a)
{
    // The last '@' splits user info from host, so "me:pw@host:2222" gives user "me", hasPassword
    // true, host "host" and port 2222.
    std::string hostPort = authority;
    if (const auto at = authority.rfind('@'); at != std::string::npos) {
        const std::string userInfo = authority.substr(0, at);
        hostPort = authority.substr(at + 1);
        const auto colon = userInfo.find(':');
        a.hasPassword = colon != std::string::npos;
        a.user = userInfo.substr(0, colon);
    }
    std::string::size_type portAt = std::string::npos;
    // A bracketed IPv6 host: "[::1]:2200" gives host "::1" and port 2200; a port is read only when
    // ':' follows the ']' directly.
    if (!hostPort.empty() && hostPort.front() == '[') {
        const auto close = hostPort.find(']');
        a.host = hostPort.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        if (close != std::string::npos && close + 1 < hostPort.size() && hostPort[close + 1] == ':')
            portAt = close + 1;
    } else {
        // Without brackets the first ':' ends the host; no ':' leaves portAt at npos and the whole
        // text as host.
        portAt = hostPort.find(':');
        a.host = hostPort.substr(0, portAt);
    }
    if (portAt != std::string::npos) {
        const std::string digits = hostPort.substr(portAt + 1);
        // Only one to five digits are taken, so stoi cannot throw; anything else keeps the port
        // set before the call.
        if (!digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos)
            a.port = std::stoi(digits);
    }
}

RepositoryAddress readAddress(const std::string& url)
{
    RepositoryAddress a;
    // Without "://" the address is either an absolute local path or the short ssh form; with it
    // the scheme before "://" picks the kind.
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) {
        // A local path, or ssh's short form "[user@]host:path".
        if (!url.empty() && url.front() == '/') {
            a.kind = RepositoryAddress::Kind::Local;
            return a;
        }
        const auto colon = url.find(':');
        // Short ssh form needs a non-empty part before the first ':' with no '/', so
        // "git@host:site.git" is Ssh with user git and host host, while "./a:b" or "site" stay
        // Unknown.
        if (colon != std::string::npos && colon > 0 && url.substr(0, colon).find('/') == std::string::npos) {
            a.kind = RepositoryAddress::Kind::Ssh;
            readAuthority(url.substr(0, colon), a); // no ":" in it: no password, port 22
        }
        return a;
    }
    const std::string name = url.substr(0, scheme);
    const std::string rest = url.substr(scheme + 3);
    const std::string authority = rest.substr(0, rest.find('/'));
    if (name == "file") {
        a.kind = RepositoryAddress::Kind::Local;
        return a;
    }
    // Any other scheme returns Unknown, which connect() refuses with its list of accepted forms.
    if (name == "ssh" || name == "git+ssh" || name == "ssh+git")
        a.kind = RepositoryAddress::Kind::Ssh;
    else if (name == "https")
        a.kind = RepositoryAddress::Kind::Https, a.port = 443;
    else if (name == "http")
        a.kind = RepositoryAddress::Kind::Http, a.port = 80;
    else
        return a;
    readAuthority(authority, a);
    return a;
}

// The folder inside the repository, "/" between levels and none at either end; nothing
// when a level is ".", ".." or ".git" (or holds a backslash).
std::optional<std::string> repositoryFolder(const std::string& folder)
{
    // Empty levels are skipped, so "/a//b/" gives "a/b" and "" gives the empty folder (the
    // repository root); ".GIT" is refused too because that comparison is made in lower case.
    std::string out;
    std::string::size_type start = 0;
    // The test is <= so the level after the last '/' is read; start then passes the size and the
    // loop ends.
    while (start <= folder.size()) {
        auto end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        const std::string level = folder.substr(start, end - start);
        start = end + 1;
        if (level.empty())
            continue;
        std::string lower = level;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        if (level == "." || level == ".." || lower == ".git" || level.find('\\') != std::string::npos)
            return std::nullopt;
        out += (out.empty() ? "" : "/") + level;
    }
    return out;
}

// Empty file commitTree adds at the repository root when the site goes to the root folder and the
// branch lacks one.
constexpr const char* kNoJekyll = ".nojekyll";

} // namespace

// Reads user.name and user.email from the user's default Git configuration; a field stays empty
// when it is unset or the configuration cannot be opened.
GitIdentity userGitIdentity()
{
    initLibrary();
    GitIdentity out;
    git_config* raw = nullptr;
    if (git_config_open_default(&raw) < 0)
        return out;
    Config config(raw);
    git_config* snapshot = nullptr;
    // Values are read from a snapshot, whose strings stay valid while it lives; they are copied
    // into out before frozen frees them.
    if (git_config_snapshot(&snapshot, config.get()) < 0)
        return out;
    Config frozen(snapshot);
    const char* value = nullptr;
    if (git_config_get_string(&value, frozen.get(), "user.name") == 0 && value)
        out.name = value;
    if (git_config_get_string(&value, frozen.get(), "user.email") == 0 && value)
        out.email = value;
    return out;
}

GitIdentity parseGitAuthor(const std::string& author)
{
    // Strips spaces and tabs at both ends; all-blank text gives an empty string.
    const auto trim = [](std::string s) {
        const auto b = s.find_first_not_of(" \t");
        const auto e = s.find_last_not_of(" \t");
        return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    const auto open = author.find('<');
    const auto close = author.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return {trim(author), {}};
    return {trim(author.substr(0, open)), trim(author.substr(open + 1, close - open - 1))};
}

std::string formatGitAuthor(const GitIdentity& identity)
{
    if (identity.email.empty())
        return identity.name;
    return (identity.name.empty() ? "" : identity.name + " ") + "<" + identity.email + ">";
}

std::string gitTokenEntry(const std::string& url) { return "git:" + url; }

UploadFailureTexts gitUploadFailureTexts()
{
    return {"Git Upload", "Could not reach the Git repository. The repository returned the following error: ",
            "Could not publish the site to the Git repository. The repository returned the following error: "};
}

// Holds the clone, the fetched base, the working index and the per-connection callback state for
// one target; libgit2 callbacks reach it through the payload pointer.
struct GitUploadTarget::Impl {
    // One change to the branch's tree, kept so that it can be made again on a newer
    // commit when the branch moved on.
    struct Change {
        std::string path;
        git_oid blob{};
        bool remove = false;
    };
    // MovedOn means the remote branch no longer sits on the fetched base, which complete() answers
    // by refetching; Failed has already been reported.
    enum class PushResult { Pushed, MovedOn, Failed };

    GitUploadOptions o;
    RepositoryAddress address;
    std::string folder; // inside the repository, checked
    // "refs/heads/" + branch, compared with the ref names the server lists and sends in push
    // negotiation.
    std::string branchRef;
    Repository repo;
    Odb odb;
    Index index;
    // Optional so that it is built only once the clone is open, and dropped again by close().
    std::optional<FileStampCache> blobsOfFiles; // the blob of each local file sent before
    Tree baseTree;
    // The fetched branch's last commit; read only while hasBase is true, which is false when the
    // server has no such branch yet.
    git_oid base{};
    bool hasBase = false;
    // Every change made since connect(), in order, replayed onto a newer commit when the branch
    // moved on.
    std::vector<Change> changes;
    bool committed = false;
    git_oid commitId{};

    InformationHandler handler;
    std::string last;
    std::string failure; // why the last network operation failed, when we know better than libgit2
    // Raw host key the user accepted during this target's life, so the push after the fetch does
    // not ask again even if writing it to a file failed.
    std::string trustedBlob;

    // State of one connection's login.
    int sshStep = 0;
    // The access token is offered once per connection; a second request means the server refused
    // it.
    bool tokenTried = false;
    // State of one push.
    bool movedOn = false;
    std::string rejection;
    // 101 is never a real percentage, so the first progress line of each transfer is always
    // reported.
    unsigned lastPercent = 101;

    void report(const std::string& text)
    {
        last = text;
        if (handler)
            handler(text);
    }
    bool fail(const std::string& text)
    {
        report(text);
        return false;
    }
    // A reason left by a callback or storeBlob wins over libgit2's message and is cleared, so it
    // is not given again for a later failure.
    bool failWithLibrary(const std::string& what)
    {
        const std::string why = failure.empty() ? libraryError("unknown error") : failure;
        failure.clear();
        return fail(what + ": " + why);
    }

    // With folder "docs", "index.html" becomes "docs/index.html"; an empty folder leaves paths at
    // the repository root.
    std::string pathOf(const std::string& relative) const { return folder.empty() ? relative : folder + "/" + relative; }

    // The clone sits under the cache folder, or the git subfolder of the document swap folder,
    // named by the first 32 hex digits of SHA-256 over url, newline and branch, so each address
    // and branch pair has its own clone.
    std::string cloneFolder() const
    {
        const std::string root = o.cacheFolder.empty() ? DocumentFile::defaultSwapFolder() + "/git" : o.cacheFolder;
        const QByteArray key = QCryptographicHash::hash(QByteArray::fromStdString(o.url + "\n" + o.branch),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32);
        return root + "/" + key.toStdString();
    }

    // ---- callbacks ---------------------------------------------------------------

    static int credentials(git_credential** out, const char*, const char* userFromUrl, unsigned int allowed,
                           void* payload)
    {
        auto& d = *static_cast<Impl*>(payload);
        // A user named in the URL for this request wins over the one parsed from the configured
        // address.
        std::string user = userFromUrl && *userFromUrl ? userFromUrl : d.address.user;
        if (allowed & GIT_CREDENTIAL_USERNAME)
            return git_credential_username_new(out, (user.empty() ? localUserName() : user).c_str());
        if (allowed & GIT_CREDENTIAL_SSH_KEY) {
            if (user.empty())
                user = localUserName();
            // The key file when one is named; otherwise the agent, then the default keys.
            std::vector<std::string> keys;
            const char* agent = std::getenv("SSH_AUTH_SOCK");
            // The agent is tried only when no key file is named and SSH_AUTH_SOCK is set and
            // non-empty.
            const bool useAgent = d.o.keyFile.empty() && agent && *agent;
            if (!d.o.keyFile.empty()) {
                keys.push_back(d.o.keyFile);
            } else {
                const std::string ssh = QDir::homePath().toStdString() + "/.ssh/";
                // Default keys are offered in this order, each only when it exists as a regular
                // file.
                for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
                    std::error_code ec;
                    if (fs::is_regular_file(ssh + name, ec))
                        keys.push_back(ssh + name);
                }
            }
            // With the agent and two default keys: step 0 agent, 1 first key, 2 second key, 3
            // refusal naming the agent's and default keys; with neither agent nor keys step 0
            // gives the no-key message.
            const int step = d.sshStep++;
            if (useAgent && step == 0)
                return git_credential_ssh_key_from_agent(out, user.c_str());
            const size_t keyIndex = size_t(step - (useAgent ? 1 : 0));
            if (keyIndex < keys.size())
                return git_credential_ssh_key_new(out, user.c_str(), nullptr, keys[keyIndex].c_str(),
                                                  d.o.keyPassphrase.empty() ? nullptr : d.o.keyPassphrase.c_str());
            d.failure = step == 0 ? "No SSH key to log in with: set a key file, or start an SSH agent."
                                  : "The server refused the SSH login of " + user + " with "
                                        + (d.o.keyFile.empty() ? std::string("the agent's and the default keys")
                                                               : "the key " + d.o.keyFile)
                                        + ".";
            return GIT_EUSER;
        }
        if (allowed & GIT_CREDENTIAL_USERPASS_PLAINTEXT) {
            // A password or token goes only over HTTPS; http and ssh addresses are refused before
            // any credential is built.
            if (d.address.kind != RepositoryAddress::Kind::Https) {
                d.failure = "The server asks for a password, which is sent over HTTPS only; use an https:// address.";
                return GIT_EUSER;
            }
            if (d.o.token.empty() || d.tokenTried) {
                d.failure = d.o.token.empty()
                    ? "The server asks for a login: enter the access token as the password in Upload Settings."
                    : "The server refused the access token" + (user.empty() ? "" : " of " + user) + ".";
                return GIT_EUSER;
            }
            d.tokenTried = true;
            // The user name is "git" when neither the URL nor the address names one; the token is
            // sent as password.
            return git_credential_userpass_plaintext_new(out, user.empty() ? "git" : user.c_str(), d.o.token.c_str());
        }
        d.failure = "The server asks for a kind of login that is not supported here.";
        return GIT_EUSER;
    }

    // SSH host keys are checked against known hosts here whatever libgit2's valid flag says; for
    // TLS certificates libgit2's verdict stands and a refused one gets a clearer reason.
    static int certificateCheck(git_cert* cert, int valid, const char* host, void* payload)
    {
        auto& d = *static_cast<Impl*>(payload);
        if (cert->cert_type == GIT_CERT_HOSTKEY_LIBSSH2)
            return d.checkHostKey(*reinterpret_cast<git_cert_hostkey*>(cert), host ? host : "") ? 0 : GIT_ECERTIFICATE;
        if (valid)
            return 0;
        d.failure = "The certificate of " + std::string(host ? host : "the server")
                  + " could not be verified, so no connection was made.";
        return GIT_ECERTIFICATE;
    }

    bool checkHostKey(const git_cert_hostkey& cert, const std::string& host)
    {
        // Only a raw host key can be compared with known hosts entries; a certificate without one
        // is refused.
        if (!(cert.type & GIT_CERT_SSH_RAW) || !cert.hostkey || cert.hostkey_len == 0) {
            failure = "The server's host key could not be read, so no connection was made.";
            return false;
        }
        const SshHostKey presented = SshHostKey::fromBlob(std::string(cert.hostkey, cert.hostkey_len));
        // A key the user accepted earlier for this target is trusted without reading the files
        // again.
        if (!trustedBlob.empty() && presented.blob == trustedBlob)
            return true;
        // Checks the user's known hosts file and the configured extra file for this host at the
        // address's port.
        const KnownHosts known({SftpClient::userKnownHostsFile(), o.knownHostsFile}, host, address.port);
        const HostKeyCheck check = known.check(presented);
        if (check.status == HostKeyStatus::Known)
            return true;
        // Only an unknown key of a readable type is put to the user through o.question; any other
        // status, or no question handler, refuses the connection.
        if (check.status == HostKeyStatus::Unknown && !presented.type.empty() && o.question) {
            // New keys go into the configured extra file when one is set, otherwise into the
            // user's file.
            const std::string file = o.knownHostsFile.empty() ? SftpClient::userKnownHostsFile() : o.knownHostsFile;
            const SftpClient::NewHostKey asked{known.name(), presented, file, known.hasKeys()};
            // Once accepted the key is trusted for this target even when appending it to the file
            // fails; only the reported text differs.
            if (o.question(asked)) {
                trustedBlob = presented.blob;
                std::string error;
                if (KnownHosts::append(file, known.name(), presented, &error))
                    report("The server's " + presented.type + " key " + presented.fingerprint() + " was added to "
                           + file + ".");
                else
                    report(error + " It is trusted for this upload only.");
                return true;
            }
        }
        // Tells an unreadable key apart from one the known hosts check refused, whose text comes
        // from refusedHostKeyText.
        failure = presented.type.empty() ? "The server's host key could not be read, so no connection was made."
                                         : refusedHostKeyText(check, known.name(), presented);
        return false;
    }

    static int sideband(const char* text, int length, void* payload)
    {
        // Server messages end in line breaks, which are cut off; empty lines are dropped and 0
        // lets the transfer go on.
        std::string line(text, size_t(std::max(length, 0)));
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            static_cast<Impl*>(payload)->report("remote: " + line);
        return 0;
    }

    void progressLine(const char* what, unsigned done, unsigned total)
    {
        // 37 of 120 objects gives 30%; a line is reported only when the percentage changes, and a
        // zero total counts as 100%.
        const unsigned percent = total ? unsigned(100.0 * done / total) : 100;
        if (percent == lastPercent)
            return;
        lastPercent = percent;
        report(std::string(what) + std::to_string(done) + "/" + std::to_string(total) + " (" + std::to_string(percent)
               + "%)");
    }

    static int receiveProgress(const git_indexer_progress* stats, void* payload)
    {
        static_cast<Impl*>(payload)->progressLine("Receiving objects: ", stats->received_objects, stats->total_objects);
        return 0;
    }

    static int sendProgress(unsigned int current, unsigned int total, size_t, void* payload)
    {
        static_cast<Impl*>(payload)->progressLine("Sending objects: ", current, total);
        return 0;
    }

    // The push goes on only when the branch is still where it was fetched from.
    static int negotiation(const git_push_update** updates, size_t count, void* payload)
    {
        // u.src is where the server's ref stands now; the push stops with GIT_EUSER when the
        // branch left the fetched base, or exists although it was absent when fetched, and movedOn
        // makes complete() refetch.
        auto& d = *static_cast<Impl*>(payload);
        for (size_t i = 0; i < count; ++i) {
            const git_push_update& u = *updates[i];
            if (d.branchRef != u.dst_refname)
                continue;
            const bool same = d.hasBase ? git_oid_equal(&u.src, &d.base) : git_oid_is_zero(&u.src);
            if (!same) {
                d.movedOn = true;
                d.failure = "The branch " + d.o.branch + " moved on while the site was being published.";
                return GIT_EUSER;
            }
        }
        return 0;
    }

    static int updateReference(const char* ref, const char* status, void* payload)
    {
        auto& d = *static_cast<Impl*>(payload);
        // A non-null status means the server refused this ref; push() sorts the text into moved-on
        // or refused.
        if (status)
            d.rejection = std::string(ref) + ": " + status;
        return 0;
    }

    // Each connect or push starts a fresh series of callback calls, so login, failure and progress
    // state are reset here; payload is this, so the Impl must outlive the remote.
    git_remote_callbacks callbacks()
    {
        sshStep = 0;
        tokenTried = false;
        failure.clear();
        lastPercent = 101;
        git_remote_callbacks cb = GIT_REMOTE_CALLBACKS_INIT;
        cb.credentials = &Impl::credentials;
        cb.certificate_check = &Impl::certificateCheck;
        cb.sideband_progress = &Impl::sideband;
        cb.transfer_progress = &Impl::receiveProgress;
        cb.push_transfer_progress = &Impl::sendProgress;
        cb.push_negotiation = &Impl::negotiation;
        cb.push_update_reference = &Impl::updateReference;
        cb.payload = this;
        return cb;
    }

    // The address as typed (url.*.insteadOf of the Git configuration does not apply),
    // not written into the clone's configuration.
    Remote remote()
    {
        git_remote_create_options options = GIT_REMOTE_CREATE_OPTIONS_INIT;
        options.repository = repo.get();
        options.flags = GIT_REMOTE_CREATE_SKIP_INSTEADOF | GIT_REMOTE_CREATE_SKIP_DEFAULT_FETCHSPEC;
        git_remote* raw = nullptr;
        if (git_remote_create_with_opts(&raw, o.url.c_str(), &options) < 0)
            return nullptr;
        return Remote(raw);
    }

    // ---- work ----------------------------------------------------------------------

    bool openClone()
    {
        const std::string path = cloneFolder();
        git_repository* raw = nullptr;
        // An existing bare clone is reused, so objects fetched before need not be fetched again.
        if (git_repository_open_bare(&raw, path.c_str()) == 0) {
            repo.reset(raw);
            return openObjects();
        }
        // Not there yet, or spoilt: the clone is ours alone and is made again.
        std::error_code ec;
        // Whatever is at the path and does not open as a bare repository is deleted first; the 1
        // asks git_repository_init for a bare repository.
        fs::remove_all(path, ec);
        fs::create_directories(fs::path(path).parent_path(), ec);
        if (git_repository_init(&raw, path.c_str(), 1) < 0)
            return fail("The private copy of the repository could not be made in " + path + ": "
                        + libraryError("unknown error"));
        repo.reset(raw);
        return openObjects();
    }

    bool openObjects()
    {
        git_odb* raw = nullptr;
        if (git_repository_odb(&raw, repo.get()) < 0)
            return failWithLibrary("The private copy of the repository cannot be read");
        odb.reset(raw);
        // The blob cache lives inside the clone, so it disappears whenever the clone is remade.
        blobsOfFiles.emplace(cloneFolder() + "/brevora-file-blobs");
        return true;
    }

    // The blob of a local file, its bytes exactly as they are (no filter of the user's
    // Git configuration applies): the one recorded for it while the file is unchanged,
    // otherwise the file hashed, and stored when the repository lacks it.
    bool blobOf(const std::string& localFile, git_oid* id)
    {
        // A recorded id is used only when it parses and its object is still in the repository;
        // otherwise the file is hashed again.
        if (const auto known = blobsOfFiles->lookup(localFile);
            known && git_oid_fromstr(id, known->c_str()) == 0 && git_odb_exists(odb.get(), id))
            return true;
        // Hashes the raw bytes of the file as a blob, without reading them into the repository
        // yet.
        if (git_odb_hashfile(id, localFile.c_str(), GIT_OBJECT_BLOB) < 0)
            return false;
        if (!git_odb_exists(odb.get(), id) && !storeBlob(localFile, *id))
            return false;
        // The new id is recorded so the next upload of an unchanged file can skip hashing.
        blobsOfFiles->record(localFile, git_oid_tostr_s(id));
        return true;
    }

    // Streams the file into the repository; false when it could not be read or changed
    // since it was hashed.
    bool storeBlob(const std::string& localFile, const git_oid& id)
    {
        // The size read now must equal the bytes streamed, and the finished id must equal the
        // earlier hash, so a file that changed after hashing is refused.
        std::error_code ec;
        const auto size = fs::file_size(localFile, ec);
        std::ifstream in(localFile, std::ios::binary);
        git_odb_stream* stream = nullptr;
        if (ec || !in || git_odb_open_wstream(&stream, odb.get(), git_object_size_t(size), GIT_OBJECT_BLOB) < 0)
            return false;
        std::vector<char> buffer(1 << 16);
        std::uintmax_t total = 0;
        bool ok = true;
        // Reads 64 KiB at a time; the last short read sets eof and ends the loop after its bytes
        // are written.
        while (ok && in) {
            in.read(buffer.data(), std::streamsize(buffer.size()));
            const auto n = in.gcount();
            total += std::uintmax_t(n);
            ok = n == 0 || git_odb_stream_write(stream, buffer.data(), size_t(n)) == 0;
        }
        git_oid written;
        ok = ok && !in.bad() && total == size && git_odb_stream_finalize_write(&written, stream) == 0
          && git_oid_equal(&written, &id);
        git_odb_stream_free(stream);
        // A reason already left by a callback is kept; otherwise this one is left for
        // failWithLibrary.
        if (!ok && failure.empty())
            failure = "the file could not be read, or it changed while it was read";
        return ok;
    }

    // Fetches the branch and makes its last commit's tree the one the files go into.
    bool fetchBranch()
    {
        Remote r = remote();
        if (!r)
            return failWithLibrary("The repository address " + o.url + " cannot be used");
        git_remote_callbacks cb = callbacks();
        report("Fetching " + o.branch + " from " + o.url);
        if (git_remote_connect(r.get(), GIT_DIRECTION_FETCH, &cb, nullptr, nullptr) < 0)
            return failWithLibrary("Could not connect to " + o.url);
        const git_remote_head** heads = nullptr;
        size_t count = 0;
        if (git_remote_ls(&heads, &count, r.get()) < 0)
            return failWithLibrary("Could not list the branches of " + o.url);
        const git_remote_head* head = nullptr;
        for (size_t i = 0; i < count; ++i)
            if (branchRef == heads[i]->name)
                head = heads[i];
        // No matching ref means the branch is new on the server: baseTree stays empty and the
        // commit will have no parent.
        hasBase = head != nullptr;
        baseTree.reset();
        if (hasBase) {
            base = head->oid;
            git_commit* commitRaw = nullptr;
            if (git_commit_lookup(&commitRaw, repo.get(), &base) < 0) {
                // Forced refspec that downloads just this branch into
                // refs/remotes/origin/<branch>, without tags.
                const std::string spec = "+" + branchRef + ":refs/remotes/origin/" + o.branch;
                char* specs[] = {const_cast<char*>(spec.c_str())};
                const git_strarray list{specs, 1};
                git_fetch_options fo = GIT_FETCH_OPTIONS_INIT;
                fo.callbacks = cb;
                fo.download_tags = GIT_REMOTE_DOWNLOAD_TAGS_NONE;
#if LIBGIT2_VER_MAJOR > 1 || LIBGIT2_VER_MINOR >= 7
                // The first fetch into the clone takes the last commit only.
                git_reference* known = nullptr;
                // Depth 1 is asked only when the clone has no tracking ref for this branch yet;
                // later fetches take full history back to what is already known.
                if (git_reference_lookup(&known, repo.get(), ("refs/remotes/origin/" + o.branch).c_str()) == 0)
                    git_reference_free(known);
                else
                    fo.depth = 1;
#endif
                if (git_remote_download(r.get(), &list, &fo) < 0)
                    return failWithLibrary("Could not fetch " + o.branch + " from " + o.url);
                // Looked up again after the download, since the first lookup found nothing.
                if (git_commit_lookup(&commitRaw, repo.get(), &base) < 0)
                    return failWithLibrary("The fetched branch " + o.branch + " cannot be read");
            }
            Commit commit(commitRaw);
            git_reference* ref = nullptr;
            // The tracking ref is moved to the fetched commit, failures ignored; its presence is
            // what marks the clone as having fetched this branch before.
            if (git_reference_create(&ref, repo.get(), ("refs/remotes/origin/" + o.branch).c_str(), &base, 1,
                                     "fetch") == 0)
                git_reference_free(ref);
            git_tree* treeRaw = nullptr;
            if (git_commit_tree(&treeRaw, commit.get()) < 0)
                return failWithLibrary("The fetched branch " + o.branch + " cannot be read");
            baseTree.reset(treeRaw);
        } else {
            report("The repository has no branch " + o.branch + " yet; this upload begins it.");
        }
        git_remote_disconnect(r.get());
        // A fresh in-memory index with the base tree, or empty for a new branch; send() and
        // remove() change it and commitTree writes it out.
        git_index* indexRaw = nullptr;
        if (git_index_new(&indexRaw) < 0)
            return failWithLibrary("Could not prepare the commit");
        index.reset(indexRaw);
        if (baseTree && git_index_read_tree(index.get(), baseTree.get()) < 0)
            return failWithLibrary("Could not read the branch's files");
        return true;
    }

    bool apply(const Change& change)
    {
        if (change.remove)
            return git_index_remove(index.get(), change.path.c_str(), 0) == 0;
        git_index_entry entry{};
        // A normal file entry (mode 100644) pointing at a blob already stored in the repository.
        entry.mode = GIT_FILEMODE_BLOB;
        entry.id = change.blob;
        entry.path = change.path.c_str();
        return git_index_add(index.get(), &entry) == 0;
    }

    bool has(const std::string& path) const { return git_index_get_bypath(index.get(), path.c_str(), 0) != nullptr; }

    // The tree of the branch with the changes made, and a commit of it when it differs
    // from the branch's; *changed tells which.
    bool commitTree(bool* changed)
    {
        // .nojekyll is added only at the root and only when missing; it is not put in changes, so
        // after a refetch this check runs again on the new tree.
        if (folder.empty() && !has(kNoJekyll)) {
            Change mark{kNoJekyll, {}, false};
            if (git_blob_create_from_buffer(&mark.blob, repo.get(), "", 0) < 0 || !apply(mark))
                return failWithLibrary("Could not add " + std::string(kNoJekyll));
        }
        git_oid treeId;
        if (git_index_write_tree_to(&treeId, index.get(), repo.get()) < 0)
            return failWithLibrary("Could not write the site's files into the repository");
        *changed = !(baseTree && git_oid_equal(&treeId, git_tree_id(baseTree.get())));
        if (!*changed)
            return true;
        git_tree* treeRaw = nullptr;
        if (git_tree_lookup(&treeRaw, repo.get(), &treeId) < 0)
            return failWithLibrary("Could not write the site's files into the repository");
        Tree tree(treeRaw);
        GitIdentity who{o.authorName, o.authorEmail};
        // Author comes from the options, then the local user name, then "Brevora"; the email falls
        // back to user@hostname, e.g. "ann@box".
        if (who.name.empty())
            who.name = localUserName().empty() ? "Brevora" : localUserName();
        if (who.email.empty()) {
            char host[256] = {};
            // size - 1 keeps the last byte zero, so a truncated host name still ends in NUL.
            gethostname(host, sizeof host - 1);
            who.email = (localUserName().empty() ? "brevora" : localUserName()) + "@" + (*host ? host : "localhost");
        }
        git_signature* sigRaw = nullptr;
        if (git_signature_now(&sigRaw, who.name.c_str(), who.email.c_str()) < 0)
            return failWithLibrary("The author \"" + formatGitAuthor(who) + "\" cannot sign a commit");
        Signature sig(sigRaw);
        // E.g. "Publish 1 page from site" or "Publish 3 pages from site".
        const std::string message = "Publish " + std::to_string(o.pageCount) + (o.pageCount == 1 ? " page" : " pages")
                                  + " from " + o.documentName;
        Commit parent;
        if (hasBase) {
            git_commit* p = nullptr;
            if (git_commit_lookup(&p, repo.get(), &base) < 0)
                return failWithLibrary("The branch's last commit cannot be read");
            parent.reset(p);
        }
        // With no base the parent count is 0, so the null entry is never read.
        const git_commit* parents[] = {parent.get()};
        // No ref is updated here; the branch ref is moved separately with force just below.
        if (git_commit_create(&commitId, repo.get(), nullptr, sig.get(), sig.get(), nullptr, message.c_str(), tree.get(),
                              hasBase ? 1 : 0, parents) < 0)
            return failWithLibrary("Could not make the commit");
        git_reference* ref = nullptr;
        // The local branch is forced onto the new commit so the push can send it under the same
        // name.
        if (git_reference_create(&ref, repo.get(), branchRef.c_str(), &commitId, 1, "publish") < 0)
            return failWithLibrary("Could not make the commit");
        git_reference_free(ref);
        return true;
    }

    // Checks moved-on before the return code, since the negotiation abort and stale rejections
    // ("fast-forward", "fetch first") also make git_remote_push fail.
    PushResult push()
    {
        Remote r = remote();
        if (!r)
            return failWithLibrary("The repository address " + o.url + " cannot be used"), PushResult::Failed;
        git_push_options po = GIT_PUSH_OPTIONS_INIT;
        po.callbacks = callbacks();
        po.pb_parallelism = 0; // as many threads as the machine has cores
        movedOn = false;
        rejection.clear();
        // Not forced: the server itself refuses the push when its branch is no longer an ancestor
        // of the new commit.
        const std::string spec = branchRef + ":" + branchRef;
        char* specs[] = {const_cast<char*>(spec.c_str())};
        const git_strarray list{specs, 1};
        report("Pushing " + o.branch + " to " + o.url);
        const int rc = git_remote_push(r.get(), &list, &po);
        const bool refusedAsStale = rejection.find("fast-forward") != std::string::npos
                                 || rejection.find("fetch first") != std::string::npos;
        if (movedOn || refusedAsStale)
            return PushResult::MovedOn;
        if (rc < 0)
            return failWithLibrary("Could not push to " + o.url), PushResult::Failed;
        if (!rejection.empty())
            return fail("The repository refused the push (" + rejection + ")."), PushResult::Failed;
        return PushResult::Pushed;
    }
};

// The branch defaults to gh-pages and the address is parsed once, before connect() checks it.
GitUploadTarget::GitUploadTarget(GitUploadOptions options) : d_(std::make_unique<Impl>())
{
    d_->o = std::move(options);
    if (d_->o.branch.empty())
        d_->o.branch = "gh-pages";
    d_->address = readAddress(d_->o.url);
    d_->branchRef = "refs/heads/" + d_->o.branch;
}

GitUploadTarget::~GitUploadTarget() = default;

void GitUploadTarget::setInformationHandler(InformationHandler handler) { d_->handler = std::move(handler); }

// Clears commit state and recorded changes, then refuses a missing or unusable address, a password
// in the address, an invalid branch name or a bad folder before anything is written to disk.
bool GitUploadTarget::connect()
{
    initLibrary();
    Impl& d = *d_;
    d.committed = false;
    d.changes.clear();
    if (d.o.url.empty())
        return d.fail("No repository is set.");
    if (d.address.kind == RepositoryAddress::Kind::Unknown)
        return d.fail("\"" + d.o.url + "\" is not a repository address Brevora can publish to: use ssh://host/path, "
                      "user@host:path, https://host/path or file:///path.");
    if (d.address.hasPassword)
        return d.fail("The repository address holds a password. Remove it from the address and enter it (or the "
                      "access token) as the password in Upload Settings, which keeps it in your password store.");
    int valid = 0;
    if (git_reference_name_is_valid(&valid, d.branchRef.c_str()) < 0 || !valid)
        return d.fail("\"" + d.o.branch + "\" is not a valid branch name.");
    const auto folder = repositoryFolder(d.o.folder);
    if (!folder)
        return d.fail("The folder \"" + d.o.folder + "\" cannot be used inside a repository (no \".\", \"..\" "
                      "or \".git\" levels).");
    d.folder = *folder;
    // The clone must be open before fetchBranch can store objects and refs in it.
    return d.openClone() && d.fetchBranch();
}

// Reads from the fetched commit, not from changes staged since; false when there is no base, the
// path is missing or not a file, with a report only when the blob exceeds
// SiteInfoFile::kMaxRecordSize.
bool GitUploadTarget::fetch(const std::string& relative, const std::string& localFile)
{
    Impl& d = *d_;
    if (!d.baseTree)
        return false;
    git_tree_entry* entryRaw = nullptr;
    if (git_tree_entry_bypath(&entryRaw, d.baseTree.get(), d.pathOf(relative).c_str()) < 0)
        return false;
    TreeEntry entry(entryRaw);
    git_blob* blobRaw = nullptr;
    if (git_tree_entry_type(entry.get()) != GIT_OBJECT_BLOB
        || git_blob_lookup(&blobRaw, d.repo.get(), git_tree_entry_id(entry.get())) < 0)
        return false;
    Blob blob(blobRaw);
    const auto size = git_blob_rawsize(blob.get());
    if (size > SiteInfoFile::kMaxRecordSize)
        return d.fail(relative + " in the repository is too large to be a site record.");
    // The local file is truncated and written; on a write failure it is removed so no partial copy
    // remains.
    std::ofstream out(localFile, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(git_blob_rawcontent(blob.get())), std::streamsize(size));
    out.close();
    if (!out) {
        std::error_code ec;
        fs::remove(localFile, ec);
        return false;
    }
    return true;
}

// Only a path present in the index is removed and recorded; a missing path gives false without a
// report.
bool GitUploadTarget::remove(const std::string& relative)
{
    Impl& d = *d_;
    const Impl::Change change{d.pathOf(relative), {}, true};
    if (!d.index || !d.has(change.path) || !d.apply(change))
        return false;
    d.changes.push_back(change);
    d.report("Removed " + change.path);
    return true;
}

// Always true: folders come into being with the files written into them.
bool GitUploadTarget::makeFolder(const std::string&) { return true; } // a repository keeps no empty folders

bool GitUploadTarget::send(const std::string& localFile, const std::string& relative)
{
    Impl& d = *d_;
    if (!d.index)
        return d.fail("Not connected to the repository.");
    Impl::Change change{d.pathOf(relative), {}, false};
    // The blob is stored in the clone now; only the index changes, so nothing reaches the server
    // before complete().
    if (!d.blobOf(localFile, &change.blob))
        return d.failWithLibrary("Could not read " + localFile);
    if (!d.apply(change))
        return d.failWithLibrary("Could not add " + change.path);
    d.changes.push_back(change);
    d.report("Added " + change.path);
    return true;
}

// At most two rounds: the first push, and after a moved-on branch one refetch with the recorded
// changes replayed; a second move gives up.
bool GitUploadTarget::complete()
{
    Impl& d = *d_;
    if (!d.index)
        return d.fail("Not connected to the repository.");
    for (int attempt = 0;; ++attempt) {
        bool changed = false;
        if (!d.commitTree(&changed))
            return false;
        if (!changed) {
            d.report("Nothing changed since the last upload; no commit was made.");
            return true;
        }
        switch (d.push()) {
        case Impl::PushResult::Pushed:
            d.committed = true;
            d.report("Published " + std::string(git_oid_tostr_s(&d.commitId)).substr(0, 12) + " on " + d.o.branch
                     + ".");
            return true;
        case Impl::PushResult::Failed:
            return false;
        case Impl::PushResult::MovedOn:
            if (attempt > 0)
                return d.fail("The branch " + d.o.branch + " moved on again while the site was being published, so "
                              "nothing was published. Upload again.");
            d.report("The branch " + d.o.branch + " moved on meanwhile; publishing onto its new last commit.");
            if (!d.fetchBranch())
                return false;
            for (const Impl::Change& change : d.changes)
                if (change.remove ? d.has(change.path) && !d.apply(change) : !d.apply(change))
                    return d.failWithLibrary("Could not add " + change.path);
            // Leaves the switch only; the loop commits again on the refetched base.
            break;
        }
    }
}

// Saves the blob cache, then frees index, object database and tree before the repository they came
// from; connect() must run again before further sending.
void GitUploadTarget::close()
{
    if (d_->blobsOfFiles)
        d_->blobsOfFiles->save();
    d_->blobsOfFiles.reset();
    d_->index.reset();
    d_->odb.reset();
    d_->baseTree.reset();
    d_->repo.reset();
}

std::string GitUploadTarget::lastInformation() const { return d_->last; }

std::string GitUploadTarget::placeOf(const std::string& relative) const
{
    return d_->o.url + " " + d_->o.branch + ":" + d_->pathOf(relative);
}

bool GitUploadTarget::committed() const { return d_->committed; }

// The full hex id, given only after a push succeeded; empty otherwise.
std::string GitUploadTarget::commitId() const { return d_->committed ? git_oid_tostr_s(&d_->commitId) : ""; }

std::string GitUploadTarget::cloneFolder() const { return d_->cloneFolder(); }

} // namespace brevora
