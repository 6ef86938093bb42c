// Opening the HTML editor on an HTML text box of 20 KB until it is ready for typing: the
// box's document loaded into the editor, read back once, the caret placed and the editing
// state known. The goal is under 300 ms. The first opening of a window also starts the
// HTML engine's page; it is timed on its own, cold and after the page showing the box has
// started it in the background.
//   bench_canvas_html_editor
#include "canvas/DocumentWindow.h"
#include "canvas/EditorHost.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace brevora;

namespace {

// About 20 KB of ordinary HTML: paragraphs with links, a list and a table.
std::string twentyKilobytes()
{
    std::string body;
    for (int i = 0; body.size() < 20000; ++i) {
        body += "<p>Paragraph " + std::to_string(i)
                + " with <b>bold</b>, <i>italic</i> and <a href=\"page" + std::to_string(i)
                + ".html\">a link</a> in running text.</p>";
        if (i % 10 == 0)
            body += "<ul><li>one</li><li>two</li></ul><table border=\"1\"><tr><td>a</td><td>b</td></tr></table>";
    }
    return "<html><head></head><body style=\"margin:0px;\">" + body + "</body></html>";
}

struct Window {
    Window()
    {
        child.doc.settings.pageW = 800;
        child.doc.settings.pageH = 600;
        child.resize(1000, 800);
        child.prepare();
        addPage(child.doc, false, prefs);
        child.showPageAt(0);
        child.show();
        box = static_cast<HtmlTextBox*>(
            createObjectFromDrag(child.doc, *child.currentPage, kHtmlTextBox, 20, 20, 620, 420, 1.0, prefs));
        box->html = twentyKilobytes();
    }
    Preferences prefs;
    DocumentWindow child{prefs};
    HtmlTextBox* box = nullptr;
    EditorHost& host = EditorHost::install(child);
};

// The first opening in a new window: cold (argument 0), or a moment after its page showed
// the box, which starts the editor's page in the background (argument 1).
void BM_OpenHtmlEditorFirstTime(benchmark::State& state)
{
    const bool pageShownFirst = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<Window>();
        if (pageShownFirst) {
            w->child.showPageAt(0);
            QElapsedTimer moment;
            moment.start();
            while (moment.elapsed() < 700)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        state.ResumeTiming();
        if (!w->host.openHtmlEditor(*w->box, QPoint(40, 40)))
            state.SkipWithError("the editor did not open");
        state.PauseTiming();
        w->host.close();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHtmlEditorFirstTime)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_OpenHtmlEditor20KB(benchmark::State& state)
{
    Window w;
    w.host.openHtmlEditor(*w.box);
    w.host.close();
    for (auto _ : state) {
        if (!w.host.openHtmlEditor(*w.box, QPoint(40, 40)))
            state.SkipWithError("the editor did not open");
        state.PauseTiming();
        w.host.close();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(w.box->html.size());
}
BENCHMARK(BM_OpenHtmlEditor20KB)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
