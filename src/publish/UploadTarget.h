#pragma once
// Where an upload sends a site: an FTP or SFTP server (FtpUploadTarget,
// SftpUploadTarget), a local folder (FolderUploadTarget) or a branch of a Git repository
// (GitUploadTarget). The uploader works the same way on both; a target maps paths
// relative to the site ("news/page.html", "/" between levels) to its own places below
// its root, and never beyond it.
#include <functional>
#include <string>

namespace brevora {

// The texts an upload shows when it fails on this kind of target; the target's last
// information text follows them.
struct UploadFailureTexts {
    std::string caption;
    std::string connectFailed;
    std::string transferFailed;
};

class UploadTarget {
public:
    using InformationHandler = std::function<void(const std::string& text)>;

    virtual ~UploadTarget() = default;

    // Progress texts while the target works (commands, replies, copies). They never
    // hold the password.
    virtual void setInformationHandler(InformationHandler handler) = 0;

    // Opens the connection (or the folder). True when files can be sent.
    virtual bool connect() = 0;
    // Copies the target's file to a local file; false when there is none. Only
    // the site record is fetched, so files larger than a record may be are refused.
    virtual bool fetch(const std::string& relative, const std::string& localFile) = 0;
    // Deletes the target's file. True when it is gone.
    virtual bool remove(const std::string& relative) = 0;
    // Makes a folder (its parent exists already). True when it was made.
    virtual bool makeFolder(const std::string& relative) = 0;
    // Sends a local file. True when it arrived in full.
    virtual bool send(const std::string& localFile, const std::string& relative) = 0;
    // After the last file: makes what was sent take effect where the target does not
    // take each file at once (a Git target commits and pushes). False when it did not;
    // then nothing sent in this upload took effect.
    virtual bool complete() { return true; }
    // Closes the connection.
    virtual void close() = 0;

    // The last text the target reported: for a server, its last reply or the reason
    // the last operation failed.
    virtual std::string lastInformation() const = 0;
    // Where a relative path goes, as shown to the user ("/www/news/page.html").
    virtual std::string placeOf(const std::string& relative) const = 0;
    virtual UploadFailureTexts failureTexts() const = 0;
};

} // namespace brevora
