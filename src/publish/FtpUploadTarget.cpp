#include "publish/FtpUploadTarget.h"

#include "builder/SiteInfoFile.h"

namespace brevora {

FtpUploadTarget::FtpUploadTarget(std::string server, std::string directory, std::string login,
                                 std::string password, const FtpConnectionOptions& options)
    : directory_(std::move(directory))
{
    client_.setHost(server);
    client_.setUser(login);
    client_.setPassword(password);
    client_.setPassive(options.passive);
    client_.setSecurity(options.explicitTls ? FtpClient::Security::ExplicitTls : FtpClient::Security::None);
    client_.setCaFile(options.caFile);
    client_.setTimeouts(options.connectTimeoutSeconds, options.idleTimeoutSeconds);
}

void FtpUploadTarget::setInformationHandler(InformationHandler handler)
{
    client_.setInformationHandler(std::move(handler));
}

bool FtpUploadTarget::connect() { return client_.connect(); }

bool FtpUploadTarget::fetch(const std::string& relative, const std::string& localFile)
{
    return client_.get(placeOf(relative), localFile, SiteInfoFile::kMaxRecordSize);
}

bool FtpUploadTarget::remove(const std::string& relative) { return client_.deleteFile(placeOf(relative)); }

bool FtpUploadTarget::makeFolder(const std::string& relative) { return client_.makeDirectory(placeOf(relative)); }

bool FtpUploadTarget::send(const std::string& localFile, const std::string& relative)
{
    return client_.put(localFile, placeOf(relative));
}

void FtpUploadTarget::close() { client_.quit(); }

std::string FtpUploadTarget::lastInformation() const { return client_.lastInformation(); }

std::string FtpUploadTarget::placeOf(const std::string& relative) const
{
    return FtpClient::normalizeRemotePath(directory_ + "/" + relative);
}

UploadFailureTexts FtpUploadTarget::failureTexts() const { return ftpUploadFailureTexts(); }

UploadFailureTexts ftpUploadFailureTexts()
{
    return {"FTP Upload",
            "Could not connect to FTP server. User name or password may be wrong. The FTP server "
            "returned the following error: ",
            "Could not upload file. Connection may have been terminated or directory does not "
            "exist on FTP server. FTP server returned message: "};
}

} // namespace brevora
