#include "cli/command.h"
#include "cli/output.h"
#include "cli/stdout.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::vector<CliCommand>& Registry() {
    static std::vector<CliCommand> commands;
    return commands;
}

std::string UsageText() {
    std::string text = "Usage: galeplot-tool COMMAND [OPTIONS] [FILE...]\n"
                       "       galeplot-tool --help | --version\n\n"
                       "Commands:\n";
    std::vector<CliCommand> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(), [](const CliCommand& a, const CliCommand& b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    for (const CliCommand& c : sorted) {
        char line[256];
        std::snprintf(line, sizeof line, "  %-16s %s\n", c.name, c.summary);
        text += line;
    }
    return text + "\nRun 'galeplot-tool COMMAND --help' for the options of a command.\n"
                  "Exit status: 0 success, 1 bad input, 2 bad usage.\n";
}

QStringList Names(const CliOption& option) {
    return QString::fromUtf8(option.names).split(QLatin1Char(','));
}

// The name by which a command asks for an option: its longest one.
std::string Key(const CliOption& option) {
    QString longest;
    for (const QString& name : Names(option)) {
        if (name.size() > longest.size())
            longest = name;
    }
    return longest.toStdString();
}

std::string Dashed(const QString& name) {
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

// An argument such as -33.9,151.2 or -80 is a value, not an option.
bool LooksNegative(const std::string& arg) {
    return arg.size() >= 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9';
}

// The option an argument names when it asks for the next argument as its
// value ("-o" or "--output" but not "--output=x"), or null.
const CliOption* TakesNext(const CliCommand& command, const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-' || arg.find('=') != std::string::npos)
        return nullptr;
    const QString name = QString::fromStdString(arg.substr(arg[1] == '-' ? 2 : 1));
    for (const CliOption& option : command.options) {
        if (*option.valueName != '\0' && Names(option).contains(name))
            return &option;
    }
    return nullptr;
}

// Lower-case first letter, no full stop: the form of the tool's messages.
std::string AsMessage(const QString& text) {
    std::string message = text.toStdString();
    if (!message.empty() && message.back() == '.')
        message.pop_back();
    if (!message.empty() && message[0] >= 'A' && message[0] <= 'Z')
        message[0] = static_cast<char>(message[0] - 'A' + 'a');
    return message;
}

int RunCommand(const CliCommand& command, const std::vector<std::string>& args) {
    CliArgs noArgs(command.name, {}, {});
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{"h", "help"});
    parser.addOption(help);
    for (const CliOption& option : command.options) {
        QCommandLineOption qoption(Names(option));
        if (*option.valueName != '\0')
            qoption.setValueName(QString::fromUtf8(option.valueName));
        parser.addOption(qoption);
    }

    // Negative numbers are hidden from the parser behind placeholders that
    // cannot begin an option, and put back among the positional arguments.
    QStringList arguments{QString::fromUtf8(command.name)};
    std::vector<std::string> hidden;
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyPositional && LooksNegative(arg)) {
            arguments << QStringLiteral("\x01%1").arg(hidden.size());
            hidden.push_back(arg);
            continue;
        }
        arguments << QString::fromStdString(arg);
        if (arg == "--")
            onlyPositional = true;
        if (!onlyPositional && TakesNext(command, arg) != nullptr && i + 1 < args.size())
            arguments << QString::fromStdString(args[++i]);
    }

    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return noArgs.UsageError(unknown.isEmpty()
                                     ? AsMessage(parser.errorText())
                                     : "unknown option '" + Dashed(unknown.first()) + "'");
    }
    if (parser.isSet(help)) {
        PrintOut(command.usage);
        return kExitOk;
    }
    std::map<std::string, std::string> values;
    std::map<std::string, std::vector<std::string>> repeated;
    for (const CliOption& option : command.options) {
        const QString name = Names(option).first();
        if (!parser.isSet(name))
            continue;
        const QStringList given = parser.values(name);
        if (*option.valueName == '\0') {
            values[Key(option)] = {};
        } else if (option.repeatable) {
            values[Key(option)] = given.first().toStdString();
            for (const QString& value : given)
                repeated[Key(option)].push_back(value.toStdString());
        } else if (given.size() > 1) {
            return noArgs.UsageError("option '" + Dashed(QString::fromStdString(Key(option))) +
                                     "' given twice");
        } else {
            values[Key(option)] = given.first().toStdString();
        }
    }
    std::vector<std::string> positionals;
    for (const QString& arg : parser.positionalArguments()) {
        if (arg.startsWith(QLatin1Char('\x01')))
            positionals.push_back(hidden[static_cast<std::size_t>(arg.mid(1).toInt())]);
        else
            positionals.push_back(arg.toStdString());
    }
    // Writing over an input would destroy what the command reads.
    if (const auto output = values.find("output");
        output != values.end() && !output->second.empty()) {
        std::vector<std::string> inputs = positionals;
        for (const CliOption& option : command.options) {
            if (option.input && values.count(Key(option)) != 0)
                inputs.push_back(values[Key(option)]);
        }
        for (const std::string& input : inputs) {
            if (IsSameFile(output->second, input))
                return noArgs.UsageError("the output " + ShownOutput(output->second) +
                                         " is the same file as the input " + ShownInput(input) +
                                         "; nothing written");
        }
    }
    return command.run(
        CliArgs(command.name, std::move(positionals), std::move(values), std::move(repeated)));
}

// Qt's own warnings (such as "XDG_RUNTIME_DIR not set") speak of Qt's
// surroundings, not of the command: they never reach the terminal. The
// command's own messages say what failed; a fatal one is still shown.
void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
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
        PrintOut(std::string("galeplot-tool ") + GALEPLOT_VERSION + "\n");
        return kExitOk;
    }
    for (const CliCommand& c : Registry()) {
        if (first == c.name)
            return RunCommand(c, std::vector<std::string>(argv + 2, argv + argc));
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
    qInstallMessageHandler(DropQtMessage);
    int status = Run(argc, argv);
    std::string error;
    if (!StdoutClosed(&error)) {
        std::fprintf(stderr, "galeplot-tool: %s\n", error.c_str());
        if (status == kExitOk)
            status = kExitBadInput;
    }
    return status;
}
