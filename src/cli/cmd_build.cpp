// brevora-cli build DOC [--site DIR] [--resources MODE] [--set NAME=VALUE ...] [--save] [--strict]:
// builds the document's site folder without a screen.
#include "cli/BuildStep.h"
#include "cli/Command.h"

#include <string>

namespace brevora::cli {

namespace {

int runBuild(const Command& self, const std::vector<std::string>& args)
{
    BuildOptions options;
    std::string document;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // kExitOk means an option was taken, and -1 means args[i] is not a build option. In that
        // case takeDocument takes it as the document, or rejects an unknown option or a second
        // document.
        const int taken = takeBuildOption(self, args, i, options);
        if (taken == kExitUsage)
            return taken;
        if (taken == kExitOk)
            continue;
        if (int rc = takeDocument(self, args[i], document); rc != kExitOk)
            return rc;
    }
    if (document.empty())
        return usageError(self, "no document named");

    CliMessenger messenger;
    OpenedDocument opened(messenger);
    if (int rc = opened.open(document); rc != kExitOk)
        return rc;
    const int rc = buildOpenedDocument(self, opened, options, messenger);
    // A bad --set stops the command before any save. A build that was refused for other reasons
    // still goes on to --save.
    if (rc == kExitUsage)
        return rc;
    bool ok = rc == kExitOk;
    // With --save the document is written back even after a failed build, and a failed save turns
    // the exit status into kExitRefused.
    if (options.save && !opened.save())
        ok = false;
    return ok ? kExitOk : kExitRefused;
}

// kHelp is a static std::string, so the pointer from c_str() stored in the registration stays
// valid for the whole run.
const std::string kHelp = std::string(
    "Builds the site of the document DOC into its site folder, as \"Build Site\" does: the "
    "pages, the style sheet, the generated pictures, the copied files and the site record.\n"
    "\n") + kBuildOptionsHelp + "\n"
    "Missing or modified imported files are reported on standard error, as is the progress.";

// draws is true, so build runs inside a GUI application: building draws pages and pictures.
const CommandRegistration reg{{"build", "DOC", "Build the site of a document.", kHelp.c_str(), runBuild, true}};

} // namespace

} // namespace brevora::cli
