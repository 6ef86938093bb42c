#pragma once
// A whole document: its pages and master pages, named colours, style sheets, and the
// settings stored with it.
#include "model/NamedColour.h"
#include "model/ListManager.h"
#include "model/PageHeader.h"
#include "model/StyleSheet.h"

#include <string>

namespace brevora {

enum UploadMode : std::int32_t { kUploadFTP = 0, kUploadLocalFolder = 1 };

struct UploadSettings {
    std::int32_t mode = kUploadFTP;
    std::string localFolder;
    std::string server;
    std::string directory;
    std::string login;
    // Held in memory only: the document file never carries it; it lives in the
    // user's protected password store.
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
