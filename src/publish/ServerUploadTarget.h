#pragma once
// A file server as upload target, over one client type (FtpClient, SftpClient): every
// operation goes to the client with the path placed below the remote directory by the
// client's own rule (Client::remotePath), and failures read as FTP's do.
#include "builder/files/SiteInfoFile.h"
#include "publish/UploadTarget.h"

#include <string>

namespace brevora {

// The texts an upload to an FTP (or SFTP) server shows when it fails.
UploadFailureTexts ftpUploadFailureTexts();

template <class Client>
class ServerUploadTarget : public UploadTarget {
public:
    void setInformationHandler(InformationHandler handler) override { client_.setInformationHandler(std::move(handler)); }
    bool connect() override { return client_.connect(); }
    bool fetch(const std::string& relative, const std::string& localFile) override
    {
        return client_.get(placeOf(relative), localFile, SiteInfoFile::kMaxRecordSize);
    }
    bool remove(const std::string& relative) override { return client_.deleteFile(placeOf(relative)); }
    bool makeFolder(const std::string& relative) override { return client_.makeDirectory(placeOf(relative)); }
    bool send(const std::string& localFile, const std::string& relative) override
    {
        return client_.put(localFile, placeOf(relative));
    }
    void close() override { client_.quit(); }
    std::string lastInformation() const override { return client_.lastInformation(); }
    std::string placeOf(const std::string& relative) const override { return Client::remotePath(directory_, relative); }
    UploadFailureTexts failureTexts() const override { return ftpUploadFailureTexts(); }

protected:
    explicit ServerUploadTarget(std::string directory) : directory_(std::move(directory)) {}

    std::string directory_;
    Client client_;
};

} // namespace brevora
