// The browser list's editing rules, how a browser is started on a page file, and the
// page export writer.
#include "publish/BrowserPreview.h"
#include "publish/PageExport.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

using namespace brevora;
using namespace brevora::test;

namespace {

using Stored = std::array<std::string, kStoredBrowsers>;

// One edit step; an Add with an empty program stands for an add the user cancelled.
struct Add {
    std::string program;
};
struct SetDefault {
    int index;
};
struct Remove {
    int index;
};
using Edit = std::variant<Add, SetDefault, Remove>;

// One scenario: the stored preference entries, the edits made to them, and then the list shown,
// the current entry and the entries stored back.
struct ListCase {
    const char* name;
    Stored stored;
    std::vector<Edit> edits;
    std::vector<std::string> shown;
    std::string current;
    Stored result;
};

} // namespace

TEST(BrowserList, EditingRules)
{
    // Paths written by the cases below; e1 and e2 fill the list past what can be stored.
    const std::string ff = "/usr/bin/firefox", ch = "/usr/bin/chromium", op = "/opt/opera/opera";
    const std::string e1 = "/opt/e1", e2 = "/opt/e2";
    const ListCase cases[] = {
        {"defaults show the default entry", {"default browser", "", "", ""}, {}, {"default browser"},
         "default browser", {"default browser", "", "", ""}},
        {"empty entries are left out", {"", ff, "", ch}, {}, {ff, ch}, ff, {ff, ch, "", ""}},
        {"add goes to the top", {"default browser", "", "", ""}, {Add{ff}}, {ff, "default browser"}, ff,
         {ff, "default browser", "", ""}},
        {"cancelled add changes nothing", {ff, "", "", ""}, {Add{""}}, {ff}, ff, {ff, "", "", ""}},
        {"set as default swaps with the first", {ff, ch, op, ""}, {SetDefault{2}}, {op, ch, ff}, op,
         {op, ch, ff, ""}},
        {"set as default on the first keeps the order", {ff, ch, "", ""}, {SetDefault{0}}, {ff, ch}, ff,
         {ff, ch, "", ""}},
        {"remove the first shows the next", {ff, ch, "", ""}, {Remove{0}}, {ch}, ch, {ch, "", "", ""}},
        {"remove everything means the default browser", {ff, ch, "", ""}, {Remove{1}, Remove{0}}, {},
         "default browser", {"", "", "", ""}},
        {"out of range does nothing", {ff, "", "", ""}, {Remove{3}, SetDefault{-1}, Remove{-1}}, {ff}, ff,
         {ff, "", "", ""}},
        {"a fifth entry is shown but not stored", {ff, ch, op, e1}, {Add{e2}}, {e2, ff, ch, op, e1}, e2,
         {e2, ff, ch, op}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a list read from its stored entries, which drops empty ones and
        // shows "default browser" only when it is stored as text.
        BrowserList list = BrowserList::fromPreferences(c.stored);
        for (const Edit& e : c.edits) {
            // Edits run in order, each picked by the variant alternative it holds; an index out of
            // range leaves the list as it was.
            if (auto* a = std::get_if<Add>(&e))
                list.add(a->program);
            else if (auto* d = std::get_if<SetDefault>(&e))
                list.setAsDefault(d->index);
            else
                list.remove(std::get<Remove>(e).index);
        }
        // The shown list can hold more entries than the stored array, which keeps the first
        // kStoredBrowsers of them and pads the rest with empty strings.
        EXPECT_EQ(list.entries(), c.shown);
        EXPECT_EQ(list.current(), c.current);
        EXPECT_EQ(list.toPreferences(), c.result);
    }
}

TEST(BrowserPreview, LaunchPassesThePageFileAsItsOnlyArgument)
{
    // A path holding blanks, quotes and a shell command substitution, which must reach the program
    // unchanged as one argument.
    const QString page = "/home/u/my site/it's \"$(touch x)\" page.html";
    // An empty entry and the exact text "default browser" both go to xdg-open.
    for (const std::string& entry : {std::string(), std::string("default browser")}) {
        const BrowserLaunch l = browserLaunch(entry, page);
        EXPECT_EQ(l.program, "xdg-open");
        EXPECT_EQ(l.arguments, QStringList{page});
    }
    const BrowserLaunch l = browserLaunch("/opt/My Browser/browser", page);
    EXPECT_EQ(l.program, "/opt/My Browser/browser");
    EXPECT_EQ(l.arguments, QStringList{page});
    EXPECT_FALSE(isDefaultBrowser("Default Browser ")); // only the exact text is the default
}

namespace {

// A browser that writes the number of its arguments and each argument on a line.
std::string fakeBrowser(const TempDir& dir, const std::string& name, const std::string& record)
{
    const std::string path = dir.file(name);
    // The script writes to a .part file and then moves it into place, so a reader polling for the
    // record never sees it half written; the first line is the argument count.
    writeFile(path, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + record
                        + ".part'\nmv '" + record + ".part' '" + record + "'\n");
    // owner_all includes the owner's execute bit, which the script needs to be started directly.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

std::string waitForFile(const std::string& path)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most ten seconds, since the browser runs as a separate process.
    while (!QFileInfo::exists(QString::fromStdString(path)) && clock.elapsed() < 10000)
        QThread::msleep(20);
    return readFile(path);
}

} // namespace

namespace {

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Opens the page and waits up to waitMs for a failure; the reason, or empty.
QString openAndWait(const std::string& browser, const std::string& page, int waitMs)
{
    // Failures reach the callback from the event loop, so events are processed until it fires or
    // waitMs passes; with waitMs 0 only failures reported during openInBrowser itself are seen.
    ensureGuiApplication();
    QObject context;
    QString reason;
    bool failed = false;
    openInBrowser(browser, QString::fromStdString(page), &context, [&](const QString& r) {
        reason = r;
        failed = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!failed && clock.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // A failure with an empty reason is turned into "?" so the caller can still tell failure from
    // success by an empty result.
    return failed ? (reason.isEmpty() ? QString("?") : reason) : QString();
}

} // namespace

TEST(BrowserPreview, OpensThePageInTheChosenProgram)
{
    TempDir dir;
    const std::string record = dir.file("args.txt");
    const std::string browser = fakeBrowser(dir, "browser.sh", record);
    std::filesystem::create_directories(dir.file("site folder"));
    // Blanks, quotes and $HOME in the file name check that the page reaches the program without
    // shell expansion.
    const std::string page = dir.file("site folder/a 'b' $HOME.html");
    writeFile(page, "<html></html>");
    EXPECT_EQ(openAndWait(browser, page, 1000), "");
    // The record must show exactly one argument, the page path as given.
    EXPECT_EQ(waitForFile(record), "1\n" + page + "\n");
}

TEST(BrowserPreview, AMissingPageOrProgramOrAFailingLauncherIsReportedWithItsReason)
{
    TempDir dir;
    const std::string record = dir.file("args.txt");
    const std::string browser = fakeBrowser(dir, "browser.sh", record);
    const std::string page = dir.file("page.html");
    // A missing page or an empty path fails at once, within the zero wait.
    EXPECT_PRED2(holds, openAndWait(browser, page, 0).toStdString(), page + " does not exist");
    EXPECT_FALSE(openAndWait(browser, "", 0).isEmpty());
    writeFile(page, "<html></html>");
    EXPECT_PRED2(holds, openAndWait(dir.file("no-such-browser"), page, 5000).toStdString(), "no-such-browser could not be started");
    // A folder exists but cannot run, so it fails as a program that cannot be started.
    EXPECT_PRED2(holds, openAndWait(dir.path(), page, 5000).toStdString(), "could not be started"); // a folder is no program
    // A launcher that finds no browser says so on standard error and fails, as xdg-open does.
    const std::string launcher = dir.file("xdg-open");
    writeFile(launcher, "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    const std::string reason = openAndWait(launcher, page, 5000).toStdString();
    // The reason carries both the exit code and the launcher's standard error text.
    EXPECT_PRED2(holds, reason, "exit code 3");
    EXPECT_PRED2(holds, reason, "no method available for opening '" + page + "'");
    // After a short pause the record is still absent, so the fake browser was never started by any
    // of the failing calls.
    QThread::msleep(200);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(record)));
}

TEST(PageExport, ProposedNameDropsTheLastFiveCharacters)
{
    // Five characters are dropped, so "page.htm" gives "pag" and any name of five characters or
    // fewer gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"index.html", "index"}, {"a.htm", ""}, {"b.html", "b"}, {"page", ""}, {"", ""},
        {"news.aspx", "news"}, {"page.htm", "pag"}, {"caf\xC3\xA9.html", "caf\xC3\xA9"},
    };
    for (const auto& [file, proposed] : cases)
        EXPECT_EQ(proposedExportName(file), QString::fromUtf8(proposed)) << file;
}

TEST(PageExport, WritesJpegAndBitmapAtThePictureSize)
{
    TempDir dir;
    QImage picture(123, 45, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    const std::pair<PageExportFormat, const char*> formats[] = {{PageExportFormat::Jpeg, "JPEG"},
                                                            {PageExportFormat::Bitmap, "BMP"}};
    for (const auto& [format, name] : formats) {
        SCOPED_TRACE(name);
        const QString path = QString::fromStdString(dir.file(std::string("out.") + name));
        std::string error;
        ASSERT_TRUE(exportPagePicture(picture, path, format, &error)) << error;
        const std::string bytes = readFile(path.toStdString());
        // The files start with the JPEG marker or the BMP "BM" signature, so the format follows
        // the chosen value.
        if (format == PageExportFormat::Jpeg)
            EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
        else
            EXPECT_EQ(bytes.substr(0, 2), "BM");
        QImage back;
        ASSERT_TRUE(back.loadFromData(QByteArray::fromStdString(bytes), name));
        EXPECT_EQ(back.size(), picture.size());
        const QColor c = back.pixelColor(60, 20);
        // A tolerance of 8 allows for lossy JPEG; the bitmap should match exactly.
        EXPECT_NEAR(c.red(), 200, 8);
        EXPECT_NEAR(c.green(), 30, 8);
        EXPECT_NEAR(c.blue(), 40, 8);
    }
}

TEST(PageExport, TextWritesNothingAndAnUnwritablePathIsReported)
{
    TempDir dir;
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString text = QString::fromStdString(dir.file("page.txt"));
    std::string error;
    // The text format is accepted and returns true, but writes no file.
    EXPECT_TRUE(exportPagePicture(picture, text, PageExportFormat::Text, &error));
    EXPECT_FALSE(QFileInfo::exists(text));

    for (PageExportFormat f : {PageExportFormat::Jpeg, PageExportFormat::Bitmap}) {
        // The folder does not exist, so writing fails; the error must name the path and no file
        // may be left behind.
        const QString bad = QString::fromStdString(dir.file("no folder/page.jpg"));
        error.clear();
        EXPECT_FALSE(exportPagePicture(picture, bad, f, &error));
        EXPECT_NE(error.find(bad.toStdString()), std::string::npos) << error;
        EXPECT_FALSE(QFileInfo::exists(bad));
    }
    // The temporary folder ends empty, so nothing, partial files included, was written by any
    // call.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
