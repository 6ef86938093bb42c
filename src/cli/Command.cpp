/*
 * Holds the command table and the argument and error helpers that the commands share. Each command
 * file registers itself from a static object; every registration inserts into a table created on
 * first use, so the table stays sorted by name whatever order the files are initialised in.
 */
#include "cli/Command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace brevora::cli {

namespace {
std::vector<Command>& table()
{
    // A function-local static exists before any static CommandRegistration uses it.
    static std::vector<Command> commands;
    return commands;
}
} // namespace

const std::vector<Command>& commands() { return table(); }

CommandRegistration::CommandRegistration(const Command& command)
{
    auto& t = table();
    // upper_bound under strcmp keeps the table sorted by name; a repeated name goes after the
    // entries already there.
    t.insert(std::upper_bound(t.begin(), t.end(), command,
                              [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; }),
             command);
}

void printUsage(const Command& command, std::FILE* to)
{
    std::fprintf(to, "Usage: brevora-cli %s %s\n\n%s\n", command.name, command.arguments, command.summary);
    if (command.help && *command.help)
        std::fprintf(to, "\n%s\n", command.help);
}

int usageError(const Command& command, const std::string& problem)
{
    std::fprintf(stderr, "brevora-cli %s: %s\n", command.name, problem.c_str());
    std::fprintf(stderr, "Usage: brevora-cli %s %s\nTry 'brevora-cli %s --help'.\n", command.name,
                 command.arguments, command.name);
    return kExitUsage;
}

int takeDocument(const Command& command, const std::string& arg, std::string& document)
{
    if (!arg.empty() && arg[0] == '-')
        return usageError(command, "unknown option " + arg);
    if (!document.empty())
        return usageError(command, "one document only");
    document = arg;
    return kExitOk;
}

int checkOperands(const Command& command, const std::vector<std::string>& args, std::size_t count)
{
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-')
            return usageError(command, "unknown option " + a);
    if (args.size() < count)
        return usageError(command, "missing arguments");
    if (args.size() > count)
        return usageError(command, "too many arguments");
    return kExitOk;
}

void printError(const std::string& text) { std::fprintf(stderr, "brevora-cli: %s\n", text.c_str()); }

} // namespace brevora::cli
