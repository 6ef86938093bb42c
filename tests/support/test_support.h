#pragma once
// Helpers shared by every test program: temporary folders and a recording
// stand-in for the user-facing messages.
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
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

// A Qt application for the core tests that need one (fonts for rendered text, events for
// processes): a QGuiApplication on the offscreen platform, made once, when none is there.
void ensureGuiApplication();

// Sets (or, with nothing, unsets) an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace brevora::test
