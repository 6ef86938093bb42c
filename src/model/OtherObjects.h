#pragma once
// Guides (9), media boxes (11), image-map hot spots (12), lines (13) and HTML text
// boxes (14).
#include "model/PageObjectBase.h"

#include <array>
#include <string>
#include <vector>

namespace brevora {

enum GuideOrientation : std::int32_t { kGuideVertical = 1, kGuideHorizontal = 2 };

struct Guide : PageObjectBase {
    Guide() { objType = kGuide; }
    std::int32_t orientation = kGuideHorizontal;
};

// Index into "Unknown", "Flash", "File Download", "Acrobat PDF", "Plug In", "Movie",
// "Real Audio", "SVG Graphic", "Java Applet", "MP3", "Director".
enum MediaType : std::int32_t {
    kMediaUnknown = 0,
    kMediaFlash = 1,
    kMediaDownload = 2,
    kMediaPDF = 3,
    kMediaPlugIn = 4,
    kMediaMovie = 5,
    kMediaRealAudio = 6,
    kMediaSVG = 7,
    kMediaJava = 8,
    kMediaMP3 = 9,
    kMediaDirector = 10,
};

struct MediaBox : PageObjectBase {
    MediaBox() { objType = kMediaBox; }
    std::string mediaFile;
    std::int32_t mediaType = kMediaUnknown;
    FileTime sourceTime;
    std::array<std::string, 10> params;
};

struct HotSpot : PageObjectBase {
    HotSpot() { objType = kHotSpot; }
    std::int32_t keptValue = 0; // stored and restored unchanged
};

enum LineType : std::int32_t { kLineHorizontal = 0, kLineVertical = 1 };

struct LineBox : PageObjectBase {
    LineBox()
    {
        objType = kLineBox;
        bgclr = kBlack; // the line colour
    }
    std::int32_t lineType = kLineHorizontal;
    std::int32_t lineWidth = 1;
};

inline constexpr const char* kNewHTMLSource =
    "<html><head></head><body style=\"margin:0px;\"></body></html>";

struct HtmlTextBox : PageObjectBase {
    HtmlTextBox() { objType = kHtmlTextBox; }
    std::string html = kNewHTMLSource;
    std::array<std::int32_t, 4> keptValues{}; // stored and restored unchanged
    std::vector<std::string> workList; // not saved
};

} // namespace brevora
