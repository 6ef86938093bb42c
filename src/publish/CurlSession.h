#pragma once
// The libcurl plumbing that the FTP and SFTP clients share: one connection kept open
// between operations, operations driven so that the window stays responsive meanwhile,
// whole-file uploads and size-limited downloads, server names with ports, URL paths and
// the texts for failures of the network itself.
#include "publish/CurlLibrary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevora {

struct HostPort {
    std::string host; // without brackets, also for an IPv6 address
    int port = 0;     // 0: not named
    bool ipv6 = false;
    bool valid = false;
    // The host as a URL names it: "[v6]" for an IPv6 address.
    std::string urlHost() const { return ipv6 ? "[" + host + "]" : host; }
};

// "name", "name:port", "[v6]", "[v6]:port" or a bare IPv6 address, optionally after
// "scheme://" and before trailing "/". Invalid when it holds anything a host name cannot.
HostPort parseHostPort(std::string text);

// True when the text holds CR, LF or NUL, which nothing sent to a server may contain.
bool hasLineBreakOrNul(const std::string& text);

// "a//b///c" -> "a/b/c".
std::string collapseSlashes(const std::string& path);

// Percent-encodes a path for a URL; "/" and the characters in keep stay as they are.
std::string percentEncodedPath(const std::string& path, const char* keep = "/");

// The text for a failure of the connection itself (name lookup, connect, time-out,
// connection closed), or nothing for a code that only the protocol can explain.
std::optional<std::string> describeNetworkFailure(CURLcode code, const std::string& detail);

// The texts a client reports while it works: each goes to the handler and is kept as
// the last one. The secrets it is given (password, passphrase) are replaced by
// asterisks first, wherever they appear.
class InformationLog {
public:
    using Handler = std::function<void(const std::string& text)>;
    static constexpr const char* kMask = "********";

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    void setSecrets(std::vector<std::string> secrets) { secrets_ = std::move(secrets); }
    std::string masked(std::string text) const;
    void report(const std::string& text);
    const std::string& last() const { return last_; }

private:
    Handler handler_;
    std::vector<std::string> secrets_;
    std::string last_;
};

class CurlSession {
public:
    CurlSession();
    ~CurlSession(); // closes the connection
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // Creates the handles; false when libcurl could not be opened or could not start.
    bool open();
    // Closes the connection and frees the handles.
    void close();
    CURL* handle() const { return curl_; }

    // Resets the handle for the next operation with the options every operation shares:
    // the URL, the only protocol allowed, time-outs, no signals, the error buffer, and a
    // body that is thrown away. The connection stays open.
    void reset(const std::string& url, const char* protocol, long connectSeconds, long idleSeconds);

    // Runs the prepared operation and returns libcurl's result.
    //
    // The handle is driven through a multi handle of our own, which also keeps the
    // connection between operations: libcurl 7.88, after the FTP PASV or EPSV reply,
    // gives its wait neither a socket nor a timer and so sleeps a whole second before
    // it opens the passive data connection. When libcurl has no socket to wait for, the
    // wait here is cut to a millisecond; otherwise it waits for the sockets or libcurl's
    // own timer. Pending window messages run every 50 ms.
    CURLcode perform();

    // What libcurl wrote about the last failure; may be empty.
    std::string errorText() const { return errorBuffer_; }

    struct Outcome {
        CURLcode code = CURLE_OK;
        std::string problem; // a reason found here (local file, size), besides libcurl's
        bool ok() const { return code == CURLE_OK && problem.empty(); }
    };

    // Sends the local file through the prepared operation. Not ok unless the whole file
    // went out.
    Outcome upload(const std::string& localPath);
    // Fetches through the prepared operation into localPath, which is replaced only when
    // the whole file arrived; a failed download leaves nothing behind. With maxBytes >= 0
    // a larger file is refused (remoteName names it in the reason).
    Outcome download(const std::string& localPath, const std::string& remoteName, std::int64_t maxBytes);

    // True when the outcome is ok; otherwise the reason (the local one, else
    // describe(code)) goes to the log and the result is false.
    template <class Describe>
    static bool report(InformationLog& log, const Outcome& outcome, Describe describe)
    {
        if (!outcome.problem.empty())
            log.report(outcome.problem);
        else if (outcome.code != CURLE_OK)
            log.report(describe(outcome.code));
        return outcome.ok();
    }

private:
    CURLM* multi_ = nullptr;
    CURL* curl_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

} // namespace brevora
