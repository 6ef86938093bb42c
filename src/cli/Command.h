#pragma once
// brevora-cli's commands. Each command lives in its own file (cmd_<name>.cpp) and adds
// itself to the table with a CommandRegistration:
//
//     static const CommandRegistration reg{{"info", "DOC", "Print a summary of a document.",
//                                           helpText, runInfo}};
//
// main() looks the first argument up in the table.
#include "model/Messenger.h"

#include <string>
#include <vector>

namespace brevora::cli {

// Exit codes of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1; // the work was refused; a message says why
inline constexpr int kExitUsage = 2;   // wrong arguments

struct Command {
    const char* name;
    const char* arguments; // "DOC", "IN OUT" ...
    const char* summary;   // one line for the command list
    const char* help;      // the text of "brevora-cli NAME --help" after the usage line
    // Runs the command with the arguments after its name (without --help).
    int (*run)(const Command& self, const std::vector<std::string>& args);
    // Draws text or pages (fonts, the offscreen platform): runs in a GUI application. The
    // others start without one, which is much quicker.
    bool draws = false;
};

// The commands, sorted by name.
const std::vector<Command>& commands();

struct CommandRegistration {
    explicit CommandRegistration(const Command& command);
};

// An argument that is none of the command's options is its document, named once: an
// unknown option or a second document is reported (kExitUsage); kExitOk when taken.
int takeDocument(const Command& command, const std::string& arg, std::string& document);

// kExitOk when args are exactly count operands (no options); otherwise reports the
// problem and returns kExitUsage.
int checkOperands(const Command& command, const std::vector<std::string>& args, std::size_t count);

// Prints "Usage: brevora-cli NAME ARGUMENTS" and the help text.
void printUsage(const Command& command, std::FILE* to);
// Reports wrong arguments for the command on standard error; returns kExitUsage.
int usageError(const Command& command, const std::string& problem);

// Prints messages on standard error ("caption: text"), answers every question with No
// (so fonts missing here keep their names), and counts what it printed.
class CliMessenger : public StreamMessenger {
public:
    CliMessenger() : StreamMessenger(Answer::No) {}
    void message(std::string_view caption, std::string_view text, MessageIcon icon) override
    {
        ++count;
        StreamMessenger::message(caption, text, icon);
    }
    int count = 0;
};

// Prints "brevora-cli: text" on standard error.
void printError(const std::string& text);

} // namespace brevora::cli
