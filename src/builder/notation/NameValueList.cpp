/*
 * Splits name=value entries at their first "=" into views of the entry itself, so the results are
 * valid only while the entry's string lives. For example, "Keywords=a=b" gives the name "Keywords"
 * and the value "a=b".
 */
#include "builder/notation/NameValueList.h"

#include "builder/notation/IgnoringCase.h"

namespace brevora {

NameValue splitNameValue(std::string_view entry)
{
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos)
        return {entry, {}, false};
    return {entry.substr(0, eq), entry.substr(eq + 1), true};
}

std::string_view valueOfName(const std::vector<std::string>& list, std::string_view name)
{
    for (const std::string& entry : list) {
        const NameValue nv = splitNameValue(entry);
        if (nv.hasSeparator && equalsIgnoringCase(nv.name, name))
            return nv.value;
    }
    return {};
}

} // namespace brevora
