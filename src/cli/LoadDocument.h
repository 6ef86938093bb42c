#pragma once
// Reading a document for the commands that only look at it (info, dump).
#include "model/Document.h"
#include "storage/PictureStore.h"

#include <string>
#include <vector>

namespace brevora::cli {

struct LoadedDocument {
    Document doc;
    std::int32_t version = 0;
    std::int32_t fileVersion = 0;
    std::int32_t picOffset = 0;
    std::vector<std::string> storedFonts;
    bool legacyPasswordFound = false;
    std::vector<PictureRecord> pictures; // the records of the picture section
    bool picturesDamaged = false;
};

// Reads the document and lists its picture section. Returns kExitOk, or kExitRefused
// after a message on standard error.
int loadDocument(const std::string& path, LoadedDocument& out);

} // namespace brevora::cli
