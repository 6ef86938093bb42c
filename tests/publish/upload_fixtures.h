#pragma once
// A small site for upload tests: a document, a site folder holding what a build of it
// writes (files for every produced path, and the "_siteinfo" record), and recorders
// for progress texts.
#include "builder/notation/GeneratedNames.h"
#include "model/Document.h"
#include "model/PageObjects.h"
#include "model/Progress.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteInfoFile.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brevora::test {

// The beginnings of the upload's two failure messages; the server's reason follows.
inline const std::string kConnectText =
    "Could not connect to FTP server. User name or password may be wrong. The FTP server "
    "returned the following error: ";
inline const std::string kTransferText =
    "Could not upload file. Connection may have been terminated or directory does not exist "
    "on FTP server. FTP server returned message: ";

// Bytes that a text-mode transfer would change.
inline std::string binaryContent(const std::string& label, size_t size = 300)
{
    std::string bytes = label + "\r\n\n\r";
    bytes += '\0';
    for (size_t i = 0; bytes.size() < size; ++i)
        bytes += static_cast<char>((i * 7919 + label.size()) % 256);
    return bytes;
}

struct UploadSite {
    Document doc;
    TempDir siteDir;
    TempDir sourceDir; // where media and background pictures come from
    int resourcesMode = 0;
    int cssWriteMode = 0;
    std::int32_t nextId = 1000;
    // Size of the files written for pages whose file name starts with "big".
    size_t bigPageSize = 200000;

    std::string site() const { return siteDir.path() + "/"; }
    SiteLayout layout() const { return {resourcesMode, cssWriteMode}; }

    PageHeaderList* addPage(const std::string& fileName, const std::string& folder = "[site]")
    {
        auto page = std::make_unique<PageHeaderList>();
        page->pageID = nextId++;
        int number = 1;
        for (const PageHeaderList* p : doc.pages)
            number += p->master ? 0 : 1;
        page->pageNumber = number;
        page->fileName = fileName;
        page->path = folder;
        return doc.pages.append(std::move(page));
    }

    template <class T>
    T* addBox(PageHeaderList& page)
    {
        auto box = std::make_unique<T>();
        box->objID = nextId++;
        return static_cast<T*>(page.objects.append(std::move(box)));
    }

    PictureBox* addPicture(PageHeaderList& page, std::int32_t format, bool passThrough = false)
    {
        PictureBox* pic = addBox<PictureBox>(page);
        pic->file = sourceDir.file("photo" + std::to_string(pic->objID) + ".jpg");
        writeFile(pic->file, binaryContent(pic->file));
        pic->expformat = format;
        pic->passThrough = passThrough;
        return pic;
    }

    MediaBox* addMedia(PageHeaderList& page, const std::string& name, std::int32_t type = kMediaDownload)
    {
        MediaBox* media = addBox<MediaBox>(page);
        media->mediaType = type;
        media->mediaFile = sourceDir.file(name);
        writeFile(media->mediaFile, binaryContent("media " + name));
        return media;
    }

    void setBackground(PageHeaderList& page, const std::string& name)
    {
        page.bgImage = sourceDir.file(name);
        page.bgPictureID = nextId++;
        writeFile(page.bgImage, binaryContent("background " + name));
    }

    // What a build leaves behind, as far as an upload is concerned: stale files gone,
    // a file for every produced path (media files copied from where their boxes take
    // them), the record, and every page marked for the next upload.
    void build()
    {
        const SiteInfoFile record(doc.pages, site(), layout());
        record.removeStaleLocalFiles();
        for (const ProducedFile& f : producedFiles(doc.pages, layout())) {
            const std::string file = site() + withSlashes(f.path);
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            const bool big = f.kind == ProducedKind::Page && fileNameOf(f.path).rfind("big", 0) == 0;
            if (const auto* media = as<MediaBox>(f.box); media && f.kind == ProducedKind::Media)
                writeFile(file, readFile(media->mediaFile));
            else
                writeFile(file, binaryContent("built " + f.path, big ? bigPageSize : 300));
        }
        record.writeRecord();
        for (PageHeaderList* p : doc.pages)
            if (!p->master)
                p->changed = true;
    }

    // Removes a page (and its boxes) from the document.
    void removePage(PageHeaderList* page) { doc.pages.remove(page); }
};

// Every file below a folder, as relative paths.
inline std::set<std::string> filesBelow(const std::string& folder)
{
    std::set<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            out.insert(e.path().lexically_relative(folder).string());
    return out;
}

// The settings of an upload to a test server (FTP or SSH) with its password.
template <class Server>
void useServer(UploadSite& s, const Server& server, const std::string& directory)
{
    s.doc.upload.mode = kUploadFTP;
    s.doc.upload.server = server.host() + ":" + std::to_string(server.port());
    s.doc.upload.directory = directory;
    s.doc.upload.login = server.user();
    s.doc.upload.password = server.password();
}

// Where every file of the built site comes from, by its path below the target's root
// ("/" between levels): the site folder, or for media files where the box takes them.
// The record "_r-siteinfo" comes from the site's "_siteinfo".
inline std::map<std::string, std::string> expectedUpload(const UploadSite& s)
{
    std::map<std::string, std::string> out{{"_r-siteinfo", s.site() + "_siteinfo"}};
    for (const ProducedFile& f : producedFiles(s.doc.pages, s.layout())) {
        const std::string path = withSlashes(f.path);
        out[path] = s.site() + path;
    }
    return out;
}

// A site with two pages in the site folder and one in a folder, with every kind of box
// that produces a file, and page backgrounds.
struct FullSite : UploadSite {
    PageHeaderList* index;
    PageHeaderList* news;
    PageHeaderList* about;
    PictureBox* newsPicture;

    explicit FullSite(int mode)
    {
        resourcesMode = mode;
        std::filesystem::create_directories(site() + "news");
        auto master = std::make_unique<PageHeaderList>();
        master->pageID = nextId++;
        master->master = true;
        master->fileName = "master.html";
        doc.pages.append(std::move(master));
        index = addPage("index.html");
        setBackground(*index, "tile.gif");
        addPicture(*index, kExportJPEG);
        addPicture(*index, kExportGIF, true);
        addBox<GraphicTextBox>(*index)->expformat = kExportGIF;
        addBox<GraphicTextBox>(*index); // published as HTML: no file
        addMedia(*index, "clip.mov", kMediaMovie);
        addBox<HtmlTextBox>(*index)->workList = {"file:///home/anna/My%20Pics/a%20b.gif"};
        news = addPage("page.html", "news");
        setBackground(*news, "paper.jpg");
        newsPicture = addPicture(*news, kExportJPEG);
        addBox<GraphicTextBox>(*news)->expformat = kExportJPEG;
        about = addPage("about.html");
    }
};

// Records the progress texts and steps.
struct RecordingProgress : Progress {
    std::vector<std::string> upper, lower;
    int maximum = -1, steps = 0;
    bool finished = false;
    void start(int max) override { maximum = max; steps = 0; }
    void step() override { ++steps; }
    void note(std::string_view line1, std::string_view line2) override
    {
        if (upper.empty() || upper.back() != line1)
            upper.emplace_back(line1);
        if (!line2.empty())
            lower.emplace_back(line2);
    }
    void finish() override { finished = true; }
    bool said(const std::string& part) const
    {
        for (const auto* list : {&upper, &lower})
            for (const auto& t : *list)
                if (t.find(part) != std::string::npos)
                    return true;
        return false;
    }
};

} // namespace brevora::test
