/*
 * Lists the font names used by graphic text boxes, finds which of them the system lacks, and maps
 * missing names to chosen replacements. It answers whether a family is installed from fontconfig.
 * systemFonts builds one FontconfigFonts on first use, which collects every listed family name
 * into a sorted vector. has() first binary-searches that list, then asks fontconfig which family
 * it would substitute and accepts only the listed metric-compatible pairs.
 */
#include "model/TextContent.h"

#include "model/PageObjects.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>
#include <set>

namespace brevora {

std::vector<std::string> documentFontList(const Document& doc)
{
    // The set removes duplicates and sorts, so the returned names are unique and in order;
    // missingFonts does the same.
    std::set<std::string> names;
    doc.forEachObject([&](const PageHeaderList&, const PageObjectBase& o) {
        if (const auto* t = as<GraphicTextBox>(&o))
            names.insert(t->fontName);
    });
    return {names.begin(), names.end()};
}

std::vector<std::string> missingFonts(const std::vector<std::string>& stored,
                                      const InstalledFonts& installed)
{
    std::set<std::string> missing;
    for (const std::string& f : stored)
        if (!installed.has(f))
            missing.insert(f);
    return {missing.begin(), missing.end()};
}

std::string FontReplacement::apply(const std::string& fontName) const
{
    // An inactive replacement leaves every name as it is.
    if (!active)
        return fontName;
    // missing and replacements are parallel by index, and the first matching name decides. A "*"
    // replacement, or no replacement at that index, keeps the name.
    for (std::size_t i = 0; i < missing.size(); ++i) {
        if (missing[i] != fontName)
            continue;
        if (i < replacements.size() && replacements[i] != "*")
            return replacements[i];
        return fontName;
    }
    return fontName;
}

namespace {

// Families fontconfig knows, and the metric-compatible aliases it maps common Windows
// families to.
class FontconfigFonts : public InstalledFonts {
public:
    FontconfigFonts()
    {
        FcInit();
        FcPattern* pat = FcPatternCreate();
        FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* fs = FcFontList(nullptr, pat, os);
        std::set<std::string> all;
        for (int i = 0; fs && i < fs->nfont; ++i) {
            FcChar8* fam = nullptr;
            // A font may carry several family names (index k), and each one is added.
            for (int k = 0; FcPatternGetString(fs->fonts[i], FC_FAMILY, k, &fam) == FcResultMatch; ++k)
                all.insert(reinterpret_cast<const char*>(fam));
        }
        if (fs)
            FcFontSetDestroy(fs);
        FcObjectSetDestroy(os);
        FcPatternDestroy(pat);
        // families_ comes from the set sorted and unique, as binary_search in has() needs. It is
        // never changed after construction.
        families_.assign(all.begin(), all.end());
    }

    bool has(const std::string& family) const override
    {
        // The lock lets only one caller at a time run the fontconfig queries below.
        std::lock_guard<std::mutex> lock(mutex_);
        if (std::binary_search(families_.begin(), families_.end(), family))
            return true;
        // A family fontconfig substitutes with a metric-compatible font counts as
        // installed; a generic fallback does not.
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
        if (!pat)
            return false;
        // Config substitutions and then defaults are applied before matching, which is what
        // FcFontMatch expects of its pattern.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        bool ok = false;
        if (match) {
            FcChar8* fam = nullptr;
            if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch) {
                const std::string got = reinterpret_cast<const char*>(fam);
                // "Arial" resolved to "Liberation Sans" counts as installed. Resolved to any other
                // family it does not, and a family missing from the alias table is never accepted
                // this way.
                ok = metricAlias(family, got);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
        return ok;
    }

    std::vector<std::string> families() const override { return families_; }

private:
    static bool metricAlias(const std::string& wanted, const std::string& got)
    {
        static const std::pair<const char*, const char*> aliases[] = {
            {"Arial", "Liberation Sans"},
            {"Helvetica", "Liberation Sans"},
            {"Times New Roman", "Liberation Serif"},
            {"Times", "Liberation Serif"},
            {"Courier New", "Liberation Mono"},
            {"Courier", "Liberation Mono"},
            {"Arial Narrow", "Liberation Sans Narrow"},
        };
        for (const auto& [w, g] : aliases)
            if (wanted == w && got == g)
                return true;
        return false;
    }

    std::vector<std::string> families_;
    mutable std::mutex mutex_;
};

} // namespace

const InstalledFonts& systemFonts()
{
    // A function-local static is built once, on the first call, and its initialisation is
    // thread-safe in C++11 and later.
    static FontconfigFonts fonts;
    return fonts;
}

} // namespace brevora
