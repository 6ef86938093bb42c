#pragma once
// "Check Site": what a visitor of the built site would meet, found in the document before a
// build or an upload. Pictures without Alt-Text, links to pages or files that do not exist,
// pages without a title or a description, text that is hard to read (too little contrast
// against what lies behind it, or smaller than 12 pixels), form controls without a name or
// a label, and imported files that are missing.
#include "model/Document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brevora {

enum class SiteProblemKind {
    MissingAltText,
    BrokenLink,
    NoTitle,
    NoDescription,
    LowContrast,
    SmallText,
    UnnamedControl,
    UnlabelledControl,
    MissingImport,
};

// The kind as a word for machines ("missing-alt-text", "broken-link", ...).
const char* siteProblemKindName(SiteProblemKind kind);

struct SiteProblem {
    SiteProblemKind kind = SiteProblemKind::BrokenLink;
    std::int32_t pageID = 0;
    std::int32_t pageNumber = 0;
    std::string pageTitle;
    std::string pageFile; // the page's file as the site holds it ("folder/page.html")
    std::int32_t boxID = 0; // 0 when the problem is the page's own
    int x = 0, y = 0;       // where the box lies on the page, in the page's pixels
    std::string message;    // one sentence for the user
};

// WCAG contrast ratio (1 to 21) of two colours stored as 0x00BBGGRR.
double contrastRatio(Colour a, Colour b);

// Every problem, page by page in document order: the page's own first, then its boxes back
// to front, then its missing imported files. Master pages are checked on the pages that
// show their items. `siteFolder` (may be empty) is where linked files are looked for
// besides the files the build itself produces.
std::vector<SiteProblem> checkSite(const Document& doc, const std::string& siteFolder);

// "page 2 ("Contact", contact.html), box 1234 at 10, 20: MESSAGE" (no box part for the
// page's own problems).
std::string siteProblemLine(const SiteProblem& problem);

} // namespace brevora
