/*
 * Walks pages and their boxes, turns each graphic or HTML text box into plain texts for one
 * SpellChecking run, and writes any correction back through the optional store hook. checkDocument
 * calls checkPage for each page, and checkPage calls checkBox for each box. A false from the
 * checker (a cancel) stops the whole walk at once. HTML boxes are checked as the decoded texts of
 * their runs, and replaceHtmlTextRuns splices only the changed middle of each run back into the
 * source.
 */
#include "model/SpellWalk.h"

#include "model/HtmlText.h"
#include "model/Messenger.h"
#include "model/PageObjects.h"
#include "model/StoredText.h"

namespace brevora {

QString replaceHtmlTextRuns(const QString& html, const std::vector<QString>& before,
                            const std::vector<QString>& after)
{
    const std::vector<HtmlTextRun> runs = htmlTextRuns(html);
    QString out = html;
    // From the last run back, so earlier offsets stay valid.
    for (std::size_t k = std::min({runs.size(), before.size(), after.size()}); k-- > 0;) {
        const QString& was = before[k];
        const QString& now = after[k];
        if (was == now)
            continue;
        const DecodedHtmlText decoded = decodeHtmlText(QStringView(html).mid(runs[k].start, runs[k].length));
        if (decoded.text != was)
            continue; // not the text that was checked: left alone
        // head and tail count the characters shared at the front and back. For was "recieve" and
        // now "receive", head is 3 and tail is 2, so only the raw text of "ie" is replaced with
        // the encoded "ei".
        qsizetype head = 0;
        while (head < was.size() && head < now.size() && was[head] == now[head])
            ++head;
        qsizetype tail = 0;
        // The bound was.size() - head keeps the tail from overlapping the shared head, e.g. when
        // one word is a prefix of the other.
        while (tail < was.size() - head && tail < now.size() - head
               && was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        // rawStart maps a decoded index to its offset inside the raw run, so an entity counts as
        // one character in was but spans several in the HTML. When tail is 0 the index is
        // was.size(), so rawStart must hold an entry for the end of the run.
        const qsizetype rawFrom = decoded.rawStart[std::size_t(head)];
        const qsizetype rawTo = decoded.rawStart[std::size_t(was.size() - tail)];
        out.replace(runs[k].start + rawFrom, rawTo - rawFrom, encodeHtmlText(QStringView(now).mid(head, now.size() - head - tail)));
    }
    return out;
}

void SpellWalk::put(PageHeaderList& page, PageObjectBase& box, const std::function<void()>& change)
{
    if (store)
        store(page, box, change);
    else
        change();
}

bool SpellWalk::checkBox(PageHeaderList& page, PageObjectBase& box, bool wholeDocument)
{
    const SpellPlace place{&page, &box, wholeDocument};
    if (auto* text = as<GraphicTextBox>(&box)) {
        const QString before = fromStoredLines(text->text);
        QString checked = before;
        const bool done = checking_.check(checked, place);
        // Only a changed text is converted back to CR LF lines and stored. The lambda holds its
        // own copy of checked, so it stays valid after this call returns.
        if (checked != before)
            put(page, box, [text, checked] { text->text = toStoredLines(checked); });
        return done;
    }
    if (auto* html = as<HtmlTextBox>(&box)) {
        const QString source = fromStored(html->html);
        std::vector<QString> before;
        // One decoded text per run, in htmlTextRuns order, which is the order replaceHtmlTextRuns
        // pairs with the runs again.
        for (const HtmlTextRun& run : htmlTextRuns(source))
            before.push_back(decodeHtmlText(QStringView(source).mid(run.start, run.length)).text);
        std::vector<QString> checked = before;
        const bool done = checking_.check(checked, place);
        if (checked != before) {
            // toStdString writes UTF-8, so a corrected box is stored as UTF-8 whatever encoding it
            // was read in.
            const std::string corrected = replaceHtmlTextRuns(source, before, checked).toStdString();
            put(page, box, [html, corrected] { html->html = corrected; });
        }
        return done;
    }
    // Any other kind of box has nothing to check and counts as not cancelled.
    return true;
}

bool SpellWalk::checkPage(PageHeaderList& page, bool wholeDocument)
{
    // The list is copied: a store may repaint but never adds or removes boxes.
    const std::vector<PageObjectBase*> boxes(page.objects.begin(), page.objects.end());
    for (PageObjectBase* box : boxes)
        if (!checkBox(page, *box, wholeDocument))
            return false;
    return true;
}

bool SpellWalk::checkDocument(Document& doc)
{
    // Pages are copied like the boxes; each is checked with wholeDocument set so the prompt can
    // tell a document walk is running.
    const std::vector<PageHeaderList*> pages(doc.pages.begin(), doc.pages.end());
    for (PageHeaderList* page : pages)
        if (!checkPage(*page, true))
            return false;
    return true;
}

bool checkDocumentSpelling(Document& doc, SpellWalk& walk, Messenger& messenger)
{
    if (!walk.checkDocument(doc))
        return false;
    // Reached only when no box was cancelled.
    messenger.message("Brevora", kDoneDocumentSpelling);
    return true;
}

bool checkPageSpelling(PageHeaderList& page, SpellWalk& walk, Messenger& messenger)
{
    if (!walk.checkPage(page))
        return false;
    messenger.message("Brevora", kDonePageSpelling);
    return true;
}

} // namespace brevora
