/*
 * Keeps values computed from local files, keyed by path, together with each file's stamp: its
 * size, its modification and change times in nanoseconds, and its inode. The constructor loads the
 * cache file once. A lookup hits only when the file's present stamp equals the recorded one. A
 * record stores a value only for a file left alone for more than a second. Lookups and records
 * mark paths as used, and save writes just those paths to a ".new" file and renames it over the
 * cache, so entries untouched during a run are dropped.
 */
#include "publish/FileStampCache.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace brevora {
namespace {

constexpr const char* kHeader = "brevora-file-stamps 1";
// Nanoseconds per second, used both to combine a timespec and as the one-second margin in
// record().
constexpr std::int64_t kSecond = 1000000000;

// Example: tv_sec 2 and tv_nsec 5 give 2000000005.
std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * kSecond + t.tv_nsec; }

} // namespace

FileStampCache::FileStampCache(std::string cacheFile) : file_(std::move(cacheFile))
{
    std::ifstream in(file_);
    std::string line;
    // A missing file, an unreadable file or a different first line all leave the cache empty, so
    // every lookup misses.
    if (!std::getline(in, line) || line != kHeader)
        return;
    // "size modified changed inode value path", the path last since it may hold blanks.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Stamp s;
        std::string value;
        // After the value there must be exactly one separating blank; everything after it, leading
        // blanks included, is the path. A malformed line is skipped on its own without discarding
        // the rest.
        if (!(fields >> s.size >> s.modified >> s.changed >> s.inode >> value) || fields.get() != ' ')
            continue;
        std::string path;
        std::getline(fields, path);
        // A later line for the same path replaces an earlier one.
        if (!path.empty())
            entries_[path] = {s, value};
    }
}

std::optional<FileStampCache::Stamp> FileStampCache::stampOf(const std::string& path)
{
    struct stat st {};
    // Anything that is not a regular file (a directory, for example) has no stamp, so it can never
    // hit or be recorded.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return Stamp{std::int64_t(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim), std::int64_t(st.st_ino)};
}

std::optional<std::string> FileStampCache::lookup(const std::string& path)
{
    const auto found = entries_.find(path);
    if (found == entries_.end())
        return std::nullopt;
    const auto now = stampOf(path);
    // A difference in any of the four fields is a miss. The old entry stays in the map but is not
    // marked used, so save drops it unless record() stores it again.
    if (!now || !(*now == found->second.first))
        return std::nullopt;
    used_.insert(path);
    return found->second.second;
}

void FileStampCache::record(const std::string& path, const std::string& value)
{
    // A line break in the path, or a blank or line break in the value, would not read back through
    // the line format, so the call returns without storing or erasing anything.
    if (path.find('\n') != std::string::npos || value.find_first_of(" \n") != std::string::npos)
        return;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto stamp = stampOf(path);
    // Example: at now = 100 s, a file modified at 99.5 s fails the test (it is not before 99 s),
    // so its entry is erased and the file is read again next time.
    if (stamp && stamp->modified < now - kSecond && stamp->changed < now - kSecond) {
        entries_[path] = {*stamp, value};
        used_.insert(path);
    } else
        entries_.erase(path);
}

bool FileStampCache::save()
{
    // The old cache stays untouched until the rename, so a failed write returns false and the
    // previous cache is kept.
    const std::string temporary = file_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << kHeader << "\n";
        for (const auto& [path, entry] : entries_) {
            if (!used_.count(path))
                continue;
            const Stamp& s = entry.first;
            out << s.size << ' ' << s.modified << ' ' << s.changed << ' ' << s.inode << ' ' << entry.second << ' '
                << path << "\n";
        }
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    return !ec;
}

} // namespace brevora
