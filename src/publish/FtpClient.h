#pragma once
// A small FTP client over libcurl for uploading a built site.
//
// One control connection lives from connect() to quit(). Transfers are
// binary (TYPE I, bytes unchanged). Data connections are active (PORT) by
// default; setPassive(true) switches to passive mode. With
// Security::ExplicitTls the client asks for TLS with AUTH TLS, protects
// commands and data, and verifies the server certificate against the system
// CA store or the CA file given with setCaFile(). (With a libcurl that
// cannot protect active data connections, FTPS uses passive mode.)
//
// Every command sent and every server reply is reported, line by line, to
// the information handler; the password is replaced by asterisks there and
// in every other text this client produces. The password is handed to
// libcurl as a separate option, never inside a URL.
//
// Remote paths are server paths: "/a/b" is absolute, "a/b" relative to the
// current directory. Runs of "/" are reduced to one. A path or command that
// contains CR, LF or NUL is refused, so that nothing outside can add a
// command of its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brevora {

class FtpClient {
public:
    enum class Security { None, ExplicitTls };
    using InformationHandler = std::function<void(const std::string& text)>;

    FtpClient();
    ~FtpClient(); // quits an open connection
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Settings; they take effect at the next connect().
    void setHost(const std::string& host); // "name", "name:port", "[v6]:port"
    void setPort(int port);                // 21 unless the host names one
    void setUser(const std::string& user);
    void setPassword(const std::string& password);
    void setPassive(bool passive);
    void setSecurity(Security security);
    void setCaFile(const std::string& path);
    // Seconds to wait for the connection, and for any reply or data before
    // the operation is given up.
    void setTimeouts(int connectSeconds, int idleSeconds);
    void setInformationHandler(InformationHandler handler);

    // Connects and logs in. True when logged in.
    bool connect();
    bool isConnected() const;

    bool changeDirectory(const std::string& remotePath); // CWD
    bool makeDirectory(const std::string& remotePath);   // MKD
    bool deleteFile(const std::string& remotePath);      // DELE
    // Sends one raw command line and waits for its reply; true when the
    // server accepted it (reply 1xx-3xx).
    bool customCommand(const std::string& line);

    // Stores the local file under the remote path. True when the whole file
    // was stored and the server confirmed it.
    bool put(const std::string& localPath, const std::string& remotePath);
    // Fetches the remote file. True when it arrived in full; the local file
    // is replaced only then, a failed download leaves nothing behind. With
    // maxBytes >= 0 a file larger than that is refused (the server decides
    // what it sends, and a record file has no business being huge).
    bool get(const std::string& remotePath, const std::string& localPath,
             std::int64_t maxBytes = -1);

    // Closes the connection (QUIT).
    void quit();

    // The last complete reply of the server ("530 Login incorrect.").
    std::string lastReply() const;
    // The last text this client reported: a reply, a command sent, or the
    // description of the last failure. Used in error messages.
    std::string lastInformation() const;

    // False for libcurl versions that cannot protect active data
    // connections with TLS; FTPS then uses passive mode whatever is set.
    static bool activeModeWithTlsWorks();

    // "a//b///c" -> "a/b/c".
    static std::string normalizeRemotePath(const std::string& path);
    // Where a relative path goes below the remote directory: directory + "/" + relative
    // with runs of "/" reduced to one, so an empty directory gives paths from the root.
    static std::string remotePath(const std::string& directory, const std::string& relative)
    {
        return normalizeRemotePath(directory + "/" + relative);
    }

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace brevora
