/*
 * Converts between a Document and the bytes of a document file. toBytes writes the header, upload
 * settings, colours, font list, styles and then each page with its objects. read loads only the
 * document part of the file, up to the picture offset in the header, and readBytes parses it into
 * a fresh Document so that a refused file leaves the caller's untouched. readDocument checks
 * signature, version, checksum and picture offset before it trusts any count, and checks each
 * count against the bytes left. A missing-font choice is kept in replacement_ and applied to text
 * boxes as they are read.
 */
#include "storage/DocumentCodec.h"

#include "model/CheckedArithmetic.h"
#include "model/ObjectId.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "storage/RecordIO.h"

#include <QFile>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// The default level is warning, so the per-object trace in readDocument stays silent unless debug
// output is enabled for this category.
Q_LOGGING_CATEGORY(lcDocumentReader, "brevora.storage.reader", QtWarningMsg)

namespace brevora {

using namespace records;

namespace {

constexpr const char* kCaption = "Brevora";
constexpr const char* kMsgInvalidFormat =
    "This file can not be opened by Brevora. Invalid file format.";
constexpr const char* kMsgEarlierVersion =
    "The file was made with an earlier version of Brevora. This document will be saved in "
    "version 2 format the next time you save it and you will not be able to open it with "
    "earlier versions of Brevora.";
constexpr const char* kMsgNewerVersion =
    "The file can not be opened by this version of Brevora. Please use a newer version of "
    "Brevora.";
constexpr const char* kMsgChecksum =
    "Bad file header check sum. File may be damaged or file version has changed";
constexpr const char* kMsgPageSignature =
    "Bad page signature. File may be damaged or the file version has changed.";
constexpr const char* kMsgMissingFonts =
    "This document uses fonts not installed on your system, text reflow will occur with a "
    "substitute font. Would you like to replace the missing fonts?";
constexpr const char* kMsgOutOfMemory = "Not enough memory to open the document.";

// The smallest valid picture offset: nothing can precede the header and upload settings.
constexpr std::int64_t kMinPicOffset = kHeaderSize + kUploadSize;

// A double truncated toward zero into an int; values outside the int range (or NaN) are
// clamped rather than left undefined.
std::int32_t truncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    const double t = std::trunc(v);
    // The clamp comes before the cast, because converting an out-of-range double to int is
    // undefined; 3e9, for example, gives the int maximum.
    if (t <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

// The zoom factor as the header stores it: trunc(zoom x 100). A product that lies within
// rounding noise of a whole number (0.29 x 100 is 28.999... in binary) counts as that
// number, so that a percentage read from a file is written back unchanged.
std::int32_t zoomToHeader(double zoom)
{
    const double v = zoom * 100.0;
    const double r = std::round(v);
    // Example: zoom 0.29 gives v = 28.999999999999996 and r = 29; the gap is far below 1e-9 × 29,
    // so 29 is stored. Zoom 1.234 gives 123.4, whose gap of 0.4 is too large, so it is truncated
    // to 123.
    return truncToInt(std::abs(v - r) <= 1e-9 * std::max(1.0, std::abs(v)) ? r : v);
}

// The header's zoom read back with its fraction; a file without a usable value (older
// writers stored whole factors only, so a zoom below 100 % became 0) opens at 100 %.
double zoomFromHeader(std::int32_t activezoom) { return activezoom > 0 ? activezoom / 100.0 : 1.0; }

FileHeader headerFor(const Document& doc)
{
    const DocumentSettings& s = doc.settings;
    FileHeader h;
    h.colourcount = doc.colours.count();
    h.stylecount = doc.styles.count();
    h.pagecount = doc.pages.count();
    h.activepage = s.activePage;
    h.activezoom = zoomToHeader(s.zoom);
    h.guidesshow = s.guidesShow ? 1 : 0;
    h.rulersshow = s.rulersShow ? 1 : 0;
    h.HScrollPos = s.hScroll;
    h.VScrollPos = s.vScroll;
    h.docwW = truncToInt(s.pageW);
    h.docwH = truncToInt(s.pageH);
    h.gutterW = s.marginX;
    h.gutterH = s.marginY;
    h.sitefolder = s.siteFolder;
    return h;
}

void takeSettings(const FileHeader& h, DocumentSettings& s)
{
    s.pageW = h.docwW;
    s.pageH = h.docwH;
    s.marginX = h.gutterW;
    s.marginY = h.gutterH;
    s.activePage = h.activepage;
    s.zoom = zoomFromHeader(h.activezoom);
    s.guidesShow = h.guidesshow != 0;
    s.rulersShow = h.rulersshow != 0;
    s.hScroll = h.HScrollPos;
    s.vScroll = h.VScrollPos;
    s.siteFolder = h.sitefolder;
}

} // namespace

DocumentCodec::DocumentCodec(Messenger& messenger, Progress& progress)
    : messenger_(messenger), progress_(progress)
{
}

std::string DocumentCodec::objectBytes(const PageObjectBase& object)
{
    BinaryWriter w;
    RecordWriter io(w);
    // The kind code precedes the record, as it does inside a page, so equal bytes mean both the
    // same kind and the same stored fields.
    w.i32(object.objType);
    objectRecord(io, object.objType, object);
    return w.take();
}

std::string DocumentCodec::toBytes(const Document& doc)
{
    BinaryWriter w;
    RecordWriter io(w);

    FileHeader header = headerFor(doc);
    headerRecord(io, header);
    uploadRecord(io, doc.upload);
    for (const NamedColour* c : doc.colours)
        colourRecord(io, *c, true);
    const std::vector<std::string> fonts = documentFontList(doc);
    StringReaderWriter::writeList(w, fonts);
    // The header went out before the font list was built, so its font count is filled in
    // afterwards at its fixed offset.
    w.patchI32(kFontCountOffset, static_cast<std::int32_t>(fonts.size()));
    for (const StyleSheet* s : doc.styles)
        styleRecord(io, *s);

    progress_.start(doc.pages.count());
    for (const PageHeaderList* page : doc.pages) {
        progress_.step();
        pumpMessages();
        // The count in the page record is the number of objects that follow it.
        PageRecordExtras extras;
        for (const PageObjectBase* o : page->objects)
            extras.objectCount += classMatchesKind(*o) ? 1 : 0;
        pageHeader(io, *page, extras);
        pageStrings(io, *page);
        for (const PageObjectBase* o : page->objects) {
            // Objects whose class does not match their kind code are left out both here and in
            // objectCount above, so the stored count equals the records that follow.
            if (!classMatchesKind(*o))
                continue;
            w.i32(o->objType);
            objectRecord(io, o->objType, *o);
        }
    }
    progress_.finish();
    return w.take();
}

bool DocumentCodec::write(const std::string& path, const Document& doc)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const std::string bytes = toBytes(doc);
    const bool ok = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
    file.close();
    // Any failure removes the file, so no partly written document stays under that name.
    if (!ok || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

bool DocumentCodec::read(const std::string& path, Document& doc)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 fileSize = file.size();
    // Only the document part is read into memory: the picture section is copied by PictureStore.
    QByteArray data = file.read(qint64(kHeaderSize));
    qint64 end = fileSize;
    if (data.size() == qint64(kHeaderSize)) {
        // The picture offset is taken from the raw header bytes, before any parsing, only to learn
        // how much of the file to load.
        const std::int32_t picoffset = loadI32(data.constData() + kPicOffsetOffset);
        if (picoffset != 0)
            end = (picoffset >= kMinPicOffset && picoffset <= fileSize) ? picoffset : data.size();
    }
    if (end > data.size()) {
        // Read straight into place: the document part can be megabytes.
        const qint64 start = data.size();
        data.resize(end);
        const qint64 got = file.read(data.data() + start, end - start);
        // After a short read only the bytes that arrived are kept, and after an error (-1) none
        // are, so the reader sees the true length and reports an early end.
        data.resize(start + std::max<qint64>(got, 0));
    }
    return readBytes(data.constData(), std::size_t(data.size()), doc, fileSize);
}

bool DocumentCodec::readBytes(const void* data, std::size_t size, Document& doc, std::int64_t fileSize)
{
    // Each value an accessor reports is reset first, so nothing from an earlier read on this codec
    // shows through.
    replacement_ = {};
    fontList_.clear();
    version_ = fileVersion_ = picOffset_ = 0;
    oldFormat_ = legacyPasswordFound_ = false;
    try {
        Document fresh;
        readDocument(data, size, fileSize < 0 ? std::int64_t(size) : fileSize, fresh);
        // doc is replaced only after the whole file has parsed; any throw leaves it as it was.
        doc = std::move(fresh);
        replacement_ = {};
        return true;
    } catch (const FormatError& e) {
        // A throw from inside the page loop would otherwise leave the progress display open.
        progress_.finish();
        messenger_.message(kCaption, e.message, e.icon);
    } catch (const std::bad_alloc&) {
        progress_.finish();
        messenger_.message(kCaption, kMsgOutOfMemory, MessageIcon::Error);
    }
    replacement_ = {};
    legacyPasswordFound_ = false;
    return false;
}

void DocumentCodec::readDocument(const void* data, std::size_t size, std::int64_t fileSize, Document& doc)
{
    BoundedReader r(data, size);
    // The signature is checked before the header is parsed; a file without it is refused with a
    // warning icon rather than an error icon.
    if (size < 3 || std::memcmp(data, "MMF", 3) != 0)
        throw FormatError{kMsgInvalidFormat, MessageIcon::Warning};

    FileHeader h;
    {
        // The header's own layout is read with the current kFileVersion, since the file's
        // fileversion is known only once the header is in.
        RecordReader io(r, kFileVersion);
        headerRecord(io, h);
    }
    version_ = h.version;
    fileVersion_ = h.fileversion;
    // Versions are numbers: 10 is newer than 2.
    if (h.version > kVersion)
        throw FormatError{kMsgNewerVersion, MessageIcon::Warning};
    // An older file is still read after one warning; oldFormat_ then makes the object loop clear
    // the second bounding box of kinds for which hasOldUnits holds.
    if (h.version < kVersion) {
        messenger_.message(kCaption, kMsgEarlierVersion, MessageIcon::Warning);
        oldFormat_ = true;
    }
    if (h.checksum != kChecksum)
        throw FormatError{kMsgChecksum, MessageIcon::Error};
    if (h.picoffset != 0) {
        if (h.picoffset < kMinPicOffset || h.picoffset > fileSize)
            throw FormatError::bad("picture section offset", h.picoffset);
        // The document part ends where the pictures begin.
        r.limit(std::size_t(h.picoffset));
    }
    picOffset_ = h.picoffset;

    RecordReader io(r, h.fileversion);
    uploadRecord(io, doc.upload);
    legacyPasswordFound_ = !doc.upload.password.empty();

    // Colours: records of fileversion 0 carry no RefID; each gets an ID of its own.
    const bool colourRefIDs = h.fileversion != 0;
    // Example: with fileversion 0 and 10 colours, at least 10 × kOldColourSize bytes must remain,
    // or the read stops before any colour is allocated.
    r.requireItems(h.colourcount, colourRefIDs ? kColourSize : kOldColourSize, "color count");
    const std::int32_t firstRefID = colourRefIDs ? 0 : newObjectID();
    for (std::int32_t i = 0; i < h.colourcount; ++i) {
        auto c = std::make_unique<NamedColour>();
        colourRecord(io, *c, colourRefIDs);
        if (!colourRefIDs)
            c->refID = std::int32_t(std::uint32_t(firstRefID) + std::uint32_t(i)); // IDs wrap
        doc.colours.append(std::move(c));
    }

    fontList_ = StringReaderWriter::readList(r);
    // Fonts are settled before styles and pages, so the replacement is ready for each text box
    // read below.
    handleMissingFonts();

    r.requireItems(h.stylecount, kStyleSize, "style count");
    for (std::int32_t i = 0; i < h.stylecount; ++i) {
        auto s = std::make_unique<StyleSheet>();
        styleRecord(io, *s);
        doc.styles.append(std::move(s));
    }

    r.requireItems(h.pagecount, kMinPage, "page count");
    takeSettings(h, doc.settings);
    // The bar's maximum is pagecount + 1; when that sum would overflow int, pagecount alone is
    // used.
    progress_.start(checkedSum<int>(h.pagecount, 1).value_or(h.pagecount));
    for (std::int32_t i = 0; i < h.pagecount; ++i) {
        progress_.step();
        pumpMessages();
        PageHeaderList* page = doc.pages.append(std::make_unique<PageHeaderList>());
        PageRecordExtras extras;
        pageHeader(io, *page, extras);
        if (extras.signature != kPageSignature)
            throw FormatError{kMsgPageSignature, MessageIcon::Error};
        pageStrings(io, *page);
        // objectCount comes from the file, so it is checked against kMinObject bytes per object
        // before the loop allocates anything.
        r.requireItems(extras.objectCount, kMinObject, "object count");
        for (std::int32_t k = 0; k < extras.objectCount; ++k) {
            const std::int32_t kind = r.i32();
            std::unique_ptr<PageObjectBase> o = makeObject(kind);
            // makeObject gives nothing for an unknown kind code; the read stops and names the
            // code.
            if (!o)
                throw FormatError{"Unknown object type " + std::to_string(kind) + ". File may be damaged."};
            qCDebug(lcDocumentReader, "%s", kindTraceName(kind));
            objectRecord(io, kind, *o);
            // The kind code in front of the record decides the object's kind.
            o->objType = kind;
            if (oldFormat_ && hasOldUnits(kind))
                o->bBoxL2 = o->bBoxT2 = o->bBoxW2 = o->bBoxH2 = 0;
            if (auto* t = as<GraphicTextBox>(o.get()))
                t->fontName = replacement_.apply(t->fontName);
            page->objects.append(std::move(o));
        }
        page->objectCount = extras.objectCount;
    }
    resolveLinks(doc);
    progress_.finish();
}

void DocumentCodec::handleMissingFonts()
{
    const InstalledFonts& installed = fonts_ ? *fonts_ : systemFonts();
    std::vector<std::string> missing = missingFonts(fontList_, installed);
    if (missing.empty())
        return;
    // Any answer other than Yes reads on with the missing names unchanged and replacement_ left
    // inactive.
    if (messenger_.ask("Missing Fonts", kMsgMissingFonts, MessageIcon::Warning, Buttons::YesNo) != Answer::Yes)
        return;
    std::vector<std::string> replacements = fontDialog_
        ? fontDialog_->chooseReplacements(missing, installed)
        : std::vector<std::string>(missing.size(), "*");
    replacement_.active = true;
    replacement_.missing = std::move(missing);
    replacement_.replacements = std::move(replacements);
}

} // namespace brevora
