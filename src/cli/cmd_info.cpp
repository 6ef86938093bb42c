// brevora-cli info DOC: a readable summary of a document.
#include "cli/Command.h"
#include "cli/LoadDocument.h"

#include "model/PageObjects.h"
#include "model/TextContent.h"

#include <cstdio>
#include <map>

namespace brevora::cli {

namespace {

// Gives the plural label printed beside each object-kind count. Any code not listed maps to
// "unknown objects". Because the numeric code is printed next to the label, two different unknown
// codes still appear on separate lines.
const char* kindName(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox: return "text boxes";
    case kPictureBox: return "picture boxes";
    case kFormButton: return "buttons";
    case kFormCheckBox: return "check boxes and radio buttons";
    case kTableBox: return "tables";
    case kFormTextField: return "text fields";
    case kFormTextArea: return "text areas";
    case kFormList: return "lists and pop-ups";
    case kGuide: return "guides";
    case kMediaBox: return "media boxes";
    case kHotSpot: return "image-map hot spots";
    case kLineBox: return "lines";
    case kHtmlTextBox: return "HTML boxes";
    default: return "unknown objects";
    }
}

// A colour value 0x00BBGGRR as the six hexadecimal digits red, green, blue.
std::string hexColour(Colour c)
{
    char buf[8];
    // The low byte is red, so 0x00336699 prints as "996633". Bits above the low 24 are ignored.
    // Six digits plus the terminating NUL fit in buf.
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

// Names are joined with ", ". An empty list gives "(none)" rather than an empty field.
std::string joined(const std::vector<std::string>& names)
{
    std::string s;
    for (const std::string& n : names)
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? "(none)" : s;
}

// Declared ahead because the registration below names runInfo before its body appears.
int runInfo(const Command& self, const std::vector<std::string>& args);

const char* const kHelp =
    "Reads the document file DOC and prints its format version, page size, site folder, "
    "pages and master pages, the number of objects of each kind, its named colors, style "
    "sheets, fonts and stored pictures.";

const CommandRegistration reg{{"info", "DOC", "Print a summary of a document.", kHelp, runInfo}};

// The document is loaded once. The first pass counts pages and objects, and the second prints one
// line per page.
int runInfo(const Command& self, const std::vector<std::string>& args)
{
    if (int rc = checkOperands(self, args, 1); rc != kExitOk)
        return rc;
    LoadedDocument d;
    if (int rc = loadDocument(args[0], d); rc != kExitOk)
        return rc;

    const Document& doc = d.doc;
    int pages = 0, masters = 0, objects = 0, cells = 0;
    std::map<std::int32_t, int> perKind;
    for (const PageHeaderList* p : doc.pages) {
        (p->master ? masters : pages) += 1;
        for (const PageObjectBase* o : p->objects) {
            ++objects;
            // perKind is a std::map, so the per-kind lines come out in ascending objType order,
            // whatever order the objects are stored in.
            ++perKind[o->objType];
            // A table adds both to its own kind and, through its cells, to the separate cell
            // total.
            if (const auto* t = as<TableBox>(o))
                cells += int(t->cells.size());
        }
    }
    std::printf("Document: %s\n", args[0].c_str());
    std::printf("Format: version %d, fileversion %d\n", d.version, d.fileVersion);
    std::printf("Page size: %g x %g pixels\n", doc.settings.pageW, doc.settings.pageH);
    std::printf("Site folder: %s\n", doc.settings.siteFolder.empty() ? "(none)" : doc.settings.siteFolder.c_str());
    std::printf("Pages: %d\nMaster pages: %d\n", pages, masters);
    for (const PageHeaderList* p : doc.pages) {
        if (p->master)
            std::printf("  master %d: \"%s\", %d objects\n", p->pageNumber, p->title.c_str(), p->objects.count());
        else
            std::printf("  page %d: \"%s\" (%s), %d objects\n", p->pageNumber, p->title.c_str(),
                        p->fileName.c_str(), p->objects.count());
    }
    std::printf("Objects: %d\n", objects);
    for (const auto& [kind, n] : perKind)
        std::printf("  %s (%d): %d\n", kindName(kind), kind, n);
    // The cell line is printed only when some table has cells.
    if (cells)
        std::printf("  table cells: %d\n", cells);
    std::printf("Colours: %d\n", doc.colours.count());
    for (const NamedColour* c : doc.colours)
        std::printf("  %s #%s (RefID %d)\n", c->name.c_str(), hexColour(c->value).c_str(), c->refID);
    std::printf("Styles: %d\n", doc.styles.count());
    for (const StyleSheet* s : doc.styles)
        std::printf("  %s (%s %d pt, RefID %d)\n", s->name.c_str(), s->fontName.c_str(), s->fontSize, s->refID);
    std::printf("Fonts: %s\n", joined(d.storedFonts).c_str());
    long long bytes = 0;
    int live = 0;
    for (const PictureRecord& r : d.pictures) {
        bytes += r.dataSize;
        // Only records whose pictureID is not kDeleted count as live. These are the only ones
        // listed below.
        live += r.pictureID != PictureStore::kDeleted ? 1 : 0;
    }
    std::printf("Pictures: %d (%lld bytes of pixels)%s\n", live, bytes,
                d.picturesDamaged ? ", picture section damaged" : "");
    for (const PictureRecord& r : d.pictures)
        if (r.pictureID != PictureStore::kDeleted)
            std::printf("  %d: %d x %d, %s\n", r.pictureID, r.width, r.height, r.name.c_str());
    // The password is not printed, only the fact that the file holds one.
    if (d.legacyPasswordFound)
        std::printf("Upload password: stored in the file (an older format); it is never written back\n");
    return kExitOk;
}

} // namespace

} // namespace brevora::cli
