#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/command.h"

namespace {

std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out, "Usage: galeplot-tool COMMAND [OPTIONS] [FILE...]\n"
                      "       galeplot-tool --help | --version\n\n"
                      "Commands:\n");
    std::vector<CliCommand> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(),
              [](const CliCommand& a, const CliCommand& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const CliCommand& c : sorted)
        std::fprintf(out, "  %-16s %s\n", c.name, c.summary);
    std::fprintf(out, "\nRun 'galeplot-tool COMMAND --help' for the options of a command.\n"
                      "Exit status: 0 success, 1 bad input, 2 bad usage.\n");
}

} // namespace

CliCommandRegistrar::CliCommandRegistrar(const CliCommand& command) {
    Registry().push_back(command);
}

const std::vector<CliCommand>& CliCommands() {
    return Registry();
}

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintUsage(stdout);
        return kExitOk;
    }
    if (first == "--version") {
        std::printf("galeplot-tool %s\n", GALEPLOT_VERSION);
        return kExitOk;
    }
    for (const CliCommand& c : Registry()) {
        if (first == c.name)
            return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "galeplot-tool: unknown command '%s'\n", first.c_str());
    PrintUsage(stderr);
    return kExitUsage;
}
