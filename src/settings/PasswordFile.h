#pragma once
// The fallback store of upload passwords: one file that only the user can
// read (mode 0600, in a folder of mode 0700). Lines hold the percent-encoded
// server, login name and password separated by tabs. The file is replaced
// as a whole through a temporary file, so a failed write leaves the old one.
#include <optional>
#include <string>

namespace brevora::passwordfile {

// $XDG_DATA_HOME/Brevora/upload-passwords, or ~/.local/share/... without it.
std::string path();

bool store(const std::string& server, const std::string& login, const std::string& password,
           std::string* error);
// Nothing when no entry exists; *error is set when the file cannot be read.
std::optional<std::string> lookup(const std::string& server, const std::string& login,
                                  std::string* error);
bool remove(const std::string& server, const std::string& login, std::string* error);

} // namespace brevora::passwordfile
