/*
 * Builds the fixed frame of a page into state.out. writePageHead clears the buffer and writes the
 * doctype, the head, the body's opening, the wrapper div, the form tag and the hidden fields.
 * writePageTrailer only appends, so the boxes' markup goes between the two calls. The page's
 * markup slots are spliced in around each tag. Box rules come from pageRules, which numbers boxes
 * through a z counter passed by reference: the head block restarts it for each page, while the
 * external style sheet runs one counter across every page.
 */
#include "builder/emitters/PageSkeleton.h"

#include "builder/emitters/BoxStyle.h"
#include "builder/notation/HexColour.h"
#include "builder/notation/IgnoringCase.h"
#include "builder/notation/NameValueList.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/files/SiteFiles.h"

#include <set>

namespace brevora {

// The wrapper is always absolutely positioned at the page's size. Centring uses left:50% and a
// negative margin of half the width, e.g. pageW 800 gives margin-left:-400px.
std::string pageWrapperStyle(const PageHeaderBase& page)
{
    const std::string size =
        "width:" + std::to_string(page.pageW) + "px;" + "height:" + std::to_string(page.pageH) + "px;";
    switch (page.pageAlign) {
    case kPageLeft:
        // Positioned like the centred wrapper, so that the boxes are placed within it.
        return "position:absolute;" + size + "left:0px;top:0px;";
    case kPageMiddle:
    case kPageRight:
        return "position:absolute;" + size + "left:50%;top:0px;margin-left:-"
            + std::to_string(page.pageW / 2) + "px;";
    // Any other alignment value gets the size only, with no left or top offset.
    default:
        return "position:absolute;" + size;
    }
}

// The extension is taken from the last dot and compared in any case. "Home.ASPX" qualifies,
// "a.aspx.html" and a name with no dot do not, and nothing qualifies while aspxControls is off.
bool isAspxPage(const std::string& fileName, bool aspxControls)
{
    if (!aspxControls)
        return false;
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    return equalsIgnoringCase(std::string_view(fileName).substr(dot), ".aspx");
}

namespace {

const std::string& slot(const PageHeaderBase& page, MarkupSlot which)
{
    // The slot's enum value is used directly as the index into page.markup.
    return page.markup[static_cast<std::size_t>(which)];
}

// The ids of the link styles: unvisited, hovered, visited.
struct LinkStyleIds {
    std::int32_t link, hover, visited;
    bool any() const { return link != -1 || hover != -1 || visited != -1; }
};

LinkStyleIds linkStyleIds(const PageHeaderBase& page)
{
    // Entries 1, 3 and 5 of the page's link style list hold the style ids for link, hover and
    // visited. An id of -1 counts as unset in any().
    return {page.linkStyles[1], page.linkStyles[3], page.linkStyles[5]};
}

std::string linkColourBlock(const Document& doc, const LinkStyleIds& ids)
{
    std::string block = "<style type=\"text/css\">";
    block += "<!--";
    // Rules follow the document's style order, not link, hover, visited order. A style matching
    // two ids is written only once, under the first match in the else-if chain.
    for (const StyleSheet* s : doc.styles) {
        const char* selector = nullptr;
        if (s->refID == ids.link)
            selector = "a:link";
        else if (s->refID == ids.hover)
            selector = "a:hover";
        else if (s->refID == ids.visited)
            selector = "a:visited";
        if (!selector)
            continue;
        block += selector;
        block += "{";
        if (!s->fontName.empty())
            block += "font-family:" + s->fontName + ";";
        if (s->fontSize != 0)
            block += "font-size:" + std::to_string(s->fontSize) + ";";
        if (s->italic)
            block += "font-style:italic;";
        block += "text-align:";
        block += textAlignWord(s->align);
        block += ";";
        // Underline is the browser's default for links, so only its absence is written.
        if (!s->underline)
            block += "text-decoration:none;";
        if (s->textColor != kNoColour)
            block += "color:#" + colourToHex(s->textColor) + ";";
        block += "}";
    }
    block += "-->";
    block += "</style>";
    return block;
}

// The page rule and one "#c" rule per box, numbering the boxes on from z.
std::string pageRules(PageHeaderList& page, const BuildSettings& settings, int& z)
{
    // The page's class rule comes first, then one id rule per box in the page's object order.
    std::string rules = ".c" + std::to_string(page.pageID) + "{" + pageWrapperStyle(page) + "}\n";
    for (PageObjectBase* box : page.objects) {
        // z is raised before use, so with z starting at 0 the first box gets 1.
        ++z;
        rules += "#c" + std::to_string(box->objID) + "{" + boxStyle(*box, page, settings, z) + "}\n";
    }
    return rules;
}

// Class rules of the style sheets that boxes of the page carry, in style list order.
std::string usedStyleRules(const Document& doc, const PageHeaderList& page)
{
    // The set drops duplicates, and the check drops ids of zero or below, so each used style is
    // written once however many boxes carry it.
    std::set<std::int32_t> used;
    for (const PageObjectBase* box : page.objects)
        if (box->styleRefID > 0)
            used.insert(box->styleRefID);
    std::string rules;
    for (const StyleSheet* s : doc.styles)
        if (used.count(s->refID))
            rules += styleSheetRule(*s);
    return rules;
}

// Restarts z so that in this mode each page's boxes are numbered from 1.
std::string headStyleBlock(BuildState& state)
{
    std::string block = "\n<style type=\"text/css\">\n<!--\n";
    state.z = 0;
    block += pageRules(*state.page, state.settings, state.z);
    block += usedStyleRules(state.doc, *state.page);
    block += "-->\n</style>";
    return block;
}

std::string formTag(const BuildState& state)
{
    const PageHeaderBase& page = *state.page;
    // An ASP.NET page always gets a server form, even without an action. Other pages get a form
    // only when the page sets an action.
    if (state.aspx) {
        std::string tag = "<form id=\"MainForm\" runat=\"server\" ";
        if (!page.formAction.empty())
            tag += " action=\"" + page.formAction + "\"";
        if (page.formMethod == kFormPost)
            tag += " method=\"post\"";
        else if (page.formMethod == kFormGet)
            tag += " method=\"get\"";
        return tag + page.formAttributes + ">";
    }
    if (page.formAction.empty())
        return {};
    // A method other than post or get leaves the method attribute empty.
    const char* method = page.formMethod == kFormPost ? "POST" : page.formMethod == kFormGet ? "GET" : "";
    return "<form name=\"MainForm\" action=\"" + page.formAction + "\" method=\"" + method + "\" "
        + page.formAttributes + " " + ">";
}

std::string bodyBackground(const BuildState& state)
{
    const std::string& image = state.page->bgImage;
    // An empty path, a missing file or a refused copy gives no background attribute. Otherwise the
    // image is copied into the site folder under its own name.
    if (image.empty() || !pathExists(image) || copyRefusal(image, CopiedFileKind::Media))
        return {};
    const std::string name = fileNameOf(image);
    copyFileInto(image, state.settings.siteFolder, name);
    return " background=\"" + state.siteRef(name) + "\" ";
}

// One tag per name/value entry: the opening text, the entry's name, the middle text and
// the value the list gives that name (the first entry of a name decides), then "\">".
std::string nameValueTags(const std::vector<std::string>& entries, std::string_view open, std::string_view middle)
{
    std::string out;
    for (const std::string& entry : entries) {
        // Duplicates are not skipped: a name listed twice yields two tags.
        const std::string_view name = splitNameValue(entry).name;
        out += open;
        out += name;
        out += middle;
        out += valueOfName(entries, name);
        out += "\">";
    }
    return out;
}

} // namespace

std::string styleSheetRule(const StyleSheet& style)
{
    std::string rule = ".c" + std::to_string(style.refID) + "{";
    // Border, colours, font and italic are written only when set. text-align is always written.
    if (style.borderWidth > 0)
        rule += "border-width:" + std::to_string(style.borderWidth) + ";";
    if (style.borderColor != kNoColour)
        rule += "border-color:#" + colourToHex(style.borderColor) + ";";
    if (style.fillColor != kNoColour)
        rule += "background-color:#" + colourToHex(style.fillColor) + ";";
    if (!style.fontName.empty())
        rule += "font-family:" + style.fontName + ";";
    if (style.fontSize != 0)
        rule += "font-size:" + std::to_string(style.fontSize) + ";";
    if (style.italic)
        rule += "font-style:italic;";
    rule += "text-align:";
    rule += textAlignWord(style.align);
    return rule + "}\n";
}

// Style sheet rules come first, then every page's rules. One z counter serves the whole document,
// so box numbers keep rising from page to page instead of restarting.
std::string externalStyleSheet(Document& doc, const BuildSettings& settings)
{
    std::string sheet;
    for (const StyleSheet* s : doc.styles)
        sheet += styleSheetRule(*s);
    int z = 0;
    for (PageHeaderList* page : doc.pages)
        sheet += pageRules(*page, settings, z);
    return sheet;
}

void writePageHead(BuildState& state)
{
    const PageHeaderList& page = *state.page;
    std::string& out = state.out;
    // Clearing here makes the head the start of a new page's text, since everything after it only
    // appends.
    out.clear();

    out += slot(page, kBeforeHTML);
    out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n";
    out += slot(page, kAfterHTML);
    out += slot(page, kBeforeHEAD);
    out += "<head>\n";
    out += slot(page, kAfterHEAD);
    out += nameValueTags(page.metaTags, "<meta name=\"", " \" content=\"");
    // An encoding of 0 writes no charset meta tag.
    if (page.encoding != 0)
        out += "<meta http-equiv=\"content-type\" content=\"text/html;charset="
            + state.encodings.charset(page.encoding) + "\">";
    out += "<title>" + page.title + "</title>\n\r";

    if (!state.styleSheetFile.empty())
        out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + state.siteRef(state.styleSheetFile)
            + "\">";
    const LinkStyleIds ids = linkStyleIds(page);
    // The link colour block needs at least one link style id set and at least one style sheet in
    // the document.
    if (ids.any() && !state.doc.styles.empty())
        out += linkColourBlock(state.doc, ids);

    out += slot(page, kBeforeHEADEnd);
    // Only the in-header CSS mode puts the rules here. It also resets and advances state.z as a
    // side effect.
    if (state.settings.cssWriteMode == kCssInHeader)
        out += headStyleBlock(state);
    out += "</head>\n";
    out += slot(page, kAfterHEADEnd);

    out += slot(page, kBeforeBODY);
    // bodyBackground copies the background image while this tag is built.
    out += "<body bgcolor='#" + colourToHex(page.bgColor) + "' " + page.bodyAttributes
        + bodyBackground(state) + " >\n";
    out += "<div style=\"" + pageWrapperStyle(page) + "\" >";
    out += formTag(state);
    out += nameValueTags(page.hiddenFields, "<input type=\"hidden\" name=\"", "\" value=\"");
    out += slot(page, kAfterBODY);
}

void writePageTrailer(BuildState& state)
{
    state.progress.note("Writing Page Trailer...");
    const PageHeaderList& page = *state.page;
    std::string& out = state.out;
    out += "</div>\n";
    out += slot(page, kBeforeBODYEnd);
    out += "</body>\n";
    out += slot(page, kAfterBODYEnd);
    out += slot(page, kBeforeHTMLEnd);
    // Closes the form under the same condition formTag opened it: an ASP.NET page or a non-empty
    // action.
    if (!page.formAction.empty() || state.aspx)
        out += "</form>";
    out += "</html>";
    out += slot(page, kAfterHTMLEnd);
}

} // namespace brevora
