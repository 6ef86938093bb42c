/*
 * Converts between 64-bit tick counts, the two-int FileTime form and POSIX times, and queries
 * files through stat.
 */
#include "imports/FileTimes.h"

#include <sys/stat.h>

namespace brevora {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
} // namespace

FileTime fileTimeFromTicks(std::int64_t ticks)
{
    // Splits the ticks into 32-bit words, each reinterpreted as a signed int: ticks 0x100000002
    // give low 2, high 1. fileTimeTicks reverses this bit for bit.
    const auto bits = static_cast<std::uint64_t>(ticks);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32))};
}

std::int64_t fileTimeTicks(const FileTime& time)
{
    const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(time.high)) << 32)
        | static_cast<std::uint32_t>(time.low);
    return static_cast<std::int64_t>(bits);
}

std::optional<FileTime> fileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds)
{
    const std::int64_t since1601 = seconds + kSecondsFrom1601To1970;
    // The upper bound keeps since1601 * kTicksPerSecond in range with one second of headroom for
    // the sub-second ticks added next, which stay under 10,000,000 while nanoseconds is below one
    // second.
    if (since1601 < 0 || since1601 > INT64_MAX / kTicksPerSecond - 1)
        return std::nullopt;
    return fileTimeFromTicks(since1601 * kTicksPerSecond + nanoseconds / 100);
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::optional<FileTime> lastWriteTime(const std::string& path)
{
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    // st_mtim is the POSIX modification time with nanoseconds.
    return fileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

} // namespace brevora
