/*
 * Builds an FTP upload target by passing the server, login and connection options to the FtpClient
 * held by its ServerUploadTarget base, and supplies the texts shown when an FTP upload fails.
 */
#include "publish/FtpUploadTarget.h"

namespace brevora {

FtpUploadTarget::FtpUploadTarget(std::string server, std::string directory, std::string login,
                                 std::string password, const FtpConnectionOptions& options)
    : ServerUploadTarget(std::move(directory))
{
    // Settings take effect only at the client's next connect(), so nothing is contacted here; the
    // server text may carry its own port.
    client_.setHost(server);
    client_.setUser(login);
    client_.setPassword(password);
    client_.setPassive(options.passive);
    // Only plain FTP or explicit TLS is chosen here; the SFTP fields of the options are not read
    // by this constructor.
    client_.setSecurity(options.explicitTls ? FtpClient::Security::ExplicitTls : FtpClient::Security::None);
    client_.setCaFile(options.caFile);
    client_.setTimeouts(options.connectTimeoutSeconds, options.idleTimeoutSeconds);
}

UploadFailureTexts ftpUploadFailureTexts()
{
    return {"FTP Upload",
            "Could not connect to FTP server. User name or password may be wrong. The FTP server "
            "returned the following error: ",
            "Could not upload file. Connection may have been terminated or directory does not "
            "exist on FTP server. FTP server returned message: "};
}

} // namespace brevora
