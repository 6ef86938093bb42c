/*
 * Reads and writes counted strings, string lists and fixed char fields along two paths. The
 * ByteReader path reports failure as false or nullopt, and the BinaryWriter/BoundedReader path
 * throws FormatError. Every read ends in storedText, so each string is cut at its length and at a
 * zero byte, then trimmed.
 */
#include "storage/StringReaderWriter.h"

#include "model/CheckedArithmetic.h"
#include "settings/TrimmedText.h"

#include <algorithm>

namespace brevora {

bool ByteReader::readInt32(std::int32_t& value)
{
    // When fewer than four bytes remain, nothing is read and pos_ stays where it was, so a failed
    // read consumes nothing.
    if (remaining() < 4)
        return false;
    value = loadI32(data_ + pos_);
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

namespace {
// The smallest a counted string can be: its two ints.
constexpr std::size_t kMinCountedString = 8;
} // namespace

void writeInt32(std::string& out, std::int32_t value) { appendI32(out, value); }

void writeString(std::string& out, std::string_view text)
{
    // Strings are held in memory and nothing in a document comes near 2 GB.
    const std::size_t padded = paddedLength(text.size());
    writeInt32(out, static_cast<std::int32_t>(text.size()));
    writeInt32(out, static_cast<std::int32_t>(padded));
    out.append(text);
    // The padding makes the text a multiple of four bytes: 5 bytes of text give padded 8, so three
    // zero bytes follow.
    out.append(padded - text.size(), '\0');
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
    // Negative lengths fail here, but a length larger than padded is accepted; storedText then
    // uses only the padded bytes that were read.
    if (!in.readInt32(length) || !in.readInt32(padded) || length < 0 || padded < 0)
        return std::nullopt;
    std::string bytes;
    if (!in.readBytes(size_t(padded), bytes))
        return std::nullopt;
    return storedText(bytes, size_t(length));
}

std::optional<std::vector<std::string>> readStringList(ByteReader& in)
{
    std::int32_t count = 0;
    if (!in.readInt32(count))
        return std::nullopt;
    // Each string takes at least 8 bytes: a count beyond that (or below 0) is corrupt.
    const std::optional<std::size_t> least = checkedProduct<std::size_t>(count, kMinCountedString);
    // With a count of 100, at least 800 bytes must remain, so a damaged count fails here before
    // reserve can allocate for it.
    if (!least || *least > in.remaining())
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

std::string trimmed(std::string_view text) { return trimmedText(text); }

std::string storedText(std::string_view bytes, std::size_t length)
{
    bytes = bytes.substr(0, std::min(bytes.size(), length));
    // The length cut comes before the zero-byte cut. For example, bytes "ab\0c" with length 4 give
    // "ab", and a zero byte beyond the length has no effect.
    return trimmed(bytes.substr(0, bytes.find('\0')));
}

void write(BinaryWriter& w, std::string_view text) { writeString(w.raw(), text); }

std::string read(BoundedReader& r)
{
    const std::int32_t length = r.i32();
    const std::int32_t padded = r.i32();
    if (length < 0)
        throw FormatError::bad("string length", length);
    // Unlike readString, padded must cover length. All padded bytes are consumed, so the next
    // field starts after the padding.
    if (padded < length)
        throw FormatError::bad("padded string length", padded);
    return storedText(r.bytes(static_cast<std::size_t>(padded)), static_cast<std::size_t>(length));
}

void writeList(BinaryWriter& w, const std::vector<std::string>& list) { writeStringList(w.raw(), list); }

std::vector<std::string> readList(BoundedReader& r)
{
    const std::int32_t n = r.i32();
    r.requireItems(n, kMinCountedString, "string list count");
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i)
        list.push_back(read(r));
    return list;
}

void writeFixed(BinaryWriter& w, std::string_view text, std::size_t fieldSize)
{
    const std::string cut = cutToField(text, fieldSize);
    w.bytes(cut);
    // For a non-zero fieldSize, cutToField returns fewer than fieldSize bytes, so at least one
    // zero byte follows and the field stays terminated.
    w.zeros(fieldSize - cut.size());
}

std::string readFixed(BoundedReader& r, std::size_t fieldSize)
{
    return storedText(r.bytes(fieldSize), fieldSize);
}

std::string cutToField(std::string_view text, std::size_t fieldSize)
{
    if (fieldSize == 0)
        return {};
    // A zero byte inside the value ends it, as it would in the field.
    text = text.substr(0, text.find('\0'));
    if (text.size() < fieldSize)
        return std::string(text);
    // Example: fieldSize 4 and text 'a','b',0xC3,0xA9,... give cut 3, which lands on the
    // continuation byte 0xA9. Stepping back reaches the lead 0xC3 at index 2, so "ab" is kept.
    std::size_t cut = fieldSize - 1;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the sequence
    // that would be split, and cut before it.
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        std::size_t lead = cut;
        while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80)
            --lead;
        if ((static_cast<unsigned char>(text[lead]) & 0xC0) == 0xC0)
            cut = lead;
    }
    return std::string(text.substr(0, cut));
}

} // namespace StringReaderWriter
} // namespace brevora
