// "Make Photo Gallery" from 200 photos of 3000 x 2000 (JPEG) on a 640 x 480 master page
// with four gallery boxes, against decoding the same 200 files at full size (goal: at
// most 0.6 of its time). The gallery keeps every picture as a quarter-size proxy, which
// libjpeg's scaled DCT decodes for less than the whole picture costs; the rest of the
// work is adding 50 pages from the master page, writing the proxies into the picture
// store and setting the paging links.
//
// The photos are plasma fractals (random, so each is different) made at half the size
// and enlarged, saved as a camera would (quality 90, chroma subsampled 2 x 2): four
// pictures, each under 50 names (hard links), so the folder holds 200 files.
//
// The gallery decodes the next JPEG files on other threads while it stores one; the
// reference decodes one file after the other, as loadPicture does. The ratio is taken in
// real time; the CPU column (all threads of the process) shows what the work costs.
#include "support/bench_support.h"

#include "builder/site/PhotoGallery.h"
#include "imports/PictureLoader.h"
#include "model/ObjectCreation.h"
#include "model/Pages.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace brevora;

namespace {

constexpr int kPhotos = 200;
constexpr int kDistinct = 4;
constexpr int kWidth = 3000;
constexpr int kHeight = 2000;
constexpr int kBoxesPerPage = 4;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString photoFolder() { return workDir().filePath("photos"); }

// The folder of photos, made once.
const std::vector<std::string>& photos()
{
    static std::vector<std::string> files;
    if (!files.empty())
        return files;
    QDir().mkpath(photoFolder());
    std::vector<QString> originals;
    for (int i = 0; i < kDistinct; ++i) {
        const QString path = workDir().filePath(QStringLiteral("original%1.jpg").arg(i));
        if (!bench::runTool("gm", {"convert", "-size",
                                   QStringLiteral("%1x%2").arg(kWidth / 2).arg(kHeight / 2), "plasma:fractal",
                                   "-resize", QStringLiteral("%1x%2!").arg(kWidth).arg(kHeight), "-quality", "90",
                                   "-sampling-factor", "2x2", path}))
            std::fprintf(stderr, "could not make the %dx%d photo %d\n", kWidth, kHeight, i);
        originals.push_back(path);
    }
    for (int i = 0; i < kPhotos; ++i) {
        const QString name = QDir(photoFolder()).filePath(QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QChar('0')));
        if (::link(QFile::encodeName(originals[std::size_t(i % kDistinct)]).constData(),
                   QFile::encodeName(name).constData())
            != 0)
            QFile::copy(originals[std::size_t(i % kDistinct)], name);
        files.push_back(name.toStdString());
    }
    return files;
}

// A document of 640 x 480 whose master page holds the gallery boxes and paging links.
Document galleryDocument(const Preferences& prefs)
{
    Document doc;
    doc.settings.pageW = 640;
    doc.settings.pageH = 480;
    PageHeaderList* master = addPage(doc, true, prefs, std::string("Gallery"));
    for (int i = 0; i < kBoxesPerPage; ++i) {
        const int x = 110 + (i % 2) * 300, y = 110 + (i / 2) * 200;
        createObjectFromDrag(doc, *master, kPictureBox, x, y, x + 280, y + 180, 1.0, prefs)->dynContent =
            kGalleryPictureMarker;
    }
    createObjectFromDrag(doc, *master, kGraphicTextBox, 110, 530, 200, 560, 1.0, prefs)->href = kGalleryPreviousMarker;
    createObjectFromDrag(doc, *master, kGraphicTextBox, 600, 530, 690, 560, 1.0, prefs)->href = kGalleryNextMarker;
    return doc;
}

void BM_MakePhotoGallery(benchmark::State& state)
{
    photos();
    const Preferences prefs;
    const std::string store = workDir().filePath("swap.tmp").toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        Document doc = galleryDocument(prefs);
        QFile::remove(QString::fromStdString(store));
        state.ResumeTiming();
        const GalleryResult result = makePhotoGallery(doc, prefs, store, GalleryRequest{0, photoFolder().toStdString(), false},
                                                      noProgress(), silentMessenger());
        if (result.imported != kPhotos || result.pages.size() != kPhotos / kBoxesPerPage)
            state.SkipWithError("the gallery was not made");
    }
    QFile::remove(QString::fromStdString(store));
}

void BM_Reference_DecodeFullSize(benchmark::State& state)
{
    const std::vector<std::string>& files = photos();
    for (auto _ : state) {
        for (const std::string& file : files) {
            QImage bitmap;
            if (!loadPicture(QString::fromStdString(file), bitmap))
                state.SkipWithError("loadPicture failed");
            benchmark::DoNotOptimize(bitmap);
        }
    }
}

} // namespace

// Real time is what the user waits for; the CPU column is the whole process's, all
// threads together.
BENCHMARK(BM_MakePhotoGallery)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Reference_DecodeFullSize)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    return bench::runAndCompare(argc, argv, {{"BM_MakePhotoGallery", "BM_Reference_DecodeFullSize", 0.6, false}});
}
