#pragma once
// The spelling walk over a document: graphic text boxes and HTML text boxes are checked in
// stacking order, page after page, master pages included; every other kind is passed over.
// A graphic text box is checked as its text; an HTML text box text run by text run, so a
// correction never touches its tags, attributes or addresses.
#include "model/Document.h"
#include "model/Spelling.h"

#include <functional>

namespace brevora {

class Messenger;

class SpellWalk {
public:
    explicit SpellWalk(SpellChecking& checking) : checking_(checking) {}

    // Stores a corrected box: change() writes the new text into the box. The window wraps
    // it in an edit (marks and repaints); without a hook the change is made as it is.
    std::function<void(PageHeaderList& page, PageObjectBase& box, const std::function<void()>& change)> store;

    // Checks one page; false when the user cancelled.
    bool checkPage(PageHeaderList& page, bool wholeDocument = false);
    // Every page in list order; false when the user cancelled.
    bool checkDocument(Document& doc);

    // Checks one box (a graphic text box or an HTML text box); false when cancelled.
    bool checkBox(PageHeaderList& page, PageObjectBase& box, bool wholeDocument = false);

private:
    void put(PageHeaderList& page, PageObjectBase& box, const std::function<void()>& change);
    SpellChecking& checking_;
};

// The commands' texts: a walk that ran to its end says so; a cancelled one says nothing.
inline constexpr const char* kDoneDocumentSpelling = "Done checking document spelling";
inline constexpr const char* kDonePageSpelling = "Done checking page spelling";
inline constexpr const char* kDoneSelectionSpelling = "Done checking selected items spelling";

// "Check Document" and "Check Page" without their window: walk, then the message.
bool checkDocumentSpelling(Document& doc, SpellWalk& walk, Messenger& messenger);
bool checkPageSpelling(PageHeaderList& page, SpellWalk& walk, Messenger& messenger);

// The HTML with its text corrected: the runs' texts as checked (in the order
// htmlTextRuns gives them), each changed run rewritten only where it differs.
QString replaceHtmlTextRuns(const QString& html, const std::vector<QString>& before,
                            const std::vector<QString>& after);

} // namespace brevora
