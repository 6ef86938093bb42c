#include "publish/BrowserPreview.h"

#include <QFileInfo>
#include <QProcess>
#include <utility>

namespace brevora {

bool isDefaultBrowser(const std::string& entry) { return entry.empty() || entry == kDefaultBrowser; }

BrowserLaunch browserLaunch(const std::string& browser, const QString& pageFile)
{
    BrowserLaunch launch;
    launch.program = isDefaultBrowser(browser) ? QStringLiteral("xdg-open") : QString::fromStdString(browser);
    launch.arguments << pageFile;
    return launch;
}

bool openInBrowser(const std::string& browser, const QString& pageFile)
{
    if (pageFile.isEmpty() || !QFileInfo(pageFile).isFile())
        return false;
    // A relative path is made absolute, so that it can never be read as an option.
    const BrowserLaunch launch = browserLaunch(browser, QFileInfo(pageFile).absoluteFilePath());
    QProcess process;
    process.setProgram(launch.program);
    process.setArguments(launch.arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

BrowserList BrowserList::fromPreferences(const std::array<std::string, kStoredBrowsers>& stored)
{
    BrowserList list;
    for (const std::string& entry : stored)
        if (!entry.empty())
            list.entries_.push_back(entry);
    return list;
}

std::string BrowserList::current() const { return entries_.empty() ? std::string(kDefaultBrowser) : entries_.front(); }

void BrowserList::add(const std::string& program)
{
    if (!program.empty())
        entries_.insert(entries_.begin(), program);
}

void BrowserList::setAsDefault(int index)
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        return;
    std::swap(entries_[std::size_t(index)], entries_.front());
}

void BrowserList::remove(int index)
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        return;
    entries_.erase(entries_.begin() + index);
}

std::array<std::string, kStoredBrowsers> BrowserList::toPreferences() const
{
    std::array<std::string, kStoredBrowsers> stored;
    for (std::size_t i = 0; i < stored.size() && i < entries_.size(); ++i)
        stored[i] = entries_[i];
    return stored;
}

} // namespace brevora
