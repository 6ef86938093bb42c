#pragma once
// What the box commands on HTML (Extended, Border, Hyperlink) need to know of a box.
#include <QString>
#include <optional>

namespace brevora {

struct Document;
class MainWindow;
struct PageObjectBase;

// The tag whose extra attributes a box's third extended line edits: "<IMG>", "<INPUT>",
// "<TABLE>", "<TEXTAREA>", "<SELECT>", or none (an empty tag); shown false when the box
// has no such tag and the line is hidden.
struct ExtendedTag {
    QString tag;
    bool shown = true;
};

// Nothing for the kinds "Extended" does nothing on (guides, image-map areas).
std::optional<ExtendedTag> extendedTagOf(const PageObjectBase& box);

// The "Edit Hyperlink" dialog for what the HTML editor links: nowhere (empty), a page of
// the document ("#RefID" and its page ID) or a URL, starting from the current address;
// nothing when it is cancelled.
std::optional<QString> chooseLink(MainWindow& f, const Document& doc, const QString& current);

} // namespace brevora
