// brevora-cli gallery DOC --master N --photos DIR [--link-original] [--out NEW.bvd]:
// "Make Photo Gallery" without a screen.
#include "cli/BuildStep.h"
#include "cli/Command.h"

#include "builder/site/PhotoGallery.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cstdio>

namespace brevora::cli {

namespace {

// Options are read in one pass, in any order. The folder is checked before the document is opened.
// The gallery is made into the document's swap store, and the document is written only when the
// gallery outcome is Made. The exit status is kExitOk only when the save succeeds and no import
// failed.
int runGallery(const Command& self, const std::vector<std::string>& args)
{
    std::string document, out;
    GalleryRequest request;
    bool masterGiven = false, photosGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The lambda shares i with the loop. When a value follows, it advances i past that value,
        // so the loop never reads the value as a document name. With no value left it returns
        // nullptr and i stays put.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--master") {
            const std::string* v = value();
            int n = -1;
            // from_chars must consume the whole text: "3x" stops at 'x' and is refused. "-1"
            // parses but fails n < 0. A number too large for int leaves n at -1, so it is refused
            // too.
            if (!v || std::from_chars(v->data(), v->data() + v->size(), n).ptr != v->data() + v->size() || n < 0)
                return usageError(self, "--master needs a number from 0");
            request.master = n;
            masterGiven = true;
        } else if (a == "--photos") {
            const std::string* v = value();
            if (!v || v->empty())
                return usageError(self, "--photos needs a folder");
            request.folder = *v;
            photosGiven = true;
        } else if (a == "--out") {
            const std::string* v = value();
            if (!v || v->empty())
                return usageError(self, "--out needs a file name");
            out = *v;
        } else if (a == "--link-original") {
            request.linkOriginal = true;
        } else if (int rc = takeDocument(self, a, document); rc != kExitOk) {
            return rc;
        }
    }
    if (document.empty())
        return usageError(self, "no document named");
    // Both options are checked only after the loop, so their place on the command line does not
    // matter.
    if (!masterGiven || !photosGiven)
        return usageError(self, "--master and --photos are needed");
    // A missing folder is a refusal (kExitRefused), not a usage error. It is caught before any
    // document is loaded.
    if (!QFileInfo(QString::fromStdString(request.folder)).isDir()) {
        printError("the folder " + request.folder + " does not exist");
        return kExitRefused;
    }

    CliMessenger messenger;
    OpenedDocument opened(messenger);
    if (int rc = opened.open(document); rc != kExitOk)
        return rc;
    // mkpath also succeeds when the folder already exists. It makes sure the folder holding the
    // swap path is there before that path is handed to makePhotoGallery.
    QDir().mkpath(QFileInfo(QString::fromStdString(opened.swapPath())).absolutePath());
    const Preferences prefs = Preferences::load();
    StderrProgress progress;
    const GalleryResult result = makePhotoGallery(opened.doc, prefs, opened.swapPath(), request, progress, messenger);
    // Any outcome other than Made returns at once, so neither DOC nor the --out file is written.
    if (result.outcome != GalleryOutcome::Made)
        return kExitRefused;
    // Skipped files are only reported. They do not stop the save below.
    for (const std::string& file : result.skipped)
        printError("skipped " + file);
    // --out only changes the path that save writes to; DOC itself is left untouched.
    if (!out.empty())
        opened.path = out;
    if (!opened.save())
        return kExitRefused;
    std::printf("Added %zu page%s with %d picture%s to %s\n", result.pages.size(), result.pages.size() == 1 ? "" : "s",
                result.imported, result.imported == 1 ? "" : "s", opened.path.c_str());
    std::fflush(stdout);
    // A failed import still leaves the document saved and the summary printed, but it turns the
    // exit status into kExitRefused.
    return result.importFailed ? kExitRefused : kExitOk;
}

const char* const kHelp =
    "Makes a photo gallery in the document DOC, as \"Make Photo Gallery\" does: the picture files "
    "of the folder DIR, in file-name order, fill the photo gallery picture boxes of master page N, "
    "on as many new pages made from it as they need; the \"next\" and \"previous\" links of the "
    "pages lead to the neighbouring pages. The document is written back to DOC, or to NEW.bvd.\n"
    "\n"
    "  --master N        the master page, counted from 0 in the order Brevora lists them\n"
    "                    (master page 0, then -1, -2 ...)\n"
    "  --photos DIR      the folder of pictures\n"
    "  --link-original   link each picture to its original file, by the file's name\n"
    "  --out NEW.bvd     write the document to NEW.bvd and leave DOC as it is\n"
    "\n"
    "Nothing is written when the folder holds no pictures or the master page has no photo "
    "gallery picture box (exit status 1). Pictures that cannot be read are skipped and named on "
    "standard error; the document is written and the exit status is 1. Progress goes to standard "
    "error.";

const CommandRegistration reg{{"gallery", "DOC", "Make a photo gallery from a folder of pictures.", kHelp,
                               runGallery, true}};

} // namespace

} // namespace brevora::cli
