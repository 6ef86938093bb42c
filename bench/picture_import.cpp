// Importing a large photo: a 6000 x 4000 JPEG imported as a proxy (a quarter
// of its width and height, decoded with libjpeg's scaled DCT) against a plain
// full-size decode of the same file (goal: at most half its time), and the
// peak memory of one proxy import (goal: below twice the picture's 24-bit
// size, 144 MB).
//
// The photo is a plasma fractal made at half the size and enlarged, so that
// like a camera picture it holds no detail finer than two pixels, saved as
// a camera would: quality 90, chroma subsampled 2 x 2, about 1.2 bits a
// pixel. Entropy decoding costs the same at any scale, so the ratio grows
// with the bits a pixel: fractal noise down to single pixels (1.4 bits a
// pixel) comes out near 0.5. Both sides run here on one thread; the ratio is
// taken in CPU time.
#include "support/bench_support.h"

#include "imports/PictureImport.h"
#include "imports/PictureLoader.h"
#include "model/PictureBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>

using namespace brevora;

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

const QString& photo()
{
    static QString path;
    if (path.isEmpty()) {
        path = workDir().filePath("photo.jpg");
        if (!bench::runTool("gm", {"convert", "-size", QStringLiteral("%1x%2").arg(kWidth / 2).arg(kHeight / 2),
                                   "plasma:fractal", "-resize", QStringLiteral("%1x%2!").arg(kWidth).arg(kHeight),
                                   "-quality", "90", "-sampling-factor", "2x2", path}))
            std::fprintf(stderr, "could not make the %dx%d photo\n", kWidth, kHeight);
    }
    return path;
}

ImportContext proxyContext()
{
    ImportContext context;
    context.storePath = workDir().filePath("swap.tmp").toStdString();
    context.proxyWidth = 640;
    context.proxyHeight = 480;
    return context;
}

bool importOnce()
{
    ImportContext context = proxyContext();
    QFile::remove(QString::fromStdString(context.storePath));
    PictureBox record;
    return importPicture(context, photo().toStdString(), record, kFirstProxyScale, true)
        && record.pictureFactor == kFirstProxyScale;
}

void BM_ImportProxy(benchmark::State& state)
{
    photo();
    for (auto _ : state)
        if (!importOnce())
            state.SkipWithError("importPicture failed");
}

void BM_Reference_FullDecode(benchmark::State& state)
{
    const QString path = photo();
    for (auto _ : state) {
        QImage bitmap;
        if (!loadPicture(path, bitmap))
            state.SkipWithError("loadPicture failed");
        benchmark::DoNotOptimize(bitmap);
    }
}

long statusKib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

// Peak resident memory added by one proxy import, or -1 when the peak
// cannot be reset here.
double proxyImportPeakMegabytes()
{
    photo();
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    if (!clear)
        return -1;
    const long before = statusKib("VmRSS");
    if (!importOnce())
        return -1;
    return double(statusKib("VmHWM") - before) / 1024.0;
}

} // namespace

BENCHMARK(BM_ImportProxy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Reference_FullDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    const double peak = proxyImportPeakMegabytes();
    const double limit = 2.0 * kWidth * kHeight * 3 / (1024.0 * 1024.0);
    const int status = bench::runAndCompare(argc, argv, {{"BM_ImportProxy", "BM_Reference_FullDecode", 0.5, true}});
    if (peak < 0) {
        std::printf("peak memory of a proxy import: not measured\n");
        return status;
    }
    const bool met = peak < limit;
    std::printf("peak memory of a proxy import = %.1f MB (goal < %.1f MB) %s\n", peak, limit,
                met ? "met" : "MISSED");
    return met ? status : 1;
}
