// "Preview in Browser", "Preview Properties", "Print" and "Export Page".
#include "canvas/DocumentWindow.h"
#include "builder/drawing/DrawPass.h"
#include "model/Messenger.h"
#include "publish/BrowserPreview.h"
#include "publish/PageExport.h"
#include "canvas/DialogRunner.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/PreviewPropertiesDialog.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

namespace brevora {

namespace {

constexpr int kLoadTimeoutMs = 60000;
constexpr const char* kPrintingProperty = "brevoraPrinting";

// Waits, letting messages run, for the HTML view to report the end of a load or a
// print, or to go away.
class ViewWaiter {
public:
    explicit ViewWaiter(QWebEngineView* view) : view_(view)
    {
        QObject::connect(view, &QObject::destroyed, &loop_, &QEventLoop::quit);
    }
    // Connect the view's signal to this; it ends the wait with the reported success.
    void report(bool success)
    {
        done_ = true;
        ok_ = success;
        loop_.quit();
    }
    QEventLoop* context() { return &loop_; }
    // Runs `start` and waits; 0 ms waits without a limit. The reported success.
    bool run(const std::function<void()>& start, int timeoutMs)
    {
        if (timeoutMs > 0)
            QTimer::singleShot(timeoutMs, &loop_, &QEventLoop::quit);
        start();
        if (!done_ && view_)
            loop_.exec();
        return done_ && ok_ && view_;
    }

private:
    QPointer<QWebEngineView> view_;
    QEventLoop loop_;
    bool done_ = false;
    bool ok_ = false;
};

// The export dialog's file name extension for each filter, in filter order.
const char* const kExportSuffixes[] = {"jpg", "bmp", "txt"};

} // namespace

// --- Preview in Browser -------------------------------------------------------------------

namespace {

void previewInBrowser(MainWindow& f)
{
    DocumentWindow* c = builtActiveWindow(f);
    if (!c)
        return;
    // The reason comes when the browser has had its say; the page stays built all the same.
    const QString page = c->builtPagePath();
    openInBrowser(f.prefs.browsers[0], page, &f, [&f, page](const QString& reason) {
        f.messenger().message("Preview",
                              QStringLiteral("Could not preview file\n\n%1\n\nThe page was built as %2")
                                  .arg(reason, QDir::toNativeSeparators(page))
                                  .toStdString(),
                              MessageIcon::Warning);
    });
}

} // namespace

// --- Preview Properties ----------------------------------------------------------------------

namespace {

void previewProperties(MainWindow& f)
{
    if (!f.previewPropertiesDialog)
        f.previewPropertiesDialog = new PreviewPropertiesDialog(&f);
    f.previewPropertiesDialog->loadFrom(f.prefs);
    if (dialogs().exec(*f.previewPropertiesDialog) != QDialog::Accepted)
        return;
    f.previewPropertiesDialog->storeInto(f.prefs);
    f.savePreferences();
}

} // namespace

// --- Print -----------------------------------------------------------------------------------

bool printPage(MainWindow& form, DocumentWindow* child)
{
    if (!child || !child->currentPage)
        return false;
    QPointer<DocumentWindow> c(child);
    // A page edited since its last build, or never built here, is built first.
    QString path = c->builtPagePath();
    if (c->currentPage->dirty || path.isEmpty() || !QFileInfo(path).isFile()) {
        if (!buildWindowSite(form, c))
            return false;
        if (!c)
            return false;
        path = c->builtPagePath();
    }
    auto fail = [&form] {
        form.messenger().message("Print", "Could not print file", MessageIcon::Warning);
        return false;
    };
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return fail();

    QWebEngineView* view = c->ensureHTMLPreview();
    if (view->property(kPrintingProperty).toBool())
        return false; // the page is being printed already
    view->setProperty(kPrintingProperty, true);
    QPointer<QWebEngineView> alive(view);
    auto done = [&alive](bool result) {
        if (alive)
            alive->setProperty(kPrintingProperty, false);
        return result;
    };

    ViewWaiter load(view);
    QObject::connect(view, &QWebEngineView::loadFinished, load.context(), [&load](bool ok) { load.report(ok); });
    const bool loaded = load.run([&] { view->load(QUrl::fromLocalFile(path)); }, kLoadTimeoutMs);
    if (!alive || !c)
        return done(false);
    if (!loaded)
        return done(fail());

    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(path).fileName());
    QPrintDialog dialog(&printer, &form);
    const bool chosen = dialogs().exec(dialog) == QDialog::Accepted;
    if (!chosen || !alive)
        return done(false);
    // The printer must outlive the engine's use of it: wait for the end without a limit.
    ViewWaiter print(view);
    bool printed = false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // "Print to file": the engine writes the PDF itself, so that text stays text
        // instead of becoming pictures of the pages.
        const QString pdf = printer.outputFileName();
        QObject::connect(view, &QWebEngineView::pdfPrintingFinished, print.context(),
                         [&print](const QString&, bool ok) { print.report(ok); });
        printed = print.run([&] { view->printToPdf(pdf, printer.pageLayout(), printer.pageRanges()); }, 0);
    } else {
        QObject::connect(view, &QWebEngineView::printFinished, print.context(),
                         [&print](bool ok) { print.report(ok); });
        printed = print.run([&] { view->print(&printer); }, 0);
    }
    if (!alive)
        return done(false);
    if (!printed)
        return done(fail());
    return done(true);
}



// --- Export Page -----------------------------------------------------------------------------

QImage exportPicture(DocumentWindow* c)
{
    if (!c)
        return {};
    if (c->currentTab() == 1 && c->HTMLPreview)
        return c->HTMLPreview->grab().toImage();
    if (c->pageBitmap.isNull())
        return {};
    // The page as drawn, without the pasteboard around it or the selection's marks. It is
    // drawn into a bitmap of its own, so the window's picture is left as it is.
    QImage bitmap(c->pageBitmap.size(), c->pageBitmap.format());
    DrawContext ctx = c->drawContext();
    ctx.bitmap = &bitmap;
    QRect all = bitmap.rect();
    drawPass(ctx, all, DrawSelection{});
    return bitmap.copy(pageRect(ctx).intersected(bitmap.rect()));
}

namespace {

void exportPage(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage)
        return;
    FileQuestion q;
    q.kind = FileQuestion::Kind::Save;
    q.parent = &f;
    q.caption = "Export";
    q.filter = kExportFilter;
    for (const char* suffix : kExportSuffixes)
        q.filterSuffixes << suffix;
    q.proposed = proposedExportName(c->currentPage->fileName);
    const FileAnswer choice = dialogs().chooseFile(q);
    if (choice.path.isEmpty())
        return;
    const QImage picture = exportPicture(c);
    std::string error;
    const auto format = static_cast<PageExportFormat>(choice.filterIndex + 1);
    if (!exportPagePicture(picture, choice.path, format, &error))
        f.messenger().message("Export", error, MessageIcon::Error);
}

} // namespace

void registerPreviewCommands(CommandRegistry& r)
{
    r.add("PreviewInBrowser1", previewInBrowser);
    r.add("PreviewProperties1", previewProperties);
    r.add("Print1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            printPage(f, c);
    });
    r.add("ExportPage1", exportPage);
}

} // namespace brevora
