// The text runs of an HTML document, and corrections written back into them.
#include "model/HtmlText.h"
#include "model/SpellWalk.h"

#include <gtest/gtest.h>

using namespace brevora;

namespace {
std::vector<QString> runTexts(const QString& html)
{
    std::vector<QString> out;
    for (const HtmlTextRun& r : htmlTextRuns(html))
        out.push_back(decodeHtmlText(QStringView(html).mid(r.start, r.length)).text);
    return out;
}
} // namespace

TEST(HtmlText, RunsAreTheTextAReaderSees)
{
    const QString html =
        "<html><head><title>Titel</title><style>p{color:red}</style></head>"
        "<body class=\"x\">Helo <a href=\"http://wrold.example/\" title=\"tpyo\">wrold</a>"
        "<!-- a cmoment --><script>var speling;</script>a &lt; b&nbsp;caf&eacute; &amp; &#233;t&#xE9;"
        "<img src=\"pic.gif\" alt=\"a > b\">end 3 < 4</body></html>";
    const std::vector<QString> expected = {"Helo ", "wrold",
                                           QString("a < b") + QChar(0xA0) + QString::fromUtf8("café & été"),
                                           "end 3 < 4"};
    EXPECT_EQ(runTexts(html), expected);
    // Without a body tag everything outside the head counts.
    EXPECT_EQ(runTexts("<p>one</p><head><title>x</title></head>two"), (std::vector<QString>{"one", "two"}));
    // An unknown or unfinished reference stays as it is written.
    EXPECT_EQ(runTexts("<body>&bogus; &amp"), (std::vector<QString>{"&bogus; &amp"}));
}

TEST(HtmlText, CorrectionsTouchOnlyTheChangedText)
{
    const QString html = "<body><p title=\"Helo\">Helo &eacute;t&eacute; <b>wrold</b></p></body>";
    const std::vector<QString> before = runTexts(html);
    std::vector<QString> after = before;
    after[0].replace("Helo", "Hello");
    after[1] = "world & co";
    EXPECT_EQ(replaceHtmlTextRuns(html, before, after),
              "<body><p title=\"Helo\">Hello &eacute;t&eacute; <b>world &amp; co</b></p></body>");
    // A run whose text is not what was checked is left alone.
    std::vector<QString> stale = before;
    stale[1] = "other";
    EXPECT_EQ(replaceHtmlTextRuns(html, stale, after), "<body><p title=\"Helo\">Hello &eacute;t&eacute; <b>wrold</b></p></body>");
}
