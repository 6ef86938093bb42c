#pragma once
// A small site for upload tests: a document, a site folder holding what a build of it
// writes (files for every produced path, and the "_siteinfo" record), and recorders
// for progress texts.
#include "builder/GeneratedNames.h"
#include "model/Document.h"
#include "model/PageObjects.h"
#include "model/Progress.h"
#include "publish/ProducedFiles.h"
#include "publish/SiteInfoFile.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace brevora::test {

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

    PicObj* addPicture(PageHeaderList& page, std::int32_t format, bool passThrough = false)
    {
        PicObj* pic = addBox<PicObj>(page);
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
