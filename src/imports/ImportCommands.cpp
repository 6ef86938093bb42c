/*
 * Implements the headless import commands over an ImportSession. Each command builds a fresh
 * ImportContext from the session, calls the picture, media or text importer on the given box, and
 * then detaches the box from its master page's settings. dropFiles first creates a new box whose
 * kind follows the first dropped file's extension, then fills it the same way. Refusals and
 * failures are reported through the session's Messenger.
 */
#include "imports/ImportCommands.h"

#include "imports/MediaImport.h"
#include "imports/PictureFormats.h"
#include "imports/PictureImport.h"
#include "imports/TextImport.h"
#include "model/ObjectCreation.h"

#include <QFileInfo>

namespace brevora {

namespace {

// A new context per command clears pictureIds, so each command gathers the taken IDs anew from the
// pages and the store.
ImportContext contextFor(ImportSession& session)
{
    ImportContext context;
    prepareImportContext(context, session.document, session.storePath, session.ui);
    return context;
}

} // namespace

void copyBuildDefaults(PictureBox& record, const Preferences& preferences)
{
    record.exportSettings.gifColors = preferences.defGiffColors;
    record.exportSettings.gifDither = preferences.defGifDither;
    record.exportSettings.gifPalette = preferences.defGifPal;
    record.exportSettings.gifCompression = preferences.defGiCompress;
    record.exportSettings.jpegQuality = preferences.defJPGQuality;
    record.bilinear = preferences.biLinear;
}

std::int32_t publishFormatFor(const std::string& file)
{
    return upperExtension(QString::fromStdString(file).trimmed()) == ".EPS" ? kExportGIF : kExportJPEG;
}

std::string autoAltTextFor(const std::string& file)
{
    const QString name = QFileInfo(QString::fromStdString(file)).fileName();
    // Names of four characters or fewer give an empty text; the max keeps the count from going
    // negative.
    return name.left(std::max<qsizetype>(0, name.size() - 4)).toStdString();
}

bool getPicture(ImportSession& session, const std::string& file, PictureBox& record,
                PageObjectBase& box, bool isCell)
{
    ImportContext context = contextFor(session);
    // On failure none of the steps below run: publish format, defaults and alt text are set only
    // after a successful import.
    if (!importPicture(context, file, record, kFirstProxyScale, true)) {
        session.ui.message("Brevora", kGetPictureFailedMessage);
        return false;
    }
    record.expformat = publishFormatFor(file);
    copyBuildDefaults(record, session.preferences);
    // Table cells never get automatic alt text.
    if (!isCell && session.preferences.autoAltText == 1)
        record.altText = autoAltTextFor(file);
    detachFromMasterSettings(box, session.currentPage);
    return true;
}

bool canImproveProxy(const PictureBox& box) { return !box.file.empty() && box.pictureFactor != 1.0; }

bool improveProxyPicture(ImportSession& session, PictureBox* box)
{
    if (!box)
        return false;
    const char* refusal = nullptr;
    if (box->file.empty())
        refusal = kNoPictureMessage;
    else if (!QFileInfo::exists(QString::fromStdString(box->file)))
        refusal = kOriginalMissingMessage;
    else if (box->pictureFactor == 1.0)
        refusal = kFullSampleRateMessage;
    bool ok = false;
    // A refusal shows its own message and then, since ok stays false, the resample message as
    // well.
    if (refusal) {
        session.ui.message("Brevora", refusal);
    } else {
        ImportContext context = contextFor(session);
        // Re-imports into the box itself at its current factor plus kProxyImproveStep, with the
        // last argument false where getPicture passes true.
        ok = importPicture(context, box->file, *box, box->pictureFactor + kProxyImproveStep, false);
        detachFromMasterSettings(*box, session.currentPage);
    }
    if (!ok)
        session.ui.message("Brevora", kCouldNotResampleMessage);
    return ok;
}

bool getMedia(ImportSession& session, const std::string& file, MediaBox& box)
{
    ImportContext context = contextFor(session);
    importMedia(context, file, box);
    detachFromMasterSettings(box, session.currentPage);
    return true;
}

bool getText(ImportSession& session, const std::string& file, GraphicTextBox& box)
{
    return importText(file, box, session.ui);
}

DropKind dropKindFor(const std::string& file)
{
    const QString ext = upperExtension(QString::fromStdString(file));
    // Only these exact extensions match after upper-casing: "photo.jpeg" or "scan.png" becomes a
    // media box.
    if (ext == ".BMP" || ext == ".JPG")
        return DropKind::Picture;
    if (ext == ".TXT")
        return DropKind::Text;
    return DropKind::Media;
}

PageObjectBase* dropFiles(ImportSession& session, const std::vector<std::string>& files, double x,
                          double y, double zoom)
{
    if (files.empty())
        return nullptr;
    const std::string& file = files.front();
    const DropKind kind = dropKindFor(file);
    const std::int32_t objectKind =
        kind == DropKind::Picture ? kPictureBox : kind == DropKind::Text ? kGraphicTextBox : kMediaBox;
    std::optional<std::string> text;
    // The text is read before any box is created, so an unreadable text file leaves the page
    // unchanged.
    if (kind == DropKind::Text && !(text = readTextForBox(file, session.ui)))
        return nullptr;
    PageObjectBase* box = createObjectFromDrag(session.document, session.currentPage, objectKind, x, y, x + 100 * zoom,
                                               y + 100 * zoom, zoom, session.preferences);
    if (!box)
        return nullptr;
    box->bBoxW = 100;  // exactly, whatever the zoom's rounding
    box->bBoxH = 100;
    switch (kind) {
    case DropKind::Picture: {
        auto* picture = static_cast<PictureBox*>(box);
        // The result is not checked: a failed picture import still leaves the new box on the page
        // and returns it.
        getPicture(session, file, *picture, *picture, false);
        break;
    }
    case DropKind::Text:
        static_cast<GraphicTextBox*>(box)->text = std::move(*text);
        break;
    case DropKind::Media: {
        ImportContext context = contextFor(session);
        // Media goes to importMedia directly rather than through getMedia, so the box is detached
        // once, below.
        importMedia(context, file, *static_cast<MediaBox*>(box));
        break;
    }
    }
    // Every kind is detached here; for pictures getPicture has already done so once.
    detachFromMasterSettings(*box, session.currentPage);
    return box;
}

} // namespace brevora
