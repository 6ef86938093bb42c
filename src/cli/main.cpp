// brevora-cli: the headless Brevora tool. "brevora-cli COMMAND [ARGS]"; see --help.
#include "cli/Command.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace brevora::cli;

namespace {

void printCommandList(std::FILE* to)
{
    std::fprintf(to, "brevora-cli: the headless Brevora tool\n\nUsage: brevora-cli COMMAND [ARGS]\n\nCommands:\n");
    for (const Command& c : commands())
        std::fprintf(to, "  %-8s %-10s %s\n", c.name, c.arguments, c.summary);
    std::fprintf(to, "\n'brevora-cli COMMAND --help' describes a command. Exit status: 0 done, "
                     "1 refused (a message says why), 2 wrong usage.\n");
}

bool isHelp(const char* arg) { return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0; }

// The command named by the first argument, or nothing.
const Command* findCommand(const char* name)
{
    for (const Command& c : commands())
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const Command* command = argc >= 2 ? findCommand(argv[1]) : nullptr;
    // Commands that draw need a GUI application for fonts and painting; the tool never
    // shows a window, so it runs on the offscreen platform unless told otherwise. The
    // others start a plain application: no platform plug-in, no font database.
    std::unique_ptr<QCoreApplication> app;
    if (command && command->draws) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (argc < 2) {
        printCommandList(stderr);
        return kExitUsage;
    }
    if (isHelp(argv[1])) {
        printCommandList(stdout);
        return kExitOk;
    }
    if (command) {
        std::vector<std::string> args;
        for (int i = 2; i < argc; ++i) {
            if (isHelp(argv[i])) {
                printUsage(*command, stdout);
                return kExitOk;
            }
            args.emplace_back(argv[i]);
        }
        return command->run(*command, args);
    }
    std::fprintf(stderr, "brevora-cli: unknown command '%s'\n\n", argv[1]);
    printCommandList(stderr);
    return kExitUsage;
}
