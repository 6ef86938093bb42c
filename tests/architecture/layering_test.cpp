// The sources read top to bottom: each folder of the core includes only the folders
// below it (settings, model, storage, imports, builder, publish), the window (canvas,
// shell) sits above the core, and the command-line tool uses the core only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::map<std::string, int> kLayer = {
    {"settings", 0}, {"model", 1}, {"storage", 2}, {"imports", 3}, {"builder", 4},
    {"publish", 5},  {"canvas", 6}, {"shell", 7},  {"cli", 8},     {"app", 9},
};

// "cli/x.cpp:12 includes shell/" for every include that reaches up, or from the
// command-line tool into the window.
std::vector<std::string> violations(const fs::path& src)
{
    std::vector<std::string> found;
    const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
            continue;
        const std::string folder = fs::relative(p, src).begin()->string();
        auto from = kLayer.find(folder);
        if (from == kLayer.end())
            continue;
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            auto to = kLayer.find(m[1].str());
            if (to == kLayer.end())
                continue;
            const bool up = to->second > from->second && from->first != "app";
            const bool cliIntoWindow = from->first == "cli" && (to->first == "canvas" || to->first == "shell");
            if ((up && from->first != "cli") || cliIntoWindow)
                found.push_back(fs::relative(p, src).string() + ":" + std::to_string(n) + " includes " + to->first + "/");
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(Layering, NoFolderIncludesAFolderAboveIt)
{
    const fs::path src = fs::path(BREVORA_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(src / "model"));
    const std::vector<std::string> found = violations(src);
    for (const std::string& v : found)
        ADD_FAILURE() << v;
    EXPECT_TRUE(found.empty());
}

TEST(Layering, TheCheckSeesIncludesThatReachUp)
{
    const fs::path src = fs::temp_directory_path() / ("brevora-layering-" + std::to_string(::getpid()));
    fs::create_directories(src / "model");
    fs::create_directories(src / "cli");
    std::ofstream(src / "model" / "A.h") << "#include \"model/B.h\"\n  #  include \"builder/X.h\"\n";
    std::ofstream(src / "cli" / "C.cpp") << "#include \"publish/Y.h\"\n#include \"canvas/Z.h\"\n";
    const std::vector<std::string> found = violations(src);
    fs::remove_all(src);
    EXPECT_EQ(found, (std::vector<std::string>{"cli/C.cpp:2 includes canvas/", "model/A.h:2 includes builder/"}));
}
