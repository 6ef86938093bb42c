#pragma once
// Settings that belong to a document but have no place in its file format. They are kept
// in a small file beside the document (storage/DocumentExtrasFile.h), so that the
// document's own bytes stay what every reader of the format expects.
#include <string>

namespace brevora {

struct DocumentExtras {
    int resourcesMode = 0;    // "Resources" of Document Setup: 0 same folder, 1 per page folder, 2 global
    std::string siteAddress;  // where the site is published, "https://harbour-bakery.example"
    std::string language;     // the pages' language, "en"; empty: the user's own

    bool operator==(const DocumentExtras&) const = default;
};

} // namespace brevora
