/*
 * Holds the page encodings as two vectors filled in parallel from one constant table, so a label
 * and its charset share an index. The user picks an encoding by its label, and the page head gets
 * charset(index).
 */
#include "builder/notation/PageEncodings.h"

namespace brevora {

namespace {
// One row of the table: both members point to string literals, which the constructor copies into
// std::string.
struct Encoding {
    const char* label;
    const char* charset;
};

// The labels keep the spellings users know from earlier versions.
constexpr Encoding kEncodings[PageEncodings::kCount] = {
    {"none", ""},
    {"Roman (ISO-8859-1)", "ISO-8859-1"},
    {"Roman (x-mac-roman)", "x-mac-roman"},
    {"Roman (windows-1252)", "windows-1252"},
    {"Arabic (windows-1256)", "windows-1256"},
    {"Arabic (ISO-8859-6)", "ISO-8859-6"},
    {"Baltic (windows-1250)", "windows-1250"},
    {"Central Europe (ISO-8859-6)", "ISO-8859-6"},
    {"Central Europe (x-mac-cebtraleurroman)", "x-mac-cebtraleurroman"},
    {"Cyrillic (KO18-R)", "KO18-R"},
    {"Cyrillic (windows-1251)", "windows-1251"},
    {"Cyrillic (ISO-8859-5)", "ISO-8859-5"},
    {"Cyrillic (x-mac-cyrillic)", "x-mac-cyrillic"},
    {"Greek (iso-8859-7)", "iso-8859-7"},
    {"Greek (x-mac-greek)", "x-mac-greek"},
    {"Greek (windows-1253)", "windows-1253"},
    {"Japanese JIS (iso-2022-jp)", "iso-2022-jp"},
    {"Japanese (shift_jis)", "shift_jis"},
    {"Japanese (euc-jp)", "euc-jp"},
    {"Korean (euc-kr)", "euc-kr"},
    {"Traditional Chinese (x-euc-tw)", "x-euc-tw"},
    {"Traditional Chinese (big5)", "big5"},
    {"Simplified Chinese (gb2312)", "gb2312"},
    {"Turkish (iso-8859-9)", "iso-8859-9"},
    {"Turkish (x-mac-turkish)", "x-mac-turkish"},
    {"Unicode (UTF-7)", "UTF-7"},
    {"Unicode (UTF-8)", "UTF-8"},
    {"Unicode (UTF-16)", "UTF-16"},
    {"Unicode (UTF-32)", "UTF-32"},
};
} // namespace

PageEncodings::PageEncodings()
{
    labels_.reserve(kCount);
    charsets_.reserve(kCount);
    // Iterating the fixed-size array visits all kCount rows in index order, so labels_[i] and
    // charsets_[i] always come from the same row.
    for (const Encoding& e : kEncodings) {
        labels_.emplace_back(e.label);
        charsets_.emplace_back(e.charset);
    }
}

const std::string& PageEncodings::charset(int index) const
{
    // Out-of-range indexes return a reference to this function-local static, so the returned
    // reference stays valid. Index 0 returns the table's own empty charset.
    static const std::string none;
    if (index < 0 || index >= kCount)
        return none;
    return charsets_[static_cast<std::size_t>(index)];
}

} // namespace brevora
