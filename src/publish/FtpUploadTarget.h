#pragma once
// An FTP server as upload target: paths are sent below the remote directory D as
// D + "/" + path, with runs of "/" reduced to one (so an empty D gives paths from the
// server's root, "/news/page.html").
#include "publish/FtpClient.h"
#include "publish/ServerUploadTarget.h"

namespace brevora {

// How to reach the server; kept per user and server, not in the document (see
// UploadConnectionSettings.h).
struct FtpConnectionOptions {
    bool passive = false;     // passive data connections instead of active ones
    bool explicitTls = false; // FTPS: AUTH TLS, commands and data protected
    std::string caFile;       // certificates to trust besides the system's
    int connectTimeoutSeconds = 30;
    int idleTimeoutSeconds = 60;

    // SFTP (over SSH) instead of FTP; see SftpUploadTarget.h.
    bool sftp = false;
    int sshPort = 22;           // unless the server names one ("host:port")
    std::string keyFile;        // log in with this private key
    std::string knownHostsFile; // host keys to trust besides ~/.ssh/known_hosts
    // The key's passphrase: held in memory only, kept in the user's password store.
    std::string keyPassphrase;
};

class FtpUploadTarget final : public ServerUploadTarget<FtpClient> {
public:
    FtpUploadTarget(std::string server, std::string directory, std::string login, std::string password,
                    const FtpConnectionOptions& options);
};

} // namespace brevora
