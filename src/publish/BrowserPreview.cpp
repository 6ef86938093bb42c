/*
 * Turns a browser choice into a program with its arguments and starts it without a parent,
 * reporting failures through a callback; it also keeps the user's browser list, whose first entry
 * is the one in use. openInBrowser checks the file and builds the launch through browserLaunch. It
 * then connects three handlers before start(): collecting standard error, a failure to start, and
 * an early exit. BrowserList converts between the four stored preference slots and a vector that
 * holds no empty entries.
 */
#include "publish/BrowserPreview.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <utility>

namespace brevora {

bool isDefaultBrowser(const std::string& entry) { return entry.empty() || entry == kDefaultBrowser; }

BrowserLaunch browserLaunch(const std::string& browser, const QString& pageFile)
{
    BrowserLaunch launch;
    // An empty entry and "default browser" both go to xdg-open, which passes the file to the
    // desktop's chosen browser.
    launch.program = isDefaultBrowser(browser) ? QStringLiteral("xdg-open") : QString::fromStdString(browser);
    launch.arguments << pageFile;
    return launch;
}

void openInBrowser(const std::string& browser, const QString& pageFile, QObject* context,
                   std::function<void(const QString& reason)> failed)
{
    // Checked before any process object is made, so a missing file is reported at once and nothing
    // is left to free.
    if (pageFile.isEmpty() || !QFileInfo(pageFile).isFile()) {
        failed(pageFile.isEmpty() ? QStringLiteral("No page file was built.")
                                  : QStringLiteral("The page file %1 does not exist.").arg(pageFile));
        return;
    }
    // A relative path is made absolute, so that it can never be read as an option.
    const BrowserLaunch launch = browserLaunch(browser, QFileInfo(pageFile).absoluteFilePath());
    // No parent: the process object is left behind (and the browser running) when the
    // program ends, where a parent would take the browser down with it.
    auto* process = new QProcess;
    process->setProgram(launch.program);
    process->setArguments(launch.arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // What it says on standard error is the reason it gives; only the last lines are kept,
    // read as they come so that a talkative browser never waits on a full pipe.
    auto said = std::make_shared<QByteArray>();
    // The process itself is the context, so this handler goes away together with the process
    // object.
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, said] {
        said->append(process->readAllStandardError());
        // Keeps only the last 2000 bytes: with 2500 buffered, the first 500 are dropped.
        if (said->size() > 2000)
            said->remove(0, said->size() - 2000);
    });
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Only FailedToStart is handled here, because Qt then emits no finished signal and the process
    // must be freed here; the other errors lead to finished, which frees it.
    QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        failed(QStringLiteral("%1 could not be started: %2.").arg(process->program(), process->errorString()));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, context,
                     [process, failed, said, clock](int code, QProcess::ExitStatus status) {
                         // Reads whatever is still in the pipe, since the last readyRead may not
                         // have been handled before finished arrives.
                         said->append(process->readAllStandardError());
                         const bool error = status != QProcess::NormalExit || code != 0;
                         // Only early errors count: with the 15000 ms window, a nonzero exit after
                         // 3 s is reported, while one after 20 s only frees the process.
                         if (error && clock->elapsed() < kBrowserFailureWindowMs) {
                             const QString text = QString::fromLocal8Bit(*said).trimmed();
                             QString reason = status == QProcess::NormalExit
                                                  ? QStringLiteral("%1 ended with exit code %2").arg(process->program()).arg(code)
                                                  : QStringLiteral("%1 crashed").arg(process->program());
                             failed(text.isEmpty() ? reason + "." : reason + ": " + text);
                         }
                         process->deleteLater();
                     });
    process->start();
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
    // A swap, not a move to the top: [a, b, c] with setAsDefault(2) becomes [c, b, a].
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
    // Entries past the fourth are dropped; with two entries, slots 2 and 3 stay empty strings.
    for (std::size_t i = 0; i < stored.size() && i < entries_.size(); ++i)
        stored[i] = entries_[i];
    return stored;
}

} // namespace brevora
