// Fuzzes the EPS preview reader and the decode of the TIFF preview it finds. Whatever
// the bytes, reading ends in a picture or a failure, never a crash, hang or oversized
// allocation. A preview is the part of the file its 30-byte header points to, never
// beyond the file's end; a picture decoded from it is 24-bit and within the decode
// limits.
#include "imports/EpsPreview.h"
#include "imports/MagickDecoder.h"
#include "imports/PictureLimits.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace brevora;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "EPS preview fuzz: %s\n", what);
    std::abort();
}

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QByteArray> preview = epsTiffPreview(file);
    if (!preview)
        return 0;
    const std::uint64_t offset = le32(data + 20);
    const std::uint64_t length = le32(data + 24);
    if (preview->isEmpty() || offset < 30 || offset + length > size || std::uint64_t(preview->size()) != length
        || *preview != file.mid(qsizetype(offset), qsizetype(length)))
        fail("the preview is not the part of the file the header points to");

    QImage bitmap;
    if (!decodeWithMagick(*preview, "TIFF", bitmap))
        return 0;
    if (bitmap.format() != QImage::Format_RGB888 || !pictureSizeAllowed(bitmap.width(), bitmap.height()))
        fail("the decoded preview is not a 24-bit picture within the decode limits");
    return 0;
}
