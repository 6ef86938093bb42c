#pragma once
// File operations of the build. Every file the build writes lands inside the site
// folder: names are single path components, and an existing file is deleted before its
// replacement is created, so a symbolic link planted in the site folder is replaced,
// never followed. A file whose writing fails is removed again: no half-written files.
#include <string>
#include <string_view>

namespace brevora {

// A name that can stand as one file in a folder: not empty, not "." or "..", without
// "/", "\" or a zero byte.
bool isPlainFileName(std::string_view name);

bool pathExists(const std::string& path);     // any kind of file, links not followed
bool isDirectory(const std::string& path);    // a real directory, not a link to one

// Creates the folder when it does not exist. A symbolic link standing there is replaced
// by a real folder, never followed; false when a file stands there or creation fails.
bool ensureDirectory(const std::string& path);

// Creates a site folder and its missing parents; true when it is a folder afterwards,
// else false with the reason in *error.
bool makeSiteFolder(const std::string& path, std::string* error);

// Copies source into folder/name, replacing an existing file. Nothing happens (false)
// when the name is not plain, the source cannot be read, or source and target are the
// same file. A failed copy leaves no partial file.
bool copyFileInto(const std::string& source, const std::string& folder, const std::string& name);

// A page being written: the old file is deleted and the new one created in its place.
// commit() closes it; a file that is discarded (or destroyed uncommitted) is removed.
class PageFile {
public:
    PageFile() = default;
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // folder ends with "/"; false when the file cannot be created (a folder standing
    // where the page goes is never replaced). existed tells whether a file was there.
    bool create(const std::string& folder, const std::string& name, bool* existed = nullptr);
    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; false once a write has failed.
    bool write(std::string_view bytes);
    // Closes the file; false (and the file removed) when anything failed.
    bool commit();
    void discard();

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string path_;
};

} // namespace brevora
