#include "test_support.h"

#include <QGuiApplication>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brevora::test {

TempDir::TempDir() : dir_(QDir::tempPath() + "/brevora-test-XXXXXX") {}

std::string TempDir::path() const { return dir_.path().toStdString(); }

std::string TempDir::file(const std::string& name) const { return path() + "/" + name; }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "brevora-test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

} // namespace brevora::test

namespace {
// Every test program runs Qt offscreen and lets Qt WebEngine run as root, however it
// is started (ctest, by hand, under a debugger).
const bool kTestEnvironment = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    return true;
}();
} // namespace
