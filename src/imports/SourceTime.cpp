/*
 * Turns a file's POSIX modification time into the 64-bit count of 100-nanosecond ticks that the
 * document stores as two 32-bit halves. readSourceTime opens the file before calling fstat, so a
 * file that cannot be opened and a time that cannot be read give different messages; both set the
 * time to zero.
 */
#include "imports/SourceTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brevora {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;  // 100 ns

std::optional<FileTime> timeOfOpenFile(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return std::nullopt;
    return fileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

} // namespace

FileTime fileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds)
{
    // Example: 0 s and 250 ns give 11644473600 × 10^7 + 2 ticks; nanoseconds below 100 are
    // truncated.
    return fileTimeFromValue((seconds + kFileTimeEpochOffsetSeconds) * kTicksPerSecond + nanoseconds / 100);
}

std::int64_t fileTimeValue(const FileTime& time)
{
    // Going through uint32 first stops a negative low half from sign-extending over the high half.
    return std::int64_t(std::uint64_t(std::uint32_t(time.high)) << 32 | std::uint32_t(time.low));
}

FileTime fileTimeFromValue(std::int64_t value)
{
    FileTime time;
    // The value is split as unsigned, so the high half keeps the sign bit of a negative value.
    time.low = std::int32_t(std::uint32_t(std::uint64_t(value) & 0xFFFFFFFFu));
    time.high = std::int32_t(std::uint32_t(std::uint64_t(value) >> 32));
    return time;
}

std::optional<FileTime> lastWriteTime(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return fileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
}

bool readSourceTime(const std::string& path, FileTime& time, Messenger& ui)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO; the descriptor is used only for fstat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        time = FileTime{};
        ui.message("Brevora", kOpenFailedMessage);
        return false;
    }
    const std::optional<FileTime> read = timeOfOpenFile(fd);
    ::close(fd);
    if (!read) {
        time = FileTime{};
        ui.message("Brevora", kTimeFailedMessage);
        return false;
    }
    time = *read;
    return true;
}

} // namespace brevora
