#pragma once
// Saving and opening a whole document: the document part through DocumentCodec, the picture
// section through PictureStore.
//
// Save writes everything into a temporary file "~tmp-save" + Object ID + ".tmp" in the
// document's folder, appends the pictures the document still uses from its swap file,
// and then puts the temporary file in place of the document with one rename, so that a
// failed save never leaves a half-written document behind.
//
// Open reads the document and copies its picture section into a new swap file
// (Object ID + ".tmp" in the swap folder, ~/.cache/Brevora), in which pictures that
// nothing refers to any more are marked deleted.
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"
#include "model/TextContent.h"

#include <functional>
#include <string>

namespace brevora {

class DocumentFile {
public:
    explicit DocumentFile(Messenger& messenger = silentMessenger(), Progress& progress = noProgress());

    void setInstalledFonts(const InstalledFonts* fonts) { fonts_ = fonts; }
    void setFontDialog(FontReplacementDialog* dialog) { fontDialog_ = dialog; }
    // Where swap files are made; ~/.cache/Brevora by default.
    void setSwapFolder(std::string folder) { swapFolder_ = std::move(folder); }
    // Whether save flushes the new file to the disk before it replaces the document
    // (on by default, so that a crash right after saving cannot lose the document).
    void setSyncToDisk(bool sync) { syncToDisk_ = sync; }
    // Receives an upload password found in an older document, to keep it in the
    // protected password store; true when it was stored. The caller decides where it
    // goes (the desktop program and brevora-cli pass the user's password store); without
    // a sink it stays in memory only and nothing is written anywhere.
    void setLegacyPasswordSink(std::function<bool(const UploadSettings&)> sink) { passwordSink_ = std::move(sink); }

    // Reads the document and makes its swap file. On failure one message has been shown
    // and doc is unchanged.
    bool open(const std::string& path, Document& doc);
    // The swap file of the last opened document; it exists only when the document had
    // pictures. The caller deletes it when the document is closed.
    const std::string& swapPath() const { return swapPath_; }
    // The last opened document held an upload password in the file (Document::upload
    // holds it; the file format no longer carries passwords).
    bool legacyPasswordFound() const { return legacyPasswordFound_; }
    // ... and it was handed to the password sink successfully.
    bool legacyPasswordStored() const { return legacyPasswordStored_; }
    bool oldFormat() const { return oldFormat_; }

    // Saves doc to path with the live pictures of swapPath (which may be empty or not
    // exist). On failure one message has been shown and the file at path is unchanged.
    bool save(const std::string& path, const Document& doc, const std::string& swapPath);

    // Offset of the picture section in the last file saved or opened; 0 for none.
    std::int32_t picOffset() const { return picOffset_; }

    static std::string defaultSwapFolder();
    // A new swap file name in the folder: an Object ID and ".tmp", not yet taken.
    static std::string newSwapPath(const std::string& folder);

private:
    Messenger& messenger_;
    Progress& progress_;
    const InstalledFonts* fonts_ = nullptr;
    FontReplacementDialog* fontDialog_ = nullptr;
    std::string swapFolder_;
    std::function<bool(const UploadSettings&)> passwordSink_;
    std::string swapPath_;
    std::int32_t picOffset_ = 0;
    bool legacyPasswordFound_ = false;
    bool legacyPasswordStored_ = false;
    bool oldFormat_ = false;
    bool syncToDisk_ = true;
};

} // namespace brevora
