#pragma once
// Helpers shared by every test program: temporary folders and a recording
// stand-in for the user-facing messages.
#include <QTemporaryDir>
#include <string>

namespace brevora::test {

// A fresh folder that is removed when the object goes away.
class TempDir {
public:
    TempDir();
    std::string path() const;
    std::string file(const std::string& name) const;

private:
    QTemporaryDir dir_;
};

// Reads a whole file; an empty string when it does not exist.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace brevora::test
