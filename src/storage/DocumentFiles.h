#pragma once
// Document files around opening and saving: templates, backup copies and the swap files
// of the picture stores, which a running program claims so that another one leaves them
// alone when it cleans up.
#include <QLockFile>
#include <memory>
#include <string>

namespace brevora {

// A template (".bvt", any case) opens as an untitled document.
bool isTemplatePath(const std::string& path);

// The backup copy of an opened document: its full name with ".bkp" appended.
inline std::string backupPath(const std::string& document) { return document + ".bkp"; }

// Copies the document to its backup, replacing an older one. The old backup is replaced
// only once the new copy is complete.
bool makeBackup(const std::string& document);

// A swap file claimed by this program: while the claim lives, clean-up by any running
// instance skips the file.
class SwapFileClaim {
public:
    explicit SwapFileClaim(const std::string& swapPath);
    bool held() const { return lock_ && lock_->isLocked(); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::unique_ptr<QLockFile> lock_;
};

// Deletes every "*.tmp" in the swap folder that no running program has claimed. Returns
// the number of files deleted; failures are ignored.
int removeLeftOverSwapFiles(const std::string& swapFolder);

} // namespace brevora
