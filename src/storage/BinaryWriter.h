#pragma once
// Appends little-endian values to a byte buffer. Document records are built in memory
// and written to disk in one go.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace brevora {

// Stores v as a little-endian int in the four bytes at p.
inline void storeI32(char* p, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Appends v as a little-endian int.
inline void appendI32(std::string& out, std::int32_t v)
{
    char b[4];
    storeI32(b, v);
    out.append(b, 4);
}

class BinaryWriter {
public:
    void i32(std::int32_t v) { appendI32(buf_, v); }

    void u8(std::uint8_t v) { buf_.push_back(static_cast<char>(v)); }

    void f64(double v)
    {
        std::uint64_t u;
        static_assert(sizeof u == sizeof v);
        std::memcpy(&u, &v, sizeof u);
        for (int i = 0; i < 8; ++i)
            buf_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    }

    void bytes(std::string_view b) { buf_.append(b.data(), b.size()); }
    void zeros(std::size_t n) { buf_.append(n, '\0'); }

    // Overwrites four bytes already written at pos.
    void patchI32(std::size_t pos, std::int32_t v) { storeI32(buf_.data() + pos, v); }

    std::size_t size() const { return buf_.size(); }
    // The buffer itself, for helpers that append to a std::string.
    std::string& raw() { return buf_; }
    const std::string& buffer() const { return buf_; }
    std::string take() { return std::move(buf_); }

private:
    std::string buf_;
};

} // namespace brevora
