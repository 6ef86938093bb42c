/*
 * Case-insensitive comparison and search helpers that fold each byte with std::tolower. Each char
 * is first cast to unsigned char, because passing a negative char value to tolower is undefined.
 */
#include "builder/notation/IgnoringCase.h"

#include <algorithm>
#include <cctype>

namespace brevora {

namespace {
bool sameIgnoringCase(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because the three-iterator std::equal reads as many characters
    // of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameIgnoringCase);
}

std::size_t findIgnoringCase(std::string_view text, std::string_view what, std::size_t from)
{
    // An empty needle gives npos rather than from. A from past the end gives npos rather than an
    // iterator beyond text; from equal to the size searches an empty range and also gives npos.
    if (what.empty() || from > text.size())
        return std::string_view::npos;
    const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), what.begin(),
                                what.end(), sameIgnoringCase);
    return it == text.end() ? std::string_view::npos : static_cast<std::size_t>(it - text.begin());
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string asciiLower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace brevora
