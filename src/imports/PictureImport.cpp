#include "imports/PictureImport.h"

#include "imports/PictureFormats.h"
#include "imports/PictureLoader.h"
#include "imports/SourceTime.h"
#include "model/TableObj.h"
#include "model/UniqueIds.h"
#include "storage/MMI.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace brevora {

namespace {

// Shows the loader's own message (an unknown extension), if any.
bool loadFor(const std::string& path, const std::function<double(QSize)>& minScaleFor,
             QImage& bitmap, QSize& fullSize, Messenger& ui)
{
    std::string message;
    const bool ok = loadPictureScaled(QString::fromStdString(path), minScaleFor, bitmap, fullSize, &message);
    if (!message.empty())
        ui.message(kUnknownPictureTypeCaption, message, MessageIcon::Error);
    return ok;
}

// Object IDs repeat: their terms overlap (a minute adds as much as ten
// seconds), so two imports less than a minute apart can draw the same
// number. A picture ID must name one picture only, so an ID already used in
// the store or by the document is moved on to the next free number.
std::int32_t newPictureID(const ImportContext& context)
{
    UniqueIds ids = context.pages ? UniqueIds(*context.pages) : UniqueIds();
    ids.reserve(MMI::kDeleted);
    std::vector<PictureRecord> records;
    if (QFile::exists(QString::fromStdString(context.storePath))
        && MMI::listRecords(context.storePath, records))
        for (const PictureRecord& record : records)
            ids.reserve(record.pictureID);
    return ids.next();
}

void resetPictureSettings(PicObj& record)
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

bool importPicture(ImportContext& context, const std::string& path, PicObj& record, double proxy,
                   bool firstImport)
{
    Messenger& ui = context.messenger();
    if (firstImport && upperExtension(QString::fromStdString(path)) == ".EPS")
        record.expformat = kExportGIF;
    record.file = path;
    readSourceTime(path, record.sourceTime, ui);
    // A picture that cannot be read or stored leaves the record with the picture it had;
    // only its path and time above tell the import manager where it comes from now.
    const std::int32_t id = newPictureID(context);

    // A proxy never grows the picture.
    const double scale = std::clamp(proxy, 0.01, 1.0);
    QImage bitmap;
    QSize fullSize;
    const auto minScaleFor = [&](QSize size) { return needsProxy(context, size) ? scale : 1.0; };
    if (!loadFor(path, minScaleFor, bitmap, fullSize, ui)) {
        ui.message("Brevora", kCouldNotOpenPictureMessage, MessageIcon::Error);
        return false;
    }
    const bool proxied = needsProxy(context, fullSize);
    if (proxied) {
        const QSize reduced = proxySize(fullSize, scale);
        if (bitmap.size() != reduced)
            bitmap = bitmap.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB888);
    }
    if (!MMI(ui).addPicture(context.storePath, path, bitmap, id))
        return false;
    record.pictureID = id;
    record.secondPictureID = id;
    record.sourceWidth = fullSize.width();
    record.sourceHeight = fullSize.height();
    if (firstImport)
        resetPictureSettings(record);
    if (proxied)
        record.pictureFactor = scale;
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
    QSize fullSize;
    if (!loadFor(path, [](QSize) { return 1.0; }, bitmap, fullSize, ui)) {
        ui.message("Brevora", kCouldNotOpenBackgroundMessage, MessageIcon::Error);
        return false;
    }
    return MMI(ui).addPicture(context.storePath, path, bitmap, id);
}

} // namespace brevora
