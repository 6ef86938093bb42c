// "Preview in Browser", "Preview Properties", "Print" and "Export Page" through the main
// window, the Preview tab's page, and what Build Site tells about files it left out: real builds, a stand-in browser program that records its arguments, printing
// to a PDF file, and exported pictures read back.
#include "shell_fixture.h"

#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "canvas/PreviewWebPage.h"
#include "shell/dialogs/PreviewPropertiesDialog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <filesystem>

using namespace brevora;
using brevora::test::ShellTest;
using brevora::test::readFile;
using brevora::test::writeFile;

namespace {

bool exists(const std::string& p) { return QFileInfo::exists(QString::fromStdString(p)); }

class Preview : public ShellTest {
protected:
    // A document with a text box, its site folder set.
    DocumentWindow* pageWithText(const std::string& text, const std::string& pageFolder = "[site]")
    {
        DocumentWindow* c = newDoc();
        auto* t = static_cast<GraphicTextBox*>(createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 120, 120, 420, 170, 1.0, c->prefs));
        t->text = text;
        c->currentPage->path = pageFolder;
        c->currentPage->markEdited();
        site = dir.file("site");
        QDir().mkpath(QString::fromStdString(site));
        if (pageFolder != "[site]")
            QDir().mkpath(QString::fromStdString(site + "/" + pageFolder));
        c->doc.settings.siteFolder = site;
        return c;
    }
    // A browser program that writes its argument count and arguments into `record`.
    std::string fakeProgram(const std::string& name)
    {
        QDir().mkpath(QString::fromStdString(dir.file("bin")));
        const std::string path = dir.file("bin/" + name);
        writeFile(path, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + record()
                            + ".part'\nmv '" + record() + ".part' '" + record() + "'\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    std::string record() const { return dir.file("browser-args.txt"); }
    // What the browser was given, once it has run (empty when it never ran).
    std::string recorded(int waitMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!exists(record()) && clock.elapsed() < waitMs)
            QThread::msleep(20);
        return readFile(record());
    }
    std::string site;
};

// The text of a PDF file, as pdftotext reads it.
QString pdfText(const std::string& pdf)
{
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    if (!text.waitForFinished(30000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The PATH value with a folder put first.
std::string pathWithFirst(const std::string& folder)
{
    const char* old = std::getenv("PATH");
    return folder + ":" + (old ? old : "");
}

} // namespace

TEST_F(Preview, BrowserGetsTheBuiltPageOfThePagesFolder)
{
    struct Case {
        const char* folder;
        const char* file; // below the site folder
    };
    for (const Case& k : {Case{"[site]", "page1.html"}, Case{"news", "news/page1.html"}}) {
        SCOPED_TRACE(k.folder);
        std::filesystem::remove(record());
        DocumentWindow* c = pageWithText("Hello", k.folder);
        form->prefs.browsers[0] = fakeProgram("browser");
        form->runCommand("PreviewInBrowser1");
        const std::string page = site + "/" + k.file;
        EXPECT_TRUE(exists(page));
        EXPECT_EQ(recorded(), "1\n" + page + "\n");
        EXPECT_TRUE(ui.messages.empty());
        c->setModified(false);
        form->runCommand("FileClose1");
    }
}

TEST_F(Preview, DefaultBrowserOpensThePageThroughXdgOpen)
{
    const std::string program = fakeProgram("xdg-open");
    brevora::test::EnvVar path("PATH", pathWithFirst(dir.file("bin")));
    for (const char* entry : {"default browser", ""}) {
        SCOPED_TRACE(entry);
        std::filesystem::remove(record());
        pageWithText("Hello");
        form->prefs.browsers[0] = entry;
        form->runCommand("PreviewInBrowser1");
        EXPECT_EQ(recorded(), "1\n" + site + "/page1.html\n");
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Preview, ABrowserThatDoesNotStartIsReportedWithTheReasonAndTheBuiltFile)
{
    // xdg-open that finds no browser, as on a desktop without one.
    QDir().mkpath(QString::fromStdString(dir.file("failing")));
    const std::string failing = dir.file("failing/xdg-open");
    writeFile(failing, "#!/bin/sh\necho 'xdg-open: no method available for opening' >&2\nexit 3\n");
    std::filesystem::permissions(failing, std::filesystem::perms::owner_all);
    QDir().mkpath(QString::fromStdString(dir.file("empty")));
    struct Case {
        const char* name;
        std::string browser;
        std::string path; // PATH while it runs
        const char* reason;
    } cases[] = {
        {"a chosen program that is not there", dir.file("no-such-browser"), pathWithFirst(dir.file("empty")), "no-such-browser could not be started"},
        {"xdg-open missing", "default browser", dir.file("empty"), "xdg-open could not be started"},
        {"xdg-open failing", "default browser", pathWithFirst(dir.file("failing")),
         "xdg-open ended with exit code 3: xdg-open: no method available for opening"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui.messages.clear();
        brevora::test::EnvVar path("PATH", k.path);
        DocumentWindow* c = pageWithText("Hello");
        form->prefs.browsers[0] = k.browser;
        form->runCommand("PreviewInBrowser1");
        QElapsedTimer clock;
        clock.start();
        while (ui.messages.empty() && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Preview");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
        const QString text = QString::fromStdString(ui.messages[0].text);
        EXPECT_TRUE(text.startsWith("Could not preview file")) << text.toStdString();
        EXPECT_TRUE(text.contains(k.reason)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromStdString("The page was built as " + site + "/page1.html"))) << text.toStdString();
        EXPECT_TRUE(exists(site + "/page1.html"));
        c->setModified(false);
        form->runCommand("FileClose1");
    }
}

TEST_F(Preview, BuildSiteOffersToMakeAMissingSiteFolderAndSaysWhatItBuilt)
{
    DocumentWindow* c = pageWithText("Hello");
    const std::string missing = dir.file("new/deeper/site");
    c->doc.settings.siteFolder = missing;
    // No: the folder is chosen as for an unset one (here the dialog is cancelled).
    dialogs.answerFilesWith([](const FileQuestion&) { return FileAnswer{QString()}; });
    ui.answers = {Answer::No};
    form->runCommand("BuildSite1");
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Build Site");
    EXPECT_EQ(ui.questions[0].text, "The site folder " + missing + " does not exist. Would you like to create it?");
    EXPECT_FALSE(exists(missing));
    // Yes: made with its parents and built into.
    ui.answers = {Answer::Yes};
    form->runCommand("BuildSite1");
    EXPECT_TRUE(exists(missing + "/page1.html"));
    EXPECT_EQ(form->statusBar()->currentMessage(), QString::fromStdString("Built 1 page into " + missing + "/"));
    // A page that cannot be written is named after the count.
    std::filesystem::remove(missing + "/page1.html");
    QDir().mkpath(QString::fromStdString(missing + "/page1.html")); // a folder where the page goes
    c->currentPage->markEdited();
    form->runCommand("BuildSite1");
    EXPECT_EQ(form->statusBar()->currentMessage(),
              QString::fromStdString("Built 0 pages into " + missing + "/; could not write the page page1.html"));
    c->setModified(false);
}

TEST_F(Preview, NoBrowserWhenTheBuildDoesNotRun)
{
    DocumentWindow* c = pageWithText("Hello");
    c->doc.settings.siteFolder.clear();
    dialogs.answerFilesWith([](const FileQuestion&) { return FileAnswer{QString()}; }); // the folder dialog is cancelled
    form->prefs.browsers[0] = fakeProgram("browser");
    form->runCommand("PreviewInBrowser1");
    EXPECT_EQ(recorded(500), "");
    EXPECT_TRUE(ui.texts().empty() || ui.texts().back() != "Could not preview file");
}

namespace {

// One step done in the properties dialog.
struct Step {
    enum Kind { Add, Select, SetDefault, Remove } kind;
    std::string program; // Add: the chosen program ("" cancels the file dialog)
    int row = -1;        // Select
};
Step add(const std::string& program) { return {Step::Add, program, -1}; }
Step select(int row) { return {Step::Select, "", row}; }
Step setDefault() { return {Step::SetDefault, "", -1}; }
Step remove() { return {Step::Remove, "", -1}; }

struct DialogCase {
    const char* name;
    std::array<std::string, 4> before;
    std::vector<Step> steps;
    bool ok;
    std::vector<std::string> shown; // the list when the dialog closes
    std::string label;
    std::array<std::string, 4> after; // stored, and in every document window
};

std::vector<std::string> listed(const QListWidget* l)
{
    std::vector<std::string> out;
    for (int i = 0; i < l->count(); ++i)
        out.push_back(l->item(i)->text().toStdString());
    return out;
}

} // namespace

TEST_F(Preview, PropertiesDialogEditsTheBrowserList)
{
    const std::string a = "/opt/a", b = "/opt/b", c = "/opt/c", d = "/opt/d", e = "/opt/e";
    const std::string def = "default browser";
    const DialogCase cases[] = {
        {"add puts the program first", {def, "", "", ""}, {add(a)}, true, {a, def}, a, {a, def, "", ""}},
        {"a cancelled file dialog adds nothing", {a, "", "", ""}, {add("")}, true, {a}, a, {a, "", "", ""}},
        {"set as default swaps with the first", {a, b, c, ""}, {select(2), setDefault()}, true,
         {c, b, a}, c, {c, b, a, ""}},
        {"remove", {a, b, "", ""}, {select(0), remove()}, true, {b}, b, {b, "", "", ""}},
        {"emptied list", {a, def, "", ""}, {select(1), remove(), select(0), remove()},
         true, {}, def, {"", "", "", ""}},
        {"a fifth entry is shown but not stored", {a, b, c, d}, {add(e)}, true, {e, a, b, c, d}, e,
         {e, a, b, c}},
        {"cancel discards", {a, b, "", ""}, {add(c), select(1), remove()}, false, {c, b}, c,
         {a, b, "", ""}},
    };
    DocumentWindow* child = newDoc();
    for (const DialogCase& k : cases) {
        SCOPED_TRACE(k.name);
        form->prefs.browsers = k.before;
        ASSERT_TRUE(form->prefs.save(paths.settingsFile));
        const auto childBefore = child->prefs.browsers;
        std::string chosen;
        dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(chosen)}; });
        std::vector<std::string> shown;
        std::string label;
        bool checked = false;
        dialogs.answer<PreviewPropertiesDialog>([&](PreviewPropertiesDialog& d) {
            PreviewPropertiesDialog* dlg = &d;
            EXPECT_EQ(dlg->windowTitle(), "Browser Preview Properties");
            // Nothing selected: only Add works.
            EXPECT_TRUE(dlg->btnAdd->isEnabled());
            EXPECT_FALSE(dlg->btnDefault->isEnabled());
            EXPECT_FALSE(dlg->btnRemove->isEnabled());
            for (const Step& s : k.steps) {
                switch (s.kind) {
                case Step::Add:
                    chosen = s.program;
                    dlg->btnAdd->click();
                    break;
                case Step::Select:
                    dlg->browserListBox->setCurrentRow(s.row);
                    EXPECT_TRUE(dlg->btnDefault->isEnabled());
                    EXPECT_TRUE(dlg->btnRemove->isEnabled());
                    break;
                case Step::SetDefault: dlg->btnDefault->click(); break;
                case Step::Remove: dlg->btnRemove->click(); break;
                }
            }
            shown = listed(dlg->browserListBox);
            label = dlg->lbDefault->text().toStdString();
            checked = true;
            (k.ok ? dlg->btnOk : dlg->btnCancel)->click();
            return dlg->result();
        });
        form->runCommand("PreviewProperties1");
        ASSERT_TRUE(checked);
        EXPECT_EQ(shown, k.shown);
        EXPECT_EQ(label, k.label);
        EXPECT_EQ(form->prefs.browsers, k.after);
        EXPECT_EQ(Preferences::load(paths.settingsFile).browsers, k.after);
        // Confirmed: every document window reads the stored list again; cancelled: untouched.
        EXPECT_EQ(child->prefs.browsers, k.ok ? k.after : childBefore);
    }
    // The dialog's own look.
    PreviewPropertiesDialog* dlg = form->previewPropertiesDialog;
    EXPECT_TRUE(dlg->lbDefault->font().bold());
    EXPECT_TRUE(dlg->lbDefault->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dlg->btnAdd->text(), "&Add");
    EXPECT_EQ(dlg->btnDefault->text(), "Set As &Default");
    EXPECT_EQ(dlg->btnRemove->text(), "&Remove");
    EXPECT_EQ(dlg->btnCancel->text(), "&Cancel");
    EXPECT_EQ(dlg->btnOk->text(), "&Ok");
}

TEST_F(Preview, EmptiedBrowserListPreviewsWithTheDefaultBrowser)
{
    form->prefs.browsers = {fakeProgram("browser"), "", "", ""};
    fakeProgram("xdg-open");
    brevora::test::EnvVar path("PATH", pathWithFirst(dir.file("bin")));
    dialogs.answer<PreviewPropertiesDialog>([](PreviewPropertiesDialog& dlg) {
        dlg.browserListBox->setCurrentRow(0);
        dlg.btnRemove->click();
        dlg.btnOk->click();
        return dlg.result();
    });
    form->runCommand("PreviewProperties1");
    EXPECT_EQ(form->prefs.browsers[0], "");
    pageWithText("Hello");
    form->runCommand("PreviewInBrowser1");
    // The recording came from the program named xdg-open: the browser entry was gone.
    EXPECT_EQ(recorded(), "1\n" + site + "/page1.html\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Preview, PrintsTheBuiltPageToPdf)
{
    DocumentWindow* c = pageWithText("Printed page words");
    const std::string pdf = dir.file("out.pdf");
    int asked = 0;
    auto printToPdf = [&] {
        dialogs.answer<QPrintDialog>([&](QPrintDialog& d) {
            ++asked;
            d.printer()->setOutputFormat(QPrinter::PdfFormat);
            d.printer()->setOutputFileName(QString::fromStdString(pdf));
            return int(QDialog::Accepted);
        });
    };
    printToPdf();
    ASSERT_TRUE(printPage(*form, c)) << (ui.texts().empty() ? "" : ui.texts().back());
    EXPECT_EQ(asked, 1);
    // The dirty page was built first.
    EXPECT_EQ(c->currentPage->dirty, 0);
    EXPECT_TRUE(exists(site + "/page1.html"));
    ASSERT_TRUE(exists(pdf));
    EXPECT_TRUE(pdfText(pdf).contains("Printed page words"));
    ASSERT_NE(c->HTMLPreview, nullptr);
    EXPECT_EQ(c->HTMLPreview->url(), QUrl::fromLocalFile(QString::fromStdString(site + "/page1.html")));

    // A page unchanged since its build prints the built file as it is, without a build.
    writeFile(site + "/page1.html", "<html><body><p>Edited after the build</p></body></html>");
    printToPdf();
    ASSERT_TRUE(printPage(*form, c));
    EXPECT_TRUE(pdfText(pdf).contains("Edited after the build"));
    // An edited page is built again first.
    c->currentPage->markEdited();
    printToPdf();
    ASSERT_TRUE(printPage(*form, c));
    EXPECT_TRUE(pdfText(pdf).contains("Printed page words"));
    EXPECT_EQ(asked, 3);
}

TEST_F(Preview, CancelledPrintDialogOrBuildPrintsNothing)
{
    DocumentWindow* c = pageWithText("Hello");
    const std::string pdf = dir.file("out.pdf");
    dialogs.answer<QPrintDialog>([&](QPrintDialog& d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(QString::fromStdString(pdf));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(printPage(*form, c));
    EXPECT_FALSE(exists(pdf));

    // No site folder and the folder dialog cancelled: the build does not run, no dialog.
    DocumentWindow* d = pageWithText("Hello");
    d->doc.settings.siteFolder.clear();
    dialogs.answerFilesWith([](const FileQuestion&) { return FileAnswer{QString()}; });
    dialogs.shown.clear();
    EXPECT_FALSE(printPage(*form, d));
    EXPECT_TRUE(dialogs.shown.empty());
}

namespace {

struct ExportCase {
    int filter;
    const char* file;
    const char* format; // nullptr: nothing written
};

} // namespace

TEST_F(Preview, ExportWritesThePagePicture)
{
    DocumentWindow* c = newDoc(300, 200);
    c->currentPage->fileName = "index.html";
    c->currentPage->bgColor = 0x0000FF; // red, so the pasteboard would show
    c->redrawAll();
    for (const ExportCase& k : {ExportCase{1, "page.jpg", "JPEG"}, ExportCase{2, "page.bmp", "BMP"},
                                ExportCase{3, "page.txt", nullptr}}) {
        SCOPED_TRACE(k.file);
        const std::string path = dir.file(k.file);
        dialogs.fileQuestions.clear();
        dialogs.answerFile(QString::fromStdString(path), k.filter - 1);
        form->runCommand("ExportPage1");
        ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
        EXPECT_EQ(dialogs.fileQuestions[0].caption, "Export");
        EXPECT_EQ(dialogs.fileQuestions[0].proposed, "index");
        if (!k.format) {
            EXPECT_FALSE(exists(path));
            continue;
        }
        QImage back(QString::fromStdString(path), k.format);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.size(), QSize(300, 200));
        // The picture starts at the page's corner: its frame line, then the page's colour
        // (the pasteboard around the page is white).
        EXPECT_LT(back.pixelColor(0, 0).red(), 60);
        for (QPoint inside : {QPoint(2, 2), QPoint(150, 100), QPoint(2, 190)}) {
            const QColor px = back.pixelColor(inside);
            EXPECT_GT(px.red(), 200) << inside.x() << "," << inside.y();
            EXPECT_LT(px.green(), 60) << inside.x() << "," << inside.y();
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Preview, ExportToAnUnwritablePathIsReported)
{
    DocumentWindow* c = newDoc(100, 100);
    c->currentPage->fileName = "a.htm"; // five characters: nothing is proposed
    const std::string bad = dir.file("missing folder/page.jpg");
    dialogs.answerFile(QString::fromStdString(bad), 0);
    form->runCommand("ExportPage1");
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_EQ(dialogs.fileQuestions[0].proposed, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Export");
    EXPECT_NE(ui.messages[0].text.find(bad), std::string::npos);
    EXPECT_FALSE(exists(bad));

    // A cancelled dialog writes nothing and says nothing.
    dialogs.answerFile(QString());
    form->runCommand("ExportPage1");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(Preview, ExportOnThePreviewTabTakesTheViewAtItsOwnSize)
{
    DocumentWindow* c = pageWithText("Hello");
    c->currentPage->fileName = "index.html";
    c->tabs->setCurrentIndex(1);
    ASSERT_EQ(c->currentTab(), 1);
    ASSERT_NE(c->HTMLPreview, nullptr);
    QElapsedTimer clock;
    clock.start();
    while (c->HTMLPreview->page()->isLoading() && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The engine paints its first frame a while after loading, longer on a busy machine:
    // wait until the view shows the page's text.
    auto darkPixels = [](const QImage& img) {
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 100;
        return dark;
    };
    clock.restart();
    while (darkPixels(c->HTMLPreview->grab().toImage()) <= 20 && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 100);
    const std::string path = dir.file("view.bmp");
    dialogs.answerFile(QString::fromStdString(path), 1);
    form->runCommand("ExportPage1");
    QImage back(QString::fromStdString(path), "BMP");
    ASSERT_FALSE(back.isNull());
    const QSize viewSize = c->HTMLPreview->size() * c->HTMLPreview->devicePixelRatio();
    EXPECT_EQ(back.size(), viewSize);
    EXPECT_NE(back.size(), QSize(640, 480)); // not the page's size: the view's
    // The page's text is in the picture: some dark pixels on the white page.
    EXPECT_GT(darkPixels(back), 20);
}

namespace {

// The value of a script run in the page's own world, once it is there.
QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return result;
}

} // namespace

TEST_F(Preview, PageScriptsReadNoFilesAndGoNowhereOutsideTheSiteFolder)
{
    DocumentWindow* c = pageWithText("Hello");
    brevora::test::TempDir outside;
    const std::string secret = outside.file("secret.txt");
    writeFile(secret, "SECRET");
    writeFile(site + "/inside.txt", "INSIDE");
    QImage own(20, 10, QImage::Format_RGB32);
    own.fill(Qt::blue);
    ASSERT_TRUE(own.save(QString::fromStdString(site + "/own.png")));
    std::filesystem::create_symlink(secret, site + "/link.txt");
    // Every way for the page's script to reach a file: fetch, XMLHttpRequest, a frame, and
    // finally leaving for another folder.
    writeFile(site + "/probe.html", R"(<!DOCTYPE html><html><head><title>probe</title></head><body>
<img id="own" src="own.png">
<iframe id="frame" src="file://)" + secret + R"("></iframe>
<script>
window.results = {};
function probe(name, url) {
  return fetch(url).then(r => r.text()).then(t => { results[name] = 'read ' + t; },
                                             () => { results[name] = 'error'; });
}
function request(name, url) {
  return new Promise(done => {
    const x = new XMLHttpRequest();
    x.onload = () => { results[name] = 'read ' + x.responseText; done(); };
    x.onerror = () => { results[name] = 'error'; done(); };
    try { x.open('GET', url); x.send(); } catch (e) { results[name] = 'error'; done(); }
  });
}
Promise.all([probe('outside', 'file://)" + secret + R"('), probe('inside', 'file://)" + site + R"(/inside.txt'),
             request('xhr', 'file://)" + secret + R"('), probe('link', 'link.txt')]).then(() => {
  results.done = true;
  location.href = 'file:///etc/';
});
</script></body></html>)");

    QWebEngineView* view = c->ensureHTMLPreview();
    const QUrl probe = QUrl::fromLocalFile(QString::fromStdString(site + "/probe.html"));
    view->load(probe);
    QElapsedTimer clock;
    clock.start();
    while (!evaluate(view->page(), "window.results && window.results.done === true").toBool()
           && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QVariantMap results = evaluate(view->page(), "window.results").toMap();
    ASSERT_TRUE(results.value("done").toBool()) << "the page's script did not finish";
    EXPECT_EQ(results.value("outside").toString(), "error");
    EXPECT_EQ(results.value("xhr").toString(), "error");
    EXPECT_EQ(results.value("link").toString(), "error");
    EXPECT_EQ(results.value("inside").toString(), "error"); // as in a browser: no file: URL at all

    // The page stays where it is, and its own picture shows.
    clock.restart();
    while (clock.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(view->url(), probe);
    EXPECT_EQ(evaluate(view->page(), "document.title").toString(), "probe");
    EXPECT_EQ(evaluate(view->page(), "document.getElementById('own').naturalWidth").toInt(), 20);

    // What the page may load at all: the site folder's files, through links too only
    // where they lead inside it.
    auto* page = qobject_cast<PreviewWebPage*>(view->page());
    ASSERT_NE(page, nullptr);
    const QString root = QString::fromStdString(site);
    struct Case {
        QUrl url;
        bool allowed;
    };
    for (const Case& k : {Case{QUrl::fromLocalFile(root + "/own.png"), true},
                          Case{QUrl::fromLocalFile(root + "/not-built-yet.png"), true},
                          Case{QUrl::fromLocalFile(QString::fromStdString(secret)), false},
                          Case{QUrl::fromLocalFile(root + "/link.txt"), false},
                          Case{QUrl("file://" + root + "/../" + QFileInfo(root).fileName() + "x/a.png"), false},
                          Case{QUrl("file:///etc/hostname"), false},
                          Case{QUrl("https://example.org/a.png"), false},
                          Case{QUrl("data:text/plain,hi"), true}}) {
        SCOPED_TRACE(k.url.toString().toStdString());
        EXPECT_EQ(page->allows(k.url), k.allowed);
    }
}

TEST_F(Preview, BuildSiteListsTheFilesItLeftOut)
{
    brevora::test::TempDir home;
    brevora::test::EnvVar homeVariable("HOME", home.path());
    const std::string key = home.file(".ssh/id_ed25519");
    std::filesystem::create_directories(home.file(".ssh"));
    writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    DocumentWindow* c = pageWithText("Hello");
    auto* box = static_cast<HtmlTextBox*>(
        createObjectFromDrag(c->doc, *c->currentPage, kHtmlTextBox, 120, 200, 320, 260, 1.0, c->prefs));
    box->html = "<html><body><img src=\"file://" + key + "\"></body></html>";
    c->currentPage->markEdited();
    form->runCommand("BuildSite1");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Build Site");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Warning);
    EXPECT_NE(ui.messages[0].text.find(key + ", named by the HTML box at 20, 100 on page 1"), std::string::npos)
        << ui.messages[0].text;
    EXPECT_TRUE(exists(site + "/page1.html"));
    EXPECT_FALSE(exists(site + "/id_ed25519"));
}
