#pragma once
// A real FTP server on 127.0.0.1 for tests: pyftpdlib run by Debian's
// /usr/bin/python3 (package python3-pyftpdlib; FTPS also needs
// python3-openssl). Each server gets a free port and its own root folder,
// and is stopped when the object goes away.
#include "test_support.h"

#include <QProcess>
#include <memory>
#include <string>

namespace brevora::test {

struct FtpServerOptions {
    std::string user = "uploader";
    std::string password = "pw-S3cret!";
    // PEM file holding certificate and key: the server speaks FTPS
    // (explicit TLS) and requires TLS for commands and data.
    std::string certificate;
    // Cut the connection after this many bytes of a file transfer (-1: never).
    long dropAfter = -1;
};

class FtpTestServer {
public:
    explicit FtpTestServer(FtpServerOptions options = {});
    ~FtpTestServer();

    bool running() const { return port_ > 0; }
    std::string error() const { return error_; } // why it did not start
    std::string host() const { return "127.0.0.1"; }
    int port() const { return port_; }
    const std::string& user() const { return options_.user; }
    const std::string& password() const { return options_.password; }
    // The user's home folder on the server, as a local path.
    std::string root() const { return root_.path(); }
    std::string rootFile(const std::string& relative) const { return root_.file(relative); }

private:
    FtpServerOptions options_;
    TempDir root_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    std::string error_;
};

// A self-signed certificate for 127.0.0.1 made with the openssl tool.
struct TestCertificate {
    std::string pem;         // certificate and private key, for the server
    std::string certificate; // certificate alone, to trust as CA file
    std::string error;       // empty when both were made
};
TestCertificate makeTestCertificate(const std::string& folder);

} // namespace brevora::test
