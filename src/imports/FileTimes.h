#pragma once
// Last-write times of files, in the 64-bit file time the document stores (100 ns
// units since 1601-01-01 UTC, held as two ints, low word first).
#include "model/Types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brevora {

FileTime fileTimeFromTicks(std::int64_t ticks);
std::int64_t fileTimeTicks(const FileTime& time);

// The file time of a moment given as seconds and nanoseconds since 1970; nothing
// when it cannot be represented (before 1601).
std::optional<FileTime> fileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);

// True when something exists at the path (links followed).
bool fileExists(const std::string& path);

// The file's last-write time; nothing when it cannot be read.
std::optional<FileTime> lastWriteTime(const std::string& path);

} // namespace brevora
