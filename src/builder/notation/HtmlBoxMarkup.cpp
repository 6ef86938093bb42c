/*
 * Extracts the part of an HTML box's source that goes into a page, and lists the local pictures it
 * refers to. splitHtmlSource is the one splitter behind htmlBodyContent, withBodyContent and
 * publishedHtmlDocument, so all of them agree on where the body's content lies. htmlPictureFiles
 * finds img elements with Gumbo when that is built in, or with a regular expression otherwise, and
 * passes each src through localFileUrl. fillHtmlBoxFileLists stores the result only in boxes whose
 * working list is still empty.
 */
#include "builder/notation/HtmlBoxMarkup.h"

#include "builder/notation/IgnoringCase.h"
#include "model/PageObjects.h"

#include <QByteArray>
#include <QUrl>

#include <cctype>
#include <functional>

#ifdef BREVORA_HAVE_GUMBO
#include <gumbo.h>
#else
#include <regex>
#endif

namespace brevora {

namespace {

// The "file://" URL of an img source, or nothing when it is not a local file.
std::optional<std::string> localFileUrl(std::string_view src)
{
    std::size_t b = 0, e = src.size();
    while (b < e && std::isspace(static_cast<unsigned char>(src[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(src[e - 1])))
        --e;
    src = src.substr(b, e - b);
    // A file URL is returned exactly as written, without being encoded again.
    if (startsWithIgnoringCase(src, "file:///"))
        return std::string(src);
    if (!src.empty() && src.front() == '/' && !(src.size() > 1 && src[1] == '/'))
        return QUrl::fromLocalFile(QString::fromUtf8(src.data(), static_cast<int>(src.size())))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    return std::nullopt;
}

#ifdef BREVORA_HAVE_GUMBO
void collectImages(const GumboNode* node, std::vector<std::string>& out)
{
    // Text and comment nodes have no children, so only elements and templates are walked. The walk
    // is depth first, which keeps document order.
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return;
    const GumboElement& element = node->v.element;
    if (element.tag == GUMBO_TAG_IMG) {
        if (const GumboAttribute* src = gumbo_get_attribute(&element.attributes, "src"))
            if (auto url = localFileUrl(src->value))
                out.push_back(std::move(*url));
    }
    for (unsigned i = 0; i < element.children.length; ++i)
        collectImages(static_cast<const GumboNode*>(element.children.data[i]), out);
}
#endif

} // namespace

HtmlSourceParts splitHtmlSource(std::string_view html)
{
    std::size_t start = 0;
    std::size_t tag = std::string_view::npos;
    const std::size_t body = findIgnoringCase(html, "<body");
    // For "<html><head></head><body bgcolor=x>Hi</body></html>", before is "<html><head></head>",
    // bodyTag is "<body bgcolor=x>" and content is "Hi". A body tag without its closing ">" leaves
    // the content empty.
    if (body != std::string_view::npos) {
        const std::size_t close = html.find('>', body);
        tag = body;
        start = close == std::string_view::npos ? html.size() : close + 1;
    } else if (const std::size_t head = findIgnoringCase(html, "</head>"); head != std::string_view::npos) {
        // 7 is the length of "</head>". Without a body tag, before ends where the content starts
        // and bodyTag stays empty.
        start = head + 7;
    } else {
        std::size_t lead = 0;
        while (lead < html.size() && std::isspace(static_cast<unsigned char>(html[lead])))
            ++lead;
        if (startsWithIgnoringCase(html.substr(lead), "<html")) {
            const std::size_t close = html.find('>', lead);
            start = close == std::string_view::npos ? html.size() : close + 1;
        }
    }
    // The end is searched for only from the content's start, so an earlier "</html>" or "</body>"
    // text cannot end the content before it begins.
    std::size_t end = findIgnoringCase(html, "</body>", start);
    if (end == std::string_view::npos)
        end = findIgnoringCase(html, "</html>", start);
    if (end == std::string_view::npos)
        end = html.size();
    HtmlSourceParts parts;
    const std::size_t beforeEnd = tag == std::string_view::npos ? start : tag;
    parts.before = std::string(html.substr(0, beforeEnd));
    parts.bodyTag = std::string(html.substr(beforeEnd, start - beforeEnd));
    parts.content = std::string(html.substr(start, end - start));
    return parts;
}

std::string htmlBodyContent(std::string_view html) { return splitHtmlSource(html).content; }

std::string withBodyContent(std::string_view html, std::string_view content)
{
    const HtmlSourceParts parts = splitHtmlSource(html);
    // For plain text "Hello", before and bodyTag are both empty, so replacing its content with "X"
    // gives "<html><body>X</body></html>".
    std::string out = findIgnoringCase(parts.before, "<html") == std::string::npos ? "<html>" + parts.before
                                                                                   : parts.before;
    out += parts.bodyTag.empty() ? std::string("<body>") : parts.bodyTag;
    out += content;
    out += "</body></html>";
    return out;
}

std::string publishedHtmlDocument(std::string_view html)
{
    // The page's document type, and a block placed like the box's own, so margins and
    // quirks fall as they do on the page.
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html><head></head>"
           "<body style=\"margin:0\"><div style=\"position:absolute;left:0px;top:0px;right:0px;bottom:0px\">"
        + htmlBodyContent(html) + "</div></body></html>";
}

std::vector<std::string> htmlPictureFiles(std::string_view html)
{
    std::vector<std::string> files;
#ifdef BREVORA_HAVE_GUMBO
    // localFileUrl copies each src into a std::string before gumbo_destroy_output frees the tree,
    // so the results do not point into it.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    if (output) {
        collectImages(output->root, files);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
#else
    // The three groups take a double-quoted, a single-quoted or an unquoted value; \x27 is an
    // apostrophe. The lazy run of attributes makes the first src in each tag the one that matches.
    static const std::regex img("<img\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|\x27([^\x27]*)\x27|([^\\s>]+))",
                                std::regex::icase);
    const std::string text(html);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), img); it != std::sregex_iterator(); ++it) {
        const std::string src = (*it)[1].matched ? (*it)[1].str() : (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
        if (auto url = localFileUrl(src))
            files.push_back(std::move(*url));
    }
#endif
    return files;
}

void fillHtmlBoxFileLists(Document& doc)
{
    doc.forEachObject([](const PageHeaderList&, PageObjectBase& o) {
        // Only an empty list is filled, so a list that was already filled or edited is kept as it
        // is, and calling this again changes nothing.
        if (auto* box = as<HtmlTextBox>(&o); box && box->workList.empty())
            box->workList = htmlPictureFiles(box->html);
    });
}

} // namespace brevora
