#pragma once
// Reads little-endian values from a byte range and never past its end. Every count and
// length taken from a file is checked against the bytes that are left before anything
// is allocated for it, so a damaged or hostile file cannot make the reader allocate
// more than the file itself can back.
#include "model/Messenger.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace brevora {

// The little-endian int stored at p.
inline std::int32_t loadI32(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8)
                                     | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24));
}

// Thrown inside the storage readers when a file cannot be what it claims to be; the
// reader's entry point catches it and shows `message`. Never crosses the storage API.
struct FormatError {
    std::string message;
    MessageIcon icon = MessageIcon::Error;

    static FormatError unexpectedEnd();
    // "Bad <what> <value>. File may be damaged."
    static FormatError bad(std::string_view what, long long value);
};

class BoundedReader {
public:
    BoundedReader(const void* data, std::size_t size)
        : data_(static_cast<const unsigned char*>(data)), end_(size) {}

    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return end_ - pos_; }

    // Fails with "Unexpected end of file" unless n more bytes are there.
    void require(std::size_t n) const
    {
        if (n > remaining())
            throw FormatError::unexpectedEnd();
    }

    // Fails unless count items of at least minBytes each can still follow. Counts are
    // checked before anything is allocated for them.
    void requireItems(long long count, std::size_t minBytes, std::string_view what) const;

    // Reading stops at end (which must not lie past the current end).
    void limit(std::size_t end)
    {
        if (end < end_)
            end_ = end < pos_ ? pos_ : end;
    }

    std::int32_t i32()
    {
        require(4);
        const std::int32_t v = loadI32(data_ + pos_);
        pos_ += 4;
        return v;
    }

    std::uint8_t u8()
    {
        require(1);
        return data_[pos_++];
    }

    double f64();

    std::string_view bytes(std::size_t n)
    {
        require(n);
        std::string_view v(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return v;
    }

    void skip(std::size_t n)
    {
        require(n);
        pos_ += n;
    }

private:
    const unsigned char* data_;
    std::size_t end_;
    std::size_t pos_ = 0;
};

} // namespace brevora
