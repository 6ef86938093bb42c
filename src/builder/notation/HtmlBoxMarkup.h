#pragma once
// HTML boxes: the part of their HTML that goes into the page, and the local pictures it
// names.
#include "model/Document.h"

#include <string>
#include <string_view>
#include <vector>

namespace brevora {

// An HTML document taken apart around its body's content: everything before the body's
// opening tag, the tag itself and the content.
struct HtmlSourceParts {
    std::string before;   // up to the body tag: "<html>", the head and what precedes them
    std::string bodyTag;  // the opening body tag; empty when the document has none
    std::string content;
};

// The content runs from the body's opening tag to "</body>" (or "</html>", or the end).
// Without a body tag it starts after "</head>", or after an opening "<html>" tag, or at
// the beginning.
HtmlSourceParts splitHtmlSource(std::string_view html);

// The body's content of splitHtmlSource.
std::string htmlBodyContent(std::string_view html);

// The box as the published page shows it, as a document of its own for an HTML engine:
// the body's content (all the page takes of the box's HTML) in a body without margin,
// in the engine's default fonts as in the browser's.
std::string publishedHtmlDocument(std::string_view html);

// The document with its body's content replaced, written as "<html>", the head, the
// opening body tag, the content and "</body></html>". What stands before the body tag
// (a document type, the html tag with its attributes, the head) is kept.
std::string withBodyContent(std::string_view html, std::string_view content);

// The local pictures the HTML shows, as "file://" URLs in document order: the src of
// every img element that is a file URL or an absolute path. Relative and remote
// sources are not files of this machine and are left alone.
std::vector<std::string> htmlPictureFiles(std::string_view html);

// Gives every HTML box whose working list is empty the list of its pictures, as the
// editor does when a document is opened; the build, the site record and the upload
// then see the same files.
void fillHtmlBoxFileLists(Document& doc);

} // namespace brevora
