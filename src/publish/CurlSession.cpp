/*
 * Wraps one libcurl easy handle that is driven through a multi handle, so the caller's messages
 * keep being pumped during a transfer; helpers alongside it parse host text and put network
 * failures into words. open() makes both handles. reset() sets the options of each transfer;
 * upload() or download() then add their own and call perform(), which loops until the transfer
 * ends. close(), which the destructor also calls, frees both handles. InformationLog masks the
 * stored secrets in every message before keeping it or passing it on.
 */
#include "publish/CurlSession.h"

#include "model/ObjectId.h"
#include "storage/StringReaderWriter.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <sys/select.h>
#include <sys/stat.h>

namespace brevora {
namespace {

bool validHostChar(char c, bool v6)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '.' || c == '-' || c == '_')
        return true;
    return v6 && (c == ':' || c == '%');
}

// The default write callback set by reset(): it accepts every byte, so a reply body never aborts
// the transfer.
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
    // Counts the bytes before the check, so the chunk that crosses maxBytes is refused whole and
    // none of it is written.
    download->received += bytes;
    if (download->maxBytes >= 0 && download->received > download->maxBytes) {
        download->tooLarge = true;
        return 0; // ends the transfer
    }
    return download->file->write(data, bytes) == bytes ? size * count : 0;
}

} // namespace

HostPort parseHostPort(std::string text)
{
    HostPort result;
    text = StringReaderWriter::trimmed(text);
    if (const size_t scheme = text.find("://"); scheme != std::string::npos)
        text = text.substr(scheme + 3);
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    std::string portText;
    // Bracketed form: "[::1]:2121" gives host ::1, ipv6 true and port text 2121; anything after
    // ']' other than ':' is rejected.
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos)
            return result;
        result.host = text.substr(1, close - 1);
        result.ipv6 = true;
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
        // Two or more colons without brackets are read as a bare IPv6 address that has no port.
        result.host = text;
        result.ipv6 = text.find(':') != std::string::npos;
    }
    if (result.host.empty())
        return result;
    for (char c : result.host)
        if (!validHostChar(c, result.ipv6))
            return result;
    if (!portText.empty()) {
        // At most five digits, checked before stoi so that it cannot throw; "0" and "70000" then
        // fail the range check.
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return result;
        result.port = std::stoi(portText);
        if (result.port < 1 || result.port > 65535)
            return result;
    }
    result.valid = true;
    return result;
}

bool hasLineBreakOrNul(const std::string& text)
{
    // The explicit length of 3 matters: built from the literal alone, the string would stop at the
    // embedded NUL and would never look for it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string collapseSlashes(const std::string& path)
{
    // A slash is kept only when the last kept character is not a slash, so "a//b///c" becomes
    // "a/b/c" and "//x" becomes "/x".
    std::string out;
    out.reserve(path.size());
    for (char c : path)
        if (!(c == '/' && !out.empty() && out.back() == '/'))
            out += c;
    return out;
}

std::string percentEncodedPath(const std::string& path, const char* keep)
{
    return QByteArray::fromStdString(path).toPercentEncoding(keep).toStdString();
}

std::optional<std::string> describeNetworkFailure(CURLcode code, const std::string& detail)
{
    switch (code) {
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
        return std::nullopt;
    }
}

std::string InformationLog::masked(std::string text) const
{
    for (const std::string& secret : secrets_)
        if (!secret.empty())
            for (size_t pos; (pos = text.find(secret)) != std::string::npos;)
                text.replace(pos, secret.size(), kMask);
    return text;
}

void InformationLog::report(const std::string& text)
{
    last_ = masked(text);
    if (handler_)
        handler_(last_);
}

CurlSession::CurlSession() = default;

CurlSession::~CurlSession() { close(); }

bool CurlSession::open()
{
    close();
    if (!curlLibrary())
        return false;
    multi_ = libcurl().multi_init();
    curl_ = libcurl().easy_init();
    if (multi_ && curl_)
        return true;
    close();
    return false;
}

void CurlSession::close()
{
    if (curl_) {
        libcurl().easy_cleanup(curl_);
        curl_ = nullptr;
    }
    if (multi_) {
        libcurl().multi_cleanup(multi_); // ends an open connection (FTP: QUIT)
        multi_ = nullptr;
    }
}

void CurlSession::reset(const std::string& url, const char* protocol, long connectSeconds, long idleSeconds)
{
    // easy_reset drops every option of the previous transfer, including upload mode and write
    // callbacks, so each transfer starts from these settings alone.
    libcurl().easy_reset(curl_);
    errorBuffer_[0] = 0;
    libcurl().easy_setopt(curl_, CURLOPT_URL, url.c_str());
    libcurl().easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, protocol);
    libcurl().easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    libcurl().easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    // A transfer slower than 1 byte per second for idleSeconds is aborted as timed out.
    libcurl().easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    libcurl().easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, idleSeconds);
    libcurl().easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    libcurl().easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &discardBody);
}

CURLcode CurlSession::perform()
{
    if (!curl_ || libcurl().multi_add_handle(multi_, curl_) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode code = CURLE_OK;
    auto lastPump = std::chrono::steady_clock::now();
    for (int running = 1;;) {
        if (libcurl().multi_perform(multi_, &running) != CURLM_OK) {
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
        // The fd sets serve only to learn maxFd: while curl has no socket yet (-1) the poll waits
        // just 1 ms, otherwise up to 100 ms.
        libcurl().multi_fdset(multi_, &readSet, &writeSet, &errorSet, &maxFd);
        libcurl().multi_poll(multi_, nullptr, 0, maxFd < 0 ? 1 : 100, nullptr);
        const auto now = std::chrono::steady_clock::now();
        // pumpMessages() runs no more often than every 50 ms, however often the poll returns.
        if (now - lastPump >= std::chrono::milliseconds(50)) {
            lastPump = now;
            pumpMessages();
        }
    }
    int left = 0;
    // The transfer's own result comes from its DONE message; after a multi-level failure,
    // CURLE_FAILED_INIT stands unless such a message turns up.
    while (CURLMsg* message = libcurl().multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl_)
            code = message->data.result;
    libcurl().multi_remove_handle(multi_, curl_);
    return code;
}

CurlSession::Outcome CurlSession::upload(const std::string& localPath)
{
    Outcome outcome;
    FILE* file = std::fopen(localPath.c_str(), "rb");
    struct stat st {};
    // Only a regular file is sent, and its fstat size becomes the upload size; directories and
    // devices are refused.
    if (!file || fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (file)
            std::fclose(file);
        outcome.problem = "The local file " + localPath + " could not be read.";
        return outcome;
    }
    libcurl().easy_setopt(curl_, CURLOPT_UPLOAD, 1L);
    libcurl().easy_setopt(curl_, CURLOPT_READDATA, file);
    libcurl().easy_setopt(curl_, CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    outcome.code = perform();
    libcurl().easy_setopt(curl_, CURLOPT_READDATA, nullptr);
    std::fclose(file);
    if (outcome.code == CURLE_OK) {
        curl_off_t sent = 0;
        libcurl().easy_getinfo(curl_, CURLINFO_SIZE_UPLOAD_T, &sent);
        if (sent != curl_off_t(st.st_size))
            outcome.problem = "Only part of " + localPath + " was sent.";
    }
    return outcome;
}

CurlSession::Outcome CurlSession::download(const std::string& localPath, const std::string& remoteName,
                                           std::int64_t maxBytes)
{
    Outcome outcome;
    // QSaveFile writes to a temporary file, and the target is replaced only by commit(), so a
    // failed download leaves any older file as it was.
    QSaveFile file(QString::fromStdString(localPath));
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.problem = "The local file " + localPath + " could not be written.";
        return outcome;
    }
    Download download{&file, maxBytes};
    libcurl().easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &writeToSaveFile);
    libcurl().easy_setopt(curl_, CURLOPT_WRITEDATA, &download);
    // Lets curl refuse a download whose announced size exceeds the limit; the callback still
    // catches a server that announces no size.
    if (maxBytes >= 0)
        libcurl().easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    outcome.code = perform();
    libcurl().easy_setopt(curl_, CURLOPT_WRITEDATA, nullptr);
    // Either limit can end the transfer: the callback returns 0 and sets tooLarge, or curl itself
    // stops with CURLE_FILESIZE_EXCEEDED.
    if (outcome.code != CURLE_OK && (download.tooLarge || outcome.code == CURLE_FILESIZE_EXCEEDED))
        outcome.problem = remoteName + " is larger than " + std::to_string(maxBytes) + " bytes and was not fetched.";
    if (outcome.ok()) {
        curl_off_t expected = -1, received = 0;
        libcurl().easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        libcurl().easy_getinfo(curl_, CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (expected >= 0 && expected != received)
            outcome.problem = "Only part of " + remoteName + " arrived.";
    }
    if (outcome.ok() && !file.commit())
        outcome.problem = "The local file " + localPath + " could not be written.";
    if (!outcome.ok())
        file.cancelWriting();
    return outcome;
}

} // namespace brevora
