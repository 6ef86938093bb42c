// Encoding rendered box pictures, against the reference tools in one run:
// JPEG encoding of a 4000 x 3000 bitmap against libjpeg-turbo's cjpeg
// (goal: at most 1.2 times its time), and GIF colour reduction of a photo
// against `gm convert -colors 256` (goal: at most 1.5 times).
//
// Both sides start from the same pixels: a plasma-fractal picture written
// by GraphicsMagick as a PPM file, which the tools read and we decode once
// before timing. Our side writes its file like the tools do.
#include "support/bench_support.h"

#include "builder/encoding/GifWriter.h"
#include "builder/encoding/JpegWriter.h"
#include "imports/PictureLoader.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace brevora;

namespace {

struct Picture {
    QString ppm;
    QImage bitmap;
};

QTemporaryDir& workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// A photo-like picture of the given size, made once.
const Picture& plasma(int width, int height)
{
    static std::map<std::pair<int, int>, Picture> made;
    Picture& picture = made[{width, height}];
    if (picture.bitmap.isNull()) {
        picture.ppm = workDir().filePath(QStringLiteral("plasma-%1x%2.ppm").arg(width).arg(height));
        if (!bench::runTool("gm", {"convert", "-size", QStringLiteral("%1x%2").arg(width).arg(height),
                                   "plasma:fractal", picture.ppm})
            || !loadPicture(picture.ppm, picture.bitmap))
            std::fprintf(stderr, "could not make the %dx%d plasma picture\n", width, height);
    }
    return picture;
}

void BM_WriteJpeg(benchmark::State& state)
{
    const Picture& picture = plasma(4000, 3000);
    EncodingOptions options;  // quality 75, baseline: cjpeg's defaults
    const QString out = workDir().filePath("ours.jpg");
    for (auto _ : state)
        if (!writeJpeg(options, out, picture.bitmap))
            state.SkipWithError("writeJpeg failed");
}

void BM_Reference_cjpeg(benchmark::State& state)
{
    const Picture& picture = plasma(4000, 3000);
    const QString out = workDir().filePath("cjpeg.jpg");
    if (!bench::haveTool("cjpeg")) {
        state.SkipWithError("cjpeg (libjpeg-turbo-progs) is not installed");
        return;
    }
    for (auto _ : state)
        if (!bench::runTool("cjpeg", {"-quality", "75", "-outfile", out, picture.ppm}))
            state.SkipWithError("cjpeg failed");
}

void BM_WriteGif(benchmark::State& state)
{
    const Picture& picture = plasma(1600, 1200);
    EncodingOptions options;  // adaptive 256 colours, Floyd-Steinberg, LZW
    const QString out = workDir().filePath("ours.gif");
    for (auto _ : state)
        if (!writeGif(options, out, picture.bitmap))
            state.SkipWithError("writeGif failed");
}

void BM_Reference_gm_colors256(benchmark::State& state)
{
    const Picture& picture = plasma(1600, 1200);
    const QString out = workDir().filePath("gm.gif");
    for (auto _ : state)
        if (!bench::runTool("gm", {"convert", picture.ppm, "-colors", "256", out}))
            state.SkipWithError("gm convert failed");
}

} // namespace

BENCHMARK(BM_WriteJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Reference_cjpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_WriteGif)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Reference_gm_colors256)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    return bench::runAndCompare(argc, argv,
                                {{"BM_WriteJpeg", "BM_Reference_cjpeg", 1.2},
                                 {"BM_WriteGif", "BM_Reference_gm_colors256", 1.5}});
}
