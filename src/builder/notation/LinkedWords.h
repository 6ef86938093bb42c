#pragma once
// Text with linked words: line breaks become tags, and each "words=URL" entry turns the
// first occurrence of its words into an anchor. Tags the builder has written are never
// searched, so a word such as "br" or "href" cannot land inside "<br>" or an anchor's
// tag; the words inside an earlier anchor can still be matched.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

class MarkedText {
public:
    // The text with every character of `breaks` replaced by breakTag.
    MarkedText(std::string_view text, std::string_view breaks, std::string_view breakTag);

    // Replaces the first occurrence of words outside the written tags by
    // openTag + words + closeTag; false when the words do not occur (or are empty).
    bool link(std::string_view words, const std::string& openTag, std::string_view closeTag);

    const std::string& str() const { return text_; }

private:
    // True when [from, to) overlaps a tag written by the builder.
    std::size_t tagOverlapping(std::size_t from, std::size_t to) const;

    std::string text_;
    // Where the builder's tags lie in text_, in order: [start, end).
    std::vector<std::pair<std::size_t, std::size_t>> tags_;
};

// Applies every entry of a linked-word list in order. anchorOpen makes the opening tag
// for an entry's URL as written in the page (links already resolved by the caller);
// closeTag ends each linked run.
std::string linkWords(std::string_view text, std::string_view breaks, std::string_view breakTag,
                      const std::vector<std::string>& entries,
                      const std::function<std::string(const std::string& url)>& anchorOpen,
                      std::string_view closeTag = "</a>");

} // namespace brevora
