#include "cli/argparser.h"
#include "cli/command.h"
#include "cli/drawncommands.h"
#include "cli/output.h"
#include "cli/stdout.h"
#include "places/gazetteer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

bool IsDrawn(const std::string& name) {
    for (const DrawnCommand& c : DrawnCommands()) {
        if (name == c.name)
            return true;
    }
    return false;
}

std::string UsageText() {
    std::string text = "Usage: galeplot-tool COMMAND [OPTIONS] [FILE...]\n"
                       "       galeplot-tool --help | --version\n\n"
                       "Commands:\n";
    std::vector<DrawnCommand> sorted(DrawnCommands());
    for (const CliCommand& c : Registry()) {
        if (!IsDrawn(c.name))
            sorted.push_back({c.name, c.summary});
    }
    std::sort(sorted.begin(), sorted.end(), [](const DrawnCommand& a, const DrawnCommand& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    for (const DrawnCommand& c : sorted) {
        char line[256];
        std::snprintf(line, sizeof line, "  %-16s %s\n", c.name, c.summary);
        text += line;
    }
    return text + "\nRun 'galeplot-tool COMMAND --help' for the options of a command.\n"
                  "Exit status: 0 success, 1 bad input, 2 bad usage.\n";
}

int RunCommand(const CliCommand& command, const std::vector<std::string>& args) {
    CliArgs noArgs(command.name, {}, {});
    ParsedArguments parsed = ParseArguments(command, args);
    if (!parsed.error.empty())
        return noArgs.UsageError(parsed.error);
    if (parsed.help) {
        PrintOut(command.usage);
        return kExitOk;
    }
    std::map<std::string, std::string>& values = parsed.values;
    std::vector<std::string>& positionals = parsed.positionals;
    // Writing over an input would destroy what the command reads.
    if (const auto output = values.find("output");
        output != values.end() && !output->second.empty()) {
        std::vector<std::string> inputs = positionals;
        for (const CliOption& option : command.options) {
            if (option.input && values.count(OptionKey(option)) != 0)
                inputs.push_back(values[OptionKey(option)]);
        }
        if (const std::string refusal = OutputOverInput(output->second, inputs); !refusal.empty())
            return noArgs.UsageError(refusal);
    }
    return command.run(CliArgs(command.name, std::move(positionals), std::move(values),
                               std::move(parsed.repeated)));
}

int Run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(UsageText().c_str(), stderr);
        return kExitUsage;
    }
    const std::string first = argv[1];
    if (first == "--help" || first == "-h") {
        PrintOut(UsageText());
        return kExitOk;
    }
    if (first == "--version") {
        PrintOut(std::string("galeplot-tool ") + GALEPLOT_VERSION + "\n" + kGazetteerCredit);
        return kExitOk;
    }
    for (const CliCommand& c : Registry()) {
        if (first == c.name)
            return RunCommand(c, std::vector<std::string>(argv + 2, argv + argc));
    }
    if (IsDrawn(first)) {
        std::string error;
        RunDrawingProgram(argv, &error);
        std::fprintf(stderr, "galeplot-tool %s: %s\n", Harmless(first).c_str(), error.c_str());
        return kExitBadInput;
    }
    std::fprintf(stderr, "galeplot-tool: unknown command '%s'\n%s", Harmless(first).c_str(),
                 UsageText().c_str());
    return kExitUsage;
}

} // namespace

CliArgs::CliArgs(std::string command, std::vector<std::string> positionals,
                 std::map<std::string, std::string> values,
                 std::map<std::string, std::vector<std::string>> repeated)
    : m_command(std::move(command)), m_positionals(std::move(positionals)),
      m_values(std::move(values)), m_repeated(std::move(repeated)) {}

std::vector<std::string> CliArgs::Values(const std::string& name) const {
    const auto it = m_repeated.find(name);
    if (it != m_repeated.end())
        return it->second;
    const auto single = m_values.find(name);
    return single == m_values.end() ? std::vector<std::string>{}
                                    : std::vector<std::string>{single->second};
}

std::string CliArgs::Value(const std::string& name, const std::string& fallback) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

int CliArgs::UsageError(const std::string& message) const {
    std::fprintf(stderr, "galeplot-tool %s: %s\nRun 'galeplot-tool %s --help' for its usage.\n",
                 m_command.c_str(), Harmless(message).c_str(), m_command.c_str());
    return kExitUsage;
}

int CliArgs::InputError(const std::string& message) const {
    std::fprintf(stderr, "galeplot-tool %s: %s\n", m_command.c_str(), Harmless(message).c_str());
    return kExitBadInput;
}

std::FILE* CliArgs::Summary() const {
    return IsStdStream(Value("output")) ? stderr : stdout;
}

CliCommandRegistrar::CliCommandRegistrar(const CliCommand& command) {
    Registry().push_back(command);
}

const std::vector<CliCommand>& CliCommands() {
    return Registry();
}

int main(int argc, char** argv) {
    int status = Run(argc, argv);
    std::string error;
    if (!StdoutClosed(&error)) {
        std::fprintf(stderr, "galeplot-tool: %s\n", error.c_str());
        if (status == kExitOk)
            status = kExitBadInput;
    }
    return status;
}
