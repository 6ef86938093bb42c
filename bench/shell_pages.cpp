// Page commands at size: "Duplicate Page" of a page with 500 boxes (the copy alone, and
// the copy shown in a document window as the command shows it), and refilling the page
// layout palette of a 1,000-page document after a page was renamed. The goal of each is
// 50 ms.
//   bench_shell_pages
#include "canvas/DocumentWindow.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/PageLayoutPalette.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace brevora;

namespace {

// A page of 500 boxes of every kind, spread over it.
void fillPage(Document& doc, PageHeaderList& page, const Preferences& prefs)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> x(100, 700), y(100, 1900), w(20, 200), h(12, 120);
    const std::int32_t kinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kTableBox, kFormTextField, kFormTextArea,
                                  kFormList, kMediaBox, kHotSpot, kLineBox, kHtmlTextBox};
    for (int i = 0; i < 500; ++i) {
        const int l = x(rng), t = y(rng);
        PageObjectBase* o = createObjectFromDrag(doc, page, kinds[i % std::size(kinds)], l, t, l + w(rng),
                                                 t + h(rng), 1.0, prefs);
        if (auto* text = as<GraphicTextBox>(o))
            text->text = "Box " + std::to_string(i) + " with a line of text to copy";
        if (auto* html = as<HtmlTextBox>(o))
            html->html = "<p>Paragraph " + std::to_string(i) + "</p>";
    }
}

void BM_DuplicatePage500Boxes(benchmark::State& state)
{
    Document doc;
    doc.settings.pageW = 800;
    doc.settings.pageH = 2000;
    Preferences prefs;
    PageHeaderList* page = addPage(doc, false, prefs);
    fillPage(doc, *page, prefs);
    for (auto _ : state) {
        PageHeaderList* copy = duplicatePage(doc, *page, "Copy", prefs);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        doc.pages.remove(copy);
        state.ResumeTiming();
    }
    state.counters["boxes"] = double(page->objects.count());
}
BENCHMARK(BM_DuplicatePage500Boxes)->Unit(benchmark::kMillisecond);

// The copy made and shown in the window, as the command does.
void BM_DuplicatePage500BoxesShown(benchmark::State& state)
{
    Preferences prefs;
    DocumentWindow child(prefs);
    child.doc.settings.pageW = 800;
    child.doc.settings.pageH = 2000;
    child.resize(1000, 800);
    child.prepare();
    PageHeaderList* page = addPage(child.doc, false, prefs);
    fillPage(child.doc, *page, prefs);
    child.showPageAt(0);
    for (auto _ : state) {
        PageHeaderList* copy = duplicatePage(child.doc, *page, "Copy", prefs);
        child.showPageAt(child.doc.pages.indexOf(copy));
        state.PauseTiming();
        child.showPageAt(0);
        child.doc.pages.remove(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicatePage500BoxesShown)->Unit(benchmark::kMillisecond);

void BM_RefillPagePalette1000Pages(benchmark::State& state)
{
    QTemporaryDir dir;
    AppPaths paths;
    paths.settingsFile = dir.filePath("Brevora.conf");
    paths.swapFolder = dir.filePath("cache");
    MainWindow form(paths);
    DocumentWindow* child = form.newDocument(640, 480, {}, 0);
    addPages(child->doc, 999, nullptr, child->prefs);
    for (int i = 0; i < 10; ++i)
        addPage(child->doc, true, child->prefs);
    child->showPageAt(500);
    PageLayoutPalette palette(form);
    PageHeaderList* renamed = child->doc.pages.at(600);
    int round = 0;
    for (auto _ : state) {
        // A changed title makes the lists refill in full.
        renamed->title = "Renamed " + std::to_string(round++);
        benchmark::DoNotOptimize(palette.refillPageLists(child));
    }
    state.counters["pages"] = double(child->doc.pages.count());
    child->setModified(false);
}
BENCHMARK(BM_RefillPagePalette1000Pages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
