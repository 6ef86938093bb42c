#pragma once
// Remembers what was computed from local files (a Git upload: each file's blob id) by the
// files' stamps, so that a file that has not changed since is not read again, as git's
// index does. A stamp is the file's size, modification and change times (nanoseconds)
// and inode. Only files last changed a second or more before they are recorded are
// recorded: a file can change within one tick of the file system's clock without its
// times changing, so a file written just now could change again unnoticed ("racily
// clean" in git's words); one left alone for a second cannot.
//
// The cache is a small text file, one line per file; a file that cannot be read is an
// empty cache. It is replaced atomically when saved.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace brevora {

class FileStampCache {
public:
    // Reads the cache file (nothing when it does not exist or cannot be read).
    explicit FileStampCache(std::string cacheFile);

    // The value recorded for the file when it still has the stamp it had then.
    std::optional<std::string> lookup(const std::string& path);
    // Records the value for the file with its present stamp.
    void record(const std::string& path, const std::string& value);
    // Writes the cache with the files looked up or recorded since it was read (the
    // others are forgotten); false when it could not be written.
    bool save();

private:
    struct Stamp {
        std::int64_t size = -1, modified = 0, changed = 0, inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    static std::optional<Stamp> stampOf(const std::string& path);

    std::string file_;
    std::map<std::string, std::pair<Stamp, std::string>> entries_;
    std::set<std::string> used_;
};

} // namespace brevora
