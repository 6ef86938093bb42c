#pragma once
// Small documents for the builder tests, and a build that hands back the written pages.
#include "builder/site/SiteWriter.h"
#include "builder/emitters/PictureRenderer.h"
#include "model/PageObjects.h"
#include "test_support.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brevora::test {

// The head and trailer of a page with default settings, title "T", 640 x 480, left.
inline const std::string kDefaultHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html>\n<head>\n"
    "<title>T</title>\n\r</head>\n<body bgcolor='#FFFFFF'  >\n"
    "<div style=\"position:absolute;width:640px;height:480px;left:0px;top:0px;\" >";
inline const std::string kDefaultTrailer = "</div>\n</body>\n</html>";

// A page as the tests use it: id, number, file name, title "T", 640 x 480.
inline PageHeaderList* addTestPage(Document& doc, std::int32_t id, const std::string& fileName,
                                   const std::string& folder = "[site]", bool master = false)
{
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = id;
    page->master = master;
    page->title = "T";
    page->fileName = fileName;
    page->path = folder;
    page->pageW = 640;
    page->pageH = 480;
    int number = master ? 0 : 1;
    for (PageHeaderList* p : doc.pages)
        if (p->master == master)
            number = master ? std::min(number, p->pageNumber - 1) : std::max(number, p->pageNumber + 1);
    page->pageNumber = number;
    return master ? doc.pages.prepend(std::move(page)) : doc.pages.append(std::move(page));
}

// A box of kind T on the page at page position (x, y) (the pasteboard margins of 100
// are added), size w x h, with the given id.
template <class T>
T* addBox(PageHeaderList& page, std::int32_t id, int x, int y, int w, int h)
{
    auto box = std::make_unique<T>();
    box->objID = id;
    box->bBoxL = x + 100;
    box->bBoxT = y + 100;
    box->bBoxW = w;
    box->bBoxH = h;
    return static_cast<T*>(page.objects.append(std::move(box)));
}

inline StyleSheet* addStyle(Document& doc, std::int32_t id, const std::string& name)
{
    auto s = std::make_unique<StyleSheet>();
    s->refID = id;
    s->name = name;
    return doc.styles.append(std::move(s));
}

// Writes a small file for every picture it is asked for and records the calls.
class RecordingRenderer : public PictureRenderer {
public:
    struct Call {
        std::string path;
        bool gif;
        std::optional<PointXY> transparentAt;
        bool text;
    };
    std::vector<Call> calls;
    bool failWrites = false;

    RenderResult writePictureBox(PictureBox&, const std::string&, const std::string& outputPath, bool gif,
                                 std::optional<PointXY> transparentAt, Messenger&) override
    {
        return record({outputPath, gif, transparentAt, false});
    }
    RenderResult writeTextBox(const GraphicTextBox&, const std::string& outputPath, bool gif,
                              std::optional<PointXY> transparentAt, Messenger&) override
    {
        return record({outputPath, gif, transparentAt, true});
    }

private:
    RenderResult record(Call call)
    {
        calls.push_back(call);
        if (failWrites)
            return {false, "Cannot write " + call.path};
        writeFile(call.path, call.gif ? "GIF89a" : "JFIF");
        return {};
    }
};

// A progress that keeps every step and note.
class RecordingProgress : public Progress {
public:
    int maximum = -1;
    int steps = 0;
    bool finished = false;
    std::vector<std::string> upper, lower;
    void start(int max) override { maximum = max; }
    void step() override { ++steps; }
    void note(std::string_view a, std::string_view b) override
    {
        if (upper.empty() || upper.back() != a)
            upper.emplace_back(a);
        if (!b.empty() && (lower.empty() || lower.back() != b))
            lower.emplace_back(b);
    }
    void finish() override { finished = true; }
};

// Builds the document into a fresh site folder.
struct TestBuild {
    TempDir site;
    BuildSettings settings;
    RecordingRenderer renderer;
    RecordingProgress progress;
    BuildReport report;

    TestBuild() { settings.siteFolder = site.path() + "/"; }

    BuildReport run(Document& doc)
    {
        SiteWriter writer(doc, settings, renderer, progress, silentMessenger());
        report = writer.buildPages();
        return report;
    }
    std::string page(const std::string& relativePath) const { return readFile(site.file(relativePath)); }
};

// The boxes of a page with the default head and trailer; "(bad frame)" when the frame
// differs.
inline std::string bodyOf(const std::string& page)
{
    if (page.compare(0, kDefaultHead.size(), kDefaultHead) != 0 || page.size() < kDefaultHead.size() + kDefaultTrailer.size()
        || page.compare(page.size() - kDefaultTrailer.size(), kDefaultTrailer.size(), kDefaultTrailer) != 0)
        return "(bad frame)" + page;
    return page.substr(kDefaultHead.size(), page.size() - kDefaultHead.size() - kDefaultTrailer.size());
}

} // namespace brevora::test

namespace brevora::test {

// One page of a document with a build state pointing at it, for calling emitters.
struct EmitterBench {
    TempDir site;
    Document doc;
    BuildSettings settings;
    RecordingRenderer renderer;
    RecordingProgress progress;
    BuildState state{doc, settings, renderer, progress, silentMessenger()};
    PageHeaderList* page;

    explicit EmitterBench(const std::string& fileName = "index.html")
    {
        settings.siteFolder = site.path() + "/";
        page = addTestPage(doc, 1, fileName);
        state.page = page;
        state.pageFolder = settings.siteFolder;
    }
};

} // namespace brevora::test
