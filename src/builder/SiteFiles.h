#pragma once
// File operations of the build. Every file the build writes lands inside the site
// folder: names are single path components, targets are replaced rather than written
// through (a symbolic link planted in the site folder is replaced, never followed), and
// pages are written to a temporary file that is renamed into place only when complete.
#include <string>
#include <string_view>

namespace brevora {

// A name that can stand as one file in a folder: not empty, not "." or "..", without
// "/", "\" or a zero byte.
bool isPlainFileName(std::string_view name);

bool pathExists(const std::string& path);     // any kind of file, links not followed
bool isDirectory(const std::string& path);    // a real directory, not a link to one

// Creates the folder when it does not exist; false when that fails or a non-folder
// (or a link) stands there.
bool ensureDirectory(const std::string& path);

// Copies source into folder/name, replacing an existing file. Nothing happens (false)
// when the name is not plain, the source cannot be read, or source and target are the
// same file. A failed copy leaves no partial file.
bool copyFileInto(const std::string& source, const std::string& folder, const std::string& name);

// A page being written: created as a hidden temporary file next to its final name and
// renamed over it by commit(). Destroying an uncommitted file removes the temporary file.
class PageFile {
public:
    PageFile() = default;
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // folder ends with "/"; false when the file cannot be created.
    bool create(const std::string& folder, const std::string& name);
    bool isOpen() const { return fd_ >= 0; }
    // Appends bytes; false once a write has failed.
    bool write(std::string_view bytes);
    // Closes the file and moves it into place; false when anything failed.
    bool commit();
    void discard();

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string tempPath_;
    std::string finalPath_;
};

} // namespace brevora
