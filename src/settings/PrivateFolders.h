#pragma once
// The folders whose files are the user's own business: the hidden folders of the home
// folder (keys, shell history, other programs' settings) and the program's own settings,
// data, state and cache folders. Files there never leave the machine with a site.
#include <filesystem>

namespace brevora {

// True when `file`, a path with every link resolved (std::filesystem::canonical), lies
// in a hidden folder of the user's home folder, is itself a hidden file there, or lies in
// one of the program's own folders.
bool isPrivateFile(const std::filesystem::path& file);

} // namespace brevora
