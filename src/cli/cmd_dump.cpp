// brevora-cli dump DOC: the whole document as JSON on standard output.
#include "cli/Command.h"
#include "cli/LoadDocument.h"

#include "model/StoredText.h"
#include "storage/DocumentJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace brevora::cli {

namespace {

// Turns stored strings into a JSON array, passing each one through fromStored.
QJsonArray strings(const std::vector<std::string>& list)
{
    QJsonArray a;
    for (const std::string& s : list)
        a.append(fromStored(s));
    return a;
}

int runDump(const Command& self, const std::vector<std::string>& args)
{
    if (int rc = checkOperands(self, args, 1); rc != kExitOk)
        return rc;
    LoadedDocument d;
    if (int rc = loadDocument(args[0], d); rc != kExitOk)
        return rc;

    // documentToJson supplies the model itself; the file format details go under "file" and the
    // picture records under "pictures".
    QJsonObject out = documentToJson(d.doc);
    QJsonObject file;
    file["version"] = d.version;
    file["fileversion"] = d.fileVersion;
    file["picoffset"] = d.picOffset;
    file["fontList"] = strings(d.storedFonts);
    file["legacyPasswordFound"] = d.legacyPasswordFound;
    out["file"] = file;
    QJsonArray pictures;
    // Only each record's details and data size are listed; the picture data itself is not printed.
    for (const PictureRecord& r : d.pictures) {
        QJsonObject p;
        p["pictureID"] = r.pictureID;
        p["name"] = fromStored(r.name);
        p["width"] = r.width;
        p["height"] = r.height;
        p["bytesPerPixel"] = r.bytesPerPixel;
        p["dataSize"] = r.dataSize;
        pictures.append(p);
    }
    out["pictures"] = pictures;
    const QByteArray json = QJsonDocument(out).toJson(QJsonDocument::Indented);
    // Writes exactly json.size() bytes rather than relying on a terminating zero.
    std::fwrite(json.constData(), 1, std::size_t(json.size()), stdout);
    // An fflush error, such as a failed write to standard output, turns a complete dump into
    // kExitRefused.
    return std::fflush(stdout) == 0 ? kExitOk : kExitRefused;
}

const char* const kHelp =
    "Reads the document file DOC and prints it as one JSON object: \"settings\", \"upload\" "
    "(without the password), \"colours\", \"fontList\", \"styles\" and \"pages\" with their "
    "\"objects\" (table cells under \"cells\"), every field under its name in the document "
    "model; \"file\" holds the format version and picture offset, \"pictures\" the records "
    "of the picture section.";

const CommandRegistration reg{{"dump", "DOC", "Print a document as JSON.", kHelp, runDump}};

} // namespace

} // namespace brevora::cli
