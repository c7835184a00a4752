#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Adding a command: write cli/cmd_NAME.cpp with a usage text and a run
// function, and register it with a file-scope CliCommandRegistrar:
//
//     const CliCommandRegistrar reg{{"near", "storms that passed near a place", kUsage,
//                                    {{"o,output", "FILE"}, {"radius", "MILES"}, {"json", ""}},
//                                    &RunNear}};
//
// The one parser (cli/argparser.cpp) reads every command's arguments: --help,
// "--opt value" and "--opt=value", "-o value", "--" and negative numbers
// such as -33.9,151.2 as positional arguments. It refuses unknown options,
// missing values and repeated options itself, and an --output that is the
// same file as an input (a positional argument or an input option). The command checks its
// positional arguments and the values, reporting with args.UsageError (exit
// 2) or args.InputError (exit 1). Inputs go through InputPath and outputs
// through WriteOutput (cli/output.h) so that "-" works; a summary line goes
// to args.Summary(), which is stderr when the output is stdout. The usage
// text starts "Usage: galeplot-tool NAME" and ends with the exit-status line;
// describe the command in packaging/galeplot-tool.1.in (packaging/test-cli
// checks both), add a row to the table of tests/cli/test_parser.cpp and its
// whole output to the golden table of tests/cli/test_golden.cpp.

// An option of a command: names separated by commas, the one-letter name
// first ("o,output" is -o and --output; "json" is --json), and the name of
// its value in the usage text (empty for a switch). A repeatable option may
// be given more than once; the command reads all its values with Values().
// input marks an option whose value is a file the command reads: like every
// positional argument, it may not be the same file as the command's --output.
struct CliOption {
    const char* names;
    const char* valueName;
    bool repeatable = false;
    bool input = false;
};

class CliArgs;

struct CliCommand {
    const char* name;
    const char* summary; // one line for the command list of --help
    const char* usage;   // the whole text of COMMAND --help
    std::vector<CliOption> options;
    int (*run)(const CliArgs& args);
};

// Exit status of every command: 0 success, 1 bad input, 2 bad usage.
enum CliExit { kExitOk = 0, kExitBadInput = 1, kExitUsage = 2 };

// What the parser read for one command.
class CliArgs {
public:
    CliArgs(std::string command, std::vector<std::string> positionals,
            std::map<std::string, std::string> values,
            std::map<std::string, std::vector<std::string>> repeated = {});

    const std::string& Command() const { return m_command; }
    const std::vector<std::string>& Positionals() const { return m_positionals; }
    // By the option's longest name, without dashes: Has("output"), Value("storm").
    bool Has(const std::string& name) const { return m_values.count(name) != 0; }
    std::string Value(const std::string& name, const std::string& fallback = {}) const;
    // Every value of a repeatable option, in the order given (Value has the first).
    std::vector<std::string> Values(const std::string& name) const;

    // Prints "galeplot-tool COMMAND: message" and the line pointing at
    // --help on stderr; returns kExitUsage.
    int UsageError(const std::string& message) const;
    // Prints "galeplot-tool COMMAND: message" on stderr; returns kExitBadInput.
    int InputError(const std::string& message) const;
    // Where the command's one-line summary goes: stdout, or stderr when the
    // command's output (--output) is stdout.
    std::FILE* Summary() const;

private:
    std::string m_command;
    std::vector<std::string> m_positionals;
    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<std::string>> m_repeated;
};

struct CliCommandRegistrar {
    explicit CliCommandRegistrar(const CliCommand& command);
};

const std::vector<CliCommand>& CliCommands();
