/*
 * Builds HTML text with line-break tags and anchors, and records where every inserted tag lies so
 * that later searches for linked words can skip those ranges. The constructor writes and records
 * the break tags. link wraps the first match outside the recorded tags in an anchor pair and
 * shifts the positions that come after it. linkWords passes the list's entries to link one at a
 * time.
 */
#include "builder/notation/LinkedWords.h"

#include "builder/notation/NameValueList.h"

namespace brevora {

MarkedText::MarkedText(std::string_view text, std::string_view breaks, std::string_view breakTag)
{
    text_.reserve(text.size() + 16);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = text.find_first_of(breaks, start);
        const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
        text_.append(text.substr(start, end - start));
        if (stop == std::string_view::npos)
            break;
        // For "a\nb" with breakTag "<br>", text_ becomes "a<br>b" and the recorded tag spans [1,
        // 5).
        tags_.emplace_back(text_.size(), text_.size() + breakTag.size());
        text_.append(breakTag);
        start = stop + 1;
    }
}

std::size_t MarkedText::tagOverlapping(std::size_t from, std::size_t to) const
{
    // Half-open ranges overlap only when each starts before the other ends, so words that end
    // exactly where a tag starts still qualify. The whole list is scanned, so the order of its
    // entries does not matter.
    for (const auto& [start, end] : tags_)
        if (start < to && from < end)
            return end;
    return std::string::npos;
}

bool MarkedText::link(std::string_view words, const std::string& openTag, std::string_view closeTag)
{
    if (words.empty())
        return false;
    std::size_t at = text_.find(words);
    while (at != std::string::npos) {
        const std::size_t tagEnd = tagOverlapping(at, at + words.size());
        if (tagEnd == std::string::npos)
            break;
        // Searching again from at + 1 means a match that overlaps the rejected one can still be
        // found.
        at = text_.find(words, at + 1);
    }
    if (at == std::string::npos)
        return false;
    const std::size_t wordsEnd = at + words.size();
    // The close tag is inserted first so that at stays valid. Linking "home" in "go home" with "<a
    // href=x>" gives "go <a href=x>home</a>", with the close tag at 7 + 10 = 17.
    text_.insert(wordsEnd, closeTag);
    text_.insert(at, openTag);
    // Tags after the words move by both new tags; the new tags join the list.
    for (auto& [start, end] : tags_) {
        if (start >= wordsEnd) {
            start += openTag.size() + closeTag.size();
            end += openTag.size() + closeTag.size();
        }
    }
    tags_.emplace_back(at, at + openTag.size());
    const std::size_t closeAt = wordsEnd + openTag.size();
    tags_.emplace_back(closeAt, closeAt + closeTag.size());
    return true;
}

std::string linkWords(std::string_view text, std::string_view breaks, std::string_view breakTag,
                      const std::vector<std::string>& entries,
                      const std::function<std::string(const std::string& url)>& anchorOpen,
                      std::string_view closeTag)
{
    MarkedText marked(text, breaks, breakTag);
    for (const std::string& entry : entries) {
        const NameValue nv = splitNameValue(entry);
        if (!nv.hasSeparator)
            continue;
        // Entries without "=" are skipped, and words that are absent or empty are simply not
        // linked. The URL is everything after the first "=".
        marked.link(nv.name, anchorOpen(std::string(nv.value)), closeTag);
    }
    return marked.str();
}

} // namespace brevora
