#pragma once

#include <string>
#include <vector>

// One subcommand of galeplot-tool. Each command lives in its own file and
// registers itself with a file-scope CliCommandRegistrar.
struct CliCommand {
    const char* name;
    const char* summary; // one line for the command list of --help
    int (*run)(const std::vector<std::string>& args); // args exclude the command name
};

// Exit status of every command: 0 success, 1 bad input, 2 bad usage.
enum CliExit { kExitOk = 0, kExitBadInput = 1, kExitUsage = 2 };

struct CliCommandRegistrar {
    explicit CliCommandRegistrar(const CliCommand& command);
};

const std::vector<CliCommand>& CliCommands();
