#pragma once
// The last-write time that imports remember about a source file, in the
// Windows file-time units the document keeps: 100-nanosecond intervals since
// 1 January 1601 (UTC), as two 32-bit halves, low first.
#include "model/Messenger.h"
#include "model/Types.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brevora {

// Seconds between 1601-01-01 and 1970-01-01.
inline constexpr std::int64_t kFileTimeEpochOffsetSeconds = 11644473600LL;

FileTime fileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t fileTimeValue(const FileTime& time);
FileTime fileTimeFromValue(std::int64_t value);

// The file's last-write time, or nothing when it cannot be read.
std::optional<FileTime> lastWriteTime(const std::string& path);

inline constexpr const char* kOpenFailedMessage = "CF Failed";
inline constexpr const char* kTimeFailedMessage = "GFT Failed";

// What an import does: open the file for shared reading and read its
// last-write time into `time`. A file that cannot be opened shows "CF Failed",
// a time that cannot be read "GFT Failed" (caption "Brevora"); the time is
// then set to zero and the import goes on. True when the time was read.
bool readSourceTime(const std::string& path, FileTime& time, Messenger& ui);

} // namespace brevora
