#include "storage/StringReaderWriter.h"

#include <algorithm>

namespace brevora {

bool ByteReader::readInt32(std::int32_t& value)
{
    if (remaining() < 4)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(data_ + pos_);
    value = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                      std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    pos_ += 4;
    return true;
}

bool ByteReader::readBytes(size_t count, std::string& out)
{
    if (remaining() < count)
        return false;
    out.assign(data_ + pos_, count);
    pos_ += count;
    return true;
}

bool ByteReader::skip(size_t count)
{
    if (remaining() < count)
        return false;
    pos_ += count;
    return true;
}

namespace StringReaderWriter {

void writeInt32(std::string& out, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    const char bytes[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF),
                           char(v >> 24 & 0xFF)};
    out.append(bytes, 4);
}

void writeString(std::string& out, std::string_view text)
{
    const auto length = static_cast<std::int32_t>(text.size());
    const std::int32_t padded = (length + 3) / 4 * 4;
    writeInt32(out, length);
    writeInt32(out, padded);
    out.append(text);
    out.append(size_t(padded - length), '\0');
}

void writeStringList(std::string& out, const std::vector<std::string>& list)
{
    writeInt32(out, static_cast<std::int32_t>(list.size()));
    for (const auto& text : list)
        writeString(out, text);
}

std::optional<std::string> readString(ByteReader& in)
{
    std::int32_t length = 0, padded = 0;
    if (!in.readInt32(length) || !in.readInt32(padded) || length < 0 || padded < 0)
        return std::nullopt;
    std::string bytes;
    if (!in.readBytes(size_t(padded), bytes))
        return std::nullopt;
    bytes.resize(std::min(bytes.size(), size_t(length)));
    if (const size_t zero = bytes.find('\0'); zero != std::string::npos)
        bytes.resize(zero);
    return trimmed(bytes);
}

std::optional<std::vector<std::string>> readStringList(ByteReader& in)
{
    std::int32_t count = 0;
    // Each string takes at least 8 bytes: a count beyond that is corrupt.
    if (!in.readInt32(count) || count < 0 || size_t(count) > in.remaining() / 8)
        return std::nullopt;
    std::vector<std::string> list;
    list.reserve(size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        auto text = readString(in);
        if (!text)
            return std::nullopt;
        list.push_back(std::move(*text));
    }
    return list;
}

std::string trimmed(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace StringReaderWriter
} // namespace brevora
