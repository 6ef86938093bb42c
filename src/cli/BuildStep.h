#pragma once
// The build that "build" and "upload" share: the build options, the document opened
// with its swap file, the import check and "Build Site" itself with its progress on
// standard error.
#include "cli/PasswordSink.h"
#include "cli/Command.h"

#include "model/Document.h"
#include "model/Progress.h"
#include "builder/files/ProducedFiles.h"
#include "storage/DocumentFile.h"

#include <string>
#include <vector>

namespace brevora::cli {

struct BuildOptions {
    std::string site;  // --site DIR: build into DIR instead of the document's site folder
    int resources = -1; // --resources MODE; -1: the document's own
    std::vector<std::string> sets; // --set NAME=VALUE
    bool save = false;   // --save
    bool strict = false; // --strict
};

// The help lines of the build options.
extern const char* const kBuildOptionsHelp;

// Takes args[i] when it is a build option, with its value (i then points at the last
// argument taken). kExitOk when taken; kExitUsage after a usage message when its value is
// missing or wrong; -1 when args[i] is no build option.
int takeBuildOption(const Command& self, const std::vector<std::string>& args, std::size_t& i,
                    BuildOptions& options);

// Prints each new upper status line on standard error as "[step/maximum] text".
class StderrProgress : public Progress {
public:
    void start(int maximum) override;
    void step() override { ++position_; }
    void note(std::string_view upper, std::string_view lower) override;

private:
    int maximum_ = 0;
    int position_ = 0;
    std::string last_;
};

// A document opened for one command; its swap file goes when the object does.
class OpenedDocument {
public:
    explicit OpenedDocument(CliMessenger& messenger) : file_(messenger), messenger_(messenger)
    {
        moveLegacyPasswordsToStore(file_);
    }
    ~OpenedDocument();
    OpenedDocument(const OpenedDocument&) = delete;
    OpenedDocument& operator=(const OpenedDocument&) = delete;

    // kExitOk, or kExitRefused after a message.
    int open(const std::string& path);
    // Writes the document back to its file; false after a message.
    bool save();
    // The document's working picture store (empty when it has no pictures).
    const std::string& swapPath() const { return swap_; }

    Document doc;
    std::string path;

private:
    DocumentFile file_;
    CliMessenger& messenger_;
    std::string swap_;
};

// Checks the imports and builds the opened document's site with the options, printing
// what went wrong. kExitOk only when every page was written; kExitUsage for a bad --set.
// The resources and CSS modes the build ran with go to *layout.
int buildOpenedDocument(const Command& self, OpenedDocument& document, const BuildOptions& options,
                        CliMessenger& messenger, SiteLayout* layout = nullptr);

} // namespace brevora::cli
