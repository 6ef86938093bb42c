#pragma once
// Importing pictures into picture records (picture boxes and table cells)
// and page backgrounds: decode, remember the source, keep large pictures as
// reduced proxies, store the bitmap in the document's picture store.
#include "imports/ImportContext.h"
#include "model/PageHeader.h"
#include "model/PictureBox.h"

#include <QImage>
#include <QSize>
#include <string>

namespace brevora {

// The proxy scale of first imports and re-imports.
inline constexpr double kFirstProxyScale = 0.25;
// What each "Improve Proxy Picture Quality" adds to the picture factor.
inline constexpr double kProxyImproveStep = 0.25;

inline constexpr const char* kCouldNotOpenPictureMessage = "Could not open picture: im->GetPicture";
inline constexpr const char* kCouldNotOpenBackgroundMessage = "Could not open picture";

// True when a picture of this size is kept as a proxy in a document whose
// default page has the context's proxy size: only the area counts.
bool needsProxy(const ImportContext& context, QSize pictureSize);

// The proxy bitmap size of a picture at a scale: round(width x scale) by
// round(height x scale), never below one pixel.
QSize proxySize(QSize pictureSize, double scale);

// Decodes the file into the record and the picture store. On every call the
// record's file and source time change first, even when decoding then fails.
// On success both picture IDs become a new ID (one no picture of the document
// or the store holds); a picture that cannot be decoded or stored leaves the
// record's picture, IDs and settings as they were. `firstImport` resets the
// record's picture settings (scale, offsets, factor, GIF and JPEG options) and
// makes an EPS file publish as GIF; a re-import keeps them. A picture larger
// in area than the context's proxy size is stored reduced by `proxy` (0.25,
// or the improved factor), which becomes its picture factor.
bool importPicture(ImportContext& context, const std::string& path, PictureBox& record, double proxy,
                   bool firstImport);

// A picture decoded for an import, reduced to its proxy where it is one. Decoding is
// the costly part of an import and touches neither the document nor the store, so a
// batch may decode the next pictures on other threads while it stores this one.
struct DecodedPicture {
    bool ok = false;
    QImage bitmap;
    QSize fullSize;        // the picture's own size
    bool proxied = false;  // larger than the page: the bitmap is reduced by `scale`
    double scale = 1.0;
    std::string message;   // the loader's own message (an unknown extension), if any
};

// Decodes a file as importPicture does. Safe on any thread: it reads only the context's
// proxy size.
DecodedPicture decodeForImport(const ImportContext& context, const std::string& path, double proxy);

// importPicture with the file already decoded by decodeForImport.
bool importPicture(ImportContext& context, const std::string& path, PictureBox& record, bool firstImport,
                   DecodedPicture decoded);

// Sets the page's background path, time and a new background picture ID,
// and stores the decoded picture under that ID, never reduced.
bool importBackground(ImportContext& context, const std::string& path, PageHeaderList& page);

} // namespace brevora
