#pragma once
// A local folder as upload target (upload mode 1): the site's files are copied into the
// folder, at the same places they have in the site folder, and the folder keeps its own
// "_r-siteinfo" record, so that a mounted web root or a folder under version control
// receives exactly what a server would. Nothing is written, read or deleted outside the
// folder; symbolic links inside it are neither followed nor replaced on the way to a
// file.
#include "publish/UploadTarget.h"

#include <filesystem>

namespace brevora {

class FolderUploadTarget final : public UploadTarget {
public:
    // folder: the folder to upload into; it must exist. siteFolder: the site folder,
    // which cannot be the target itself.
    FolderUploadTarget(std::string folder, std::string siteFolder);

    void setInformationHandler(InformationHandler handler) override;
    bool connect() override;
    bool fetch(const std::string& relative, const std::string& localFile) override;
    bool remove(const std::string& relative) override;
    bool makeFolder(const std::string& relative) override;
    bool send(const std::string& localFile, const std::string& relative) override;
    void close() override;
    std::string lastInformation() const override;
    std::string placeOf(const std::string& relative) const override;
    UploadFailureTexts failureTexts() const override;

private:
    bool report(bool ok, const std::string& text);

    std::string folder_;
    std::string siteFolder_;
    std::filesystem::path root_; // canonical, once connected
    InformationHandler handler_;
    std::string lastInformation_;
};

} // namespace brevora
