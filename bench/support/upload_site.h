#pragma once
// The site the upload benchmarks send: 200 pages (20 in the site folder, the rest in
// 10 folders) with two pictures each, 8 KiB per page and 40 KiB per picture, written
// into a temporary site folder with its "_siteinfo" record.
#include "model/Document.h"
#include "model/PageObjects.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteInfoFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace brevora::bench {

struct UploadBenchSite {
    static constexpr int kPages = 200;
    static constexpr int kPicturesPerPage = 2;
    static constexpr int kFolders = 10;
    static constexpr size_t kPageBytes = 8 * 1024;
    static constexpr size_t kPictureBytes = 40 * 1024;

    QTemporaryDir siteDir;
    Document doc;

    std::string site() const { return siteDir.path().toStdString() + "/"; }
    static constexpr int files() { return kPages * (1 + kPicturesPerPage) + 1; }

    UploadBenchSite()
    {
        std::mt19937 random(7);
        std::int32_t id = 2000000;
        for (int n = 1; n <= kPages; ++n) {
            auto page = std::make_unique<PageHeaderList>();
            page->pageID = id++;
            page->pageNumber = n;
            page->fileName = "page" + std::to_string(n) + ".html";
            page->path = n <= kPages / kFolders ? "[site]" : "section" + std::to_string(n % kFolders);
            for (int p = 0; p < kPicturesPerPage; ++p) {
                auto pic = std::make_unique<PictureBox>();
                pic->objID = id++;
                pic->file = "/pictures/photo.jpg";
                pic->expformat = p == 0 ? kExportJPEG : kExportGIF;
                page->objects.append(std::move(pic));
            }
            doc.pages.append(std::move(page));
        }
        for (const ProducedFile& f : producedFiles(doc.pages, {}))
            writeBytes(site() + withSlashes(f.path), f.kind == ProducedKind::Page ? kPageBytes : kPictureBytes, random);
        SiteInfoFile(doc.pages, site(), {}).writeRecord();
    }

    // Marks every page for the next upload.
    void markAll()
    {
        for (PageHeaderList* page : doc.pages)
            page->changed = true;
    }

    static void writeBytes(const std::string& path, size_t size, std::mt19937& random)
    {
        std::string bytes(size, '\0');
        for (char& c : bytes)
            c = char(random());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
};

// Removes everything inside a folder.
inline void emptyFolder(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

// Each iteration empties the target folder and runs the reference tool, then empties it
// again and runs the upload (each returns its seconds, or -1 when it failed); the
// upload's time is the iteration's. Counters: <reference>_s and upload_s (seconds per
// run), vs_<reference> = upload / reference, and the number of files.
template <class Reference, class Upload>
void compareUploads(benchmark::State& state, const std::string& targetFolder, const std::string& reference,
                    Reference runReference, Upload runUpload)
{
    double referenceTotal = 0, uploadTotal = 0;
    for (auto _ : state) {
        emptyFolder(targetFolder);
        const double referenceSeconds = runReference();
        emptyFolder(targetFolder);
        const double uploadSeconds = runUpload();
        if (referenceSeconds < 0 || uploadSeconds < 0) {
            state.SkipWithError(referenceSeconds < 0 ? (reference + " failed").c_str() : "the upload failed");
            return;
        }
        state.SetIterationTime(uploadSeconds);
        referenceTotal += referenceSeconds;
        uploadTotal += uploadSeconds;
    }
    const double n = double(state.iterations());
    state.counters[reference + "_s"] = referenceTotal / n;
    state.counters["upload_s"] = uploadTotal / n;
    state.counters["vs_" + reference] = uploadTotal / referenceTotal;
    state.counters["files"] = double(UploadBenchSite::files());
}

} // namespace brevora::bench
