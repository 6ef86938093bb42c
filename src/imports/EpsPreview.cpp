/*
 * Extracts the embedded TIFF preview from a binary EPS file by checking its magic bytes and
 * reading the preview's offset and length from the header.
 */
#include "imports/EpsPreview.h"

#include "model/CheckedArithmetic.h"

#include <cstdint>

namespace brevora {

namespace {

constexpr qsizetype kHeaderSize = 30;
constexpr unsigned char kMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};

// The caller must ensure four bytes exist at `at`; the 30-byte size check gives that for offsets
// 20 and 24.
std::uint32_t readLe32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

} // namespace

std::optional<QByteArray> epsTiffPreview(const QByteArray& file)
{
    if (file.size() < kHeaderSize)
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (static_cast<unsigned char>(file[i]) != kMagic[i])
            return std::nullopt;
    const std::uint32_t offset = readLe32(file, 20);
    const std::uint32_t length = readLe32(file, 24);
    // checkedSum keeps offset + length from overflowing. Example: offset 30, length 100 needs a
    // file of at least 130 bytes.
    const std::optional<qsizetype> end = checkedSum<qsizetype>(offset, length);
    if (offset < std::uint32_t(kHeaderSize) || length == 0 || !end || *end > file.size())
        return std::nullopt;
    return file.mid(qsizetype(offset), qsizetype(length));
}

} // namespace brevora
