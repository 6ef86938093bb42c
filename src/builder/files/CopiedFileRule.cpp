#include "builder/files/CopiedFileRule.h"

#include "imports/PictureLoader.h"
#include "settings/PrivateFolders.h"

#include <QImage>
#include <QString>

#include <filesystem>

namespace fs = std::filesystem;

namespace brevora {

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
    if (kind == CopiedFileKind::Picture) {
        QImage picture;
        if (!loadPicture(QString::fromStdString(path), picture))
            return "it is not a picture";
    }
    return std::nullopt;
}

} // namespace brevora
