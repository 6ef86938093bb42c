#include "imports/MagickDecoder.h"

#include "imports/PictureLimits.h"

#include <cstdio>
#include <dlfcn.h>
#include <cstring>
#include <mutex>
#include <sys/types.h>

#include <magick/api.h>

namespace brevora {

namespace {

// The library is opened the first time a picture needs it, not when the program starts:
// it brings several dozen coder libraries whose loading would slow every start of the
// program and of brevora-cli.
#define BREVORA_MAGICK_FUNCTIONS(X)                                                           \
    X(GetExceptionInfo) X(DestroyExceptionInfo) X(CloneImageInfo) X(DestroyImageInfo)         \
    X(DestroyImageList) X(GetMagickInfo) X(PingBlob) X(BlobToImage) X(TransformColorspace)    \
    X(AcquireImagePixels) X(InitializeMagickEx) X(SetWarningHandler) X(SetErrorHandler)       \
    X(SetMagickResourceLimit)

struct MagickApi {
#define BREVORA_MAGICK_POINTER(name) decltype(&::name) name = nullptr;
    BREVORA_MAGICK_FUNCTIONS(BREVORA_MAGICK_POINTER)
#undef BREVORA_MAGICK_POINTER
};

// The library's functions, or nothing when it cannot be opened (then no picture of its
// formats can be read, as for a damaged file).
const MagickApi* loadMagick()
{
    void* library = ::dlopen(BREVORA_MAGICK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "Brevora: %s\n", ::dlerror());
        return nullptr;
    }
    static MagickApi api;
#define BREVORA_MAGICK_SYMBOL(name)                                                            \
    api.name = reinterpret_cast<decltype(api.name)>(::dlsym(library, #name));                  \
    if (!api.name)                                                                             \
        return nullptr;
    BREVORA_MAGICK_FUNCTIONS(BREVORA_MAGICK_SYMBOL)
#undef BREVORA_MAGICK_SYMBOL
    return &api;
}

const MagickApi* magickApi()
{
    static const MagickApi* const api = loadMagick();
    return api;
}

// Only called once magickApi() has been found.
const MagickApi& api() { return *magickApi(); }


void quietWarning(const ExceptionType, const char*, const char*) {}
void quietError(const ExceptionType, const char*, const char*) {}

struct ExceptionGuard {
    ExceptionInfo info;
    ExceptionGuard() { api().GetExceptionInfo(&info); }
    ~ExceptionGuard() { api().DestroyExceptionInfo(&info); }
    // A warning about a damaged file means part of the picture is missing.
    bool failed() const
    {
        return info.severity >= ErrorException || info.severity == CorruptImageWarning;
    }
};

struct ImageInfoGuard {
    ImageInfo* info;
    explicit ImageInfoGuard(const char* format) : info(api().CloneImageInfo(nullptr))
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
            api().DestroyImageInfo(info);
    }
};

struct ImageGuard {
    Image* image;
    explicit ImageGuard(Image* image) : image(image) {}
    ~ImageGuard()
    {
        if (image)
            api().DestroyImageList(image);
    }
};

bool formatReadable(const char* format)
{
    ExceptionGuard exception;
    const MagickInfo* magick = api().GetMagickInfo(format, &exception.info);
    return magick && magick->decoder;
}

// Header first: refuse pictures beyond the limits before any pixel buffer.
bool headerWithinLimits(const ImageInfo* info, const QByteArray& bytes)
{
    ExceptionGuard exception;
    ImageGuard pinged(api().PingBlob(info, bytes.constData(), size_t(bytes.size()), &exception.info));
    if (!pinged.image || exception.failed())
        return false;
    return pictureSizeAllowed(pinged.image->columns, pinged.image->rows);
}

bool copyPixels(Image* image, QImage& bitmap)
{
    if (image->colorspace != RGBColorspace && !api().TransformColorspace(image, RGBColorspace))
        return false;
    const int width = int(image->columns);
    const int height = int(image->rows);
    QImage out(width, height, QImage::Format_RGB888);
    if (out.isNull())
        return false;
    const bool matte = image->matte;
    ExceptionGuard exception;
    for (int y = 0; y < height; ++y) {
        const PixelPacket* pixel = api().AcquireImagePixels(image, 0, y, image->columns, 1, &exception.info);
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

bool ensureMagick()
{
    if (!magickApi())
        return false;
    static std::once_flag once;
    std::call_once(once, [] {
        ExceptionInfo exception;
        api().GetExceptionInfo(&exception);
        // The program keeps its own signal handling.
        api().InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &exception);
        api().DestroyExceptionInfo(&exception);
        api().SetWarningHandler(quietWarning);
        api().SetErrorHandler(quietError);
        api().SetMagickResourceLimit(PixelsResource, kMaxPicturePixels);
        api().SetMagickResourceLimit(WidthResource, kMaxPictureSide);
        api().SetMagickResourceLimit(HeightResource, kMaxPictureSide);
        api().SetMagickResourceLimit(MemoryResource, kMaxDecoderMemoryBytes);
        api().SetMagickResourceLimit(MapResource, kMaxDecoderMemoryBytes);
        api().SetMagickResourceLimit(DiskResource, 0);
        api().SetMagickResourceLimit(ReadResource, kMaxDecoderMemoryBytes);
    });
    return true;
}

bool decodeWithMagick(const QByteArray& bytes, const char* format, QImage& bitmap)
{
    if (bytes.isEmpty())
        return false;
    if (!ensureMagick() || !formatReadable(format))
        return false;
    ImageInfoGuard info(format);
    if (!info.info || !headerWithinLimits(info.info, bytes))
        return false;
    ExceptionGuard exception;
    ImageGuard decoded(api().BlobToImage(info.info, bytes.constData(), size_t(bytes.size()), &exception.info));
    // The decoded picture may differ from what the header promised.
    if (!decoded.image || exception.failed()
        || !pictureSizeAllowed(decoded.image->columns, decoded.image->rows))
        return false;
    return copyPixels(decoded.image, bitmap);
}

} // namespace brevora
