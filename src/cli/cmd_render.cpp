// brevora-cli render DOC [--page N] [--zoom PERCENT] --out FILE.png: draws a page the way
// the document window does, offscreen, for thumbnails and visual checks.
#include "cli/BuildStep.h"
#include "cli/Command.h"

#include "builder/drawing/DrawPass.h"
#include "builder/drawing/HtmlBoxImages.h"
#include "builder/drawing/RichTextHtmlRenderer.h"
#include "builder/drawing/StorePictures.h"
#include "model/PageHeader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <optional>

namespace brevora::cli {

namespace {

// The zoom range of the document window, in percent.
constexpr double kMinZoomPercent = 5;
// These bounds are also the range named in the --zoom usage message, 5 to 1600.
constexpr double kMaxZoomPercent = 1600;
// Larger pictures are refused rather than allocated.
constexpr qint64 kMaxPixels = 400'000'000;

// Returns a value only when the whole text is a finite number. "12abc" stops after two characters
// and is refused. "inf" parses but is not finite. stod throws on text with no number or on an
// out-of-range value, and the catch turns both into nullopt.
std::optional<double> number(const std::string& text)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size() && std::isfinite(value))
            return value;
    } catch (...) {
    }
    return std::nullopt;
}

// The page with the number (pages count from 1, master pages from 0 downwards), or,
// without one, the first page that is not a master page.
PageHeaderList* findPage(Document& doc, std::optional<int> number)
{
    // With a number, the first page whose pageNumber matches is returned, master or not. Without
    // one, the first non-master page in the document's order is returned. When nothing matches,
    // the result is nullptr.
    for (PageHeaderList* page : doc.pages)
        if (number ? page->pageNumber == *number : !page->master)
            return page;
    return nullptr;
}

// QSaveFile writes to a temporary file and replaces the target only in commit, so a failure leaves
// any existing file as it was. The writer's message is preferred. When open fails, the writer has
// no error yet, so the file's message is used instead.
bool savePng(const QImage& image, const std::string& path, std::string& error)
{
    QSaveFile out(QString::fromStdString(path));
    QImageWriter writer(&out, "png");
    if (!out.open(QIODevice::WriteOnly) || !writer.write(image) || !out.commit()) {
        error = writer.error() != QImageWriter::UnknownError ? writer.errorString().toStdString()
                                                             : out.errorString().toStdString();
        return false;
    }
    return true;
}

// Parses the options, opens the document, picks the page, and draws it at 100%. It then scales the
// picture if a zoom was given and writes the PNG. Every failure after parsing returns kExitRefused
// with a message on standard error.
int runRender(const Command& self, const std::vector<std::string>& args)
{
    std::string document, out;
    std::optional<int> pageNumber;
    double zoom = 100;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // hasValue is worked out before any option looks at the next argument. An option given
        // last therefore gets nullopt or an empty text, and so its usage error.
        const bool hasValue = i + 1 < args.size();
        if (a == "--page") {
            const auto n = hasValue ? number(args[++i]) : std::nullopt;
            // "2.5" fails the floor test, while "-3" is accepted for a master page. The 1e9 bound
            // keeps the int conversion in range.
            if (!n || *n != std::floor(*n) || std::abs(*n) > 1e9)
                return usageError(self, "--page needs a whole page number");
            pageNumber = int(*n);
        } else if (a == "--zoom") {
            std::string value = hasValue ? args[++i] : std::string();
            // "150%" becomes 150. A lone "%" becomes empty, which number refuses.
            if (!value.empty() && value.back() == '%')
                value.pop_back();
            const auto z = number(value);
            if (!z || *z < kMinZoomPercent || *z > kMaxZoomPercent)
                return usageError(self, "--zoom needs a percentage from 5 to 1600");
            zoom = *z;
        } else if (a == "--out") {
            // The next argument is only inspected here. It is consumed once it is known to be a
            // non-empty name.
            if (!hasValue || args[i + 1].empty())
                return usageError(self, "--out needs a file name");
            out = args[++i];
        } else if (int rc = takeDocument(self, a, document); rc != kExitOk) {
            return rc;
        }
    }
    if (document.empty())
        return usageError(self, "no document named");
    if (out.empty())
        return usageError(self, "no picture file named; give one with --out");

    CliMessenger messenger;
    OpenedDocument opened(messenger);
    if (int rc = opened.open(document); rc != kExitOk)
        return rc;
    PageHeaderList* page = findPage(opened.doc, pageNumber);
    if (!page) {
        printError(pageNumber ? "the document has no page " + std::to_string(*pageNumber)
                              : "the document has no page that is not a master page");
        return kExitRefused;
    }
    // The picture store reads from the opened document's swap path. HTML boxes go through the
    // rich-text engine rather than a web view. A null picture from drawPagePicture is reported
    // below as a page too large to draw.
    StorePictures pictures(messenger);
    pictures.setStore(opened.swapPath());
    RichTextHtmlRenderer engine;
    HtmlBoxImages htmlImages(&engine);
    QImage picture = drawPagePicture(opened.doc, *page, &pictures, &htmlImages, kMaxPixels);
    if (!picture.isNull() && zoom != 100) {
        // An 800 x 600 picture at 150% gives z = 1.5 and 1200 x 900. Sizes are truncated, so 10
        // pixels at 5% gives 0. A zero side, or an area above kMaxPixels, leaves a null image,
        // which is handled below.
        const double z = zoom / 100;
        const qint64 w = qint64(std::trunc(picture.width() * z)), h = qint64(std::trunc(picture.height() * z));
        // Scaled as the window scales its bitmap on the screen: pixel by pixel.
        picture = w > 0 && h > 0 && w * h <= kMaxPixels
            ? picture.scaled(int(w), int(h), Qt::IgnoreAspectRatio, Qt::FastTransformation)
            : QImage();
    }
    // Reached both when drawing gave nothing and when scaling was refused.
    if (picture.isNull()) {
        printError("the page is too large to draw");
        return kExitRefused;
    }
    std::string error;
    if (!savePng(picture, out, error)) {
        printError("could not write " + out + ": " + error);
        return kExitRefused;
    }
    // The page's own number and file name are printed, so a page chosen by default is named as
    // well.
    std::printf("Drew page %d (%s) into %s, %d x %d pixels\n", page->pageNumber, page->fileName.c_str(), out.c_str(),
                picture.width(), picture.height());
    return kExitOk;
}

const char* const kHelp =
    "Draws one page of the document DOC into a PNG file the way the document window draws "
    "it, with the same drawers, but offscreen and without the pasteboard, the guides, the "
    "dotted outlines of boxes or the marks of a selection; the page's one-pixel outline, "
    "which the window draws on the page's edge, is kept.\n"
    "\n"
    "  --page N          the page numbered N: pages count from 1, master pages from 0 down\n"
    "                    (-1, -2 ...). Without it, the first page that is not a master page.\n"
    "  --zoom PERCENT    the scale, 5 to 1600 (default 100), as the zoom box takes it; the\n"
    "                    page is scaled pixel by pixel, as the window shows it\n"
    "  --out FILE.png    where the picture goes (required); written whole or not at all\n"
    "\n"
    "HTML text boxes: the document window draws them with Qt WebEngine, which this tool does "
    "not use. Here they are drawn with Qt's rich-text engine (QTextDocument), which knows "
    "only part of HTML and CSS: text, fonts, colors, lists and tables come out close to the "
    "window's picture, positioned and styled blocks may not.\n"
    "\n"
    "A page number that the document does not have is refused (exit status 1).";

const CommandRegistration reg{{"render", "DOC", "Draw a page of a document into a PNG file.", kHelp, runRender, true}};

} // namespace

} // namespace brevora::cli
