#pragma once
// Comparing and searching text with ASCII letter case ignored (tag names, URL schemes,
// file extensions, list entry names).
#include <cstddef>
#include <string>
#include <string_view>

namespace brevora {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Where `what` first occurs in text at or after `from`; npos when it does not, or
// when `what` is empty.
std::size_t findIgnoringCase(std::string_view text, std::string_view what, std::size_t from = 0);

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The text with its ASCII capitals made small.
std::string asciiLower(std::string text);

} // namespace brevora
