/*
 * Implements SftpClient over a libcurl session, keeping settings and connection state in Impl.
 * connect() builds the base URL and the known-hosts view, then makes one attempt. If the only
 * obstacle is an unknown host key that the question accepts, it makes a second attempt. Each later
 * operation calls prepare(), because the session handle is reset per operation while the SSH
 * connection stays open. Host-key decisions happen in hostKeyCallback, and libcurl's failure codes
 * become user texts in describe(). Every text goes through the InformationLog, which is given the
 * password and passphrase as secrets.
 */
#include "publish/SftpClient.h"

#include "builder/notation/IgnoringCase.h"
#include "publish/CurlSession.h"
#include "storage/StringReaderWriter.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace brevora {

std::string SftpClient::remotePath(std::string directory, const std::string& relative)
{
    // "~" and a leading "~/" are dropped, so "~/www" with "a" gives "www/a" and "~" alone counts
    // as the login folder.
    if (directory == "~" || directory.rfind("~/", 0) == 0)
        directory.erase(0, std::min<size_t>(2, directory.size()));
    std::string path = collapseSlashes(directory + "/" + relative);
    // A relative or empty directory loses its leading slashes, so an empty directory with "a"
    // gives "a" rather than "/a"; "/srv/www" with "a" stays "/srv/www/a".
    if (directory.empty() || directory[0] != '/')
        path.erase(0, path.find_first_not_of('/')); // below the login folder
    return path;
}
namespace {

using StringReaderWriter::trimmed;

std::string localUserName()
{
    // The name from the password database wins; the USER variable is the fallback, and without
    // either the result is empty.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// A path as a quoted argument of libcurl's SFTP commands ("mkdir", "rm").
std::string quotedArgument(const std::string& path)
{
    std::string out = "\"";
    for (char c : path) {
        // Quotes and backslashes get a backslash, so a"b becomes "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

struct SftpClient::Impl {
    // settings
    std::string hostSetting;
    int port = 22;
    std::string user;
    std::string password;
    std::string keyFile;
    std::string passphrase;
    std::string knownHostsFile;
    HostKeyQuestion question;
    long connectSeconds = 30;
    long idleSeconds = 60;
    InformationLog log;

    // connection
    CurlSession session;
    bool connected = false;
    std::string baseUrl;    // "sftp://host:port"
    std::string loginName;  // the user name sent
    std::optional<KnownHosts> known;
    std::unique_ptr<QTemporaryFile> preferredKeys; // the server's known keys, for libcurl
    // Set by trustNewKey and cleared by connect, so the retry accepts the key even when writing it
    // to a file failed.
    std::string trustedBlob; // a new key the question trusted during this connect

    // what the last attempt found
    SshHostKey presented;
    // Set only when the callback rejects a key; connect() reads its status to decide whether to
    // ask the question.
    std::optional<HostKeyCheck> refused;
    std::string loginNote; // libcurl's note on why a login method failed

    void report(const std::string& text) { log.report(text); }

    bool fail(const std::string& text)
    {
        report(text);
        return false;
    }

    std::string newKeysFile() const { return knownHostsFile.empty() ? userKnownHostsFile() : knownHostsFile; }

    // libcurl calls this with the server's raw key during the SSH handshake. A key trusted earlier
    // in this connect passes first; otherwise the known-hosts check decides. Any result other than
    // Known, or a key whose type could not be read, is stored in refused and answered with a
    // mismatch, which ends the connection attempt.
    static int hostKeyCallback(void* userdata, int, const char* data, size_t size)
    {
        auto* self = static_cast<Impl*>(userdata);
        self->presented = SshHostKey::fromBlob(std::string(data, size));
        const SshHostKey& key = self->presented;
        if (!key.type.empty() && !self->trustedBlob.empty() && key.blob == self->trustedBlob)
            return CURLKHMATCH_OK;
        const HostKeyCheck check = self->known->check(key);
        if (!key.type.empty() && check.status == HostKeyStatus::Known) {
            self->report("The server's " + key.type + " key " + key.fingerprint() + " is known (" + check.file
                         + " line " + std::to_string(check.line) + ").");
            return CURLKHMATCH_OK;
        }
        self->refused = check;
        return CURLKHMATCH_MISMATCH;
    }

    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* userdata)
    {
        auto* self = static_cast<Impl*>(userdata);
        // Only libcurl's informational text is looked at; a line about failed authentication is
        // kept, masked, for the login-denied message.
        if (type != CURLINFO_TEXT)
            return 0;
        std::string line = trimmed(std::string(data, size));
        if (line.find("authentication failed") != std::string::npos)
            self->loginNote = self->log.masked(line);
        return 0;
    }

    // Resets the handle for the next operation; the connection stays open.
    void prepare(const std::string& url)
    {
        // The reset clears earlier options, so every option below must be set again before each
        // operation.
        session.reset(url, "sftp", connectSeconds, idleSeconds);
        CURL* curl = session.handle();
        libcurl().easy_setopt(curl, CURLOPT_USERNAME, loginName.c_str());
        // The agent is used only when neither key file nor password is set. A key file alone
        // allows public-key login only; a password alone allows password and keyboard-interactive;
        // both allow all three.
        long methods = CURLSSH_AUTH_AGENT;
        if (!keyFile.empty() || !password.empty())
            methods = (keyFile.empty() ? 0 : CURLSSH_AUTH_PUBLICKEY)
                    | (password.empty() ? 0 : CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD);
        libcurl().easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, methods);
        if (!password.empty())
            libcurl().easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        if (!keyFile.empty()) {
            libcurl().easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, keyFile.c_str());
            if (!passphrase.empty())
                libcurl().easy_setopt(curl, CURLOPT_KEYPASSWD, passphrase.c_str());
        }
        // The temporary file holds the server's known entries, so libcurl asks for a key type that
        // is on file.
        if (preferredKeys)
            libcurl().easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, preferredKeys->fileName().toLocal8Bit().constData());
        libcurl().easy_setopt(curl, CURLOPT_SSH_HOSTKEYFUNCTION, &Impl::hostKeyCallback);
        libcurl().easy_setopt(curl, CURLOPT_SSH_HOSTKEYDATA, this);
    }

    std::string hostKeyText() const
    {
        // Without a refused check or a readable key type, the text cannot name a key.
        if (!refused || presented.type.empty())
            return "The server's host key could not be read, so no connection was made.";
        return refusedHostKeyText(*refused, known->name(), presented);
    }

    std::string describe(CURLcode code) const
    {
        std::string detail = session.errorText();
        // libcurl's own error text comes first, and the generic text for the code is the fallback.
        if (detail.empty())
            detail = libcurl().easy_strerror(code);
        switch (code) {
        // A key rejected by hostKeyCallback surfaces as this code.
        case CURLE_PEER_FAILED_VERIFICATION:
            return hostKeyText();
        case CURLE_LOGIN_DENIED:
            return "The server refused the login of " + loginName + " (" + detail
                   + (loginNote.empty() ? "" : "; " + loginNote) + ").";
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
            return detail;
        case CURLE_SSH:
        case CURLE_FAILED_INIT:
            return "The SSH connection was closed or failed (" + detail + ").";
        default:
            // Codes not listed go to the shared network-failure wording, or else to a generic SFTP
            // text.
            return describeNetworkFailure(code, detail).value_or("The SFTP operation failed (" + detail + ").");
        }
    }

    // The outcome of an operation: true, or false with the reason reported.
    bool finish(const CurlSession::Outcome& outcome)
    {
        return CurlSession::report(log, outcome, [this](CURLcode code) { return describe(code); });
    }
    bool perform() { return finish({session.perform(), {}}); }

    // One try to connect, check the host key and log in.
    bool attempt()
    {
        // Results of an earlier attempt are cleared, so the second try of connect() does not read
        // stale findings.
        refused.reset();
        presented = {};
        loginNote.clear();
        // A request for the login folder without a body only connects, checks the key and logs in.
        prepare(baseUrl + "/~/");
        CURL* curl = session.handle();
        libcurl().easy_setopt(curl, CURLOPT_NOBODY, 1L);
        // libcurl's notes say why a login method failed; only the login needs them.
        libcurl().easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the debug callback only
        libcurl().easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::debug);
        libcurl().easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        return perform();
    }

    // A new host key: asks, and adds the key to the known-hosts file when trusted.
    bool trustNewKey()
    {
        // With no question, or when the question says no, the key stays refused and connect()
        // fails with the host-key text.
        if (!question)
            return false;
        NewHostKey asked{known->name(), presented, newKeysFile(), known->hasKeys()};
        if (!question(asked))
            return false;
        // The key is trusted before the file is written, so a failed append still lets the retry
        // succeed; true is returned in both cases.
        trustedBlob = presented.blob;
        std::string error;
        if (KnownHosts::append(asked.knownHostsFile, known->name(), presented, &error))
            report("The server's " + presented.type + " key " + presented.fingerprint() + " was added to "
                   + asked.knownHostsFile + ".");
        else
            report(error + " It is trusted for this connection only.");
        return true;
    }

    bool checkPath(const std::string& path)
    {
        // The checks run in this order, so an empty path is reported even while disconnected.
        if (path.empty())
            return fail("No remote path was given.");
        if (hasLineBreakOrNul(path))
            return fail("The remote path contains a line break and was not sent.");
        if (!connected)
            return fail("Not connected to the SFTP server.");
        return true;
    }

    // The path relative to the login folder ("a/b", "" for the folder itself), or
    // absolute ("/a/b").
    static std::string resolved(const std::string& remotePath)
    {
        std::string path = collapseSlashes(remotePath);
        // "~/a//b" gives "a/b", and "~" alone gives the empty path for the login folder.
        if (path == "~" || path.rfind("~/", 0) == 0)
            path = path.substr(std::min<size_t>(path.size(), 2));
        return path;
    }

    std::string urlFor(const std::string& remotePath) const
    {
        const std::string path = resolved(remotePath);
        if (!path.empty() && path[0] == '/')
            return baseUrl + percentEncodedPath(path);
        return baseUrl + "/~/" + percentEncodedPath(path);
    }

    bool command(const std::string& verb, const std::string& remotePath)
    {
        if (!checkPath(remotePath))
            return false;
        std::string path = resolved(remotePath);
        // An empty path would leave the command without a target, so "." stands for the login
        // folder.
        if (path.empty())
            path = ".";
        const std::string line = verb + " " + quotedArgument(path);
        report(line);
        curl_slist* list = libcurl().slist_append(nullptr, line.c_str());
        // The request itself transfers nothing; libcurl runs the quoted command on the open
        // connection.
        prepare(baseUrl + "/~/");
        libcurl().easy_setopt(session.handle(), CURLOPT_NOBODY, 1L);
        libcurl().easy_setopt(session.handle(), CURLOPT_QUOTE, list);
        const bool ok = perform();
        // The option is cleared before the list is freed, so the handle does not keep pointing at
        // freed memory.
        libcurl().easy_setopt(session.handle(), CURLOPT_QUOTE, nullptr);
        libcurl().slist_free_all(list);
        return ok;
    }
};

SftpClient::SftpClient() : d_(std::make_unique<Impl>()) {}

SftpClient::~SftpClient()
{
    // The handler is detached first, so nothing is reported to it while the object is torn down.
    d_->log.setHandler(nullptr);
    quit();
}

void SftpClient::setHost(const std::string& host) { d_->hostSetting = host; }
void SftpClient::setPort(int port) { d_->port = port; }
void SftpClient::setUser(const std::string& user) { d_->user = user; }

void SftpClient::setPassword(const std::string& password)
{
    d_->password = password;
    // Both secrets are registered again on every change, so masking always covers the current
    // pair.
    d_->log.setSecrets({d_->password, d_->passphrase});
}

void SftpClient::setKeyFile(const std::string& path) { d_->keyFile = path; }

void SftpClient::setKeyPassphrase(const std::string& passphrase)
{
    d_->passphrase = passphrase;
    d_->log.setSecrets({d_->password, d_->passphrase});
}

void SftpClient::setKnownHostsFile(const std::string& path) { d_->knownHostsFile = path; }
void SftpClient::setHostKeyQuestion(HostKeyQuestion question) { d_->question = std::move(question); }

void SftpClient::setTimeouts(int connectSeconds, int idleSeconds)
{
    // Values below one become one, so a zero or negative setting cannot disable a timeout.
    d_->connectSeconds = std::max(1, connectSeconds);
    d_->idleSeconds = std::max(1, idleSeconds);
}

void SftpClient::setInformationHandler(InformationHandler handler) { d_->log.setHandler(std::move(handler)); }

bool SftpClient::connect()
{
    // Any earlier connection and its temporary known-hosts file are dropped before new settings
    // are read.
    quit();
    const HostPort hp = parseHostPort(d_->hostSetting);
    if (!hp.valid)
        return d_->fail("The server name \"" + trimmed(d_->hostSetting) + "\" is not valid.");
    for (const std::string* text : {&d_->user, &d_->password, &d_->passphrase, &d_->keyFile})
        if (hasLineBreakOrNul(*text))
            return d_->fail("The login name, password, key file or passphrase contains a line break.");
    // A port written in the host setting wins over setPort.
    const int port = hp.port ? hp.port : d_->port;
    HostPort host = hp;
    // The host is lowercased for both the URL and the known-hosts lookup, so "Example.org" matches
    // an entry for "example.org".
    host.host = asciiLower(hp.host);
    d_->baseUrl = "sftp://" + host.urlHost() + ":" + std::to_string(port);
    d_->loginName = d_->user.empty() ? localUserName() : d_->user;
    // Both files are read; an empty name for the further file is passed as it is.
    d_->known.emplace(std::vector<std::string>{userKnownHostsFile(), d_->knownHostsFile}, host.host, port);
    d_->trustedBlob.clear();
    d_->preferredKeys.reset();
    if (const std::string entries = d_->known->plainEntries(); !entries.empty()) {
        d_->preferredKeys = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/brevora-known-hosts-XXXXXX");
        // If the temporary file cannot be written in full, it is dropped and the connection runs
        // without a preferred key type.
        if (!d_->preferredKeys->open() || d_->preferredKeys->write(entries.data(), qint64(entries.size())) != qint64(entries.size())
            || !d_->preferredKeys->flush())
            d_->preferredKeys.reset(); // the server then shows the key it likes best
    }
    if (!d_->session.open())
        return d_->fail(std::string("The SFTP client could not be started.") + (curlLibrary() ? "" : " ")
                        + curlLibraryError());
    d_->report("Connecting to " + host.urlHost() + " port " + std::to_string(port) + "...");
    d_->connected = d_->attempt();
    // A second attempt follows only for an unknown key that was read and then trusted; a changed
    // or revoked key is never retried.
    if (!d_->connected && d_->refused && d_->refused->status == HostKeyStatus::Unknown && !d_->presented.type.empty()
        && d_->trustNewKey())
        d_->connected = d_->attempt();
    if (!d_->connected) {
        // quit() reports nothing, so lastInformation still holds the failure reason.
        quit(); // the reason stays the last text
        return false;
    }
    d_->report("Logged in as " + d_->loginName + ".");
    return true;
}

bool SftpClient::isConnected() const { return d_->connected; }

bool SftpClient::makeDirectory(const std::string& remotePath) { return d_->command("mkdir", remotePath); }

bool SftpClient::deleteFile(const std::string& remotePath) { return d_->command("rm", remotePath); }

bool SftpClient::put(const std::string& localPath, const std::string& remotePath)
{
    if (!d_->checkPath(remotePath))
        return false;
    // Only the resolved path is reported, never the URL.
    d_->report("put " + Impl::resolved(remotePath));
    d_->prepare(d_->urlFor(remotePath));
    return d_->finish(d_->session.upload(localPath));
}

bool SftpClient::get(const std::string& remotePath, const std::string& localPath, std::int64_t maxBytes)
{
    if (!d_->checkPath(remotePath))
        return false;
    d_->report("get " + Impl::resolved(remotePath));
    d_->prepare(d_->urlFor(remotePath));
    return d_->finish(d_->session.download(localPath, remotePath, maxBytes));
}

void SftpClient::quit()
{
    d_->session.close();
    d_->connected = false;
    // Resetting the QTemporaryFile also removes the temporary known-hosts file.
    d_->preferredKeys.reset();
}

std::string SftpClient::lastInformation() const { return d_->log.last(); }

std::string SftpClient::userKnownHostsFile() { return QDir::homePath().toStdString() + "/.ssh/known_hosts"; }

} // namespace brevora
