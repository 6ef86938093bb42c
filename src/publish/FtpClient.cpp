#include "publish/FtpClient.h"

#include "model/ObjectId.h"
#include "storage/StringReaderWriter.h"

#include <QSaveFile>
#include <QString>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <vector>
#include <sys/select.h>
#include <sys/stat.h>

namespace brevora {
namespace {

using StringReaderWriter::trimmed;

constexpr const char* kMask = "********";

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool hasLineBreakOrNul(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Percent-encodes a server path for a URL, keeping the "/" between levels.
// A leading "/" becomes "%2F" so that libcurl sends the path as absolute.
std::string urlPath(const std::string& path)
{
    const bool absolute = !path.empty() && path[0] == '/';
    const QByteArray rest = QByteArray::fromStdString(path.substr(absolute ? 1 : 0)).toPercentEncoding("/");
    return (absolute ? "%2F" : "") + rest.toStdString();
}

struct HostPort {
    std::string host; // bracketed when it is an IPv6 address
    int port = 0;     // 0: not named
    bool valid = false;
};

bool validHostChar(char c, bool v6)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '-' || c == '_')
        return true;
    return v6 && (c == ':' || c == '%');
}

HostPort parseHost(std::string text)
{
    HostPort result;
    text = trimmed(text);
    if (text.rfind("ftp://", 0) == 0)
        text = text.substr(6);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    std::string portText;
    bool v6 = false;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return result;
        result.host = text.substr(1, close - 1);
        v6 = true;
        if (close + 1 < text.size()) {
            if (text[close + 1] != ':')
                return result;
            portText = text.substr(close + 2);
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const size_t colon = text.find(':');
        result.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    } else {
        result.host = text;
        v6 = text.find(':') != std::string::npos;
    }
    if (result.host.empty())
        return result;
    for (char c : result.host)
        if (!validHostChar(c, v6))
            return result;
    if (!portText.empty()) {
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return result;
        result.port = std::stoi(portText);
        if (result.port < 1 || result.port > 65535)
            return result;
    }
    if (v6)
        result.host = "[" + result.host + "]";
    result.valid = true;
    return result;
}

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

struct Download {
    QSaveFile* file;
    std::int64_t maxBytes; // -1: no limit
    std::int64_t received = 0;
    bool tooLarge = false;
};

size_t writeToSaveFile(char* data, size_t size, size_t count, void* userdata)
{
    auto* download = static_cast<Download*>(userdata);
    const qint64 bytes = qint64(size * count);
    download->received += bytes;
    if (download->maxBytes >= 0 && download->received > download->maxBytes) {
        download->tooLarge = true;
        return 0; // ends the transfer
    }
    return download->file->write(data, bytes) == bytes ? size * count : 0;
}

} // namespace

struct FtpClient::Impl {
    // settings
    std::string hostSetting;
    int port = 21;
    std::string user;
    std::string password;
    bool passive = false;
    Security security = Security::None;
    std::string caFile;
    long connectSeconds = 30;
    long idleSeconds = 60;
    InformationHandler handler;

    // connection
    CURLM* multi = nullptr; // holds the open connection between operations
    CURLcode lastCode = CURLE_OK;
    CURL* curl = nullptr;
    bool connected = false;
    std::string baseUrl; // "ftp://host:port/"
    // The folder that relative paths start from, once changeDirectory() set
    // one. libcurl returns to the login folder between operations on its
    // own, so the client keeps this itself and sends resolved paths.
    std::string currentDirectory;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // texts
    std::string lastReply;
    std::string pendingReply; // lines of a multi-line reply so far
    std::string lastInformation;

    std::string masked(std::string text) const
    {
        if (!password.empty())
            for (size_t pos; (pos = text.find(password)) != std::string::npos;)
                text.replace(pos, password.size(), kMask);
        return text;
    }

    void report(const std::string& text)
    {
        lastInformation = masked(text);
        if (handler)
            handler(lastInformation);
    }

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
            lastReply = masked(pendingReply);
            pendingReply.clear();
        }
    }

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
                std::string upper = line.substr(0, 5);
                for (char& c : upper)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                self->report(upper == "PASS " ? "PASS " + std::string(kMask) : line);
            }
        }
        return 0;
    }

    // Resets the handle to the common options; the connection stays open.
    void prepare(const std::string& url)
    {
        curl_easy_reset(curl);
        errorBuffer[0] = 0;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        if (passive || (security == Security::ExplicitTls && !activeModeWithTlsWorks()))
            curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
        else
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-"); // the control connection's address
        if (security == Security::ExplicitTls) {
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!caFile.empty())
                curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        }
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, idleSeconds);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, idleSeconds * 1000);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, idleSeconds);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the debug callback only
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Impl::debug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &discardBody);
    }

    std::string describe(CURLcode code) const
    {
        // libcurl 7.88 leaves a harmless note about the accepted active data
        // connection in the error buffer; the code's own text is clearer then.
        std::string detail = errorBuffer;
        if (detail.empty() || detail.find("inet_ntop") != std::string::npos)
            detail = curl_easy_strerror(code);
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
        case CURLE_COULDNT_RESOLVE_HOST:
            return "The server name could not be found (" + detail + ").";
        case CURLE_COULDNT_CONNECT:
            return "Could not connect to the server (" + detail + ").";
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            return "The server did not answer in time (" + detail + ").";
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_FTP_ACCEPT_FAILED:
            return "The connection was closed before the transfer finished (" + detail + ").";
        default:
            return "The FTP operation failed (" + detail + ").";
        }
    }

    bool fail(const std::string& text)
    {
        report(text);
        return false;
    }

    // Runs the prepared operation. The handle is driven through a multi handle of
    // our own, which also keeps the connection between operations: libcurl 7.88,
    // after the PASV or EPSV reply, gives its wait neither a socket nor a timer
    // and so sleeps a whole second before it opens the passive data connection.
    // When libcurl has no socket to wait for, the wait here is cut to a
    // millisecond; otherwise it waits for the sockets or libcurl's own timer.
    bool perform()
    {
        pendingReply.clear();
        CURLcode code = CURLE_OK;
        if (curl_multi_add_handle(multi, curl) != CURLM_OK)
            return fail("The FTP client could not be started.");
        auto lastPump = std::chrono::steady_clock::now();
        for (int running = 1;;) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            if (!running)
                break;
            fd_set readSet, writeSet, errorSet;
            FD_ZERO(&readSet);
            FD_ZERO(&writeSet);
            FD_ZERO(&errorSet);
            int maxFd = -1;
            curl_multi_fdset(multi, &readSet, &writeSet, &errorSet, &maxFd);
            curl_multi_poll(multi, nullptr, 0, maxFd < 0 ? 1 : 100, nullptr);
            // The window stays responsive (and the status repaints) during long transfers.
            const auto now = std::chrono::steady_clock::now();
            if (now - lastPump >= std::chrono::milliseconds(50)) {
                lastPump = now;
                pumpMessages();
            }
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
                code = message->data.result;
        curl_multi_remove_handle(multi, curl);
        lastCode = code;
        if (code == CURLE_OK)
            return true;
        return fail(describe(code));
    }

    bool checkPath(const std::string& path)
    {
        if (path.empty())
            return fail("No remote path was given.");
        if (hasLineBreakOrNul(path))
            return fail("The remote path contains a line break and was not sent.");
        return true;
    }

    bool requireConnection()
    {
        if (curl && connected)
            return true;
        return fail("Not connected to the FTP server.");
    }

    // Sends raw command lines through the open connection.
    bool quote(const std::vector<std::string>& lines)
    {
        if (!requireConnection())
            return false;
        curl_slist* list = nullptr;
        for (const auto& line : lines)
            list = curl_slist_append(list, line.c_str());
        prepare(baseUrl);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_QUOTE, list);
        const bool ok = perform();
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(list);
        return ok;
    }

    std::string resolved(const std::string& remotePath) const
    {
        if (currentDirectory.empty() || remotePath.empty() || remotePath[0] == '/')
            return normalizeRemotePath(remotePath);
        return normalizeRemotePath(currentDirectory + "/" + remotePath);
    }

    std::string urlFor(const std::string& remotePath) const
    {
        return baseUrl + urlPath(resolved(remotePath));
    }
};

FtpClient::FtpClient() : d_(std::make_unique<Impl>()) { globalInit(); }

FtpClient::~FtpClient()
{
    d_->handler = nullptr;
    quit();
}

void FtpClient::setHost(const std::string& host) { d_->hostSetting = host; }
void FtpClient::setPort(int port) { d_->port = port; }
void FtpClient::setUser(const std::string& user) { d_->user = user; }
void FtpClient::setPassword(const std::string& password) { d_->password = password; }
void FtpClient::setPassive(bool passive) { d_->passive = passive; }
void FtpClient::setSecurity(Security security) { d_->security = security; }
void FtpClient::setCaFile(const std::string& path) { d_->caFile = path; }

void FtpClient::setTimeouts(int connectSeconds, int idleSeconds)
{
    d_->connectSeconds = std::max(1, connectSeconds);
    d_->idleSeconds = std::max(1, idleSeconds);
}

void FtpClient::setInformationHandler(InformationHandler handler)
{
    d_->handler = std::move(handler);
}

bool FtpClient::connect()
{
    quit();
    d_->lastReply.clear();
    const HostPort hp = parseHost(d_->hostSetting);
    if (!hp.valid)
        return d_->fail("The server name \"" + trimmed(d_->hostSetting) + "\" is not valid.");
    if (hasLineBreakOrNul(d_->user) || hasLineBreakOrNul(d_->password))
        return d_->fail("The login name or password contains a line break.");
    const int port = hp.port ? hp.port : d_->port;
    d_->baseUrl = "ftp://" + hp.host + ":" + std::to_string(port) + "/";
    d_->multi = curl_multi_init();
    d_->curl = curl_easy_init();
    if (!d_->multi || !d_->curl) {
        quit();
        return d_->fail("The FTP client could not be started.");
    }
    d_->report("Connecting to " + hp.host + " port " + std::to_string(port) + "...");
    if (d_->security == Security::ExplicitTls && !d_->passive && !activeModeWithTlsWorks())
        d_->report("This libcurl cannot protect active data connections; passive mode is used.");
    d_->prepare(d_->baseUrl);
    curl_easy_setopt(d_->curl, CURLOPT_NOBODY, 1L);
    if (!d_->perform()) {
        quit();
        return false;
    }
    d_->connected = true;
    return true;
}

bool FtpClient::isConnected() const { return d_->connected; }

bool FtpClient::changeDirectory(const std::string& remotePath)
{
    const std::string path = d_->resolved(remotePath);
    if (!d_->checkPath(path) || !d_->quote({"CWD " + path}))
        return false;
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
    if (!d_->checkPath(remotePath) || !d_->requireConnection())
        return false;
    FILE* file = std::fopen(localPath.c_str(), "rb");
    struct stat st {};
    if (!file || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (file)
            std::fclose(file);
        return d_->fail("The local file " + localPath + " could not be read.");
    }
    d_->prepare(d_->urlFor(remotePath));
    curl_easy_setopt(d_->curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(d_->curl, CURLOPT_READDATA, file);
    curl_easy_setopt(d_->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    bool ok = d_->perform();
    curl_easy_setopt(d_->curl, CURLOPT_READDATA, nullptr);
    std::fclose(file);
    if (ok) {
        curl_off_t sent = 0;
        curl_easy_getinfo(d_->curl, CURLINFO_SIZE_UPLOAD_T, &sent);
        if (sent != curl_off_t(st.st_size))
            ok = d_->fail("Only part of " + localPath + " was sent.");
    }
    return ok;
}

bool FtpClient::get(const std::string& remotePath, const std::string& localPath, std::int64_t maxBytes)
{
    if (!d_->checkPath(remotePath) || !d_->requireConnection())
        return false;
    QSaveFile file(QString::fromStdString(localPath));
    if (!file.open(QIODevice::WriteOnly))
        return d_->fail("The local file " + localPath + " could not be written.");
    d_->prepare(d_->urlFor(remotePath));
    Download download{&file, maxBytes};
    curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, &writeToSaveFile);
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &download);
    if (maxBytes >= 0)
        curl_easy_setopt(d_->curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    bool ok = d_->perform();
    curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, nullptr);
    if (!ok && (download.tooLarge || d_->lastCode == CURLE_FILESIZE_EXCEEDED))
        d_->fail(remotePath + " is larger than " + std::to_string(maxBytes) + " bytes and was not fetched.");
    if (ok) {
        curl_off_t expected = -1, received = 0;
        curl_easy_getinfo(d_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        curl_easy_getinfo(d_->curl, CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (expected >= 0 && expected != received)
            ok = d_->fail("Only part of " + remotePath + " arrived.");
    }
    if (ok && !file.commit())
        ok = d_->fail("The local file " + localPath + " could not be written.");
    if (!ok)
        file.cancelWriting();
    return ok;
}

void FtpClient::quit()
{
    if (d_->curl) {
        curl_easy_cleanup(d_->curl);
        d_->curl = nullptr;
    }
    if (d_->multi) {
        curl_multi_cleanup(d_->multi); // sends QUIT on an open connection
        d_->multi = nullptr;
    }
    d_->connected = false;
    d_->currentDirectory.clear();
}

std::string FtpClient::lastReply() const { return d_->lastReply; }

std::string FtpClient::lastInformation() const { return d_->lastInformation; }

bool FtpClient::activeModeWithTlsWorks()
{
    // libcurl 7.87 and 7.88 forget TLS on data connections that the server
    // opens (active mode): the file goes out unprotected, or not at all.
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return !(info->version_num >= 0x075700 && info->version_num < 0x075900);
}

std::string FtpClient::normalizeRemotePath(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/'))
            out += c;
    return out;
}

} // namespace brevora
