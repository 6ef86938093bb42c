#pragma once
// Documents for storage tests, fuzz seeds and benchmarks.
//
// fillDistinct() walks an object's stored fields (the record layouts) and gives every
// one a value of its own, so that a field written to the wrong place or not read back
// shows up as a difference.
#include "model/Document.h"
#include "model/PageObjects.h"
#include "storage/DocumentRecords.h"

#include <string>

namespace brevora::test {

class DistinctFiller {
public:
    explicit DistinctFiller(std::int32_t start = 1000) : next_(start) {}

    template <class F>
    void record(std::size_t, F&& f) { f(); }
    void sig(const char*, std::array<char, 4>&) {}
    void signature(std::int32_t&) {}
    void i32(const char* name, std::int32_t& v)
    {
        if (std::string_view(name) != "objType")
            v = next_++;
    }
    void count(const char* name, std::int32_t& v) { v = std::string_view(name) == "rows" ? 2 : 3; }
    void flag(const char*, bool& v) { v = (next_++ % 2) == 1; }
    void f64(const char*, double& v) { v = next_++ + 0.25; }
    void pad(std::size_t) {}
    void reserved(std::int32_t) {}
    void chars(const char* name, std::string& v, std::size_t n)
    {
        v = std::string(name).substr(0, 8) + std::to_string(next_++);
        v.resize(std::min(v.size(), n - 1));
    }
    void password(std::string&, std::size_t) {}
    void str(const char* name, std::string& v) { v = std::string(name) + "-" + std::to_string(next_++); }
    template <std::size_t N>
    void strs(const char* name, std::array<std::string, N>& a)
    {
        for (std::string& s : a)
            str(name, s);
    }
    template <std::size_t N>
    void ints(const char*, std::array<std::int32_t, N>& a)
    {
        for (std::int32_t& v : a)
            v = next_++;
    }
    void list(const char* name, std::vector<std::string>& v)
    {
        v = {std::string(name) + std::to_string(next_) + "=t" + std::to_string(next_),
             "w" + std::to_string(next_ + 1) + "=#RefID" + std::to_string(next_ + 1)};
        next_ += 2;
    }
    template <class F>
    void nested(const char*, F&& f) { f(); }
    template <class F>
    void cells(TableBox& t, F&& f)
    {
        t.cells.assign(std::size_t(t.rows) * std::size_t(t.columns), TableCell());
        for (TableCell& c : t.cells)
            f(c);
    }
    std::int32_t fileVersion() const { return records::kFileVersion; }

private:
    std::int32_t next_;
};

// An object of the kind with every stored field set to a distinct value.
inline std::unique_ptr<PageObjectBase> distinctObject(std::int32_t kind, DistinctFiller& filler)
{
    std::unique_ptr<PageObjectBase> o = makeObject(kind);
    records::objectRecord(filler, kind, *o);
    o->masterObjectId = 0;
    if (auto* t = as<GraphicTextBox>(o.get()))
        t->fontName = "Arial";
    return o;
}

inline constexpr std::int32_t kAllKinds[] = {kGraphicTextBox, kPictureBox, kFormButton, kFormCheckBox, kTableBox,
                                             kFormTextField, kFormTextArea, kFormList, kGuide,
                                             kMediaBox, kHotSpot, kLineBox, kHtmlTextBox};

// Two master pages (A at the head, B) and two ordinary pages, the first linked to B with
// a copy of B's text box; one object of every kind on the first ordinary page; named
// colours and styles. Every stored field has a value of its own.
inline Document sampleDocument()
{
    DistinctFiller fill;
    Document doc;
    DocumentSettings& s = doc.settings;
    s.pageW = 800;
    s.pageH = 620;
    s.marginX = 90;
    s.marginY = 80;
    s.activePage = 2;
    s.zoom = 1.5;
    s.guidesShow = true;
    s.rulersShow = true;
    s.hScroll = 33;
    s.vScroll = 44;
    s.siteFolder = "/srv/site/output";
    doc.upload.mode = kUploadLocalFolder;
    doc.upload.localFolder = "/srv/upload";
    doc.upload.server = "ftp.example.org";
    doc.upload.directory = "/www";
    doc.upload.login = "webmaster";

    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<NamedColour>();
        records::colourRecord(fill, *c, true);
        doc.colours.append(std::move(c));
        auto st = std::make_unique<StyleSheet>();
        records::styleRecord(fill, *st);
        doc.styles.append(std::move(st));
    }

    auto page = [&](bool master, std::int32_t number) {
        auto p = std::make_unique<PageHeaderList>();
        records::PageRecordExtras extras;
        records::pageHeader(fill, *p, extras);
        records::pageStrings(fill, *p);
        p->master = master;
        p->pageNumber = number;
        p->masterPageID = 0;
        return doc.pages.append(std::move(p));
    };
    PageHeaderList* masterA = page(true, -1);
    PageHeaderList* masterB = page(true, 0);
    PageHeaderList* first = page(false, 1);
    page(false, 2);
    first->masterPageID = masterB->pageID;

    masterA->objects.append(distinctObject(kLineBox, fill));
    PageObjectBase* onB = masterB->objects.append(distinctObject(kGraphicTextBox, fill));
    static_cast<GraphicTextBox*>(onB)->fontName = "Times New Roman";
    for (std::int32_t kind : kAllKinds)
        first->objects.append(distinctObject(kind, fill));
    PageObjectBase* copy = first->objects.append(distinctObject(kGraphicTextBox, fill));
    copy->masterObjectId = onB->objID;
    for (PageHeaderList* p : doc.pages)
        p->objectCount = p->objects.count();
    return doc;
}

} // namespace brevora::test
