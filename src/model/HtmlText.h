#pragma once
// The text of an HTML document as a reader sees it: the runs of character data between
// its tags, outside the head, comments, scripts, styles and other elements whose content
// is not shown as text. Used to check the spelling of HTML text boxes without touching
// their tags, attributes or addresses.
#include <QString>
#include <QStringView>

#include <vector>

namespace brevora {

// A run of raw character data (entity references still written) in the source.
struct HtmlTextRun {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The text runs of html in document order. When the document has a body tag only text
// after it counts.
std::vector<HtmlTextRun> htmlTextRuns(QStringView html);

// The characters a raw run stands for, and for each of them where it starts in the raw
// run (one more entry: the run's length).
struct DecodedHtmlText {
    QString text;
    std::vector<qsizetype> rawStart;
};
DecodedHtmlText decodeHtmlText(QStringView raw);

// Character data as HTML writes it: "&", "<", ">" and the no-break space as entity
// references, everything else as it is.
QString encodeHtmlText(QStringView text);

} // namespace brevora
