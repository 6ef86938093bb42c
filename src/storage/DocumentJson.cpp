/*
 * Turns a Document into a JSON object by running the same record layout functions the file reader
 * and writer use, with JsonWriter as the IO object that names each field instead of encoding
 * bytes. JsonWriter keeps a stack of objects: nested and cells push a fresh object, let the layout
 * fill it, then pop it into the parent. take hands back the bottom object and empties it for the
 * next record. documentToJson reuses one writer for the upload, colour and style records, calling
 * take after each one, and uses a new writer for each page object.
 */
#include "storage/DocumentJson.h"

#include "model/StoredText.h"
#include "model/TextContent.h"
#include "storage/DocumentRecords.h"

#include <QJsonArray>

#include <vector>

namespace brevora {

using namespace records;

namespace {

// Walks the record layouts and names every field in a JSON object. Dotted names
// ("exportSettings.jpegQuality") become nested objects.
class JsonWriter {
public:
    // Called between records, when only the bottom object is on the stack; it is moved out and
    // replaced so the next record starts empty.
    QJsonObject take()
    {
        QJsonObject o = std::move(stack_.back());
        stack_.back() = QJsonObject();
        return o;
    }

    // The record size matters only for byte layouts; here the fields are just walked, and padding,
    // signatures and reserved values leave no trace.
    template <class F>
    void record(std::size_t, F&& f) { f(); }
    void sig(const char*, const std::array<char, 4>&) {}
    void signature(std::int32_t) {}
    void i32(const char* name, std::int32_t v) { set(name, v); }
    void count(const char* name, std::int32_t v) { set(name, v); }
    void flag(const char* name, bool v) { set(name, v); }
    void f64(const char* name, double v) { set(name, v); }
    void pad(std::size_t) {}
    void reserved(std::int32_t) {}
    // The fixed width is a file concern; the stored text is converted with fromStored like every
    // other string.
    void chars(const char* name, const std::string& v, std::size_t) { set(name, fromStored(v)); }
    // Passwords are never shown.
    void password(const std::string&, std::size_t) {}
    void str(const char* name, const std::string& v) { set(name, fromStored(v)); }
    template <std::size_t N>
    void strs(const char* name, const std::array<std::string, N>& a) { set(name, strings(a)); }
    template <std::size_t N>
    void ints(const char* name, const std::array<std::int32_t, N>& a)
    {
        QJsonArray arr;
        for (std::int32_t v : a)
            arr.append(v);
        set(name, arr);
    }
    void list(const char* name, const std::vector<std::string>& v) { set(name, strings(v)); }
    template <class F>
    void nested(const char* name, F&& f)
    {
        // The sub-object gets its own stack entry, so the fields f sets land inside it and not in
        // the parent.
        stack_.emplace_back();
        f();
        QJsonObject o = std::move(stack_.back());
        stack_.pop_back();
        set(name, o);
    }
    template <class F>
    void cells(const TableBox& t, F&& f)
    {
        QJsonArray arr;
        for (const TableCell& c : t.cells) {
            // Each cell gets a fresh object on the stack for cellGroup to fill; the array always
            // goes under the key "cells".
            stack_.emplace_back();
            f(c);
            arr.append(stack_.back());
            stack_.pop_back();
        }
        set("cells", arr);
    }
    // Returns the current version, so imageMapObject always emits href and spare in a dump.
    std::int32_t fileVersion() const { return kFileVersion; }

    template <class C>
    static QJsonArray strings(const C& c)
    {
        QJsonArray arr;
        for (const std::string& s : c)
            arr.append(fromStored(s));
        return arr;
    }

    // Only the first dot splits a name: "exportSettings.jpegQuality" goes into object
    // "exportSettings" under key "jpegQuality". The inner object is read out, extended and written
    // back because QJsonObject::value returns a copy. A non-object value already under the outer
    // key is replaced.
    void set(const char* name, const QJsonValue& v)
    {
        const QString path = QString::fromLatin1(name);
        const qsizetype dot = path.indexOf('.');
        QJsonObject& top = stack_.back();
        if (dot < 0) {
            top.insert(path, v);
            return;
        }
        const QString outer = path.left(dot);
        QJsonObject inner = top.value(outer).toObject();
        inner.insert(path.mid(dot + 1), v);
        top.insert(outer, inner);
    }

private:
    // Starts with one empty object, so set and take always have a back element.
    std::vector<QJsonObject> stack_{QJsonObject()};
};

// Class names for the dump's "class" key; a kind code with no class gives an empty string.
const char* className(std::int32_t kind)
{
    switch (kind) {
    case kGraphicTextBox: return "TextObj";
    case kPictureBox: return "PicObj";
    case kFormButton: return "ButtonObj";
    case kFormCheckBox: return "CheckOpObj";
    case kTableBox: return "TableObj";
    case kFormTextField: return "TxtFieldOB";
    case kFormTextArea: return "TxtAreaOB";
    case kFormList: return "formSelectOB";
    case kGuide: return "GuideOB";
    case kMediaBox: return "MediaBox";
    case kHotSpot: return "ImageMapOB";
    case kLineBox: return "LineObj";
    case kHtmlTextBox: return "HTMLboxObj";
    default: return "";
    }
}

// The document settings are written by hand here rather than through a record layout.
QJsonObject settingsToJson(const DocumentSettings& s)
{
    QJsonObject o;
    o["pageW"] = s.pageW;
    o["pageH"] = s.pageH;
    o["marginX"] = s.marginX;
    o["marginY"] = s.marginY;
    o["activePage"] = s.activePage;
    o["zoom"] = s.zoom;
    o["guidesShow"] = s.guidesShow;
    o["rulersShow"] = s.rulersShow;
    o["hScroll"] = s.hScroll;
    o["vScroll"] = s.vScroll;
    o["siteFolder"] = fromStored(s.siteFolder);
    return o;
}

} // namespace

QJsonObject documentToJson(const Document& doc)
{
    QJsonObject out;
    out["settings"] = settingsToJson(doc.settings);

    JsonWriter io;
    uploadRecord(io, doc.upload);
    out["upload"] = io.take();

    QJsonArray colours;
    for (const NamedColour* c : doc.colours) {
        // Colours are always dumped in the current layout, with refID.
        colourRecord(io, *c, true);
        colours.append(io.take());
    }
    out["colours"] = colours;
    // The font list is derived from the document by documentFontList rather than read from a
    // stored list.
    out["fontList"] = JsonWriter::strings(documentFontList(doc));

    QJsonArray styles;
    for (const StyleSheet* s : doc.styles) {
        styleRecord(io, *s);
        styles.append(io.take());
    }
    out["styles"] = styles;

    QJsonArray pages;
    for (const PageHeaderList* page : doc.pages) {
        // The page header's object count comes from the page; the signature keeps its default.
        PageRecordExtras extras;
        extras.objectCount = page->objectCount;
        pageHeader(io, *page, extras);
        // The page strings go into the same object as the header fields, so one JSON object holds
        // the whole page record.
        pageStrings(io, *page);
        QJsonObject p = io.take();
        QJsonArray objects;
        for (const PageObjectBase* o : page->objects) {
            // A separate writer per object keeps its "class" key and fields apart from the page's
            // object.
            JsonWriter oio;
            oio.set("class", QString::fromLatin1(className(o->objType)));
            // When class and kind disagree, only the base fields are dumped, since every object
            // has them.
            if (classMatchesKind(*o))
                objectRecord(oio, o->objType, *o);
            else
                baseFields(oio, *o);
            objects.append(oio.take());
        }
        p["objects"] = objects;
        pages.append(p);
    }
    out["pages"] = pages;
    return out;
}

} // namespace brevora
