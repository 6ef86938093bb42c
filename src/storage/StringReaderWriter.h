#pragma once
// Strings in document and record files.
//
//   counted string: int L (length in bytes), int P (L rounded up to a multiple of 4; 0
//                   for an empty string), then L bytes followed by P - L zero bytes.
//                   An empty string is two zero ints.
//   string list:    int N, then N counted strings
//   fixed field:    char[n] holding a NUL-terminated string, the rest of the field zero;
//                   a longer value is cut to n - 1 bytes without splitting a UTF-8
//                   sequence
//
// Integers are 32-bit little-endian. A reader takes the first L bytes (at most P), cuts
// them at the first zero byte and trims leading and trailing blanks and control
// characters (every byte up to and including space): every string read from a document
// or record file is trimmed this way.
//
// Two kinds of reader use these rules: ByteReader returns false or nothing at the first
// impossible value (small records such as the site info file), BoundedReader throws a
// FormatError that carries the message for the user (the document reader).
#include "storage/BinaryWriter.h"
#include "storage/BoundedReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

// Reads little-endian values from a byte buffer; every read is checked
// against the end of the buffer.
class ByteReader {
public:
    ByteReader(const char* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(std::string_view bytes) : ByteReader(bytes.data(), bytes.size()) {}

    bool readInt32(std::int32_t& value);
    bool readBytes(size_t count, std::string& out);
    bool skip(size_t count);
    size_t position() const { return pos_; }
    size_t remaining() const { return size_ - pos_; }
    bool atEnd() const { return pos_ == size_; }

private:
    const char* data_;
    size_t size_;
    size_t pos_ = 0;
};

namespace StringReaderWriter {

// Bytes a counted string of L bytes occupies after its two ints.
inline std::size_t paddedLength(std::size_t length) { return (length + 3) & ~std::size_t(3); }

void writeInt32(std::string& out, std::int32_t value);
void writeString(std::string& out, std::string_view text);
void writeStringList(std::string& out, const std::vector<std::string>& list);

// Nothing when the buffer ends early or the lengths are impossible.
std::optional<std::string> readString(ByteReader& in);
std::optional<std::vector<std::string>> readStringList(ByteReader& in);

// Removes leading and trailing bytes up to and including space.
std::string trimmed(std::string_view text);

// The text a reader takes from the stored bytes of a string: at most the first length
// bytes, cut at the first zero byte, trimmed.
std::string storedText(std::string_view bytes, std::size_t length);

// The same for BinaryWriter and BoundedReader; the readers throw FormatError.
void write(BinaryWriter& w, std::string_view text);
std::string read(BoundedReader& r);
void writeList(BinaryWriter& w, const std::vector<std::string>& list);
std::vector<std::string> readList(BoundedReader& r);

void writeFixed(BinaryWriter& w, std::string_view text, std::size_t fieldSize);
std::string readFixed(BoundedReader& r, std::size_t fieldSize);

// The string as a char[fieldSize] field holds it: at most fieldSize - 1 bytes, cut
// before a UTF-8 sequence that would not fit whole, and at a zero byte.
std::string cutToField(std::string_view text, std::size_t fieldSize);

} // namespace StringReaderWriter
} // namespace brevora
