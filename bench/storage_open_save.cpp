// Opening and saving a large document (200 pages of 50 boxes, 50 MB of pictures),
// timed against copying the same file with cp in the same run.
//
// Every iteration copies the document file with cp and then runs the operation; only
// the operation is timed. Counters: vs_cp = operation time / copy time (goal: at most
// 2). A save flushes its file to the disk by default, so it is held against cp followed
// by "sync -d" on the copy (vs_cp_sync); sync:0 saves without flushing, against plain
// cp. peak_vs_file = the operation's peak memory above what the process held before it
// / the document's size (goal: below 3).
#include "model/PageObjects.h"
#include "storage/DocumentFile.h"
#include "storage/DocumentCodec.h"
#include "storage/PictureStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace brevora;

namespace {

constexpr int kPages = 200;
constexpr int kBoxesPerPage = 50;
constexpr int kPictures = 20;
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 853; // 20 x 1024 x 853 x 3 bytes: 50 MB

using Clock = std::chrono::steady_clock;

// Resident memory figures of this process in bytes ("VmRSS", "VmHWM").
long long procStatus(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atoll(line.c_str() + prefix.size()) * 1024;
    return 0;
}

// Starts a new peak: the kernel resets VmHWM to the current resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::unique_ptr<PageObjectBase> box(int i, int pictureID)
{
    static const std::int32_t kinds[] = {kGraphicTextBox, kPictureBox, kLineBox, kFormButton, kHtmlTextBox,
                                         kFormTextField, kHotSpot, kMediaBox, kFormCheckBox, kGraphicTextBox};
    const std::int32_t kind = kinds[i % 10];
    std::unique_ptr<PageObjectBase> o = makeObject(kind);
    o->objID = 2000000000 + i;
    o->bBoxL = i * 7 % 600;
    o->bBoxT = i * 13 % 400;
    o->bBoxW = 120;
    o->bBoxH = 40;
    o->caption = "Box " + std::to_string(i);
    o->href = i % 3 ? "" : "http://www.example.org/page" + std::to_string(i) + ".html";
    if (auto* t = as<GraphicTextBox>(o.get()))
        t->text = "Some text for box " + std::to_string(i) + " that is long enough to matter.\r\nA second line.";
    if (auto* p = as<PictureBox>(o.get())) {
        p->pictureID = pictureID;
        p->file = "/home/user/pictures/picture" + std::to_string(pictureID) + ".jpg";
    }
    return o;
}

struct LargeDocument {
    QTemporaryDir dir;
    std::string path;
    std::string swap;
    long long size = 0;

    LargeDocument()
    {
        const std::string root = dir.path().toStdString();
        path = root + "/large.bvd";
        swap = root + "/swap.tmp";
        PictureStore mmi;
        QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
        for (int p = 0; p < kPictures; ++p) {
            for (int y = 0; y < img.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    line[x] = qRgb(x * 31 + p, y * 17 + x, (x ^ y) + p);
            }
            mmi.addPicture(swap, "/home/user/pictures/picture.jpg", img, 1000 + p);
        }
        Document doc;
        for (int pg = 0; pg < kPages; ++pg) {
            PageHeaderList* page = doc.pages.append(std::make_unique<PageHeaderList>());
            page->pageID = 1000000 + pg;
            page->pageNumber = pg + 1;
            page->title = "Page " + std::to_string(pg + 1);
            page->fileName = "page" + std::to_string(pg + 1) + ".html";
            for (int b = 0; b < kBoxesPerPage; ++b)
                page->objects.append(box(pg * kBoxesPerPage + b, 1000 + (pg + b) % kPictures));
            page->objectCount = kBoxesPerPage;
        }
        DocumentFile file;
        if (!file.save(path, doc, swap))
            std::abort();
        size = QFileInfo(QString::fromStdString(path)).size();
    }

    std::string cpCommand(bool sync) const
    {
        const std::string copy = path + ".cp";
        return "cp '" + path + "' '" + copy + "'" + (sync ? " && sync -d '" + copy + "'" : std::string());
    }
};

LargeDocument& large()
{
    static LargeDocument doc;
    return doc;
}

// One run of the copy command, in seconds.
double copyOnce(const std::string& command)
{
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0)
        std::abort();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times the operation against a copy of the document made right before it in the same
// iteration, so that both see the same machine load.
template <class Op>
void timeAgainstCopy(benchmark::State& state, bool syncedCopy, Op&& op)
{
    const LargeDocument& d = large();
    const std::string copy = d.cpCommand(syncedCopy);
    double opTotal = 0, copyTotal = 0;
    long long peak = 0;
    for (auto _ : state) {
        // Like the save, the copy replaces the file it made in the last iteration.
        copyTotal += copyOnce(copy);
        const long long before = procStatus("VmRSS");
        resetPeak();
        const auto start = Clock::now();
        if (!op())
            state.SkipWithError("operation failed");
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        peak = std::max(peak, procStatus("VmHWM") - before);
        state.SetIterationTime(s);
        opTotal += s;
    }
    state.counters[syncedCopy ? "vs_cp_sync" : "vs_cp"] = opTotal / copyTotal;
    state.counters["copy_ms"] = copyTotal / double(state.iterations()) * 1e3;
    state.counters["peak_vs_file"] = double(peak) / double(d.size);
    state.counters["file_MB"] = double(d.size) / 1e6;
    std::remove((d.path + ".cp").c_str());
}

// The document part alone: 200 pages of 50 boxes into bytes, and back.
void BM_DocumentPartInMemory(benchmark::State& state)
{
    const LargeDocument& d = large();
    DocumentFile file;
    file.setSwapFolder(d.dir.path().toStdString() + "/cache");
    Document doc;
    if (!file.open(d.path, doc)) {
        state.SkipWithError("open failed");
        return;
    }
    QFile::remove(QString::fromStdString(file.swapPath()));
    DocumentCodec mm;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string b = mm.toBytes(doc);
        bytes = b.size();
        if (state.range(0)) {
            Document back;
            if (!mm.readBytes(b.data(), b.size(), back))
                state.SkipWithError("read failed");
        }
    }
    state.counters["part_MB"] = double(bytes) / 1e6;
}

void BM_OpenDocument(benchmark::State& state)
{
    const LargeDocument& d = large();
    DocumentFile file;
    file.setSwapFolder(d.dir.path().toStdString() + "/cache");
    timeAgainstCopy(state, false, [&] {
        Document doc;
        const bool ok = file.open(d.path, doc);
        QFile::remove(QString::fromStdString(file.swapPath()));
        return ok;
    });
}

// range(0): 1 flushes the saved file to the disk (the default) and is held against cp
// followed by "sync -d"; 0 does not and is held against plain cp.
void BM_SaveDocument(benchmark::State& state)
{
    const LargeDocument& d = large();
    const bool sync = state.range(0) != 0;
    DocumentFile file;
    file.setSwapFolder(d.dir.path().toStdString() + "/cache");
    file.setSyncToDisk(sync);
    Document doc;
    if (!file.open(d.path, doc)) {
        state.SkipWithError("open failed");
        return;
    }
    const std::string out = d.path + ".saved";
    timeAgainstCopy(state, sync, [&] { return file.save(out, doc, file.swapPath()); });
    QFile::remove(QString::fromStdString(file.swapPath()));
    std::remove(out.c_str());
}

} // namespace

BENCHMARK(BM_DocumentPartInMemory)->ArgName("read")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDocument)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveDocument)->ArgName("sync")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
