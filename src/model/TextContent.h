#pragma once
// Text content shared by the reader, writer and builder: the document font list and
// the replacement of fonts missing on this machine.
#include "model/Document.h"

#include <string>
#include <vector>

namespace brevora {

// The fonts of the graphic text boxes of all pages (not table cells, not HTML boxes),
// sorted, without duplicates.
std::vector<std::string> documentFontList(const Document& doc);

// Which font families this machine has.
class InstalledFonts {
public:
    virtual ~InstalledFonts() = default;
    virtual bool has(const std::string& family) const = 0;
    // Every installed family, for the "Find Replacement Font" list.
    virtual std::vector<std::string> families() const = 0;
};

// Installed fonts as fontconfig sees them; a family with a metric-compatible alias
// (Arial -> Liberation Sans) counts as installed.
const InstalledFonts& systemFonts();

// The grid the user fills in: one replacement per missing font, "*" keeps a font.
class FontReplacementDialog {
public:
    virtual ~FontReplacementDialog() = default;
    virtual std::vector<std::string> chooseReplacements(const std::vector<std::string>& missing,
                                                        const InstalledFonts& installed) = 0;
};

// The stored names not among the installed fonts, sorted and without duplicates.
std::vector<std::string> missingFonts(const std::vector<std::string>& stored,
                                      const InstalledFonts& installed);

// The replacement rule applied while text boxes are read.
struct FontReplacement {
    bool active = false;
    std::vector<std::string> missing;
    std::vector<std::string> replacements; // same order as missing

    // The name to use for a stored font name.
    std::string apply(const std::string& fontName) const;
};

} // namespace brevora
