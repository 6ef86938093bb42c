#include "imports/MagickDecoder.h"

#include "imports/PictureLimits.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/types.h>

#include <magick/api.h>

namespace brevora {

namespace {

void quietWarning(const ExceptionType, const char*, const char*) {}
void quietError(const ExceptionType, const char*, const char*) {}

struct ExceptionGuard {
    ExceptionInfo info;
    ExceptionGuard() { GetExceptionInfo(&info); }
    ~ExceptionGuard() { DestroyExceptionInfo(&info); }
    // A warning about a damaged file means part of the picture is missing.
    bool failed() const
    {
        return info.severity >= ErrorException || info.severity == CorruptImageWarning;
    }
};

struct ImageInfoGuard {
    ImageInfo* info;
    explicit ImageInfoGuard(const char* format) : info(CloneImageInfo(nullptr))
    {
        if (!info)
            return;
        // Only the first frame of a multi-page or animated file. Photo CD
        // files hold one picture and use the frame number for a resolution.
        if (std::strcmp(format, "PCD") != 0) {
            info->subimage = 0;
            info->subrange = 1;
        }
        // The "FORMAT:" prefix makes the library trust the format instead
        // of guessing it from the content.
        std::snprintf(info->magick, sizeof info->magick, "%s", format);
        std::snprintf(info->filename, sizeof info->filename, "%s:", format);
    }
    ~ImageInfoGuard()
    {
        if (info)
            DestroyImageInfo(info);
    }
};

struct ImageGuard {
    Image* image;
    explicit ImageGuard(Image* image) : image(image) {}
    ~ImageGuard()
    {
        if (image)
            DestroyImageList(image);
    }
};

bool formatReadable(const char* format)
{
    ExceptionGuard exception;
    const MagickInfo* magick = GetMagickInfo(format, &exception.info);
    return magick && magick->decoder;
}

// Header first: refuse pictures beyond the limits before any pixel buffer.
bool headerWithinLimits(const ImageInfo* info, const QByteArray& bytes)
{
    ExceptionGuard exception;
    ImageGuard pinged(PingBlob(info, bytes.constData(), size_t(bytes.size()), &exception.info));
    if (!pinged.image || exception.failed())
        return false;
    return pictureSizeAllowed(pinged.image->columns, pinged.image->rows);
}

bool copyPixels(Image* image, QImage& bitmap)
{
    if (image->colorspace != RGBColorspace && !TransformColorspace(image, RGBColorspace))
        return false;
    const int width = int(image->columns);
    const int height = int(image->rows);
    QImage out(width, height, QImage::Format_RGB888);
    if (out.isNull())
        return false;
    const bool matte = image->matte;
    ExceptionGuard exception;
    for (int y = 0; y < height; ++y) {
        const PixelPacket* pixel = AcquireImagePixels(image, 0, y, image->columns, 1, &exception.info);
        if (!pixel)
            return false;
        uchar* line = out.scanLine(y);
        for (int x = 0; x < width; ++x, ++pixel, line += 3) {
            int red = ScaleQuantumToChar(pixel->red);
            int green = ScaleQuantumToChar(pixel->green);
            int blue = ScaleQuantumToChar(pixel->blue);
            if (matte) {
                const int alpha = 255 - ScaleQuantumToChar(pixel->opacity);
                red = (red * alpha + 255 * (255 - alpha) + 127) / 255;
                green = (green * alpha + 255 * (255 - alpha) + 127) / 255;
                blue = (blue * alpha + 255 * (255 - alpha) + 127) / 255;
            }
            line[0] = uchar(red);
            line[1] = uchar(green);
            line[2] = uchar(blue);
        }
    }
    bitmap = std::move(out);
    return true;
}

} // namespace

void ensureMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ExceptionInfo exception;
        GetExceptionInfo(&exception);
        // The program keeps its own signal handling.
        InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        DestroyExceptionInfo(&exception);
        SetWarningHandler(quietWarning);
        SetErrorHandler(quietError);
        SetMagickResourceLimit(PixelsResource, kMaxPicturePixels);
        SetMagickResourceLimit(WidthResource, kMaxPictureSide);
        SetMagickResourceLimit(HeightResource, kMaxPictureSide);
        SetMagickResourceLimit(MemoryResource, kMaxDecoderMemoryBytes);
        SetMagickResourceLimit(MapResource, kMaxDecoderMemoryBytes);
        SetMagickResourceLimit(DiskResource, 0);
        SetMagickResourceLimit(ReadResource, kMaxDecoderMemoryBytes);
    });
}

bool decodeWithMagick(const QByteArray& bytes, const char* format, QImage& bitmap)
{
    if (bytes.isEmpty())
        return false;
    ensureMagick();
    if (!formatReadable(format))
        return false;
    ImageInfoGuard info(format);
    if (!info.info || !headerWithinLimits(info.info, bytes))
        return false;
    ExceptionGuard exception;
    ImageGuard decoded(BlobToImage(info.info, bytes.constData(), size_t(bytes.size()), &exception.info));
    // The decoded picture may differ from what the header promised.
    if (!decoded.image || exception.failed()
        || !pictureSizeAllowed(decoded.image->columns, decoded.image->rows))
        return false;
    return copyPixels(decoded.image, bitmap);
}

} // namespace brevora
