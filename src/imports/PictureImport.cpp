#include "imports/PictureImport.h"

#include "imports/PictureFormats.h"
#include "imports/PictureLoader.h"
#include "imports/SourceTime.h"
#include "model/TableBox.h"
#include "model/UniqueIds.h"
#include "storage/PictureStore.h"

#include <algorithm>
#include <cmath>

namespace brevora {

namespace {

// Object IDs repeat: their terms overlap (a minute adds as much as ten
// seconds), so two imports less than a minute apart can draw the same
// number. A picture ID must name one picture only, so an ID already used in
// the store or by the document is moved on to the next free number.
std::int32_t newPictureID(ImportContext& context)
{
    if (!context.pictureIds) {
        auto ids = context.pages ? std::make_shared<UniqueIds>(*context.pages) : std::make_shared<UniqueIds>();
        reserveStoredPictureIDs(*ids, context.storePath);
        context.pictureIds = std::move(ids);
    }
    return context.pictureIds->next();
}

void resetPictureSettings(PictureBox& record)
{
    record.scaleX = 1.0;
    record.scaleY = 1.0;
    record.offsetX = 0;
    record.offsetY = 0;
    record.pictureFactor = 1.0;
    record.passThrough = false;
    record.bilinear = false;
    record.exportSettings = PictureExportSettings{};
    record.flag = false;
}

} // namespace

bool needsProxy(const ImportContext& context, QSize pictureSize)
{
    return std::int64_t(context.proxyWidth) * context.proxyHeight
        < std::int64_t(pictureSize.width()) * pictureSize.height();
}

QSize proxySize(QSize pictureSize, double scale)
{
    return {std::max(1, int(std::lround(pictureSize.width() * scale))),
            std::max(1, int(std::lround(pictureSize.height() * scale)))};
}

DecodedPicture decodeForImport(const ImportContext& context, const std::string& path, double proxy)
{
    DecodedPicture d;
    // A proxy never grows the picture.
    d.scale = std::clamp(proxy, 0.01, 1.0);
    const auto minScaleFor = [&](QSize size) { return needsProxy(context, size) ? d.scale : 1.0; };
    if (!loadPictureScaled(QString::fromStdString(path), minScaleFor, d.bitmap, d.fullSize, &d.message))
        return d;
    d.proxied = needsProxy(context, d.fullSize);
    if (d.proxied) {
        const QSize reduced = proxySize(d.fullSize, d.scale);
        if (d.bitmap.size() != reduced)
            d.bitmap = d.bitmap.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB888);
    }
    d.ok = true;
    return d;
}

bool importPicture(ImportContext& context, const std::string& path, PictureBox& record, double proxy,
                   bool firstImport)
{
    return importPicture(context, path, record, firstImport, decodeForImport(context, path, proxy));
}

bool importPicture(ImportContext& context, const std::string& path, PictureBox& record, bool firstImport,
                   DecodedPicture decoded)
{
    Messenger& ui = context.messenger();
    if (firstImport && upperExtension(QString::fromStdString(path)) == ".EPS")
        record.expformat = kExportGIF;
    record.file = path;
    readSourceTime(path, record.sourceTime, ui);
    // A picture that cannot be read or stored leaves the record with the picture it had;
    // only its path and time above tell the import manager where it comes from now.
    const std::int32_t id = newPictureID(context);
    if (!decoded.message.empty())
        ui.message(kUnknownPictureTypeCaption, decoded.message, MessageIcon::Error);
    if (!decoded.ok) {
        ui.message("Brevora", kCouldNotOpenPictureMessage, MessageIcon::Error);
        return false;
    }
    if (!PictureStore(ui).addPicture(context.storePath, path, decoded.bitmap, id))
        return false;
    record.pictureID = id;
    record.secondPictureID = id;
    record.sourceWidth = decoded.fullSize.width();
    record.sourceHeight = decoded.fullSize.height();
    if (firstImport)
        resetPictureSettings(record);
    if (decoded.proxied)
        record.pictureFactor = decoded.scale;
    return true;
}

bool importBackground(ImportContext& context, const std::string& path, PageHeaderList& page)
{
    Messenger& ui = context.messenger();
    page.bgImage = path;
    readSourceTime(path, page.bgSourceTime, ui);
    const std::int32_t id = newPictureID(context);
    page.bgPictureID = id;
    QImage bitmap;
    std::string message;
    const bool loaded = loadPicture(QString::fromStdString(path), bitmap, &message);
    if (!message.empty())
        ui.message(kUnknownPictureTypeCaption, message, MessageIcon::Error);
    if (!loaded) {
        ui.message("Brevora", kCouldNotOpenBackgroundMessage, MessageIcon::Error);
        return false;
    }
    return PictureStore(ui).addPicture(context.storePath, path, bitmap, id);
}

} // namespace brevora
