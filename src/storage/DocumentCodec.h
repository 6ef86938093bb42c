#pragma once
// The document reader and writer: turns a document into the bytes of a document file
// and back. A short-lived worker: create one per save or open, call write or read once.
//
// It never touches the picture section at the end of a document file; PictureStore appends and
// extracts that (see DocumentFile.h for the save and open paths that use both).
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"
#include "model/TextContent.h"

#include <cstdint>
#include <string>

namespace brevora {

class DocumentCodec {
public:
    explicit DocumentCodec(Messenger& messenger = silentMessenger(), Progress& progress = noProgress());

    // The fonts a missing-font check compares with (the system's by default) and the
    // grid that asks for replacements (none: every missing font keeps its name).
    void setInstalledFonts(const InstalledFonts* fonts) { fonts_ = fonts; }
    void setFontDialog(FontReplacementDialog* dialog) { fontDialog_ = dialog; }

    // Writes the document part of a document file (picoffset 0: the picture section and
    // its offset are added by PictureStore::appendToDocument). False when the file cannot be
    // created or written, without a message.
    bool write(const std::string& path, const Document& doc);
    // One object's record as the file holds it: two objects with the same bytes hold
    // the same stored fields.
    static std::string objectBytes(const PageObjectBase& object);
    // The bytes write() puts into the file.
    std::string toBytes(const Document& doc);

    // Reads a document file into doc. On refusal one message is shown, false is returned
    // and doc is left as it was. A file that cannot be opened returns false silently.
    bool read(const std::string& path, Document& doc);
    // Reads a document from bytes; fileSize is the size of the whole file the bytes were
    // taken from (the picture section's offset is checked against it).
    bool readBytes(const void* data, std::size_t size, Document& doc, std::int64_t fileSize = -1);

    // What the last read found in the file.
    std::int32_t version() const { return version_; }
    std::int32_t fileVersion() const { return fileVersion_; }
    // Offset of the picture section, 0 when there is none.
    std::int32_t picOffset() const { return picOffset_; }
    // The file was made in a format before version 2 (it is saved as version 2).
    bool oldFormat() const { return oldFormat_; }
    // The stored font list.
    const std::vector<std::string>& fontList() const { return fontList_; }
    // An older file held an upload password: it is in Document::upload.password now and
    // belongs in the protected password store; the file format no longer carries it.
    bool legacyPasswordFound() const { return legacyPasswordFound_; }

private:
    void readDocument(const void* data, std::size_t size, std::int64_t fileSize, Document& doc);
    void handleMissingFonts();

    Messenger& messenger_;
    Progress& progress_;
    const InstalledFonts* fonts_ = nullptr;
    FontReplacementDialog* fontDialog_ = nullptr;
    FontReplacement replacement_;
    std::vector<std::string> fontList_;
    std::int32_t version_ = 0;
    std::int32_t fileVersion_ = 0;
    std::int32_t picOffset_ = 0;
    bool oldFormat_ = false;
    bool legacyPasswordFound_ = false;
};

} // namespace brevora
