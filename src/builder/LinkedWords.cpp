/*
 * Turns plain text into markup with links on chosen words. The text is cut into pieces, each
 * either literal text or inserted markup. Linking searches only text pieces, so words never match
 * inside tags or across a break. linkWords takes "name=value" entries in order and links the first
 * place each name occurs.
 */
#include "builder/LinkedWords.h"

#include "builder/NameValueList.h"

namespace brevora {

MarkedText::MarkedText(std::string_view text, std::string_view breaks, std::string_view breakTag)
{
    std::string run;
    for (char c : text) {
        // Every break character becomes its own tag piece, so two breaks in a row give two tags.
        if (breaks.find(c) != std::string_view::npos) {
            if (!run.empty())
                pieces_.push_back({std::move(run), false});
            run.clear();
            pieces_.push_back({std::string(breakTag), true});
        } else {
            run += c;
        }
    }
    if (!run.empty())
        pieces_.push_back({std::move(run), false});
}

bool MarkedText::link(std::string_view words, const std::string& openTag, std::string_view closeTag)
{
    if (words.empty())
        return false;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].tag)
            continue;
        // Only the first text piece holding the words is split, and the function returns right
        // after, so each call links at most one occurrence. For example, "Visit our shop" linked
        // on "shop" becomes "Visit our ", the open tag, "shop" and the close tag.
        const std::size_t at = pieces_[i].text.find(words);
        if (at == std::string::npos)
            continue;
        std::string before = pieces_[i].text.substr(0, at);
        std::string after = pieces_[i].text.substr(at + words.size());
        std::vector<Piece> replacement;
        if (!before.empty())
            replacement.push_back({std::move(before), false});
        replacement.push_back({openTag, true});
        replacement.push_back({std::string(words), false});
        replacement.push_back({std::string(closeTag), true});
        if (!after.empty())
            replacement.push_back({std::move(after), false});
        pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(i));
        pieces_.insert(pieces_.begin() + static_cast<std::ptrdiff_t>(i), replacement.begin(),
                       replacement.end());
        return true;
    }
    return false;
}

std::string MarkedText::str() const
{
    std::string out;
    for (const Piece& p : pieces_)
        out += p.text;
    return out;
}

std::string linkWords(std::string_view text, std::string_view breaks, std::string_view breakTag,
                      const std::vector<std::string>& entries,
                      const std::function<std::string(const std::string& url)>& anchorOpen)
{
    MarkedText marked(text, breaks, breakTag);
    for (const std::string& entry : entries) {
        const NameValue nv = splitNameValue(entry);
        // Entries without "=" are skipped, and link rejects an empty name.
        if (!nv.hasSeparator)
            continue;
        marked.link(nv.name, anchorOpen(std::string(nv.value)), "</a>");
    }
    return marked.str();
}

} // namespace brevora
