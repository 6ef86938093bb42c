/*
 * Implements an FTP client on top of CurlSession. connect parses the server name, builds the base
 * URL, opens the session and runs an operation with no transfer, so that the login itself succeeds
 * or fails. Each later operation prepares the same handle again over the kept connection. CWD, MKD
 * and DELE go out as quote commands; put and get use the session's upload and download on URLs
 * built from resolved paths. Server reply lines arrive through the debug callback and are joined
 * into lastReply, which describe prefers for protocol failures. The current folder is tracked here
 * and applied when relative paths are resolved.
 */
#include "publish/FtpClient.h"

#include "publish/CurlSession.h"
#include "storage/StringReaderWriter.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace brevora {
namespace {

using StringReaderWriter::trimmed;

constexpr const char* kMask = InformationLog::kMask;

// Percent-encodes a server path for a URL, keeping the "/" between levels.
// A leading "/" becomes "%2F" so that libcurl sends the path as absolute.
std::string urlPath(const std::string& path)
{
    // Example: "/www/site" becomes "%2Fwww/site", while "www/site" stays relative.
    const bool absolute = !path.empty() && path[0] == '/';
    return (absolute ? "%2F" : "") + percentEncodedPath(path.substr(absolute ? 1 : 0));
}

} // namespace

struct FtpClient::Impl {
    // settings
    std::string hostSetting;
    // Used when the server name carries no port of its own.
    int port = 21;
    std::string user;
    std::string password;
    // False means active mode, unless explicit TLS forces passive (see prepare).
    bool passive = false;
    Security security = Security::None;
    std::string caFile;
    long connectSeconds = 30;
    long idleSeconds = 60;
    InformationLog log;

    // connection
    CurlSession session;
    // Owned by the session; set to null by quit.
    CURL* curl = nullptr; // the session's handle while it is open
    bool connected = false;
    std::string baseUrl; // "ftp://host:port/"
    // The folder that relative paths start from, once changeDirectory() set
    // one. libcurl returns to the login folder between operations on its
    // own, so the client keeps this itself and sends resolved paths.
    std::string currentDirectory;

    // texts
    std::string lastReply;
    std::string pendingReply; // lines of a multi-line reply so far

    void report(const std::string& text) { log.report(text); }

    // A reply ends at a line of three digits followed by a blank, or at a bare three-digit line.
    // Continuation lines such as "230-Hi" are joined first, so "230-Hi" followed by "230 OK" gives
    // lastReply "230-Hi 230 OK", with secrets masked.
    void serverLine(const std::string& line)
    {
        report(line);
        const bool last = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                          std::isdigit(static_cast<unsigned char>(line[1])) &&
                          std::isdigit(static_cast<unsigned char>(line[2])) && line[3] == ' ';
        const bool bare = line.size() == 3 && std::all_of(line.begin(), line.end(), [](char c) {
                              return std::isdigit(static_cast<unsigned char>(c));
                          });
        pendingReply += pendingReply.empty() ? line : " " + line;
        if (last || bare) {
            lastReply = log.masked(pendingReply);
            pendingReply.clear();
        }
    }

    // Only control-connection lines are used; libcurl's own text and data bytes are ignored. A
    // chunk may hold several lines, so it is split on LF and a trailing CR is removed.
    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* userdata)
    {
        auto* self = static_cast<Impl*>(userdata);
        if (type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
            return 0;
        std::string chunk(data, size);
        size_t start = 0;
        while (start < chunk.size()) {
            size_t end = chunk.find('\n', start);
            if (end == std::string::npos)
                end = chunk.size();
            std::string line = chunk.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty())
                continue;
            if (type == CURLINFO_HEADER_IN) {
                self->serverLine(line);
            } else {
                // Example: "pass abc" has the upper-case prefix "PASS ", so "PASS ********" is
                // reported, whatever secrets the log knows.
                std::string upper = line.substr(0, 5);
                for (char& c : upper)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                self->report(upper == "PASS " ? "PASS " + std::string(kMask) : line);
            }
        }
        // libcurl requires a debug callback to return 0.
        return 0;
    }

    // Resets the handle to the common options; the connection stays open.
    void prepare(const std::string& url)
    {
        // The reset clears earlier options, so the credentials and every FTP option are set again
        // before each operation.
        session.reset(url, "ftp", connectSeconds, idleSeconds);
        pendingReply.clear();
        libcurl().easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        libcurl().easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        // With NOCWD libcurl names the whole path in one command instead of changing into each
        // folder; the path comes from resolved().
        libcurl().easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        libcurl().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        // A null FTPPORT selects passive mode; "-" selects active mode.
        if (passive || (security == Security::ExplicitTls && !activeModeWithTlsWorks()))
            libcurl().easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
        else
            libcurl().easy_setopt(curl, CURLOPT_FTPPORT, "-"); // the control connection's address
        if (security == Security::ExplicitTls) {
            libcurl().easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            libcurl().easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
            // Both the certificate and the host name must match; a CA file, when set, is used as
            // the certificate source.
            libcurl().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            libcurl().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!caFile.empty())
                libcurl().easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        }
        libcurl().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, idleSeconds);
        // Limits the wait for the server to open an active data connection; the option takes
        // milliseconds.
        libcurl().easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, idleSeconds * 1000);
        libcurl().easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the debug callback only
        libcurl().easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::debug);
        // The Impl is the callback's user data and is held by unique_ptr, so its address does not
        // change while the client lives.
        libcurl().easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    }

    std::string describe(CURLcode code) const
    {
        // libcurl 7.88 leaves a harmless note about the accepted active data
        // connection in the error buffer; the code's own text is clearer then.
        std::string detail = session.errorText();
        if (detail.empty() || detail.find("inet_ntop") != std::string::npos)
            detail = libcurl().easy_strerror(code);
        switch (code) {
        case CURLE_LOGIN_DENIED:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_FTP_PORT_FAILED:
        case CURLE_FTP_COULDNT_USE_REST:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
            // For these codes the server's own reply explains best; libcurl's text is used only
            // when no reply arrived.
            if (!lastReply.empty())
                return lastReply;
            return detail;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return "The server's certificate could not be verified, so no connection was made ("
                   + detail + ").";
        case CURLE_USE_SSL_FAILED:
            return "The server does not offer FTPS (explicit TLS): " + lastReply;
        case CURLE_SSL_CONNECT_ERROR:
            return "The secure (TLS) connection could not be set up (" + detail + ").";
        default:
            // Connection failures get the shared texts; any other code gets a generic FTP text.
            return describeNetworkFailure(code, detail).value_or("The FTP operation failed (" + detail + ").");
        }
    }

    bool fail(const std::string& text)
    {
        report(text);
        return false;
    }

    // The outcome of an operation: true, or false with the reason reported.
    bool finish(const CurlSession::Outcome& outcome)
    {
        // A local problem is reported in preference to libcurl's code.
        return CurlSession::report(log, outcome, [this](CURLcode code) { return describe(code); });
    }
    // A plain perform has no local problem, only libcurl's code.
    bool perform() { return finish({session.perform(), {}}); }

    bool checkPath(const std::string& path)
    {
        if (path.empty())
            return fail("No remote path was given.");
        // A line break would end the command line early and start another command.
        if (hasLineBreakOrNul(path))
            return fail("The remote path contains a line break and was not sent.");
        return true;
    }

    bool requireConnection()
    {
        // During connect's own login, connected is still false; that step calls prepare and
        // perform directly, not through this check.
        if (curl && connected)
            return true;
        return fail("Not connected to the FTP server.");
    }

    // Sends raw command lines through the open connection.
    bool quote(const std::vector<std::string>& lines)
    {
        if (!requireConnection())
            return false;
        // The list must live until perform returns. It is freed only after the option is cleared,
        // so the handle keeps no pointer to freed memory.
        curl_slist* list = nullptr;
        for (const auto& line : lines)
            list = libcurl().slist_append(list, line.c_str());
        // The base URL with NOBODY set transfers nothing, so only the quote commands run on the
        // open connection.
        prepare(baseUrl);
        libcurl().easy_setopt(curl, CURLOPT_NOBODY, 1L);
        libcurl().easy_setopt(curl, CURLOPT_QUOTE, list);
        const bool ok = perform();
        libcurl().easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        libcurl().slist_free_all(list);
        return ok;
    }

    std::string resolved(const std::string& remotePath) const
    {
        // Example: with currentDirectory "/www", "img//a.png" becomes "/www/img/a.png"; an
        // absolute path only has its slashes collapsed.
        if (currentDirectory.empty() || remotePath.empty() || remotePath[0] == '/')
            return normalizeRemotePath(remotePath);
        return normalizeRemotePath(currentDirectory + "/" + remotePath);
    }

    std::string urlFor(const std::string& remotePath) const
    {
        return baseUrl + urlPath(resolved(remotePath));
    }
};

FtpClient::FtpClient() : d_(std::make_unique<Impl>()) {}

FtpClient::~FtpClient()
{
    // The handler is removed first so that the closing done by quit calls nothing back from the
    // destructor.
    d_->log.setHandler(nullptr);
    quit();
}

void FtpClient::setHost(const std::string& host) { d_->hostSetting = host; }
void FtpClient::setPort(int port) { d_->port = port; }
void FtpClient::setUser(const std::string& user) { d_->user = user; }
void FtpClient::setPassword(const std::string& password)
{
    d_->password = password;
    // The password becomes the log's only secret, replacing any earlier one.
    d_->log.setSecrets({password});
}
void FtpClient::setPassive(bool passive) { d_->passive = passive; }
void FtpClient::setSecurity(Security security) { d_->security = security; }
void FtpClient::setCaFile(const std::string& path) { d_->caFile = path; }

void FtpClient::setTimeouts(int connectSeconds, int idleSeconds)
{
    // Values below one second are raised to one, so 0 or a negative value gives a one-second
    // limit.
    d_->connectSeconds = std::max(1, connectSeconds);
    d_->idleSeconds = std::max(1, idleSeconds);
}

void FtpClient::setInformationHandler(InformationHandler handler)
{
    d_->log.setHandler(std::move(handler));
}

bool FtpClient::connect()
{
    // Any previous connection, current folder and reply are dropped before the new attempt.
    quit();
    d_->lastReply.clear();
    const HostPort hp = parseHostPort(d_->hostSetting);
    if (!hp.valid)
        return d_->fail("The server name \"" + trimmed(d_->hostSetting) + "\" is not valid.");
    if (hasLineBreakOrNul(d_->user) || hasLineBreakOrNul(d_->password))
        return d_->fail("The login name or password contains a line break.");
    // A port in the server name wins: "host:2121" gives 2121, while "host" uses setPort's value.
    const int port = hp.port ? hp.port : d_->port;
    d_->baseUrl = "ftp://" + hp.urlHost() + ":" + std::to_string(port) + "/";
    // The text of curlLibraryError() is always appended; the separating blank is added only when
    // the library could not be loaded.
    if (!d_->session.open())
        return d_->fail(std::string("The FTP client could not be started.") + (curlLibrary() ? "" : " ")
                        + curlLibraryError());
    d_->curl = d_->session.handle();
    d_->report("Connecting to " + hp.urlHost() + " port " + std::to_string(port) + "...");
    if (d_->security == Security::ExplicitTls && !d_->passive && !activeModeWithTlsWorks())
        d_->report("This libcurl cannot protect active data connections; passive mode is used.");
    d_->prepare(d_->baseUrl);
    // A successful empty operation proves that the connection and the login work.
    libcurl().easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    if (!d_->perform()) {
        // On failure the session is closed, so no half-open connection is kept.
        quit();
        return false;
    }
    d_->connected = true;
    return true;
}

bool FtpClient::isConnected() const { return d_->connected; }

bool FtpClient::changeDirectory(const std::string& remotePath)
{
    // The path is resolved before it is checked; an empty argument with no current folder is
    // refused as "No remote path".
    const std::string path = d_->resolved(remotePath);
    if (!d_->checkPath(path) || !d_->quote({"CWD " + path}))
        return false;
    // The new folder is taken only after the server accepted CWD.
    d_->currentDirectory = path;
    return true;
}

bool FtpClient::makeDirectory(const std::string& remotePath)
{
    const std::string path = d_->resolved(remotePath);
    return d_->checkPath(path) && d_->quote({"MKD " + path});
}

bool FtpClient::deleteFile(const std::string& remotePath)
{
    const std::string path = d_->resolved(remotePath);
    return d_->checkPath(path) && d_->quote({"DELE " + path});
}

bool FtpClient::customCommand(const std::string& line)
{
    if (trimmed(line).empty())
        return d_->fail("No command was given.");
    if (hasLineBreakOrNul(line))
        return d_->fail("The command contains a line break and was not sent.");
    return d_->quote({line});
}

bool FtpClient::put(const std::string& localPath, const std::string& remotePath)
{
    // The path as given is checked here; it is resolved against the current folder only in urlFor.
    if (!d_->checkPath(remotePath) || !d_->requireConnection())
        return false;
    d_->prepare(d_->urlFor(remotePath));
    return d_->finish(d_->session.upload(localPath));
}

bool FtpClient::get(const std::string& remotePath, const std::string& localPath, std::int64_t maxBytes)
{
    if (!d_->checkPath(remotePath) || !d_->requireConnection())
        return false;
    d_->prepare(d_->urlFor(remotePath));
    // The path as given names the file in a refusal for size.
    return d_->finish(d_->session.download(localPath, remotePath, maxBytes));
}

void FtpClient::quit()
{
    d_->session.close(); // sends QUIT on an open connection
    d_->curl = nullptr;
    d_->connected = false;
    // The current folder does not outlive the connection; relative paths start from the login
    // folder after the next connect.
    d_->currentDirectory.clear();
}

std::string FtpClient::lastReply() const { return d_->lastReply; }

std::string FtpClient::lastInformation() const { return d_->log.last(); }

bool FtpClient::activeModeWithTlsWorks()
{
    // libcurl 7.87 and 7.88 forget TLS on data connections that the server
    // opens (active mode): the file goes out unprotected, or not at all.
    if (!curlLibrary())
        return true; // nothing is sent without it anyway
    const curl_version_info_data* info = libcurl().version_info(CURLVERSION_NOW);
    // Only the release range named above is refused; every other version allows active mode with
    // TLS.
    return !(info->version_num >= 0x075700 && info->version_num < 0x075900);
}

// Only repeated slashes are merged; "." and ".." are kept as they are.
std::string FtpClient::normalizeRemotePath(const std::string& path) { return collapseSlashes(path); }

} // namespace brevora
