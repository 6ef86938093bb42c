/*
 * Wraps POSIX calls so that each file the build writes is created fresh under the given name.
 * createAnew() is the shared step: it unlinks whatever stands at the name, then opens with O_EXCL
 * and O_NOFOLLOW, so a link that appears between the two steps makes open fail instead of being
 * followed. copyFileInto() and PageFile both write through createAnew() and writeAll(), and both
 * unlink the target again when a read, write or close fails. PageFile keeps path_ set while its
 * file is open and uncommitted, which is what lets discard() and the destructor remove it.
 */
#include "builder/files/SiteFiles.h"

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevora {

bool isPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The view is built with length 3 so the zero byte is among the searched characters; a plain
    // literal would stop at it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool pathExists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeSiteFolder(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success needs both no error and a directory at the path afterwards; when there was no error
    // but no directory either, the fixed message takes the place of ec's.
    if (!ec && std::filesystem::is_directory(path, ec))
        return true;
    if (error)
        *error = ec ? ec.message() : "a file stands in its place";
    return false;
}

bool ensureDirectory(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        // Only a symbolic link is removed to make way; a regular file or any other kind stays, and
        // the call fails.
        if (!S_ISLNK(st.st_mode) || ::unlink(path.c_str()) != 0)
            return false;
    }
    // A failed mkdir still counts as success when a real directory stands there afterwards, such
    // as one created in between.
    return ::mkdir(path.c_str(), 0777) == 0 || isDirectory(path);
}

namespace {

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by n; EINTR retries without
        // advancing.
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

// Creates folder + name anew: an existing file (or link) there is deleted first and the
// new file is created exclusively, never through a link.
int createAnew(const std::string& path, bool* existed = nullptr)
{
    // ENOENT only means nothing was there; any other unlink failure stops before open is tried.
    const bool removed = ::unlink(path.c_str()) == 0;
    if (!removed && errno != ENOENT)
        return -1; // a folder (EISDIR) or a file that cannot be removed
    if (existed)
        *existed = removed;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    // stat follows links here, so a target that is a link to the source also counts as the same
    // file, and then nothing is replaced.
    if (::stat(target.c_str(), &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino) {
        ::close(in); // the picture already lies where the site wants it
        return false;
    }
    const int out = createAnew(target);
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
            // read returns 0 at end of file, which is success; a negative result other than EINTR
            // is failure.
            ok = n == 0;
            break;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // Closing the written file is checked because a late write error can show up only there; the
    // result of closing in does not matter.
    ok = (::close(out) == 0) && ok;
    if (!ok)
        ::unlink(target.c_str());
    return ok;
}

PageFile::~PageFile() { discard(); }

bool PageFile::create(const std::string& folder, const std::string& name, bool* existed)
{
    // A second create() on the same object first removes any uncommitted earlier file.
    discard();
    failed_ = false;
    if (!isPlainFileName(name))
        return false;
    const std::string path = folder + name;
    fd_ = createAnew(path, existed);
    if (fd_ >= 0)
        path_ = path;
    return fd_ >= 0;
}

bool PageFile::write(std::string_view bytes)
{
    // failed_ is sticky: after one failed write, every later write is refused and commit() removes
    // the file.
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
    if (failed_ || !closed) {
        ::unlink(path_.c_str());
        path_.clear();
        return false;
    }
    // Clearing path_ is what stops discard() and the destructor from removing a committed file.
    path_.clear();
    return true;
}

void PageFile::discard()
{
    // A file closed here without commit() is unlinked below; after commit() both fd_ and path_ are
    // already cleared, so nothing happens.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!path_.empty()) {
        ::unlink(path_.c_str());
        path_.clear();
    }
}

} // namespace brevora
