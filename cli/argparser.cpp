#include "cli/argparser.h"

#include <cctype>
#include <string_view>

namespace {

std::vector<std::string> Names(const CliOption& option) {
    std::vector<std::string> names;
    std::string_view rest = option.names;
    for (;;) {
        const std::size_t comma = rest.find(',');
        names.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            return names;
        rest.remove_prefix(comma + 1);
    }
}

const CliOption* Find(const CliCommand& command, std::string_view name) {
    for (const CliOption& option : command.options) {
        for (const std::string& candidate : Names(option)) {
            if (candidate == name)
                return &option;
        }
    }
    return nullptr;
}

std::string Dashed(std::string_view name) {
    return (name.size() == 1 ? "-" : "--") + std::string(name);
}

bool TakesValue(const CliOption& option) {
    return *option.valueName != '\0';
}

class Reader {
public:
    Reader(const CliCommand& command, const std::vector<std::string>& args)
        : m_command(command), m_args(args) {}

    ParsedArguments Read() {
        bool onlyPositional = false;
        for (m_next = 0; m_next < m_args.size() && m_result.error.empty();) {
            const std::string& arg = m_args[m_next++];
            if (onlyPositional || !IsOption(arg))
                m_result.positionals.push_back(arg);
            else if (arg == "--")
                onlyPositional = true;
            else if (arg[1] == '-')
                ReadLong(std::string_view(arg).substr(2));
            else
                ReadShort(std::string_view(arg).substr(1));
        }
        return std::move(m_result);
    }

private:
    // "--x", "-x" with x a letter, and "--" itself; "-", "-33.9,151.2" and
    // every other argument are values.
    static bool IsOption(const std::string& arg) {
        return arg.size() >= 2 && arg[0] == '-' &&
               (arg[1] == '-' || std::isalpha(static_cast<unsigned char>(arg[1])));
    }

    void ReadLong(std::string_view body) {
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const std::string shown = "--" + std::string(name);
        const CliOption* option = Known(name, shown);
        if (option == nullptr)
            return;
        if (equals != std::string_view::npos) {
            if (!TakesValue(*option))
                Fail("unexpected value after '" + shown + "'");
            else
                Store(*option, std::string(body.substr(equals + 1)));
        } else {
            TakeValueOrSwitch(*option, shown);
        }
    }

    // A run of one-letter options, as "-h"; one that takes a value takes the
    // rest of the argument ("-oOUT") or else the next argument ("-o OUT").
    void ReadShort(std::string_view letters) {
        for (std::size_t i = 0; i < letters.size() && m_result.error.empty(); ++i) {
            const std::string_view name = letters.substr(i, 1);
            const std::string shown = "-" + std::string(name);
            const CliOption* option = Known(name, shown);
            if (option == nullptr)
                return;
            if (TakesValue(*option) && i + 1 < letters.size()) {
                Store(*option, std::string(letters.substr(i + 1)));
                return;
            }
            TakeValueOrSwitch(*option, shown);
        }
    }

    const CliOption* Known(std::string_view name, const std::string& shown) {
        if (name == "help" || name == "h") {
            m_result.help = true;
            return &kHelp;
        }
        const CliOption* option = Find(m_command, name);
        if (option == nullptr)
            Fail("unknown option '" + shown + "'");
        return option;
    }

    void TakeValueOrSwitch(const CliOption& option, const std::string& shown) {
        if (!TakesValue(option))
            Store(option, {});
        else if (m_next < m_args.size())
            Store(option, m_args[m_next++]);
        else
            Fail("missing value after '" + shown + "'");
    }

    void Store(const CliOption& option, std::string value) {
        if (&option == &kHelp)
            return;
        const std::string key = OptionKey(option);
        if (!TakesValue(option)) {
            m_result.values[key] = {};
        } else if (option.repeatable) {
            m_result.values.try_emplace(key, value);
            m_result.repeated[key].push_back(std::move(value));
        } else if (!m_result.values.try_emplace(key, std::move(value)).second) {
            Fail("option '" + Dashed(key) + "' given twice");
        }
    }

    void Fail(std::string message) {
        if (m_result.error.empty())
            m_result.error = std::move(message);
    }

    static inline const CliOption kHelp{"h,help", ""};
    const CliCommand& m_command;
    const std::vector<std::string>& m_args;
    std::size_t m_next = 0;
    ParsedArguments m_result;
};

} // namespace

std::string OptionKey(const CliOption& option) {
    std::string longest;
    for (std::string& name : Names(option)) {
        if (name.size() > longest.size())
            longest = std::move(name);
    }
    return longest;
}

ParsedArguments ParseArguments(const CliCommand& command, const std::vector<std::string>& args) {
    return Reader(command, args).Read();
}
