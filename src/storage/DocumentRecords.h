#pragma once
// The records of a document file, each described once.
//
// A layout function walks the fields of one record in file order and hands each to an
// IO object: the writer's IO writes them, the reader's IO reads them into the fields,
// the JSON dump names them. The field names given are the names of the model.
//
// IO interface (duck-typed):
//   sig(name, field)     the header's four signature bytes
//   record(size, f)      a fixed-size record: f walks its fields; the rest of size is
//                        padding (written as zeros, skipped when read)
//   i32 / flag / f64 (name, field)
//   count(name, field)   an int that sizes what follows (rows, columns)
//   pad(n)               n padding bytes inside a record
//   signature(field)     the page signature (65)
//   reserved(value)      an int with no meaning, written as value
//   chars(name, field, n)   a fixed char[n] field
//   password(field, n)   the upload password field: written as zeros, read when found
//   str(name, field)     a counted string
//   strs(name, array)    a fixed number of counted strings
//   ints(name, array)    a fixed number of ints inside a record
//   list(name, vector)   a string list
//   nested(name, f)      a sub-object (a cell's text and picture)
//   cells(table, f)      rows x columns cells: f(cell) for each
//   fileVersion()        the header's fileversion (image maps depend on it)
#include "model/Document.h"
#include "model/PageObjects.h"

#include <array>
#include <cstdint>
#include <type_traits>

namespace brevora::records {

// Sizes and fixed values of the format.
inline constexpr std::int32_t kVersion = 2;
inline constexpr std::int32_t kFileVersion = 2;
inline constexpr std::int32_t kProductVersion = 2;
inline constexpr std::int32_t kHtmlVersion = 4;
inline constexpr std::size_t kHeaderSize = 376;
inline constexpr std::int32_t kChecksum = 376;
inline constexpr std::size_t kUploadSize = 488;
inline constexpr std::size_t kColourSize = 64;
inline constexpr std::size_t kOldColourSize = 60; // fileversion 0: no RefID
inline constexpr std::size_t kStyleSize = 164;
inline constexpr std::size_t kPageHeaderSize = 88;
inline constexpr std::int32_t kPageSignature = 65;
inline constexpr std::size_t kBaseSize = 124;
inline constexpr std::size_t kCellSize = 144;
inline constexpr std::size_t kSiteFolderSize = 256;
inline constexpr std::size_t kNameSize = 56;

// Header field offsets the storage code patches or checks by hand.
inline constexpr std::size_t kFontCountOffset = 28;
inline constexpr std::size_t kPicOffsetOffset = 368;
inline constexpr std::size_t kChecksumOffset = 372;
// Bytes 24..39 of an object record: bBoxL2, bBoxT2, bBoxW2, bBoxH2.
inline constexpr std::size_t kUnitsOffset = 24;

// The smallest number of bytes the file can hold for one counted string, one string
// list, one page, one object (kind code included) and one table cell; the reader
// checks counts against them before it allocates anything.
inline constexpr std::size_t kMinString = 8;
inline constexpr std::size_t kMinList = 4;
inline constexpr std::size_t kMinPage = kPageHeaderSize + 7 * kMinString + 2 * kMinList + 12 * kMinString;
inline constexpr std::size_t kMinObject = 4 + 128; // a guide: kind code and record
inline constexpr std::size_t kTextSize = 168;
inline constexpr std::size_t kPicSize = 272;
inline constexpr std::size_t kMinTextGroup = kTextSize + 11 * kMinString + kMinList;
inline constexpr std::size_t kMinPicGroup = kPicSize + 9 * kMinString;
inline constexpr std::size_t kMinCell = kCellSize + kMinTextGroup + kMinPicGroup + 6 * kMinString;

// The 376-byte file header, field by field under the names of the reader's trace.
struct FileHeader {
    std::array<char, 4> sig{'M', 'M', 'F', '/'};
    std::int32_t version = kVersion;
    std::int32_t fileversion = kFileVersion;
    std::int32_t productversion = kProductVersion;
    std::int32_t htmlversion = kHtmlVersion;
    std::int32_t colourcount = 0;
    std::int32_t stylecount = 0;
    std::int32_t fontcount = 0;
    std::int32_t pagecount = 0;
    std::int32_t nodecount = 0;
    std::int32_t layercount = 0;
    std::int32_t constantscount = 0;
    std::int32_t activepage = 0;
    std::int32_t activezoom = 0;
    std::int32_t guidesshow = 0;
    std::int32_t rulersshow = 0;
    std::array<std::int32_t, 2> unusedSettings{}; // written as 0
    std::int32_t HScrollPos = 0;
    std::int32_t VScrollPos = 0;
    std::int32_t previewindex = 0;
    std::int32_t docwW = 0;
    std::int32_t docwH = 0;
    std::int32_t docpW = 0;
    std::int32_t docpH = 0;
    std::int32_t gutterW = 0;
    std::int32_t gutterH = 0;
    std::string sitefolder;
    std::int32_t resourcemode = 0;
    std::int32_t picoffset = 0;
    std::int32_t checksum = kChecksum;
};

// The values of a page record's header that the page itself does not hold.
struct PageRecordExtras {
    std::int32_t signature = kPageSignature;
    std::int32_t objectCount = 0;
};

// T with the constness of B: layouts serve const objects (writer, dump) and mutable
// ones (reader) alike.
template <class T, class B>
using Like = std::conditional_t<std::is_const_v<B>, const T, T>;

template <class T, class B>
Like<T, B>& kindCast(B& o)
{
    return static_cast<Like<T, B>&>(o);
}

template <class IO, class H>
void headerRecord(IO& io, H& h)
{
    io.record(kHeaderSize, [&] {
        io.sig("sig", h.sig);
        io.i32("version", h.version);
        io.i32("fileversion", h.fileversion);
        io.i32("productversion", h.productversion);
        io.i32("htmlversion", h.htmlversion);
        io.i32("colourcount", h.colourcount);
        io.i32("stylecount", h.stylecount);
        io.i32("fontcount", h.fontcount);
        io.i32("pagecount", h.pagecount);
        io.i32("nodecount", h.nodecount);
        io.i32("layercount", h.layercount);
        io.i32("constantscount", h.constantscount);
        io.i32("activepage", h.activepage);
        io.i32("activezoom", h.activezoom);
        io.i32("guidesshow", h.guidesshow);
        io.i32("rulersshow", h.rulersshow);
        io.i32("setting1", h.unusedSettings[0]);
        io.i32("setting2", h.unusedSettings[1]);
        io.i32("HScrollPos", h.HScrollPos);
        io.i32("VScrollPos", h.VScrollPos);
        io.i32("previewindex", h.previewindex);
        io.i32("docwW", h.docwW);
        io.i32("docwH", h.docwH);
        io.i32("docpW", h.docpW);
        io.i32("docpH", h.docpH);
        io.i32("gutterW", h.gutterW);
        io.i32("gutterH", h.gutterH);
        io.chars("sitefolder", h.sitefolder, kSiteFolderSize);
        io.i32("resourcemode", h.resourcemode);
        io.i32("picoffset", h.picoffset);
        io.i32("checksum", h.checksum);
    });
}

// In the Git upload mode the text fields hold the repository (in the local folder's
// field, which is long enough for a URL), the branch, the folder inside the repository
// and the author; the other modes' values are not kept then.
template <class IO, class U>
void uploadRecord(IO& io, U& u)
{
    io.record(kUploadSize, [&] {
        io.i32("mode", u.mode);
        const bool git = u.mode == kUploadGit;
        io.chars(git ? "gitUrl" : "localFolder", git ? u.git.url : u.localFolder, 256);
        io.chars(git ? "gitBranch" : "server", git ? u.git.branch : u.server, kNameSize);
        io.chars(git ? "gitFolder" : "directory", git ? u.git.folder : u.directory, kNameSize);
        io.chars(git ? "gitAuthor" : "login", git ? u.git.author : u.login, kNameSize);
        io.password(u.password, 60);
    });
}

// withRefID is false for the 60-byte records of fileversion 0.
template <class IO, class C>
void colourRecord(IO& io, C& c, bool withRefID)
{
    io.record(withRefID ? kColourSize : kOldColourSize, [&] {
        io.i32("value", c.value);
        io.chars("name", c.name, kNameSize);
        if (withRefID)
            io.i32("refID", c.refID);
    });
}

template <class IO, class S>
void styleRecord(IO& io, S& s)
{
    io.record(kStyleSize, [&] {
        io.chars("name", s.name, kNameSize);
        io.i32("refID", s.refID);
        io.i32("unnamed1", s.keptValues[0]);
        io.i32("unnamed2", s.keptValues[1]);
        io.i32("borderColor", s.borderColor);
        io.i32("borderColorRefID", s.borderColorRefID);
        io.i32("borderWidth", s.borderWidth);
        io.i32("fillColor", s.fillColor);
        io.i32("fillColorRefID", s.fillColorRefID);
        io.chars("fontName", s.fontName, kNameSize);
        io.i32("fontSize", s.fontSize);
        io.flag("bold", s.bold);
        io.flag("italic", s.italic);
        io.flag("underline", s.underline);
        io.pad(1);
        io.i32("align", s.align);
        io.i32("textColor", s.textColor);
        io.i32("textColorRefID", s.textColorRefID);
    });
}

// The 88-byte page header.
template <class IO, class P, class X>
void pageHeader(IO& io, P& p, X& extras)
{
    io.record(kPageHeaderSize, [&] {
        io.signature(extras.signature);
        io.i32("pageID", p.pageID);
        io.flag("master", p.master);
        io.pad(3);
        io.i32("pageNumber", p.pageNumber);
        io.i32("objectCount", extras.objectCount);
        io.i32("bgColor", p.bgColor);
        io.i32("bgColorRefID", p.bgColorRefID);
        io.i32("bgPictureID", p.bgPictureID);
        io.ints("linkStyles", p.linkStyles);
        io.flag("changed", p.changed);
        io.pad(3);
        io.i32("pageW", p.pageW);
        io.i32("pageH", p.pageH);
        io.i32("dirty", p.dirty);
        io.i32("pageAlign", p.pageAlign);
        io.i32("masterPageID", p.masterPageID);
        io.i32("encoding", p.encoding);
        io.i32("formMethod", p.formMethod);
    });
}

// The strings and lists that follow a page header.
template <class IO, class P>
void pageStrings(IO& io, P& p)
{
    io.str("title", p.title);
    io.str("fileName", p.fileName);
    io.str("path", p.path);
    io.str("bgImage", p.bgImage);
    io.str("formAction", p.formAction);
    io.str("formAttributes", p.formAttributes);
    io.list("hiddenFields", p.hiddenFields);
    io.list("metaTags", p.metaTags);
    io.str("bodyAttributes", p.bodyAttributes);
    io.strs("markup", p.markup);
}

// Bytes 0..123 of every object record.
template <class IO, class B>
void baseFields(IO& io, B& o)
{
    io.i32("objID", o.objID);
    io.i32("objType", o.objType);
    io.i32("bBoxL", o.bBoxL);
    io.i32("bBoxT", o.bBoxT);
    io.i32("bBoxW", o.bBoxW);
    io.i32("bBoxH", o.bBoxH);
    io.i32("bBoxL2", o.bBoxL2);
    io.i32("bBoxT2", o.bBoxT2);
    io.i32("bBoxW2", o.bBoxW2);
    io.i32("bBoxH2", o.bBoxH2);
    io.i32("brdsize", o.brdsize);
    io.i32("hrefStyleRefID", o.hrefStyleRefID);
    io.i32("opacity", o.opacity);
    io.i32("expformat", o.expformat);
    io.i32("styleRefID", o.styleRefID);
    io.i32("brdclr", o.brdclr);
    io.i32("brdclrRefID", o.brdclrRefID);
    io.i32("bgclr", o.bgclr);
    io.i32("bgclrRefID", o.bgclrRefID);
    io.i32("transpix.x", o.transpix.x);
    io.i32("transpix.y", o.transpix.y);
    io.i32("constantvalue", o.constantvalue);
    io.i32("mOBJid", o.masterObjectId);
    io.flag("copymcontent", o.useMasterContent);
    io.flag("copymsetting", o.useMasterSettings);
    io.flag("locked", o.locked);
    io.flag("publish", o.publish);
    io.flag("visible", o.visible);
    io.pad(3);
    io.i32("rotation", o.rotation);
    io.i32("rotationrect.left", o.rotationrect.left);
    io.i32("rotationrect.top", o.rotationrect.top);
    io.i32("rotationrect.right", o.rotationrect.right);
    io.i32("rotationrect.bottom", o.rotationrect.bottom);
    io.reserved(-1);
}

template <class IO, class B>
void commonStrings(IO& io, B& o)
{
    io.str("caption", o.caption);
    io.str("extDiv", o.extDiv);
    io.str("extDivStyle", o.extDivStyle);
    io.str("extTag", o.extTag);
}

template <class IO, class B>
void linkStrings(IO& io, B& o)
{
    io.str("href", o.href);
    io.str("spare", o.spare);
    io.str("dynContent", o.dynContent);
}

template <class IO, class S>
void jpegGifFields(IO& io, S& s, bool padAfterProgressive)
{
    io.i32("exportSettings.jpegQuality", s.jpegQuality);
    io.flag("exportSettings.jpegProgressive", s.jpegProgressive);
    if (padAfterProgressive)
        io.pad(3);
    io.i32("exportSettings.gifColors", s.gifColors);
    io.i32("exportSettings.gifDither", s.gifDither);
    io.i32("exportSettings.gifPalette", s.gifPalette);
    io.i32("exportSettings.gifCompression", s.gifCompression);
}

// Text box (1), also a table cell's text: 168 bytes, strings and the link list.
template <class IO, class T>
void textObject(IO& io, T& t)
{
    io.record(kTextSize, [&] {
        baseFields(io, t);
        io.i32("align", t.align);
        io.i32("fontSize", t.fontSize);
        io.i32("textColor", t.textColor);
        io.flag("bold", t.bold);
        io.flag("italic", t.italic);
        io.flag("underline", t.underline);
        io.flag("flag1", t.keptFlag);
        jpegGifFields(io, t.exportSettings, true);
        io.flag("flag2", t.keptFlagAfterGif);
    });
    commonStrings(io, t);
    io.str("fontName", t.fontName);
    // href is stored twice; the reader keeps the second.
    io.str("href", t.href);
    io.str("text", t.text);
    io.str("href", t.href);
    io.str("spare", t.spare);
    io.str("dynContent", t.dynContent);
    io.str("secondString", t.secondString);
    io.list("linkList", t.linkList);
}

// Picture box (2), also a table cell's picture: 272 bytes and strings.
template <class IO, class P>
void picObject(IO& io, P& p)
{
    io.record(kPicSize, [&] {
        baseFields(io, p);
        io.i32("pictureID", p.pictureID);
        io.i32("secondPictureID", p.secondPictureID);
        io.i32("transparentColor", p.transparentColor);
        io.i32("sourceTime.low", p.sourceTime.low);
        io.i32("sourceTime.high", p.sourceTime.high);
        io.i32("offsetX", p.offsetX);
        io.i32("offsetY", p.offsetY);
        io.i32("storedWidth", p.storedWidth);
        io.i32("storedHeight", p.storedHeight);
        io.i32("sourceWidth", p.sourceWidth);
        io.i32("sourceHeight", p.sourceHeight);
        io.f64("pictureFactor", p.pictureFactor);
        io.f64("scaleX", p.scaleX);
        io.f64("scaleY", p.scaleY);
        io.ints("twelveValues", p.keptValues);
        io.flag("passThrough", p.passThrough);
        io.flag("bilinear", p.bilinear);
        io.pad(2);
        jpegGifFields(io, p.exportSettings, true);
        io.flag("flag", p.flag);
    });
    commonStrings(io, p);
    io.str("file", p.file);
    io.str("altText", p.altText);
    linkStrings(io, p);
}

template <class IO, class O>
void buttonObject(IO& io, O& o)
{
    io.record(128, [&] {
        baseFields(io, o);
        io.i32("buttonType", o.buttonType);
    });
    commonStrings(io, o);
    io.str("name", o.name);
    io.str("value", o.value);
    linkStrings(io, o);
}

template <class IO, class O>
void checkObject(IO& io, O& o)
{
    io.record(132, [&] {
        baseFields(io, o);
        io.flag("selected", o.selected);
        io.pad(3);
        io.i32("checkKind", o.checkKind);
    });
    commonStrings(io, o);
    io.str("text", o.text);
    io.str("value", o.value);
    linkStrings(io, o);
    io.str("name", o.name);
}

// A cell: its 144-byte record, its text, its picture and its six strings.
template <class IO, class C>
void cellGroup(IO& io, C& c)
{
    io.record(kCellSize, [&] {
        baseFields(io, c);
        io.i32("verticalAlign", c.verticalAlign);
        io.i32("column", c.column);
        io.i32("row", c.row);
        io.i32("int1", c.keptValues[0]);
        io.i32("int2", c.keptValues[1]);
    });
    io.nested("text", [&] { textObject(io, c.text); });
    io.nested("picture", [&] { picObject(io, c.picture); });
    io.strs("strings", c.strings);
}

template <class IO, class O>
void tableObject(IO& io, O& o)
{
    io.record(160, [&] {
        baseFields(io, o);
        io.count("rows", o.rows);
        io.count("columns", o.columns);
        io.i32("cellSpacing", o.cellSpacing);
        io.i32("cellPadding", o.cellPadding);
        io.i32("borderWidth", o.borderWidth);
        io.i32("widthUnit", o.widthUnit);
        io.i32("heightUnit", o.heightUnit);
        io.i32("widthValue", o.widthValue);
        io.i32("heightValue", o.heightValue);
    });
    io.cells(o, [&](auto& cell) { cellGroup(io, cell); });
}

template <class IO, class O>
void txtFieldObject(IO& io, O& o)
{
    io.record(148, [&] {
        baseFields(io, o);
        io.i32("unnamed", o.keptValue);
        io.i32("maxLength", o.maxLength);
        io.flag("password", o.password);
        io.pad(3);
        io.i32("tabIndex", o.tabIndex);
        io.i32("size", o.size);
        io.flag("readOnly", o.readOnly);
        io.flag("disabled", o.disabled);
    });
    commonStrings(io, o);
    io.str("name", o.name);
    io.str("value", o.value);
    io.str("accessKey", o.accessKey);
    linkStrings(io, o);
}

template <class IO, class O>
void txtAreaObject(IO& io, O& o)
{
    io.record(144, [&] {
        baseFields(io, o);
        io.i32("rows", o.rows);
        io.i32("columns", o.columns);
        io.i32("wrap", o.wrap);
        io.i32("tabIndex", o.tabIndex);
        io.flag("disabled", o.disabled);
        io.flag("readOnly", o.readOnly);
    });
    commonStrings(io, o);
    io.str("name", o.name);
    io.str("accessKey", o.accessKey);
    io.str("text", o.text);
    linkStrings(io, o);
}

template <class IO, class O>
void selectObject(IO& io, O& o)
{
    io.record(140, [&] {
        baseFields(io, o);
        io.i32("size", o.size);
        io.flag("multiple", o.multiple);
        io.pad(3);
        io.i32("tabIndex", o.tabIndex);
        io.i32("selectedItem", o.selectedItem);
    });
    commonStrings(io, o);
    io.str("name", o.name);
    linkStrings(io, o);
    io.list("items", o.items);
}

template <class IO, class O>
void guideObject(IO& io, O& o)
{
    io.record(128, [&] {
        baseFields(io, o);
        io.i32("orientation", o.orientation);
    });
}

template <class IO, class O>
void mediaObject(IO& io, O& o)
{
    io.record(136, [&] {
        baseFields(io, o);
        io.i32("mediaType", o.mediaType);
        io.i32("sourceTime.low", o.sourceTime.low);
        io.i32("sourceTime.high", o.sourceTime.high);
    });
    commonStrings(io, o);
    io.str("mediaFile", o.mediaFile);
    io.strs("params", o.params);
}

template <class IO, class O>
void imageMapObject(IO& io, O& o)
{
    io.record(128, [&] {
        baseFields(io, o);
        io.i32("unnamed", o.keptValue);
    });
    commonStrings(io, o);
    // Files before fileversion 2 carry only the four common strings.
    if (io.fileVersion() > 1) {
        io.str("href", o.href);
        io.str("spare", o.spare);
    }
}

template <class IO, class O>
void lineObject(IO& io, O& o)
{
    io.record(132, [&] {
        baseFields(io, o);
        io.i32("lineType", o.lineType);
        io.i32("lineWidth", o.lineWidth);
    });
}

// An HTML box keeps only its geometry and its source; its common strings are not saved.
template <class IO, class O>
void htmlObject(IO& io, O& o)
{
    io.record(172, [&] {
        baseFields(io, o);
        io.ints("unnamed", o.keptValues);
    });
    io.str("html", o.html);
}

// The record and strings of an object of the kind (o must be of that kind). False for
// a code that names no kind.
template <class IO, class B>
bool objectRecord(IO& io, std::int32_t kind, B& o)
{
    switch (kind) {
    case kGraphicTextBox: textObject(io, kindCast<GraphicTextBox>(o)); return true;
    case kPictureBox: picObject(io, kindCast<PictureBox>(o)); return true;
    case kFormButton: buttonObject(io, kindCast<FormButton>(o)); return true;
    case kFormCheckBox: checkObject(io, kindCast<FormCheckBox>(o)); return true;
    case kTableBox: tableObject(io, kindCast<TableBox>(o)); return true;
    case kFormTextField: txtFieldObject(io, kindCast<FormTextField>(o)); return true;
    case kFormTextArea: txtAreaObject(io, kindCast<FormTextArea>(o)); return true;
    case kFormList: selectObject(io, kindCast<FormList>(o)); return true;
    case kGuide: guideObject(io, kindCast<Guide>(o)); return true;
    case kMediaBox: mediaObject(io, kindCast<MediaBox>(o)); return true;
    case kHotSpot: imageMapObject(io, kindCast<HotSpot>(o)); return true;
    case kLineBox: lineObject(io, kindCast<LineBox>(o)); return true;
    case kHtmlTextBox: htmlObject(io, kindCast<HtmlTextBox>(o)); return true;
    default: return false;
    }
}

// True when the object's class is the one its kind code names, so that its record can
// be written. An object whose code and class disagree cannot be written faithfully.
inline bool classMatchesKind(const PageObjectBase& o)
{
    switch (o.objType) {
    case kGraphicTextBox: return as<GraphicTextBox>(&o) != nullptr;
    case kPictureBox: return as<PictureBox>(&o) != nullptr;
    case kFormButton: return as<FormButton>(&o) != nullptr;
    case kFormCheckBox: return as<FormCheckBox>(&o) != nullptr;
    case kTableBox: return as<TableBox>(&o) != nullptr;
    case kFormTextField: return as<FormTextField>(&o) != nullptr;
    case kFormTextArea: return as<FormTextArea>(&o) != nullptr;
    case kFormList: return as<FormList>(&o) != nullptr;
    case kGuide: return as<Guide>(&o) != nullptr;
    case kMediaBox: return as<MediaBox>(&o) != nullptr;
    case kHotSpot: return as<HotSpot>(&o) != nullptr;
    case kLineBox: return as<LineBox>(&o) != nullptr;
    case kHtmlTextBox: return as<HtmlTextBox>(&o) != nullptr;
    default: return false;
    }
}

// Kinds whose bBoxL2 .. bBoxH2 a file older than version 2 does not hold as units.
inline bool hasOldUnits(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox: case kPictureBox: case kFormButton: case kFormCheckBox: case kFormTextField:
    case kFormTextArea: case kFormList: case kMediaBox: case kHotSpot: case kLineBox:
        return true;
    default:
        return false;
    }
}

} // namespace brevora::records
