#pragma once
// Strings in document and record files.
//
// Counted string: int L (length in bytes), int P (L rounded up to a multiple of 4), then
// P bytes: the string and P - L zero bytes. An empty string is two zero ints.
// String list: int N, then N counted strings.
// Fixed character field (char[n]): a NUL-terminated string, the rest of the field zero;
// a longer value is cut to n - 1 bytes without splitting a UTF-8 sequence.
//
// Every string read from a document is trimmed of surrounding blanks and control
// characters (every byte up to and including the space).
#include "storage/BinaryWriter.h"
#include "storage/BoundedReader.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevora {

struct StringReaderWriter {
    // Bytes a counted string of L bytes occupies after its two ints.
    static std::size_t paddedLength(std::size_t length) { return (length + 3) & ~std::size_t(3); }

    static void write(BinaryWriter& w, std::string_view s);
    static std::string read(BoundedReader& r);

    static void writeList(BinaryWriter& w, const std::vector<std::string>& list);
    static std::vector<std::string> readList(BoundedReader& r);

    static void writeFixed(BinaryWriter& w, std::string_view s, std::size_t fieldSize);
    static std::string readFixed(BoundedReader& r, std::size_t fieldSize);

    // The string without leading and trailing bytes <= ' '.
    static std::string trim(std::string_view s);
    // The string as a char[fieldSize] field holds it: at most fieldSize - 1 bytes, cut
    // before a UTF-8 sequence that would not fit whole.
    static std::string cutToField(std::string_view s, std::size_t fieldSize);
};

} // namespace brevora
