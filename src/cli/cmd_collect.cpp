// brevora-cli collect DOC DIR: "Collect Files" without a screen.
#include "cli/BuildStep.h"
#include "cli/Command.h"
#include "cli/LoadDocument.h"

#include "imports/CollectFiles.h"
#include "imports/ImportManager.h"

#include <QDir>

#include <cstdio>

namespace brevora::cli {

namespace {

int runCollect(const Command& self, const std::vector<std::string>& args)
{
    // Takes exactly DOC and DIR; any option or extra argument is a usage error.
    if (int rc = checkOperands(self, args, 2); rc != kExitOk)
        return rc;
    LoadedDocument loaded;
    if (int rc = loadDocument(args[0], loaded); rc != kExitOk)
        return rc;
    const std::string& folder = args[1];
    // mkpath also succeeds when the folder already exists, so an existing DIR is reused.
    if (!QDir().mkpath(QString::fromStdString(folder))) {
        printError("cannot make the folder " + folder);
        return kExitRefused;
    }
    // Nobody can be asked to update them: modified files are collected as they are now.
    ImportContext context;
    context.pages = &loaded.doc.pages;
    // Only modified imports are warned about here; they are still collected as they are now.
    for (const ImportEntry& entry : importRegister(context))
        if (entry.status == ImportStatus::Modified)
            std::fprintf(stderr, "warning: Modified %s (page %d)\n", entry.path.c_str(), entry.pageNumber);

    StderrProgress progress;
    // The document's own path is passed as well so that its file can be copied into the folder, as
    // documentCopied reports.
    const CollectResult result = collectFiles(loaded.doc, args[0], folder, progress);
    for (const std::string& problem : result.notCollected)
        printError("not collected: " + problem);
    // Prints, for example, "Collected 1 file and the document into out" or "Collected 3 files into
    // out".
    std::printf("Collected %d file%s%s into %s\n", result.collected, result.collected == 1 ? "" : "s",
                result.documentCopied ? " and the document" : "", folder.c_str());
    std::fflush(stdout);
    // A single file left out makes the exit status 1, even when the others were copied.
    return result.notCollected.empty() ? kExitOk : kExitRefused;
}

const char* const kHelp =
    "Copies the files the picture boxes and media boxes of the document DOC were filled from into "
    "the folder DIR (made when it does not exist), each under its own name, and then the document "
    "file itself, as \"Collect Files\" does. The paths inside the document do not change; page "
    "backgrounds are not collected.\n"
    "\n"
    "A file already in DIR is kept. Files that are not in DIR afterwards (missing, a different file "
    "of the same name already there or collected from another folder, a copy that failed) are "
    "listed on standard error, and the exit status is then 1. The document is copied over a file "
    "of its name in DIR, except when DIR is the document's own folder. No source is ever removed "
    "or changed.";

const CommandRegistration reg{{"collect", "DOC DIR", "Copy a document and the files it uses into a folder.", kHelp,
                               runCollect}};

} // namespace

} // namespace brevora::cli
