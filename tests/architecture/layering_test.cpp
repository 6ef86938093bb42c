// The sources read top to bottom: each folder of the core includes only the folders
// below it (settings, model, storage, imports, builder, publish), the window (canvas,
// shell) sits above the core, and the command-line tool uses the core only. Inside the
// builder and the shell, the sub-folders read top to bottom the same way; a file directly
// in such a folder (the shell's start-up) sits above all of its sub-folders.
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

const std::map<std::string, std::map<std::string, int>> kSubLayer = {
    {"builder", {{"notation", 0}, {"encoding", 1}, {"drawing", 2}, {"files", 3}, {"emitters", 4}, {"site", 5}}},
    {"shell", {{"dialogs", 0}, {"palettes", 1}, {"window", 2}, {"commands", 3}}},
};

// The rank of a sub-folder of folder; files directly in the folder rank above them all.
int subRank(const std::string& folder, const std::string& sub)
{
    const auto& ranks = kSubLayer.at(folder);
    auto it = ranks.find(sub);
    return it == ranks.end() ? int(ranks.size()) : it->second;
}

// "cli/x.cpp:12 includes shell/" for every include that reaches up, or from the
// command-line tool into the window; "builder/files/x.cpp:3 includes builder/site/" for
// one that reaches up between the sub-folders of one folder.
std::vector<std::string> violations(const fs::path& src)
{
    std::vector<std::string> found;
    const std::regex include(R"re(^\s*#\s*include\s*"([A-Za-z_]+)/([^"]*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp"))
            continue;
        const fs::path relative = fs::relative(p, src);
        const std::string folder = relative.begin()->string();
        const bool inSubFolder = std::distance(relative.begin(), relative.end()) > 2;
        const std::string sub = inSubFolder ? std::next(relative.begin())->string() : std::string();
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
                found.push_back(relative.string() + ":" + std::to_string(n) + " includes " + to->first + "/");
            if (to->first == folder && kSubLayer.count(folder)) {
                // "window/MainWindow.h" names the sub-folder window; "Startup.h" the folder itself.
                const std::string rest = m[2].str();
                const std::size_t slash = rest.find('/');
                const std::string target = slash == std::string::npos ? std::string() : rest.substr(0, slash);
                if (subRank(folder, target) > subRank(folder, sub))
                    found.push_back(relative.string() + ":" + std::to_string(n) + " includes " + folder + "/"
                                    + (target.empty() ? rest : target + "/"));
            }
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

TEST(Layering, TheCheckSeesIncludesThatReachUpBetweenSubFolders)
{
    const fs::path src = fs::temp_directory_path() / ("brevora-sublayering-" + std::to_string(::getpid()));
    for (const char* d : {"builder/drawing", "builder/notation", "shell/palettes", "shell/window"})
        fs::create_directories(src / d);
    // Down, sideways and into the core are fine; up between sub-folders is not.
    std::ofstream(src / "builder" / "drawing" / "D.cpp")
        << "#include \"builder/notation/N.h\"\n#include \"builder/drawing/E.h\"\n#include \"builder/site/S.h\"\n";
    std::ofstream(src / "builder" / "notation" / "N.h") << "#include \"model/M.h\"\n#include \"builder/drawing/D.h\"\n";
    std::ofstream(src / "shell" / "palettes" / "P.cpp") << "#include \"shell/window/MainWindow.h\"\n";
    std::ofstream(src / "shell" / "window" / "W.cpp") << "#include \"shell/palettes/P.h\"\n#include \"shell/Startup.h\"\n";
    const std::vector<std::string> found = violations(src);
    fs::remove_all(src);
    EXPECT_EQ(found, (std::vector<std::string>{
                         "builder/drawing/D.cpp:3 includes builder/site/",
                         "builder/notation/N.h:2 includes builder/drawing/",
                         "shell/palettes/P.cpp:1 includes shell/window/",
                         "shell/window/W.cpp:2 includes shell/Startup.h",
                     }));
}
