#include "storage/StringReaderWriter.h"

namespace brevora {

namespace {
// The smallest a counted string can be: its two ints.
constexpr std::size_t kMinCountedString = 8;
} // namespace

void StringReaderWriter::write(BinaryWriter& w, std::string_view s)
{
    // Strings are held in memory and nothing in a document comes near 2 GB.
    const std::size_t padded = paddedLength(s.size());
    w.i32(static_cast<std::int32_t>(s.size()));
    w.i32(static_cast<std::int32_t>(padded));
    w.bytes(s);
    w.zeros(padded - s.size());
}

std::string StringReaderWriter::read(BoundedReader& r)
{
    const std::int32_t length = r.i32();
    const std::int32_t padded = r.i32();
    if (length < 0)
        throw FormatError::bad("string length", length);
    if (padded < length)
        throw FormatError::bad("padded string length", padded);
    std::string_view bytes = r.bytes(static_cast<std::size_t>(padded));
    return trim(bytes.substr(0, static_cast<std::size_t>(length)));
}

void StringReaderWriter::writeList(BinaryWriter& w, const std::vector<std::string>& list)
{
    w.i32(static_cast<std::int32_t>(list.size()));
    for (const std::string& s : list)
        write(w, s);
}

std::vector<std::string> StringReaderWriter::readList(BoundedReader& r)
{
    const std::int32_t n = r.i32();
    r.requireItems(n, kMinCountedString, "string list count");
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        list.push_back(read(r));
    return list;
}

void StringReaderWriter::writeFixed(BinaryWriter& w, std::string_view s, std::size_t fieldSize)
{
    const std::string cut = cutToField(s, fieldSize);
    w.bytes(cut);
    w.zeros(fieldSize - cut.size());
}

std::string StringReaderWriter::readFixed(BoundedReader& r, std::size_t fieldSize)
{
    std::string_view field = r.bytes(fieldSize);
    const std::size_t nul = field.find('\0');
    return trim(field.substr(0, nul));
}

std::string StringReaderWriter::trim(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string StringReaderWriter::cutToField(std::string_view s, std::size_t fieldSize)
{
    if (fieldSize == 0)
        return {};
    // A NUL inside the value ends it, as it would in the field.
    s = s.substr(0, s.find('\0'));
    if (s.size() < fieldSize)
        return std::string(s);
    std::size_t cut = fieldSize - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the sequence
    // that would be split, and cut before it.
    if (cut < s.size() && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) {
        std::size_t lead = cut;
        while (lead > 0 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80)
            --lead;
        if ((static_cast<unsigned char>(s[lead]) & 0xC0) == 0xC0)
            cut = lead;
    }
    return std::string(s.substr(0, cut));
}

} // namespace brevora
