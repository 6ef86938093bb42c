#pragma once
// Counted strings and string lists: the storage form of every variable-length
// text in document and record files.
//
//   counted string: int L, int P (L rounded up to a multiple of 4; 0 for an
//                   empty string), then L bytes followed by P - L zero bytes
//   string list:    int N, then N counted strings
//
// Integers are 32-bit little-endian. A reader takes the first L bytes (at
// most P), cuts them at the first zero byte and trims leading and trailing
// blanks and control characters (every byte up to and including space).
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

void writeInt32(std::string& out, std::int32_t value);
void writeString(std::string& out, std::string_view text);
void writeStringList(std::string& out, const std::vector<std::string>& list);

// Nothing when the buffer ends early or the lengths are impossible.
std::optional<std::string> readString(ByteReader& in);
std::optional<std::vector<std::string>> readStringList(ByteReader& in);

// Removes leading and trailing bytes up to and including space.
std::string trimmed(std::string_view text);

} // namespace StringReaderWriter
} // namespace brevora
