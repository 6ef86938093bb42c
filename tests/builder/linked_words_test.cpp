/*
 * Tests linkWords, which turns plain text into HTML. It replaces each break character with a given
 * tag and wraps the first occurrence of each listed word in an anchor made by a callback. Entries
 * take the form word=url. The parameterised cases fix its handling of carriage returns, words that
 * also occur inside tags already written or inside earlier anchors, overlapping words, malformed
 * entries, equals signs in URLs and unescaped markup.
 */
#include "builder/notation/LinkedWords.h"

#include <gtest/gtest.h>

using namespace brevora;

namespace {
// Builds only the opening tag. The expected strings show linkWords adding the word and the closing
// tag itself.
std::string anchor(const std::string& url) { return "<a href=\"" + url + "\">"; }

// Only "\n" counts as a break here, so a "\r" stays in the output, as in "one\r<br>two".
std::string html(const std::string& text, std::vector<std::string> entries)
{
    return linkWords(text, "\n", "<br>", entries, anchor);
}
} // namespace

struct LinkCase {
    const char* name;
    std::string text;
    std::vector<std::string> entries;
    std::string expected;
};

class LinkedWordCases : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkedWordCases, ReplaceTheFirstOccurrenceOutsideWrittenTags)
{
    EXPECT_EQ(html(GetParam().text, GetParam().entries), GetParam().expected) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Builder, LinkedWordCases,
    ::testing::Values(
        LinkCase{"first occurrence", "go home, go", {"go=a.html"}, "<a href=\"a.html\">go</a> home, go"},
        LinkCase{"line feeds become br", "one\r\ntwo", {}, "one\r<br>two"},
        LinkCase{"word br after a break", "a\nbr", {"br=x"}, "a<br><a href=\"x\">br</a>"},
        LinkCase{"word br without a text occurrence", "a\nb", {"br=x"}, "a<br>b"},
        LinkCase{"href never matches in an anchor tag", "see href", {"see=s.html", "href=h.html"},
                 "<a href=\"s.html\">see</a> <a href=\"h.html\">href</a>"},
        LinkCase{"a URL word never matches in the tag", "page and s", {"page=s.html", "s=t.html"},
                 "<a href=\"s.html\">page</a> and <a href=\"t.html\">s</a>"},
        LinkCase{"text inside an earlier anchor still matches", "news today", {"news=n", "new=m"},
                 "<a href=\"n\"><a href=\"m\">new</a>s</a> today"},
        LinkCase{"one word contains the other, in list order", "sunday sun", {"sun=a", "sunday=b"},
                 "<a href=\"a\">sun</a>day sun"},
        LinkCase{"entries without separator or words are skipped", "x y", {"x", "=y.html", "y=z"},
                 "x <a href=\"z\">y</a>"},
        LinkCase{"URL keeps its equals signs", "q", {"q=p?a=b"}, "<a href=\"p?a=b\">q</a>"},
        LinkCase{"markup in the text is not escaped", "a<b & c", {}, "a<b & c"}),
    [](const auto& info) {
        // Google Test parameter names may hold only letters, digits and underscores, so spaces and
        // commas in the case names become '_'.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(LinkedWords, CellTextBreaksOnBothLineCharacters)
{
    // With both characters counted as breaks, "\r\n" yields two tags. The entry BR does not match
    // inside the inserted <BR> tags.
    EXPECT_EQ(linkWords("a\r\nb", "\r\n", "<BR>", {"BR=x"}, anchor), "a<BR><BR>b");
}
