/*
 * Parses the build options, reports progress on standard error, keeps an opened document together
 * with its swap file, and runs the checked build. takeBuildOption collects the values into
 * BuildOptions, and buildOpenedDocument applies them in order: the --set overrides first, then the
 * resources mode, then the site folder, then the import and left-out file checks, and last
 * buildSite. A document must be opened with open() before it is built, because the build reads its
 * swap path. That path is removed when the OpenedDocument is destroyed.
 */
#include "cli/BuildStep.h"

#include "builder/site/SiteBuild.h"
#include "builder/site/SitePictureRenderer.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteFiles.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "imports/ImportManager.h"
#include "settings/Preferences.h"

#include <QFile>

#include <cstdio>

namespace brevora::cli {

const char* const kBuildOptionsHelp =
    "  --site DIR        build into DIR (made when missing) instead of the document's site folder\n"
    "  --resources MODE  0 pictures next to the pages, 1 in a Resources folder per page\n"
    "                    folder, 2 as 0 (default: the document's own, from its Document Setup)\n"
    "  --jobs N          compose N pages at once (default: one per processor core); the\n"
    "                    pages are the same whatever N is\n"
    "  --set NAME=VALUE  override a preference for this build (cssWriteMode=2, ASPXcontrols=0 ...)\n"
    "  --save            write the document back with the marks the build changed (pages to\n"
    "                    upload, media file times, page folders that fell back to the site folder)\n"
    "  --strict          refuse to build when imported files are missing or modified, or\n"
    "                    when the pages name files the build does not copy (files in\n"
    "                    private folders, or not the pictures they claim to be)\n";

int takeBuildOption(const Command& self, const std::vector<std::string>& args, std::size_t& i,
                    BuildOptions& o)
{
    const std::string& a = args[i];
    // The value that follows an option, or nullptr when it is the last argument.
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--save") {
        o.save = true;
    } else if (a == "--strict") {
        o.strict = true;
    } else if (a == "--site") {
        const std::string* v = value();
        if (!v)
            return usageError(self, "--site needs a folder");
        o.site = *v;
    } else if (a == "--resources") {
        const std::string* v = value();
        if (!v || (*v != "0" && *v != "1" && *v != "2"))
            return usageError(self, "--resources needs 0, 1 or 2");
        o.resources = std::stoi(*v);
    } else if (a == "--jobs") {
        const std::string* v = value();
        // At most three digits, all of them decimal, keeps std::stoi from throwing or overflowing;
        // the test >= 1 then rejects "0" and "000". So the accepted range is 1 to 999.
        const bool number = v && !v->empty() && v->size() <= 3
            && v->find_first_not_of("0123456789") == std::string::npos && std::stoi(*v) >= 1;
        if (!number)
            return usageError(self, "--jobs needs a number from 1 to 999");
        // --jobs becomes the preference override "buildJobs=N" and is applied with the --set
        // entries in buildOpenedDocument.
        o.sets.push_back("buildJobs=" + *v);
    } else if (a == "--set") {
        const std::string* v = value();
        if (!v || v->find('=') == std::string::npos)
            return usageError(self, "--set needs NAME=VALUE");
        o.sets.push_back(*v);
    } else {
        // -1 leaves i unchanged, so the caller can treat args[i] as an operand instead.
        return -1;
    }
    return kExitOk;
}

void StderrProgress::start(int maximum)
{
    maximum_ = maximum;
    position_ = 0;
    last_.clear();
}

void StderrProgress::note(std::string_view upper, std::string_view)
{
    // Only a change in the upper line is printed; the lower line is ignored. The step number is
    // whatever step() has counted since start().
    if (upper.empty() || upper == last_)
        return;
    last_ = upper;
    std::fprintf(stderr, "[%d/%d] %.*s\n", position_, maximum_, int(upper.size()), upper.data());
}

OpenedDocument::~OpenedDocument()
{
    // swap_ is set only by a successful open(), so a document that failed to open removes nothing.
    if (!swap_.empty())
        QFile::remove(QString::fromStdString(swap_));
}

int OpenedDocument::open(const std::string& documentPath)
{
    path = documentPath;
    if (!file_.open(path, doc)) {
        // file_ shares messenger_, so a nonzero count means the reader has already explained the
        // failure; the generic line appears only when it said nothing.
        if (messenger_.count == 0)
            printError("could not read " + path);
        return kExitRefused;
    }
    swap_ = file_.swapPath();
    return kExitOk;
}

bool OpenedDocument::save() { return file_.save(path, doc, swap_); }

int buildOpenedDocument(const Command& self, OpenedDocument& document, const BuildOptions& options,
                        CliMessenger& messenger, SiteLayout* layout)
{
    Preferences prefs = Preferences::load();
    for (const std::string& set : options.sets) {
        // Every entry holds an '=': --set is checked for one, and --jobs builds one.
        // "cssWriteMode=2" splits into the name "cssWriteMode" and the value "2". The first
        // rejected entry returns kExitUsage before anything else changes.
        const std::size_t eq = set.find('=');
        if (!prefs.set(set.substr(0, eq), set.substr(eq + 1)))
            return usageError(self, "no preference " + set.substr(0, eq) + " takes the value " + set.substr(eq + 1));
    }

    Document& doc = document.doc;
    // -1, the default when --resources is not given, falls back to the mode stored in the
    // document.
    const int resources = options.resources >= 0 ? options.resources : doc.extras.resourcesMode;
    if (layout)
        *layout = SiteLayout{resources, prefs.cssWriteMode};
    if (!options.site.empty()) {
        // A folder named on the command line is made when it is not there yet.
        std::string error;
        if (!isDirectory(withTrailingSlash(options.site)) && !makeSiteFolder(options.site, &error)) {
            printError("could not create the site folder " + options.site + ": " + error);
            return kExitRefused;
        }
        // The override changes the document in memory, so with --save the new site folder is
        // written into the file as well.
        doc.settings.siteFolder = options.site;
    }
    // Only a folder given with --site is created; a missing folder named in the document itself
    // refuses the build.
    if (doc.settings.siteFolder.empty() || !isDirectory(withTrailingSlash(doc.settings.siteFolder))) {
        printError(doc.settings.siteFolder.empty() ? "the document has no site folder; name one with --site"
                                                   : "the site folder " + doc.settings.siteFolder + " does not exist");
        return kExitRefused;
    }

    // Nobody can be asked: missing and modified files are reported (errors with --strict).
    ImportContext imports;
    imports.pages = &doc.pages;
    // Counts every import whose status is not OK, whether it is missing or modified.
    int attention = 0;
    for (const ImportEntry& entry : importRegister(imports)) {
        if (entry.status == ImportStatus::OK)
            continue;
        ++attention;
        std::fprintf(stderr, "%s: %s %s (page %d)\n", options.strict ? "error" : "warning",
                     importStatusText(entry.status), entry.path.c_str(), entry.pageNumber);
    }
    // Files the pages name that the build does not copy (private or not what they claim).
    fillHtmlBoxFileLists(doc);
    const std::vector<LeftOutFile> leftOut = filesLeftOut(doc);
    for (const LeftOutFile& file : leftOut)
        std::fprintf(stderr, "%s: %s\n", options.strict ? "error" : "warning", leftOutMessage(file).c_str());
    // Without --strict these problems stay warnings and the build goes on.
    if (options.strict && (attention > 0 || !leftOut.empty())) {
        if (attention > 0)
            printError("imported files are missing or modified; nothing was built");
        if (!leftOut.empty())
            printError("the pages name files the build does not copy; nothing was built");
        return kExitRefused;
    }

    SitePictureRenderer renderer(document.swapPath());
    StderrProgress progress;
    SiteBuildHooks hooks;
    // There is no one to answer at the command line, so the build must not stop to ask about
    // imports.
    hooks.askAboutImports = false;
    const SiteBuildResult result =
        buildSite(doc, prefs, document.path, resources, renderer, progress, messenger, hooks);
    const BuildReport& report = result.report;
    for (const std::string& error : buildErrors(report))
        printError(error);
    // The summary is printed even when the build failed, after its errors.
    std::printf("%s\n", builtSummary(report, doc.settings.siteFolder).c_str());
    std::fflush(stdout);

    // All four conditions must hold: the build ran to the end, nothing aborted it, no page failed
    // and the style sheet was written. Otherwise the command exits with kExitRefused.
    const bool ok = result.outcome == BuildOutcome::Built && !report.aborted && report.failedPages.empty()
        && !report.styleSheetFailed;
    return ok ? kExitOk : kExitRefused;
}

} // namespace brevora::cli
