// Refilling the palettes when the selection changes on a page of 500 boxes of every kind
// (with a table cell among the selections): the property palette alone, and everything
// that follows a selection change in the main window (both palettes and the menus). The
// goal is under 5 ms for the property palette.
//   bench_shell_palette_refill
#include "canvas/DocumentWindow.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "shell/Startup.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/Palette.h"
#include "shell/palettes/PropertyPalette.h"
#include "support/gui_bench_main.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

using namespace brevora;

namespace {

struct BenchWindow {
    BenchWindow()
    {
        AppPaths paths;
        paths.settingsFile = dir.filePath("Brevora.conf");
        paths.swapFolder = dir.filePath("cache");
        form = createMainWindow(paths);
        form->resize(1200, 800);
        form->show();
        child = form->newDocument(1024, 2000, {}, 0);
        QApplication::processEvents();
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> x(100, 1000), y(100, 2000), w(30, 220), h(16, 140);
        const std::int32_t kinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kTableBox, kFormTextField,
                                      kFormTextArea, kFormList, kMediaBox, kLineBox, kHtmlTextBox};
        for (int i = 0; i < 500; ++i) {
            const int left = x(rng), top = y(rng);
            PageObjectBase* o = createObjectFromDrag(child->doc, *child->currentPage, kinds[i % std::size(kinds)],
                                                     left, top, left + w(rng), top + h(rng), 1.0, child->prefs);
            if (auto* t = as<TableBox>(o)) {
                t->rows = 3;
                t->columns = 3;
                t->cells.resize(9);
            }
            if (auto* l = as<FormList>(o))
                l->items = {"One=1", "Two=2", "Three=3"};
            boxes.push_back(o);
        }
        prop = form->palettes().find<PropertyPalette>();
        form->palettes().show("properties");
        form->palettes().show("styles");
    }
    ~BenchWindow()
    {
        child->setModified(false);
        form.reset();
    }

    // Makes the next box the selection, as a click does, without repainting the marks.
    void selectNext()
    {
        PageObjectBase* o = boxes[next++ % boxes.size()];
        child->currentPage->objects.setCurrent(o);
    }
    // A click on a table selects its middle cell too.
    void selectCell()
    {
        if (auto* t = as<TableBox>(child->selectedItem()))
            child->selection().setCurrentCell(&t->cells[4]);
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> form;
    DocumentWindow* child = nullptr;
    PropertyPalette* prop = nullptr;
    std::vector<PageObjectBase*> boxes;
    std::size_t next = 0;
};

BenchWindow& window()
{
    static BenchWindow w;
    return w;
}

void BM_PropertyPaletteRefill(benchmark::State& state)
{
    BenchWindow& w = window();
    for (auto _ : state) {
        state.PauseTiming();
        w.selectNext();
        w.child->selection().sync(w.child->currentPage);
        w.selectCell();
        QApplication::processEvents();
        state.ResumeTiming();
        w.prop->refill(w.child);
    }
}
BENCHMARK(BM_PropertyPaletteRefill)->Unit(benchmark::kMillisecond);

void BM_SelectionChangedEverything(benchmark::State& state)
{
    BenchWindow& w = window();
    for (auto _ : state) {
        w.selectNext();
        w.child->selectionChanged();
        w.selectCell();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectionChangedEverything)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brevora::bench::runInApplication(argc, argv); }
