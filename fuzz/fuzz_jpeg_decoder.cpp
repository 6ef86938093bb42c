// Fuzzes the JPEG decoder. The first byte picks the smallest scale the caller accepts
// (full size, a half, a quarter as the proxy import asks, an eighth); the rest is the
// file. Whatever the bytes, decoding ends in a picture or a failure, never a crash, hang
// or oversized allocation. A picture comes only from a header within the decode limits,
// has the size that header gives, is 24-bit, and is no larger than the picture and no
// smaller than the scale asked for.
#include "imports/JpegDecoder.h"
#include "imports/PictureLimits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brevora;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "JPEG decoder fuzz: %s\n", what);
    std::abort();
}

bool fitsScale(int side, int fullSide, double scale)
{
    return side <= fullSide && side >= fullSide * scale - 1e-9;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr double kScales[] = {1.0, 0.5, 0.25, 0.125};
    const double scale = kScales[data[0] & 3];
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    QSize headerSize;
    const bool header = readJpegSize(bytes, headerSize);
    QImage bitmap;
    QSize fullSize;
    if (!decodeJpeg(bytes, bitmap, &fullSize, scale))
        return 0;
    if (!header || fullSize != headerSize)
        fail("the picture's size is not the size its header gives");
    if (!pictureSizeAllowed(fullSize.width(), fullSize.height()))
        fail("a picture beyond the decode limits was decoded");
    if (bitmap.format() != QImage::Format_RGB888)
        fail("the bitmap is not 24-bit");
    if (!fitsScale(bitmap.width(), fullSize.width(), scale) || !fitsScale(bitmap.height(), fullSize.height(), scale))
        fail("the bitmap's size does not fit the scale asked for");
    return 0;
}
