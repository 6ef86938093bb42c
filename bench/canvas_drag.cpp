// Dragging one box across a page of 500 boxes in a shown document window: each pointer
// move is a real mouse event to the canvas followed by the repaint it asks for, which
// covers only the band's outline. The goal is at least 120 moves a second at 100 % and
// 200 % zoom. The release, which draws the page beneath the old and new places once, is
// measured too.
//   bench_canvas_drag
#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"
#include "builder/drawing/PictureSource.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <map>
#include <random>

using namespace brevora;

namespace {

class Pictures : public PictureSource {
public:
    Pictures()
    {
        for (int id = 1; id <= 8; ++id) {
            QImage pic(160 + id * 20, 120 + id * 10, QImage::Format_RGB32);
            pic.fill(QColor::fromHsv(id * 40, 180, 220));
            QPainter g(&pic);
            g.drawEllipse(pic.rect().adjusted(10, 10, -10, -10));
            pictures_[id] = pic;
        }
    }
    bool readPicture(std::int32_t id, QImage& out) const override
    {
        auto it = pictures_.find(id);
        if (it == pictures_.end())
            return false;
        out = it->second;
        return true;
    }

private:
    std::map<std::int32_t, QImage> pictures_;
};

// A shown window on a 1024 x 2000 page holding 500 boxes of every kind but HTML, and the
// box that is dragged in the middle of them.
struct DragWindow {
    explicit DragWindow(double zoom)
    {
        child.doc.settings.pageW = 1024;
        child.doc.settings.pageH = 2000;
        child.resize(1280, 800);
        child.prepare();
        addPage(child.doc, false, prefs);
        child.showPageAt(0);
        child.setPictureSource(&pictures);
        PageHeaderList& page = *child.currentPage;
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> x(100, 1000), y(100, 900), w(30, 220), h(16, 140);
        const std::int32_t kinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kFormTextField, kFormTextArea,
                                      kFormList, kMediaBox, kHotSpot, kLineBox};
        for (int i = 0; i < 495; ++i) {
            const int l = x(rng), t = y(rng);
            PageObjectBase* o = createObjectFromDrag(child.doc, page, kinds[i % std::size(kinds)], l, t, l + w(rng),
                                                     t + h(rng), 1.0, prefs);
            if (auto* text = as<GraphicTextBox>(o))
                text->text = "The quick brown fox jumps over the lazy dog " + std::to_string(i);
            if (auto* pic = as<PictureBox>(o)) {
                pic->file = "picture.png";
                pic->pictureID = 1 + i % 8;
            }
            if (i % 7 == 0)
                o->opacity = 60;
        }
        for (int i = 0; i < 4; ++i)
            child.addGuide(i % 2 ? 0 : 150 + 200 * i, i % 2 ? 150 + 200 * i : 0);
        dragged = createObjectFromDrag(child.doc, page, kGraphicTextBox, 500, 500, 650, 600, 1.0, prefs);
        child.setZoom(zoom);
        child.redrawAll();
        child.show();
        QApplication::processEvents();
        // The view shows the part of the page the drag sweeps over.
        child.scrollArea->horizontalScrollBar()->setValue(int(250 * zoom));
        child.scrollArea->verticalScrollBar()->setValue(int(400 * zoom));
        QApplication::processEvents();
    }

    void send(QEvent::Type type, QPoint page, Qt::MouseButtons buttons)
    {
        const QPoint c(int(page.x() * child.zoom), int(page.y() * child.zoom));
        QWidget* canvas = child.canvas;
        QMouseEvent e(type, c, canvas->mapToGlobal(c), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }

    Preferences prefs;
    DocumentWindow child{prefs};
    Pictures pictures;
    PageObjectBase* dragged = nullptr;
};

// Counts the canvas's paint events and the pixels they covered.
struct PaintCounter : QObject {
    std::int64_t paints = 0;
    std::int64_t pixels = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                pixels += std::int64_t(r.width()) * r.height();
        }
        return false;
    }
};

// One step of a sweep back and forth across the page.
QPoint sweep(std::int64_t i)
{
    const int phase = int(i % 400);
    const int dx = phase < 200 ? phase * 3 : (400 - phase) * 3;
    return {575 + dx - 300, 550 + (phase % 50) * 2};
}

void BM_DragMove(benchmark::State& state)
{
    DragWindow w(state.range(0) / 100.0);
    w.send(QEvent::MouseMove, {575, 550}, Qt::NoButton);
    w.send(QEvent::MouseButtonPress, {575, 550}, Qt::LeftButton);
    PaintCounter counter;
    w.child.canvas->installEventFilter(&counter);
    std::int64_t i = 0;
    for (auto _ : state) {
        w.send(QEvent::MouseMove, sweep(i++), Qt::LeftButton);
        QApplication::processEvents();
    }
    w.send(QEvent::MouseButtonRelease, sweep(i), Qt::NoButton);
    const double moves = double(state.iterations());
    state.counters["moves_per_s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
    state.counters["paints_per_move"] = double(counter.paints) / moves;
    state.counters["pixels_per_move"] = double(counter.pixels) / moves;
}
BENCHMARK(BM_DragMove)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole drag: the press, 30 moves and the release that moves the box and redraws what it
// left and where it landed.
void BM_DragAndDrop(benchmark::State& state)
{
    DragWindow w(state.range(0) / 100.0);
    std::int64_t i = 0;
    for (auto _ : state) {
        const QPoint grab(w.dragged->bBoxL + 75, w.dragged->bBoxT + 50);
        w.send(QEvent::MouseMove, grab, Qt::NoButton);
        w.send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
        for (int k = 0; k < 30; ++k) {
            w.send(QEvent::MouseMove, sweep(i++), Qt::LeftButton);
            QApplication::processEvents();
        }
        w.send(QEvent::MouseButtonRelease, sweep(i), Qt::NoButton);
        QApplication::processEvents();
    }
    state.counters["drags_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragAndDrop)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
