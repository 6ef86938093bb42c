/*
 * Builds deterministic RGB888 test bitmaps and reads GIF bytes back through giflib, so picture
 * tests can check written GIFs index by index. The three image makers fill every pixel from its
 * coordinates or from a seeded generator. The decoder hands giflib a Reader over the byte array
 * through `UserData` and `readBytes`. It then slurps the whole file and keeps only the first
 * image, the global colour table and any transparent index from that image's graphics control
 * block.
 */
#include "picture_test_support.h"

#include <cmath>
#include <cstring>
#include <random>

#include <gif_lib.h>

namespace brevora::test {

QImage photoLikeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            // `u` and `v` run from 0 towards 1 across the picture, and the ripples can push a
            // channel outside 0..255, which the clamp folds back; at (0, 0) red is 0 and blue is
            // 127.
            const double u = double(x) / width, v = double(y) / height;
            p[0] = uchar(std::clamp(255.0 * u + 20 * std::sin(v * 17), 0.0, 255.0));
            p[1] = uchar(std::clamp(255.0 * v + 25 * std::cos(u * 11), 0.0, 255.0));
            p[2] = uchar(std::clamp(127.0 + 120 * std::sin((u + v) * 5), 0.0, 255.0));
        }
    }
    return image;
}

QImage runsImage(int width, int height)
{
    // The colour index steps every 37 columns and every 5 rows, so (37, 0) and (0, 5) are both
    // blue and (37, 5) is white.
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 128, 0)};
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[((x / 37) + (y / 5)) % 4]);
    return image;
}

QImage noiseImage(int width, int height, int colours)
{
    // A fixed seed gives the same noise on every run, so sizes of encoded output can be compared
    // across runs.
    std::mt19937 random(12345);
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // `colours` must be positive, since the modulo divides by it; each index gets its own
            // red and green while it stays below 256.
            const int i = int(random() % unsigned(colours));
            image.setPixel(x, y, qRgb(i, 255 - i, (i * 7) & 0xFF));
        }
    return image;
}

namespace {

// A cursor over the caller's bytes, kept in giflib's `UserData` so each read continues where the
// last one stopped.
struct Reader {
    const QByteArray* bytes;
    qsizetype at;
};

int readBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    // The request is cut to the bytes left, so at the end 0 comes back and giflib sees a short
    // read instead of reading past the array.
    const qsizetype n = std::min<qsizetype>(length, reader->bytes->size() - reader->at);
    std::memcpy(into, reader->bytes->constData() + reader->at, std::size_t(n));
    reader->at += n;
    return int(n);
}

} // namespace

std::optional<DecodedGif> decodeGifWithGiflib(const QByteArray& bytes)
{
    Reader reader{&bytes, 0};
    int error = 0;
    // On a bad header `DGifOpen` gives null and nothing needs closing; otherwise every read giflib
    // makes goes through `readBytes` with `reader`.
    GifFileType* gif = DGifOpen(&reader, readBytes, &error);
    if (!gif)
        return std::nullopt;
    std::optional<DecodedGif> out;
    // A GIF with no global colour map, for example one that only has local tables, gives no
    // result.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0 && gif->SColorMap) {
        const SavedImage& image = gif->SavedImages[0];
        DecodedGif decoded;
        decoded.width = image.ImageDesc.Width;
        decoded.height = image.ImageDesc.Height;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            decoded.palette.push_back(qRgb(c.Red, c.Green, c.Blue));
        }
        // The raster holds one byte per pixel, width × height of them, row by row.
        decoded.indices.assign(image.RasterBits, image.RasterBits + decoded.width * decoded.height);
        GraphicsControlBlock control;
        // The transparent index is kept only when image 0 has a control block that names one.
        if (DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK && control.TransparentColor != NO_TRANSPARENT_COLOR)
            decoded.transparentIndex = control.TransparentColor;
        out = std::move(decoded);
    }
    // The handle is closed on both paths; `out` stays empty unless the decode succeeded.
    DGifCloseFile(gif, &error);
    return out;
}

} // namespace brevora::test

// fontconfig keeps a few caches for the life of the process; they are not
// leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer takes this string as its default suppressions, one rule per line.
    return "leak:libfontconfig.so\n";
}
