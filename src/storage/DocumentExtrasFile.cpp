/*
 * Keeps per-document settings in a JSON file beside the document, named by appending .settings to
 * the document's path. Reading returns defaults silently when the file is absent. It returns
 * defaults with one warning when the file is too large, cannot be opened, is not a JSON object or
 * has a resourcesMode outside 0..2. Writing creates no file for default settings and writes
 * through QSaveFile, so a failed write leaves any earlier file in place.
 */
#include "storage/DocumentExtrasFile.h"

#include "model/Messenger.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace brevora {

namespace {

constexpr const char* kCaption = "Document Settings";
// A settings file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kLargestFile = 64 * 1024;

} // namespace

std::string documentExtrasPath(const std::string& documentPath) { return documentPath + ".settings"; }

DocumentExtras readDocumentExtras(const std::string& documentPath, Messenger& ui)
{
    DocumentExtras extras;
    QFile file(QString::fromStdString(documentExtrasPath(documentPath)));
    if (!file.exists())
        return extras;
    auto damaged = [&] {
        ui.message(kCaption,
                   "The settings kept beside the document (" + file.fileName().toStdString()
                       + ") could not be read; the document opens with the default settings.",
                   MessageIcon::Warning);
        return DocumentExtras{};
    };
    if (file.size() > kLargestFile || !file.open(QIODevice::ReadOnly))
        return damaged();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return damaged();
    const QJsonObject o = json.object();
    const QJsonValue resources = o.value("resourcesMode");
    // An absent key means 0, and a present one must be a whole number from 0 to 2: 3, 1.5 and the
    // string "1" are all refused, since toInt(-1) gives -1 for any value that is not a whole
    // number.
    if (!resources.isUndefined() && !(resources.isDouble() && resources.toInt(-1) >= 0 && resources.toInt(-1) <= 2))
        return damaged();
    extras.resourcesMode = resources.toInt(0);
    // A missing or non-string value gives an empty string.
    extras.siteAddress = o.value("siteAddress").toString().toStdString();
    extras.language = o.value("language").toString().toStdString();
    return extras;
}

bool writeDocumentExtras(const std::string& documentPath, const DocumentExtras& extras, Messenger& ui)
{
    const QString path = QString::fromStdString(documentExtrasPath(documentPath));
    // An existing file is rewritten even with defaults, so earlier non-default settings do not
    // stay behind.
    if (extras == DocumentExtras{} && !QFileInfo::exists(path))
        return true;
    QJsonObject o;
    o["resourcesMode"] = extras.resourcesMode;
    o["siteAddress"] = QString::fromStdString(extras.siteAddress);
    o["language"] = QString::fromStdString(extras.language);
    QSaveFile file(path);
    // commit() replaces the target only when opening and writing succeeded; otherwise the earlier
    // file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(o).toJson()) >= 0 && file.commit())
        return true;
    ui.message(kCaption, "The settings beside the document could not be written to " + path.toStdString() + ".",
               MessageIcon::Warning);
    return false;
}

} // namespace brevora
