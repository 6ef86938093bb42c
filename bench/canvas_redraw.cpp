// A full redraw of a page: the draw pass over the whole page bitmap followed by the
// scaled copy the canvas paints on the screen. A frame budget of 1/60 s is the goal.
//   bench_canvas_redraw                      all cases
//   bench_canvas_redraw --benchmark_filter=Html
#include "draw_page.h"
#include "builder/drawing/DrawPass.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/drawing/PictureSource.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "settings/Preferences.h"
#include "support/gui_bench_main.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>
#include <random>

using namespace brevora;

namespace {

struct BenchPage : test::DrawPage {
    BenchPage() : DrawPage(1024, 2000)
    {
        // Ids 1 to 8 match the pictureID 1 + i % 8 that fillMixed gives picture boxes; id 1 is 180
        // x 130 and id 8 is 320 x 200, each filled in its own hue.
        for (int id = 1; id <= 8; ++id) {
            QImage pic(160 + id * 20, 120 + id * 10, QImage::Format_RGB32);
            QPainter g(&pic);
            g.fillRect(pic.rect(), QColor::fromHsv(id * 40, 180, 220));
            g.setPen(Qt::black);
            g.drawEllipse(pic.rect().adjusted(10, 10, -10, -10));
            store.pictures[id] = pic;
        }
    }

    // 500 boxes of every kind but HTML, spread over the page.
    void fillMixed()
    {
        // The fixed seed gives the same layout in every run, so results can be compared between
        // runs.
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> x(100, 1000), y(100, 2000), w(30, 220), h(16, 140);
        const std::int32_t kinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kTableBox, kFormTextField,
                                      kFormTextArea, kFormList, kMediaBox, kHotSpot, kLineBox, kGuide};
        for (int i = 0; i < 500; ++i) {
            // The 12 kinds repeat in order, so over 500 boxes the first 8 kinds get 42 boxes each
            // and the last 4 get 41.
            const std::int32_t kind = kinds[i % std::size(kinds)];
            PageObjectBase& o = add(kind, x(rng), y(rng), w(rng), h(rng));
            // Every seventh box (i = 0, 7, 14 … 497), 72 in all, is drawn at opacity 60.
            if (i % 7 == 0)
                o.opacity = 60;
            switch (kind) {
            case kGraphicTextBox:
                static_cast<GraphicTextBox&>(o).text = "The quick brown fox jumps over the lazy dog " + std::to_string(i);
                break;
            case kPictureBox: {
                auto& p = static_cast<PictureBox&>(o);
                p.file = "picture.png";
                p.pictureID = 1 + i % 8;
                // Every fifth picture is rotated, and every third has a transparent colour, so
                // both of those drawing paths are exercised.
                p.rotation = i % 5 == 0 ? 15 : 0;
                p.transparentColor = i % 3 == 0 ? 0xFFFFFF : kNoColour;
                p.brdsize = 2;
                break;
            }
            case kTableBox: {
                auto& t = static_cast<TableBox&>(o);
                t.rows = 2;
                t.columns = 2;
                // The cells vector is sized to rows x columns before it is indexed; the loop below
                // writes exactly these 4 cells.
                t.cells.resize(4);
                for (int c = 0; c < 4; ++c) {
                    TableCell& cell = t.cells[std::size_t(c)];
                    // Cell c sits in column c % 2 and row c / 2, with offsets relative to the box:
                    // a 100 x 60 box gives 50 x 30 cells at (0,0), (50,0), (0,30) and (50,30).
                    cell.bBoxL = (c % 2) * o.bBoxW / 2;
                    cell.bBoxT = (c / 2) * o.bBoxH / 2;
                    cell.bBoxW = o.bBoxW / 2;
                    cell.bBoxH = o.bBoxH / 2;
                    cell.text.text = "cell";
                }
                break;
            }
            case kMediaBox: static_cast<MediaBox&>(o).mediaFile = "C:\\clips\\intro.mov"; break;
            case kHotSpot: o.href = "a.html"; break;
            case kGuide: static_cast<Guide&>(o).orientation = i % 2 ? kGuideVertical : kGuideHorizontal; break;
            default: break;
            }
        }
    }

    // 20 HTML boxes whose pictures the engine has already delivered.
    void fillHtml()
    {
        for (int i = 0; i < 20; ++i) {
            // The boxes lie in 4 columns 240 apart and 5 rows 300 apart, so the last one (i = 19)
            // is at (840, 1320).
            auto& h = static_cast<HtmlTextBox&>(add(kHtmlTextBox, 120 + (i % 4) * 240, 120 + (i / 4) * 300, 220, 260));
            h.html = "<p>box " + std::to_string(i) + "</p>";
            h.bgclr = i % 2 ? kNoColour : 0xEEEEEE;
            h.opacity = i % 5 == 0 ? 70 : 0;
            // The stored bitmap has the box's own 220 x 260 size.
            QImage rendered(220, 260, QImage::Format_RGB32);
            rendered.fill(Qt::white);
            QPainter g(&rendered);
            g.drawText(10, 20, QString("box %1").arg(i));
            // The painter is ended before the image is handed to html.store, so no painting is
            // still active on it.
            g.end();
            html.store(h, 220, 260, rendered);
        }
    }

    // One frame: the whole page drawn, then the part a 1280 x 800 view shows scaled onto
    // the screen, as the canvas paints it.
    void frame(double zoom, QImage& screen)
    {
        // The dirty rectangle is the whole bitmap, so each frame redraws every box rather than
        // only a changed part.
        QRect dirty = bitmap.rect();
        drawPass(ctx, dirty, DrawSelection{});
        QPainter g(&screen);
        // The source rectangle is the view's size in page pixels, taken from the page's top-left
        // corner: at zoom 2 it is 640 x 400, which is then scaled up to 1280 x 800.
        const QRectF source(0, 0, screen.width() / zoom, screen.height() / zoom);
        g.drawImage(QRectF(screen.rect()), bitmap, source);
    }
};

void run(benchmark::State& state, BenchPage& p, double zoom)
{
    // The screen image is made once, outside the loop, so its allocation is not timed.
    QImage screen(1280, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        p.frame(zoom, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
    // As a rate, this counter is iterations per second of run time; the frame budget is met at 60
    // or more.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_MixedBoxes(benchmark::State& state)
{
    BenchPage p;
    p.fillMixed();
    // The argument is the zoom in percent, so 100 gives 1.0 and 200 gives 2.0.
    run(state, p, state.range(0) / 100.0);
}
BENCHMARK(BM_MixedBoxes)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_HtmlBoxesRendered(benchmark::State& state)
{
    BenchPage p;
    p.fillHtml();
    run(state, p, 1.0);
}
BENCHMARK(BM_HtmlBoxesRendered)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brevora::bench::runInApplication(argc, argv); }
