#pragma once
// Opening a built page in a web browser, and the list of browser programs the user keeps
// in the preferences (browser1 to browser4; the first entry is the one previews use).
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace brevora {

inline constexpr const char* kDefaultBrowser = "default browser";
inline constexpr std::size_t kStoredBrowsers = 4;

// True for an entry that means the desktop's default browser: empty or "default browser".
bool isDefaultBrowser(const std::string& entry);

// The program to start and its arguments. The page file is always one argument of its
// own: nothing is put together into a command line, so no path can act as an option or
// as shell syntax. The default browser is reached through xdg-open.
struct BrowserLaunch {
    QString program;
    QStringList arguments;
};
BrowserLaunch browserLaunch(const std::string& browser, const QString& pageFile);

// Starts the browser on the page file and returns at once. `failed` is called with the
// reason when the page file does not exist (at once), when the program cannot be started,
// or when it ends with an error within kBrowserFailureWindowMs (xdg-open does so when the
// desktop has no browser); a browser that ends later is not taken for a failure. The
// reports go through `context`'s thread and stop when it is destroyed. A browser still
// running when the program ends is left running.
inline constexpr int kBrowserFailureWindowMs = 15000;
void openInBrowser(const std::string& browser, const QString& pageFile, QObject* context,
                   std::function<void(const QString& reason)> failed);

// The list shown by "Browser Preview Properties" and the edits it allows.
class BrowserList {
public:
    BrowserList() = default;
    // The non-empty entries of the stored four, in order.
    static BrowserList fromPreferences(const std::array<std::string, kStoredBrowsers>& stored);

    const std::vector<std::string>& entries() const { return entries_; }
    // The browser in use: the first entry, or "default browser" when there is none.
    std::string current() const;

    // Puts a chosen program at the top of the list (an empty name is ignored).
    void add(const std::string& program);
    // Swaps the entry at `index` with the first one; out of range does nothing.
    void setAsDefault(int index);
    // Deletes the entry at `index`; out of range does nothing.
    void remove(int index);

    // The first four entries in list order; the rest of the four are empty.
    std::array<std::string, kStoredBrowsers> toPreferences() const;

private:
    std::vector<std::string> entries_;
};

} // namespace brevora
