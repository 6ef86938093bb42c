#pragma once
// A whole document: its pages and master pages, named colours, style sheets, and the
// settings stored with it.
#include "model/DocumentExtras.h"
#include "model/NamedColour.h"
#include "model/ListManager.h"
#include "model/PageHeader.h"
#include "model/StyleSheet.h"

#include <string>

namespace brevora {

enum UploadMode : std::int32_t { kUploadFTP = 0, kUploadLocalFolder = 1, kUploadGit = 2 };

// Upload mode 2: the site goes as a commit onto a branch of a Git repository.
struct GitUploadSettings {
    std::string url;    // "ssh://host/path.git", "user@host:path.git", "https://host/path.git", "file:///path"
    std::string branch; // empty: "gh-pages"
    std::string folder; // the folder inside the repository; empty: its root
    std::string author; // "Name <e-mail>"; empty: the user's Git identity
};

struct UploadSettings {
    std::int32_t mode = kUploadFTP;
    std::string localFolder;
    std::string server;
    std::string directory;
    std::string login;
    GitUploadSettings git;
    // Held in memory only: the document file never carries it; it lives in the
    // user's protected password store. In the Git mode: the HTTPS token.
    std::string password;
};

// Settings exchanged between the document window and the file.
struct DocumentSettings {
    double pageW = 640, pageH = 480;
    std::int32_t marginX = 100, marginY = 100; // pasteboard margins
    std::int32_t activePage = 1; // page number shown when saved
    double zoom = 1.0;
    bool guidesShow = false;
    bool rulersShow = false;
    std::int32_t hScroll = 0, vScroll = 0;
    std::string siteFolder;
};

struct Document {
    ListManager<PageHeaderList> pages; // master pages first
    ListManager<NamedColour> colours;
    ListManager<StyleSheet> styles;
    DocumentSettings settings;
    UploadSettings upload;
    DocumentExtras extras; // kept beside the document file, not in it
    bool modified = false;

    // Every page (master pages included) in list order, then every object in stacking
    // order: f(page, object).
    template <class F>
    void forEachObject(F&& f) const
    {
        for (PageHeaderList* page : pages)
            for (PageObjectBase* o : page->objects)
                f(*page, *o);
    }
};

} // namespace brevora
