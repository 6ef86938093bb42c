#pragma once
// Lists of name=value entries (meta tags, hidden fields, list items, linked words).
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

struct NameValue {
    std::string_view name;  // before the first "="; the whole entry when it has none
    std::string_view value; // after the first "="; empty when it has none
    bool hasSeparator = false;
};

NameValue splitNameValue(std::string_view entry);

// The value of the first entry with a "=" whose name equals `name`, letter case
// ignored; empty when there is none.
std::string_view valueOfName(const std::vector<std::string>& list, std::string_view name);

} // namespace brevora
