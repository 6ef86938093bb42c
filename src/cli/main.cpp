// brevora-cli: the headless Brevora tool. "brevora-cli COMMAND [ARGS]"; see --help.
#include "cli/Command.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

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

} // namespace

int main(int argc, char** argv)
{
    // Fonts and pictures need a GUI application; the tool never shows a window, so it
    // runs on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        printCommandList(stderr);
        return kExitUsage;
    }
    if (isHelp(argv[1])) {
        printCommandList(stdout);
        return kExitOk;
    }
    for (const Command& c : commands()) {
        if (std::strcmp(c.name, argv[1]) != 0)
            continue;
        std::vector<std::string> args;
        for (int i = 2; i < argc; ++i) {
            if (isHelp(argv[i])) {
                printUsage(c, stdout);
                return kExitOk;
            }
            args.emplace_back(argv[i]);
        }
        return c.run(c, args);
    }
    std::fprintf(stderr, "brevora-cli: unknown command '%s'\n\n", argv[1]);
    printCommandList(stderr);
    return kExitUsage;
}
