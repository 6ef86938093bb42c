/*
 * Keeps file work inside a root folder. A record path first passes containedPath, then is split
 * into levels and walked with symlink_status, so no level is followed through a link.
 * existingFileBelow compares canonical paths against root with isWithinFolder. makeFoldersBelow
 * creates missing levels one at a time. copyFileBelow requires real folders on the way, writes a
 * uniquely named temporary beside the target and renames it into place.
 */
#include "builder/files/ContainedFiles.h"

#include "builder/files/SiteInfoFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace brevora {
namespace {

void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The levels of a relative path, without empty and "." levels.
std::vector<std::string> levelsOf(const std::string& relative)
{
    std::vector<std::string> out;
    // Iterating a path yields an empty last element for a trailing "/" and a "." element for "./",
    // and both are dropped. "a/./b/" gives a and b.
    for (const auto& level : fs::path(withSlashes(relative)))
        if (!level.empty() && level != ".")
            out.push_back(level.string());
    return out;
}

// Checks that every folder of `levels` below root is a real folder (not a link).
bool realFolders(const fs::path& root, const std::vector<std::string>& levels, size_t count,
                 std::string* error)
{
    fs::path at = root;
    for (size_t i = 0; i < count; ++i) {
        at /= levels[i];
        std::error_code ec;
        // symlink_status does not follow a final link, so a link to a folder fails the
        // is_directory test.
        const fs::file_status status = fs::symlink_status(at, ec);
        if (ec || !fs::is_directory(status)) {
            setError(error, at.string() + " is not a folder.");
            return false;
        }
    }
    return true;
}

// Copies the bytes of one open file into another.
bool copyBytes(int from, int to, off_t size)
{
    // copy_file_range copies inside the kernel. Errors meaning it cannot serve these files switch
    // to the read/write loop, which carries on from the current offsets until end of file.
    off_t left = size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(left), 0);
        if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            break; // fall back to reading and writing
        if (n < 0 && errno == EINTR)
            continue;
        // A source that ends before its fstat size reports 0 while left is still positive, and
        // that counts as a failure.
        if (n <= 0)
            return n == 0 && left == 0;
        left -= n;
    }
    if (left == 0)
        return true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(to, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
}

std::string temporaryName(const std::string& name)
{
    // The process id and a process-wide atomic counter keep names apart between processes and
    // between threads. For "page.html", pid 412 and count 3 the name is ".~page.html.412.3.tmp".
    static std::atomic<unsigned> counter{0};
    return ".~" + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
}

} // namespace

bool isWithinFolder(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    // Compares element by element, so "/sitex" does not match "/site". Outer "/site/" yields "/",
    // "site" and an empty last element, which the break skips, so "/site/a" lies within it.
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end())
            break; // a trailing separator
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

std::optional<fs::path> existingFileBelow(const fs::path& root, const std::string& recordPath)
{
    if (!containedPath(recordPath))
        return std::nullopt;
    const fs::path target = root / withSlashes(recordPath);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (ec || !fs::exists(status) || fs::is_directory(status))
        return std::nullopt;
    // Canonicalising the parent resolves any link among the folders on the way, so a link leading
    // elsewhere shows up as a parent outside root.
    const fs::path parent = fs::canonical(target.parent_path(), ec);
    if (ec || !isWithinFolder(parent, root))
        return std::nullopt;
    // When the file itself is a link, it is accepted only if the path it resolves to lies inside
    // root.
    if (fs::is_symlink(status)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec || !isWithinFolder(resolved, root))
            return std::nullopt;
    }
    return target;
}

bool makeFoldersBelow(const fs::path& root, const std::string& relative, std::string* error)
{
    if (!relative.empty() && !containedPath(relative)) {
        setError(error, "The folder " + relative + " does not lie inside " + root.string() + ".");
        return false;
    }
    fs::path at = root;
    for (const std::string& level : levelsOf(relative)) {
        at /= level;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(at, ec);
        if (fs::is_directory(status))
            continue;
        if (fs::exists(status)) {
            setError(error, at.string() + " is not a folder.");
            return false;
        }
        // create_directory also returns false when the folder already exists, so a level that
        // someone else created meanwhile is accepted if it is now a real folder.
        if (!fs::create_directory(at, ec) && !fs::is_directory(fs::symlink_status(at))) {
            setError(error, "Could not create the folder " + at.string() + " (" + ec.message() + ").");
            return false;
        }
    }
    return true;
}

bool copyFileBelow(const std::string& source, const fs::path& root, const std::string& relative,
                   std::string* error)
{
    if (!containedPath(relative)) {
        setError(error, "The file " + relative + " does not lie inside " + root.string() + ".");
        return false;
    }
    const std::vector<std::string> levels = levelsOf(relative);
    // The last level is the file itself, so only the levels before it must be real folders. A path
    // with no levels has no file name and fails.
    if (levels.empty() || !realFolders(root, levels, levels.size() - 1, error))
        return false;
    const fs::path target = root / withSlashes(relative);
    const fs::path folder = target.parent_path();
    std::error_code ec;
    const fs::file_status targetStatus = fs::symlink_status(target, ec);
    if (fs::is_directory(targetStatus)) {
        setError(error, target.string() + " is a folder.");
        return false;
    }
    if (fs::is_regular_file(targetStatus) && fs::equivalent(source, target, ec))
        return true; // already in place

    const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    // The file is checked through the descriptor it was opened with, so the fstat result describes
    // the file that is actually read.
    if (from < 0 || ::fstat(from, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (from >= 0)
            ::close(from);
        setError(error, "The file " + source + " could not be read.");
        return false;
    }
    const fs::path temporary = folder / temporaryName(levels.back());
    // O_EXCL with O_NOFOLLOW refuses an existing entry or link at the temporary name instead of
    // writing through it.
    const int to = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (to < 0) {
        const std::string reason = std::strerror(errno);
        ::close(from);
        setError(error, "Could not write into " + folder.string() + " (" + reason + ").");
        return false;
    }
    bool ok = copyBytes(from, to, st.st_size);
    std::string reason = ok ? std::string() : std::strerror(errno);
    ::close(from);
    // close can report a write error that surfaced late, so it can still fail a copy that
    // otherwise succeeded.
    if (::close(to) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        setError(error, "Could not copy " + source + " to " + target.string() + " (" + reason + ").");
    }
    return ok;
}

} // namespace brevora
