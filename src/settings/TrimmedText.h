#pragma once
// Text without the blanks and control characters around it: how every string read
// from a document, a record or a settings file is taken.
#include <string>
#include <string_view>

namespace brevora {

inline std::string trimmedText(std::string_view text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace brevora
