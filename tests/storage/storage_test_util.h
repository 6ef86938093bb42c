/*
 * Little-endian 32-bit helpers for building and inspecting stored bytes in the storage tests, plus
 * two InstalledFonts implementations: one that reports a fixed set of families, and one that says
 * yes to any family while listing none.
 */
#pragma once
// Helpers shared by the storage tests.
#include "model/TextContent.h"

#include <cstdint>
#include <set>
#include <string>

namespace brevora::test {

// Joins four bytes starting at off, low byte first. b.at throws std::out_of_range when fewer than
// four bytes remain.
inline std::int32_t le32(const std::string& b, std::size_t off)
{
    return static_cast<std::int32_t>(std::uint32_t(std::uint8_t(b.at(off))) | (std::uint32_t(std::uint8_t(b.at(off + 1))) << 8)
                                     | (std::uint32_t(std::uint8_t(b.at(off + 2))) << 16)
                                     | (std::uint32_t(std::uint8_t(b.at(off + 3))) << 24));
}

// Overwrites in place, low byte first, so b must already hold off+4 bytes.
inline void put32(std::string& b, std::size_t off, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(off + i) = static_cast<char>((std::uint32_t(v) >> (8 * i)) & 0xFF);
}

// For example, -2 gives FE FF FF FF.
inline std::string leBytes(std::int32_t v)
{
    std::string b(4, '\0');
    put32(b, 0, v);
    return b;
}

// A machine with exactly these font families.
class FakeFonts : public InstalledFonts {
public:
    explicit FakeFonts(std::set<std::string> names) : names_(std::move(names)) {}
    bool has(const std::string& f) const override { return names_.count(f) != 0; }
    // The family names come out sorted, because std::set keeps them in order.
    std::vector<std::string> families() const override { return {names_.begin(), names_.end()}; }

private:
    std::set<std::string> names_;
};

// Every font installed: no missing-font question.
inline const InstalledFonts& allFonts()
{
    class All : public InstalledFonts {
    public:
        bool has(const std::string&) const override { return true; }
        std::vector<std::string> families() const override { return {}; }
    };
    // Function-local static: every caller shares one instance, built on the first call.
    static All all;
    return all;
}

} // namespace brevora::test
