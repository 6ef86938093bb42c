#pragma once
// The file beside a document that keeps its DocumentExtras: "site.bvd" has
// "site.bvd.settings", a small JSON object. It is replaced atomically and travels with the
// document (Save As, Collect Files, brevora-cli resave). A missing file means defaults; a
// damaged one means defaults and a message.
#include "model/DocumentExtras.h"

#include <string>

namespace brevora {

class Messenger;

std::string documentExtrasPath(const std::string& documentPath);

// The extras kept beside the document; defaults (and a message to `ui`) when the file is
// damaged, defaults alone when there is none.
DocumentExtras readDocumentExtras(const std::string& documentPath, Messenger& ui);

// Writes the extras beside the document (nothing is written for defaults when no file is
// there yet). False, with a message to `ui`, when the file could not be written.
bool writeDocumentExtras(const std::string& documentPath, const DocumentExtras& extras, Messenger& ui);

} // namespace brevora
