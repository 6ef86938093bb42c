#include "settings/PrivateFolders.h"

#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace brevora {
namespace {

fs::path canonicalOrAsGiven(const fs::path& path)
{
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path.lexically_normal() : resolved;
}

fs::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return canonicalOrAsGiven(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return canonicalOrAsGiven(pw->pw_dir);
    return {};
}

// The XDG folder named by `variable`, or the home folder's `fallback`; a relative value
// does not count, as the XDG rule says.
fs::path xdgFolder(const char* variable, const fs::path& home, const char* fallback)
{
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    return home / fallback;
}

// The remainder of `path` below `folder`, or nothing when it does not lie there.
std::optional<fs::path> below(const fs::path& path, const fs::path& folder)
{
    if (folder.empty())
        return std::nullopt;
    const fs::path rest = path.lexically_relative(folder);
    if (rest.empty() || rest == "." || *rest.begin() == "..")
        return std::nullopt;
    return rest;
}

std::vector<fs::path> programFolders(const fs::path& home)
{
    const auto standard = [](QStandardPaths::StandardLocation location) {
        return fs::path(QStandardPaths::writableLocation(location).toStdString()) / "Brevora";
    };
    // Qt follows the XDG variables for these three; the state folder it does not know.
    std::vector<fs::path> folders = {
        standard(QStandardPaths::GenericConfigLocation),
        standard(QStandardPaths::GenericDataLocation),
        standard(QStandardPaths::GenericCacheLocation),
        xdgFolder("XDG_STATE_HOME", home, ".local/state") / "Brevora",
    };
    for (fs::path& folder : folders)
        folder = canonicalOrAsGiven(folder);
    return folders;
}

} // namespace

bool isPrivateFile(const fs::path& file)
{
    const fs::path home = homeFolder();
    if (const std::optional<fs::path> rest = below(file, home))
        for (const fs::path& level : *rest)
            if (level.native().starts_with('.'))
                return true;
    for (const fs::path& folder : programFolders(home))
        if (below(file, folder) || file == folder)
            return true;
    return false;
}

} // namespace brevora
