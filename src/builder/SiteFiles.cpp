/*
 * File operations for writing a site: name checks, folder creation, copying a file in and writing
 * a page. copyFileInto and PageFile both write to a fresh temporary file in the target folder.
 * They rename it over the target only after every write and the close succeed, so a failure leaves
 * the target as it was and removes the temporary file. The folder is joined directly to names, so
 * it must end with a separator.
 */
#include "builder/SiteFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevora {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The view has length three so that NUL is rejected along with both separators.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool pathExists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing, and isDirectory does not
    // count a link to a folder as a directory.
    return ::lstat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ensureDirectory(const std::string& path)
{
    if (isDirectory(path))
        return true;
    if (pathExists(path))
        return false;
    // If mkdir fails, the folder may have been made in the meantime, so the check is repeated.
    return ::mkdir(path.c_str(), 0777) == 0 || isDirectory(path);
}

namespace {

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // write may accept only part of the buffer or be interrupted; the loop resumes at the
        // first unwritten byte.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary name in the folder that nothing else uses.
int createTemporary(const std::string& folder, const std::string& name, std::string& tempPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + name + ".tmp" + std::to_string(::getpid()) + "-"
            + std::to_string(attempt);
        // O_EXCL makes the open fail when the name already exists, and O_NOFOLLOW refuses a link
        // at that name. Only EEXIST moves on to the next attempt; any other error returns -1 at
        // once.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

bool copyFileInto(const std::string& source, const std::string& folder, const std::string& name)
{
    if (!isPlainFileName(name))
        return false;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat from;
    if (::fstat(in, &from) != 0 || !S_ISREG(from.st_mode)) {
        ::close(in);
        return false;
    }
    const std::string target = folder + name;
    struct stat to;
    if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
        ::close(in); // the picture already lies where the site wants it
        return false;
    }
    std::string tempPath;
    const int out = createTemporary(folder, name, tempPath);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // The close result counts as well, since a write error may be reported only at close.
    ok = (::close(out) == 0) && ok;
    if (ok)
        ok = ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

// The temporary file of a page that was never committed is removed when the PageFile is destroyed.
PageFile::~PageFile() { discard(); }

bool PageFile::create(const std::string& folder, const std::string& name)
{
    // Any earlier unfinished page is dropped and the failure flag is reset, so one PageFile can
    // write several pages in turn.
    discard();
    failed_ = false;
    if (!isPlainFileName(name))
        return false;
    finalPath_ = folder + name;
    // A folder standing where the page should go cannot be replaced.
    if (isDirectory(finalPath_))
        return false;
    fd_ = createTemporary(folder, name, tempPath_);
    return fd_ >= 0;
}

bool PageFile::write(std::string_view bytes)
{
    // Once a write fails, every later write returns false and commit removes the temporary file.
    if (fd_ < 0 || failed_)
        return false;
    if (!writeAll(fd_, bytes.data(), bytes.size()))
        failed_ = true;
    return !failed_;
}

bool PageFile::commit()
{
    if (fd_ < 0)
        return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (failed_ || !closed || ::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    tempPath_.clear();
    return true;
}

void PageFile::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

} // namespace brevora
