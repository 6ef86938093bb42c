#include "builder/files/CopiedFileRule.h"

#include "imports/PictureLoader.h"
#include "settings/PrivateFolders.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace brevora {

namespace {

// Whether the file decodes as a picture. A build and the upload after it ask about the
// same files several times (record, pages, upload), so each answer is kept while the
// file keeps its size and time. JPEG pictures are decoded at an eighth of their size,
// which reads every part of the file at a fraction of the cost.
bool decodesAsPicture(const std::string& path, const fs::path& resolved)
{
    struct Answer {
        off_t size;
        timespec modified;
        bool picture;
    };
    static std::mutex guard;
    static std::unordered_map<std::string, Answer> answers;

    struct stat st {};
    if (::stat(resolved.c_str(), &st) != 0)
        return false;
    const std::string key = resolved.string();
    {
        const std::lock_guard lock(guard);
        const auto it = answers.find(key);
        if (it != answers.end() && it->second.size == st.st_size
            && it->second.modified.tv_sec == st.st_mtim.tv_sec && it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
            return it->second.picture;
    }
    QImage picture;
    QSize size;
    const bool ok = loadPictureReduced(QString::fromStdString(path), 1.0 / 8, picture, size);
    const std::lock_guard lock(guard);
    if (answers.size() > 100'000)
        answers.clear(); // a bound for a long session; the answers are found again
    answers[key] = Answer{st.st_size, st.st_mtim, ok};
    return ok;
}

} // namespace

std::optional<std::string> copyRefusal(const std::string& path, CopiedFileKind kind)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec); // links followed, as the copy does
    if (!fs::exists(status))
        return std::nullopt;
    // Devices and pipes are never opened: reading one may block or never end.
    if (!fs::is_regular_file(status))
        return "it is not a regular file";
    const fs::path resolved = fs::canonical(path, ec);
    if (ec || isPrivateFile(resolved))
        return "it lies in a private folder";
    if (kind == CopiedFileKind::Picture && !decodesAsPicture(path, resolved))
        return "it is not a picture";
    return std::nullopt;
}

} // namespace brevora
