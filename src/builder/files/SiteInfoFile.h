#pragma once
// The site info record: a small file listing every file a build produced,
// as paths relative to the site folder. The build keeps it as "_siteinfo" in
// the site folder; the upload keeps a copy on the server as "_r-siteinfo".
// Comparing an earlier record with what the document produces now tells
// which files have become stale.
//
// Layout (32-bit little-endian signed integers):
//   header, 268 bytes: 256, format version 2, entry count, then the site
//   folder at the time of writing (with its trailing separator) in 256 bytes,
//   ended by a zero byte and padded with zeros;
//   then per entry: owner id, and the path as a counted string.
#include "model/ListManager.h"
#include "model/PageHeader.h"
#include "builder/files/ProducedFiles.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

struct SiteFileHeader {
    static constexpr std::int32_t kHeaderWord = 256;
    static constexpr std::int32_t kVersion = 2;
    static constexpr size_t kSize = 268;
    static constexpr size_t kFolderFieldSize = 256;

    std::int32_t headerWord = kHeaderWord;
    std::int32_t version = kVersion;
    std::int32_t entryCount = 0;
    std::string siteFolder;
};

struct SiteInfoRecord {
    SiteFileHeader header;
    std::vector<std::string> paths; // in file order
};

class SiteInfoFile {
public:
    static constexpr const char* kLocalName = "_siteinfo";
    static constexpr const char* kServerName = "_r-siteinfo";
    // Larger files are not read as records (nor fetched from a server as one).
    static constexpr std::int64_t kMaxRecordSize = 64 << 20;

    // siteFolder is the local site folder (a trailing "/" is added when
    // missing); layout names the resources and CSS modes of the build.
    SiteInfoFile(const ListManager<PageHeaderList>& pages, std::string siteFolder,
                 const SiteLayout& layout);

    // Before a build: deletes from the site folder every file that the
    // existing record lists and the document no longer produces. Files
    // outside the site folder are never touched (see containedPath()).
    // Returns the record paths of the files deleted.
    std::vector<std::string> removeStaleLocalFiles() const;

    // Writes the record of what the document produces as "_siteinfo",
    // replacing the old one as a whole.
    bool writeRecord(std::string* error = nullptr) const;

    // Recorded paths that the document no longer produces, in record order.
    // Rendered "pic" pictures count as produced only when
    // renderedPicturesCount is set.
    std::vector<std::string> stalePaths(const std::vector<std::string>& recorded,
                                        bool renderedPicturesCount) const;

    // The header field for this site folder: the folder cut to 255 bytes
    // (never inside a UTF-8 sequence).
    std::string headerFolder() const;

    const std::string& siteFolder() const { return folder_; }

    // Reads a record file; nothing (and a message in *error) when the file
    // cannot be read or is not a well-formed record.
    static std::optional<SiteInfoRecord> readRecord(const std::string& file,
                                                    std::string* error = nullptr);
    static std::optional<SiteInfoRecord> decode(std::string_view bytes,
                                                std::string* error = nullptr);
    static std::string encode(const std::vector<ProducedFile>& files,
                              const std::string& headerFolder);

private:
    const ListManager<PageHeaderList>& pages_;
    std::string folder_;
    SiteLayout layout_;
};

// True when a record path stays below the folder it is relative to: not
// empty, not absolute, no drive name ("C:") and no ".." level.
bool containedPath(const std::string& recordPath);

// The folder with one "/" at its end, whatever separators it ended with.
std::string folderWithSlash(std::string folder);

// A record path with "/" between its levels ("news\page.html" gives "news/page.html").
std::string withSlashes(std::string recordPath);

} // namespace brevora
