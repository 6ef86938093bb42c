/*
 * Checks a document's published pages for problems a visitor would meet: missing titles and
 * descriptions, pictures without alt text, small or low-contrast text, unnamed or unlabelled form
 * controls, broken links and missing imports. checkSite builds a Checker, whose constructor
 * gathers the files a build would produce and the missing imports once. run then walks each
 * non-master page and points page_ at it, so add, behind, labelFor and checkLink all work on that
 * page. Each problem records its page and, when a box is given, the box's position relative to the
 * document margins.
 */
#include "builder/site/SiteCheck.h"

#include "builder/files/BuildSettings.h"
#include "builder/files/PageFolders.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteFiles.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/notation/NameValueList.h"
#include "imports/ImportManager.h"
#include "model/PageObjects.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace brevora {

namespace {

// Text of at least this size in points reads as large: 18pt, or 14pt in bold.
constexpr int kLargeTextPoints = 18;
constexpr int kLargeBoldTextPoints = 14;
// The smallest text a visitor can read without zooming: 12 pixels, 9 points.
constexpr double kSmallestPixels = 12.0;
// How far a text box may lie to the left of or above a form control to name it.
constexpr int kLabelReach = 200;

// Turns an 8-bit channel into linear light by the sRGB curve: 0 gives 0, 255 gives 1, and values
// at or below 0.04045 of full scale are scaled linearly.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour c)
{
    // The low byte is weighted as red, the next byte as green and the third as blue; white gives 1
    // and black gives 0.
    return 0.2126 * channel(c & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel((c >> 16) & 0xFF);
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A link that leaves the site (a scheme, a protocol-relative address) or stays on the page.
bool leavesTheSite(const std::string& href)
{
    // True here means there is nothing for the check to find on disk: an empty href, a fragment on
    // the same page, or a "//" address.
    if (href.empty() || href[0] == '#' || href.rfind("//", 0) == 0)
        return true;
    const std::size_t colon = href.find(':');
    // No colon, or a colon in front, makes the href a path. "mailto:a" leaves because its colon
    // comes before any slash, while "dir/a:b" stays because the slash comes first.
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::size_t slash = href.find('/');
    return slash == std::string::npos || colon < slash;
}

// The colour behind text; nothing when a picture lies there.
using Behind = std::optional<Colour>;

// A box whose look is a picture or content of its own rather than a fill.
bool showsContent(const PageObjectBase& box)
{
    return box.objType == kPictureBox || box.objType == kHtmlTextBox || box.objType == kMediaBox;
}

class Checker {
public:
    Checker(const Document& doc, const std::string& siteFolder)
        : doc_(doc), site_(siteFolder.empty() ? std::string() : withTrailingSlash(siteFolder)), pages_(doc.pages)
    {
        // Backslashes are turned into "/" so these paths match the cleaned paths that checkLink
        // builds.
        for (const ProducedFile& file : producedFiles(doc.pages, {}))
            produced_.insert(QString::fromStdString(file.path).replace('\\', '/').toStdString());
        // The register only reads the pages.
        ImportContext imports;
        imports.pages = const_cast<ListManager<PageHeaderList>*>(&doc.pages);
        for (const ImportEntry& entry : importRegister(imports))
            if (entry.status == ImportStatus::Missing)
                missing_.push_back(entry);
    }

    std::vector<SiteProblem> run()
    {
        // page_ must be set before checkPage and checkBox run, because add and the geometry
        // helpers read it.
        for (const PageHeaderList* page : doc_.pages) {
            if (page->master)
                continue;
            page_ = page;
            checkPage();
            for (const PageObjectBase* box : page->objects)
                if (box->publish)
                    checkBox(*box);
            // Missing imports are matched to the page by number and to a box by id; an id that is
            // not on the page is still reported, just without a position.
            for (const ImportEntry& entry : missing_)
                if (entry.pageNumber == page->pageNumber)
                    add(SiteProblemKind::MissingImport, boxOnPage(entry.objectID),
                        "The imported file " + entry.path + " is missing.");
        }
        // The list is moved out, so each Checker yields its problems once; checkSite makes a new
        // Checker on every call.
        return std::move(problems_);
    }

private:
    const PageObjectBase* boxOnPage(std::int32_t id) const
    {
        for (const PageObjectBase* box : page_->objects)
            if (box->objID == id)
                return box;
        return nullptr;
    }

    void add(SiteProblemKind kind, const PageObjectBase* box, std::string message)
    {
        SiteProblem p;
        p.kind = kind;
        p.pageID = page_->pageID;
        p.pageNumber = page_->pageNumber;
        p.pageTitle = page_->title;
        p.pageFile = QString::fromStdString(pageFolderPrefix(*page_)).replace('\\', '/').toStdString()
            + page_->fileName;
        if (box) {
            p.boxID = box->objID;
            // Positions are relative to the document margins: a box at 120 with marginX 20 reports
            // x 100.
            p.x = box->bBoxL - doc_.settings.marginX;
            p.y = box->bBoxT - doc_.settings.marginY;
        }
        p.message = std::move(message);
        problems_.push_back(std::move(p));
    }

    void checkPage()
    {
        std::string title = page_->title;
        // Only leading spaces and tabs are stripped, so a title made only of blanks counts as no
        // title.
        title.erase(0, title.find_first_not_of(" \t"));
        if (title.empty())
            add(SiteProblemKind::NoTitle, nullptr, "The page has no title.");
        if (valueOfName(page_->metaTags, "description").find_first_not_of(" \t") == std::string_view::npos)
            add(SiteProblemKind::NoDescription, nullptr, "The page has no description (a \"description\" meta tag).");
    }

    void checkBox(const PageObjectBase& box)
    {
        checkLink(box, box.href);
        switch (box.objType) {
        case kGraphicTextBox: {
            const auto& text = *as<GraphicTextBox>(&box);
            // A text box's own fill wins; without one, the colour is looked up beneath the box.
            checkText(box, text, box.bgclr != kNoColour ? Behind{box.bgclr} : behind(box));
            for (const std::string& entry : text.linkList)
                checkLink(box, std::string(splitNameValue(entry).value));
            break;
        }
        case kTableBox: {
            const auto& table = *as<TableBox>(&box);
            for (const TableCell& cell : table.cells) {
                if (cell.text.text.empty())
                    continue;
                // Each cell falls back from its own fill to the table's fill, then to whatever
                // lies under the table.
                const Behind back = cell.bgclr != kNoColour ? Behind{cell.bgclr}
                    : table.bgclr != kNoColour                 ? Behind{table.bgclr}
                                                               : behind(box);
                if (checkText(box, cell.text, back))
                    break; // one problem of a kind per table is enough to find it
            }
            break;
        }
        case kPictureBox: {
            const auto& picture = *as<PictureBox>(&box);
            // A picture with dynamic content counts as shown even when publishesPictureFile
            // reports no published file.
            const bool shown = publishesPictureFile(picture) || !picture.dynContent.empty();
            if (shown && picture.altText.find_first_not_of(" \t") == std::string::npos)
                add(SiteProblemKind::MissingAltText, &box, "The picture has no Alt-Text.");
            break;
        }
        case kFormTextField: checkControl(box, as<FormTextField>(&box)->name, false); break;
        case kFormTextArea: checkControl(box, as<FormTextArea>(&box)->name, false); break;
        case kFormList: checkControl(box, as<FormList>(&box)->name, false); break;
        case kFormCheckBox: {
            const auto& check = *as<FormCheckBox>(&box);
            // A check box with its own text is labelled by that text, so only its name is checked.
            checkControl(box, check.name, !check.text.empty());
            break;
        }
        default: break;
        }
    }

    // The colour behind a box without a fill: the fill of the frontmost published box
    // beneath it that covers it whole, else the page's colour. Nothing when a picture lies
    // there (a picture box, or the page's background picture): the contrast is unknown then.
    Behind behind(const PageObjectBase& box) const
    {
        const PageObjectBase* cover = nullptr;
        // Boxes earlier in the list lie beneath this one. Each covering box with a fill or content
        // overwrites cover, so the last such box before this one wins.
        for (const PageObjectBase* under : page_->objects) {
            if (under == &box)
                break;
            const bool covers = under->bBoxL <= box.bBoxL && under->bBoxT <= box.bBoxT
                && under->bBoxL + under->bBoxW >= box.bBoxL + box.bBoxW
                && under->bBoxT + under->bBoxH >= box.bBoxT + box.bBoxH;
            if (!under->publish || !covers)
                continue;
            if (showsContent(*under) || under->bgclr != kNoColour)
                cover = under;
        }
        if (cover)
            return showsContent(*cover) ? Behind{} : Behind{cover->bgclr};
        if (!page_->bgImage.empty())
            return {};
        return Behind{page_->bgColor};
    }

    // Contrast and size of the text of a box (or cell); true when it found a problem.
    bool checkText(const PageObjectBase& box, const GraphicTextBox& text, Behind behind)
    {
        if (text.text.find_first_not_of(" \t\r\n") == std::string::npos)
            return false;
        bool found = false;
        // Points become pixels at 96 per 72: 8pt is about 10.7 pixels and is flagged, while 9pt is
        // exactly 12 and passes.
        const double pixels = text.fontSize * 96.0 / 72.0;
        if (pixels < kSmallestPixels) {
            add(SiteProblemKind::SmallText, &box,
                "The text is " + std::to_string(text.fontSize) + "pt (" + std::to_string(int(std::lround(pixels)))
                    + " pixels), smaller than 12 pixels.");
            found = true;
        }
        if (!behind)
            return found;
        // Large text needs 3:1 and other text 4.5:1; 14pt bold counts as large, but 14pt plain
        // does not.
        const bool large = text.fontSize >= kLargeTextPoints || (text.bold && text.fontSize >= kLargeBoldTextPoints);
        const double needed = large ? 3.0 : 4.5;
        const double ratio = contrastRatio(text.textColor, *behind);
        if (ratio < needed) {
            char figure[16];
            // The ratio is rounded down to one decimal so a failing ratio never prints as the
            // threshold: 4.48 shows as "4.4", not "4.5".
            std::snprintf(figure, sizeof figure, "%.1f", std::floor(ratio * 10) / 10);
            add(SiteProblemKind::LowContrast, &box,
                std::string("The text contrasts ") + figure + ":1 with what lies behind it; "
                    + (large ? "3:1" : "4.5:1") + " is needed.");
            found = true;
        }
        return found;
    }

    void checkControl(const PageObjectBase& box, const std::string& name, bool ownLabel)
    {
        if (name.find_first_not_of(" \t") == std::string::npos)
            add(SiteProblemKind::UnnamedControl, &box, "The form control has no name.");
        if (!ownLabel && !labelFor(box))
            add(SiteProblemKind::UnlabelledControl, &box,
                "The form control has no label: no text box lies to its left or above it within 200 pixels.");
    }

    // A published text box to the left of the control or above it, near enough to name it.
    bool labelFor(const PageObjectBase& control) const
    {
        for (const PageObjectBase* box : page_->objects) {
            if (!box->publish || box == &control || box->objType != kGraphicTextBox
                || as<GraphicTextBox>(box)->text.find_first_not_of(" \t\r\n") == std::string::npos)
                continue;
            // sideBySide is vertical overlap, for a label on the left; overOneAnother is
            // horizontal overlap, for a label above.
            const bool sideBySide = box->bBoxT < control.bBoxT + control.bBoxH && control.bBoxT < box->bBoxT + box->bBoxH;
            const bool overOneAnother =
                box->bBoxL < control.bBoxL + control.bBoxW && control.bBoxL < box->bBoxL + box->bBoxW;
            // Gaps run from the label's far edge. A label ending at x 100 names a control starting
            // anywhere from 100 to 300, but not one it overlaps, because that gap is negative.
            const int leftGap = control.bBoxL - (box->bBoxL + box->bBoxW);
            const int aboveGap = control.bBoxT - (box->bBoxT + box->bBoxH);
            if ((sideBySide && leftGap >= 0 && leftGap <= kLabelReach)
                || (overOneAnother && aboveGap >= 0 && aboveGap <= kLabelReach))
                return true;
        }
        return false;
    }

    void checkLink(const PageObjectBase& box, const std::string& href)
    {
        // Links that internalLinkTarget recognises are judged only by whether their page id is
        // still in the index, before the fragment rule in leavesTheSite could let them pass.
        if (const std::optional<std::int32_t> id = internalLinkTarget(href)) {
            if (!pages_.find(*id))
                add(SiteProblemKind::BrokenLink, &box, "A link leads to a page that is no longer in the document.");
            return;
        }
        if (leavesTheSite(href))
            return;
        // A file of the site: the build produces it, or it lies in the site folder.
        std::string path = href.substr(0, href.find_first_of("?#"));
        if (path.empty())
            return;
        const std::string folder = QString::fromStdString(pageFolderPrefix(*page_)).replace('\\', '/').toStdString();
        // The path is resolved from the page's folder and then cleaned, so "../a.html" on a page
        // in "sub/" becomes "a.html".
        const std::string inSite = QDir::cleanPath(QString::fromStdString(folder + path)).toStdString();
        // Without a site folder, only the files the build produces count as present.
        if (produced_.count(inSite) || (!site_.empty() && pathExists(site_ + inSite)))
            return;
        add(SiteProblemKind::BrokenLink, &box, "A link leads to " + quoted(href) + ", which is not in the site.");
    }

    const Document& doc_;
    std::string site_;
    PageIndex pages_;
    std::set<std::string> produced_;
    std::vector<ImportEntry> missing_;
    const PageHeaderList* page_ = nullptr;
    std::vector<SiteProblem> problems_;
};

} // namespace

const char* siteProblemKindName(SiteProblemKind kind)
{
    switch (kind) {
    case SiteProblemKind::MissingAltText: return "missing-alt-text";
    case SiteProblemKind::BrokenLink: return "broken-link";
    case SiteProblemKind::NoTitle: return "no-title";
    case SiteProblemKind::NoDescription: return "no-description";
    case SiteProblemKind::LowContrast: return "low-contrast";
    case SiteProblemKind::SmallText: return "small-text";
    case SiteProblemKind::UnnamedControl: return "unnamed-control";
    case SiteProblemKind::UnlabelledControl: return "unlabelled-control";
    case SiteProblemKind::MissingImport: return "missing-import";
    }
    // Reached only for a value outside the enumerators.
    return "unknown";
}

double contrastRatio(Colour a, Colour b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so the result is at least 1; black against white
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<SiteProblem> checkSite(const Document& doc, const std::string& siteFolder)
{
    return Checker(doc, siteFolder).run();
}

std::string siteProblemLine(const SiteProblem& problem)
{
    std::string line = "page " + std::to_string(problem.pageNumber) + " (" + quoted(problem.pageTitle) + ", "
        + problem.pageFile + ")";
    // A zero boxID leaves out the box and its position; add sets boxID only when it is given a
    // box.
    if (problem.boxID != 0)
        line += ", box " + std::to_string(problem.boxID) + " at " + std::to_string(problem.x) + ", "
            + std::to_string(problem.y);
    return line + ": " + problem.message;
}

} // namespace brevora
