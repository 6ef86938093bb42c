/*
 * Reads "name=value" entries, splitting each at its first "=" and matching names without regard to
 * ASCII case.
 */
#include "builder/NameValueList.h"

#include <cctype>

namespace brevora {

NameValue splitNameValue(std::string_view entry)
{
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos)
        return {entry, {}, false};
    // The value may hold more "=" signs: "a=b=c" gives name "a" and value "b=c".
    return {entry.substr(0, eq), entry.substr(eq + 1), true};
}

namespace {
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::string_view valueOfName(const std::vector<std::string>& list, std::string_view name)
{
    for (const std::string& entry : list) {
        const NameValue nv = splitNameValue(entry);
        // The first matching entry wins. The returned view points into the list's string, and a
        // missing name gives the same empty view as an empty value.
        if (nv.hasSeparator && equalsIgnoringCase(nv.name, name))
            return nv.value;
    }
    return {};
}

} // namespace brevora
