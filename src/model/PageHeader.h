#pragma once
// A page or master page: its settings and its own list of page objects.
#include "model/ListManager.h"
#include "model/PageObjectBase.h"

#include <array>
#include <string>
#include <vector>

namespace brevora {

enum PageAlign : std::int32_t { kPageLeft = 0, kPageMiddle = 1, kPageRight = 2 };
enum FormMethod : std::int32_t { kFormNone = 0, kFormPost = 1, kFormGet = 2 };

// Where the twelve page-markup strings are inserted, in their stored order.
enum MarkupSlot : int {
    kBeforeHTML, kAfterHTML, kBeforeHEAD, kAfterHEAD, kBeforeHEADEnd, kAfterHEADEnd,
    kBeforeBODY, kAfterBODY, kBeforeBODYEnd, kAfterBODYEnd, kBeforeHTMLEnd, kAfterHTMLEnd,
    kMarkupSlotCount
};

struct PageHeaderBase {
    std::int32_t pageID = 0;
    bool master = false;
    // Ordinary pages count 1, 2, 3 ... from the head side; master pages 0, -1, -2 ...
    std::int32_t pageNumber = 0;
    std::int32_t objectCount = 0;
    std::string title;
    std::string fileName;
    std::string path; // folder within the site; new pages get "[site]"
    Colour bgColor = kWhite;
    std::int32_t bgColorRefID = 1;
    std::string bgImage;
    std::int32_t bgPictureID = 0; // 0 or -1 = none
    FileTime bgSourceTime; // not saved
    // Normal, active and visited hyperlink styles; in each pair the second value is
    // the style sheet RefID, the first is kept with it; -1 = not set.
    std::array<std::int32_t, 6> linkStyles{-1, -1, -1, -1, -1, -1};
    bool changed = false; // must be sent by the next upload
    std::int32_t pageW = 0, pageH = 0;
    std::int32_t dirty = 0; // 1 after any edit: must be rebuilt
    std::int32_t pageAlign = kPageLeft;
    std::int32_t masterPageID = 0;
    std::int32_t encoding = 0;
    std::string formAction;
    std::int32_t formMethod = kFormNone;
    std::string formAttributes;
    std::vector<std::string> hiddenFields; // name=value
    std::vector<std::string> metaTags; // name=value
    std::string bodyAttributes;
    std::array<std::string, kMarkupSlotCount> markup;
};

struct PageHeaderList : PageHeaderBase {
    ListManager<PageObjectBase> objects; // head = back, tail = front
    PageHeaderList* masterPage = nullptr; // not saved, rebuilt after reading

    // Marks the page as edited: it must be rebuilt and sent again.
    void markEdited()
    {
        changed = true;
        dirty = 1;
    }
};

} // namespace brevora
